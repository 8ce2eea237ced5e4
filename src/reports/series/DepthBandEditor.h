#pragma once
// The measure depth band editor (Pvx_DepthBandDlg, "Measure Depth Band
// Editor"): the named depth band sets of section "DEPTH BANDS" of
// fluvanta.ini listed, shown, created, edited and deleted on a copy in
// memory, the section rewritten only by OK.
//
// Stored form (read by the measure report, reports/schedules/DepthBands.h):
// keys "0", "1", ... in list order, each value the quoted set name and then
// ",FROM;TO" per band; keys beyond the list are left with empty values.
// Depths are written with "." and up to 15 significant digits (1.50 is
// written 1.5). A name holding a double quote cannot be stored (the form has
// no escape): Save refuses it.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace fluvanta::reports {

struct DepthBandSet {
    std::string name;
    std::string bands;  // "0;1,1;2,..."
};

class DepthBandEditor {
public:
    static constexpr const char* kCaption = "Measure Depth Band Editor";
    static constexpr const char* kTitle = "Depth Band Editor";
    static constexpr const char* kDefaultSet = "\"default\",0;1,1;2,2;3,3;4,4;5,5;6,6;7,7;8,8;9,9;10";
    static constexpr const char* kNewName = "[new table name]";
    enum Mode { kBrowsing = 0, kEditing = 1, kCreating = 2 };

    explicit DepthBandEditor(std::string iniFile);

    // The list and its selection (-1: none).
    std::vector<DepthBandSet> lvwAvail;
    int selected = -1;
    bool listEnabled = true;
    // The band grid: rows of FROM, TO; a read-only cell is shown, not edited.
    struct Row {
        std::array<std::string, 2> text;
        std::array<bool, 2> editable{false, false};
    };
    std::vector<Row> fpRange;
    std::int32_t activeRow = 0, activeCol = 1;  // row 1-based; 0: none
    std::string txtNewName;
    bool nameVisible = false;
    std::string btnOKCaption = "OK";
    int tableMode = kBrowsing;
    bool closed = false;
    // Where the keys go after a step: a new set's name box; the grid's
    // active cell when a set is edited or a save found no band; the name box
    // again when a save found the name missing or unfit. The window gives
    // the focus there once and sets this back to None.
    enum class Focus { None, NameBox, Grid };
    Focus focus = Focus::None;

    void Form_Load();
    void Form_Activate();
    // A click on list item `index`.
    void lvwAvail_Click(int index);
    void mnuNewTable();
    void mnuEditTable();
    void mnuDeleteTable();
    // A key on the grid: 40 Down, 46 Delete; others pass. True when the key
    // chose the active cell itself (a TO not above its FROM: that TO cell; a
    // band added: its TO cell), so that the grid does not move on from it;
    // else the grid's own handling of the key follows.
    bool fpRange_KeyDown(int keyCode);
    void mnuClearRow();
    void mnuDeleteRow();
    void btnOK_Click();
    void btnCancel_Click();
    void mnuExit() { closed = true; }

    // The band text of the grid's rows (rows with a blank cell left out).
    std::string GridBandText() const;
    // A depth as stored: up to 15 significant digits, no trailing zeros.
    static std::string DepthText(double depth);

private:
    void ResetBandGrid() {
        fpRange.clear();
        activeRow = 0;
    }
    void LoadBandTables();
    void toBrowsing();
    void write() const;

    std::string ini_;
    bool firstActivation_ = true;
};

}  // namespace fluvanta::reports
