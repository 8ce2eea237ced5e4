#pragma once
// The choices of the terrain map export (Pvx_ExportDTM): the six items in
// the order of the main window's Show menu (1 Nodes, 2 Pipes, 3 Trenches,
// 4 Text, 5 Direction Arrows, 6 Geotag Pins), the label of node and pipe
// features (0 Class, 1 Type, 2 Class_+Type, 3 Layer name) and the labels of
// trenches and flow arrows. Kept in section "DTMExport" of fluvanta.ini;
// without a stored tick an item follows its Show menu item.
#include <array>
#include <cstdint>
#include <functional>
#include <string>

namespace fluvanta {
class Grid;
class MenuBarState;
}  // namespace fluvanta

namespace fluvanta::exchange {

inline constexpr const char* kDtmSection = "DTMExport";
inline constexpr const char* kLabelChoices[4] = {"Class", "Type", "Class_+Type", "Layer name"};
inline constexpr const char* kItemCaptions[7] = {"",     "Nodes", "Pipes", "Trenches", "Text", "Direction Arrows",
                                                 "Geotag Pins"};

struct TerrainExportOptions {
    bool OKpressed = false;
    // Example values (the first typed node and pipe rows).
    std::string firstNodeClass, firstNodeType, firstNodeLayer;
    std::string firstPipeClass, firstPipeType, firstPipeLayer;

    std::array<bool, 7> chkItems{};         // 1..6
    std::array<bool, 7> itemEnabled{};      // 1..6, from the Show menu
    int cboLabelNodes = 0;
    int cboLabelPipes = 0;
    std::string txtLabelTrenches = "TRENCH";
    std::string txtLabelArrows = "FLOW";

    // gSysPath + "fluvanta.ini".
    static std::string settingsFile();
    // The ticks and enabled states of the Show menu items (CopyShowMenuToggles).
    void CopyShowMenuToggles(const MenuBarState& menus);
    // The stored choices over the start values (LoadExportSettings).
    void LoadExportSettings();
    // OK: empty labels become TRENCH and FLOW; the choices are stored.
    void accept();
    void cancel() { OKpressed = false; }
    // The label the current choice gives for the first node or pipe.
    std::string nodeExample() const;
    std::string pipeExample() const;
};

// Fills the example values from the worksheets and the library ("NCLASS",
// "NTYPE", "NLAYER" and "PCLASS" ... when no row has a type).
void FillTerrainExamples(const Grid& grid, TerrainExportOptions& options);

// Shows the dialog modally (installed by the forms); the options come back
// with OKpressed and the choices.
inline std::function<void(TerrainExportOptions&)> gShowTerrainExportDlg;

}  // namespace fluvanta::exchange
