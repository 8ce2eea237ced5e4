#pragma once
// The logic of the "Background Models" window (bgModelDlg) and of its small
// "Current Features File" dialog (bgCurrentFileDlg). The Qt forms are thin
// faces over these classes: they show what the view interface is told and
// forward each click here.
//
// The list has one row per loaded model (row r is model r of
// gBackgroundModels); its columns:
//   0 Model (file name; the primary model bold), 1 Points, 2 Lines,
//   3 Triangles, 4 Surfaces, 5 Sections ("Show" / "Hide"), 6 Colour
//   ("++++++++" in the model's colour), 7 Feature File.
// A click on column 0 of another row makes that model primary; on 1..5 it
// toggles the flag; on 6 it offers the colour chooser.
//
// The toolbar: "add" (open a model), "remove" (after "Remove <name> from
// memory?"), "refresh" (read the selected model's files again), "swap" (no
// action of its own). Whatever changes what the models draw (a model added,
// removed or read again, a Show / Hide switch, a colour) draws the plan again
// at once, so the user sees the change. After a model was added or removed,
// the model choices that reports keep in fluvanta.ini (sections VOLUMES and
// SCHEDULES) are cleared; a cancelled open or a removal answered No changes
// nothing there.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "ground/models/OpenBackgroundModel.h"

namespace fluvanta::ground {

// One row of the list as the window shows it.
struct ModelListRow {
    std::string name;              // file name without its folder
    bool bold = false;             // the primary model
    std::array<bool, 5> shown{};   // Points, Lines, Triangles, Surfaces, Sections
    std::int32_t colour = 0;
    std::string featureFile;
};

// The recent files menu.
struct RecentMenu {
    bool visible = false;
    std::array<std::string, 10> captions{};
    std::array<bool, 10> itemVisible{};
};

// What the window shows and asks, implemented by the form (and by a
// headless stand-in in tests).
class BackgroundModelsView {
public:
    virtual ~BackgroundModelsView() = default;
    virtual void showRows(const std::vector<ModelListRow>& rows) = 0;
    // 1-based; 0 selects nothing.
    virtual void selectRow(int row) = 0;
    virtual int selectedRow() const = 0;
    virtual void showRecentMenu(const RecentMenu& menu) = 0;
    virtual void enableSwap(bool enable) = 0;
    virtual void enableCommands(bool enable) = 0;
    // The colour chooser, starting from `colour`; false when cancelled.
    virtual bool chooseColour(std::int32_t& colour) = 0;
    // The "Current Features File" dialog for `file`; false when cancelled,
    // else `file` is the file to apply.
    virtual bool askFeaturesFile(std::string& file) = 0;
};

// What the window needs of the main window: its model list PrimaryList
// (entry 0 "<None>", entry n model n) and the live cross section.
class BackgroundModelsHost {
public:
    virtual ~BackgroundModelsHost() = default;
    // Sets the list's entry; as a click on it does, this makes gPrimaryModel
    // that number.
    virtual void setPrimaryListIndex(int index) { gPrimaryModel = static_cast<std::int16_t>(index); }
    virtual void removePrimaryListEntry(int /*index*/) {}
    // FillPrimeModelList: "<None>" and every model's file name; a primary
    // number outside the models becomes 0.
    virtual void fillPrimeModelList() {
        if (gPrimaryModel < 1 || gPrimaryModel > gModelCount) gPrimaryModel = 0;
    }
    virtual bool crossSectionVisible() const { return false; }
    // Recalculates and redraws the live section.
    virtual void refreshCrossSection() {}
    // Draws the plan again, so that it shows the models as they now are.
    virtual void redrawPlan() {}
};

class BackgroundModelsWindow : public BackgroundModelsWindowLink {
public:
    BackgroundModelsWindow(BackgroundModelsView& view, BackgroundModelsHost& host);
    ~BackgroundModelsWindow() override;

    // The window's load and unload: while loaded, opening a model takes its
    // file name from here.
    void load();
    void unload();
    bool loaded() const { return loaded_; }

    void fillList();
    void PopulateRecentMenu() override;
    const RecentMenu& recentMenu() const { return menu_; }

    // The file the next open takes (handed out once; "" for a file that does
    // not exist).
    std::string takeFileName() override;
    void setFileName(const std::string& name) { fileName_ = name; }
    // The primary model's features file as of the last fillList.
    const std::string& thisFeatFile() const { return thisFeatFile_; }

    // A click on the list at (row, column) as the hit test found it (0, 0
    // for nothing).
    void clickCell(int row, int column);
    // A toolbar button by key: "add", "remove", "refresh", "swap".
    void toolbar(const std::string& key);
    // The Settings menu: 4 Change Features File, 5 Empty Recent Menu.
    void settingsMenu(int item);
    // Recent menu item i (1..10).
    void recentClicked(int item);

private:
    void clearReportModelChoices();

    BackgroundModelsView& view_;
    BackgroundModelsHost& host_;
    std::string fileName_;
    std::string thisFeatFile_;
    RecentMenu menu_;
    bool busy_ = false;
    bool loaded_ = false;
    std::int32_t lastColour_ = 0;
};

// The "Current Features File" dialog's logic: the prompt it shows for the
// file, the file chosen with Change, and whether it closed with OK.
class CurrentFeaturesFileDialog {
public:
    inline static const std::string kText1 = "The features file currently associated with this model is: \r\n";
    inline static const std::string kText2 = "Click OK to apply the following file to this model: \r\n";

    // The caller's file: the first one shows text 1.
    void setFileName(const std::string& name);
    const std::string& fileName() const { return fileName_; }
    // A file chosen with Change: text 2 and the new name ("" changes nothing).
    void changed(const std::string& chosen);
    std::string prompt() const;
    int mode() const { return mode_; }
    bool ok = false;
    // Where Change, OK and Cancel stand, in twips, for a prompt of the given
    // size (the prompt at 120, 120).
    struct Layout {
        double changeLeft, width, okLeft, cancelLeft;
    };
    static Layout layoutFor(double promptWidth);
    // The file chooser's start folder and filter for Change.
    static std::string startFolder();
    inline static const std::string kFilter = "Feature files (*.ini)|*.ini";

private:
    std::string fileName_;
    int mode_ = 0;
};

}  // namespace fluvanta::ground
