#pragma once
// The choices of the AutoCAD export dialogs (Pvx_ExportCad2D and
// Pvx_ExportCad3D): the six items in the order of the main window's Show
// menu (1 Nodes, 2 Pipes, 3 Trenches, 4 Text, 5 Direction Arrows, 6 Geotag
// Pins), the text height, in 3D the section interval, the version and the
// file type. Kept in section "CAD Export 2D" or "CAD Export 3D" of
// fluvanta.ini, only for a network that has a file (projName not empty).
#include <array>
#include <functional>
#include <optional>
#include <string>

#include "platform/cad/DxfWriter.h"

namespace fluvanta {
class MenuBarState;
}

namespace fluvanta::exchange {

inline constexpr const char* kCadVersions[10] = {"AutoCad 2013", "AutoCad 2010", "AutoCad 2007", "AutoCad 2004",
                                                 "AutoCad 2000", "AutoCad 15",   "AutoCad 14",   "AutoCad 13",
                                                 "AutoCad 11/12", "AutoCad 10"};
inline constexpr const char* kCadFileTypes[2] = {"Autocad DXF", "Autocad DWG"};
inline constexpr const char* kCadItemCaptions[7] = {"",     "Nodes",           "Pipes",      "Trenches",
                                                    "Text", "Direction Arrows", "Geotag Pins"};

struct CadExportOptions {
    bool threeD = false;
    std::string projName;  // the network's file; "" keeps no settings
    bool OKpressed = false;
    std::array<bool, 7> chkItems{};  // 1..6
    // A box can be ticked only while its Show menu item is enabled.
    std::array<bool, 7> chkEnabled{true, true, true, true, true, true, true};
    std::string txtTextHt = "0.150";
    std::string txtInterval = "1.000";
    int AutoVer = 1;     // "AutoCad 2010"
    int CADVersion = 0;  // 0 DXF, 1 DWG

    // What a numeric box holds when left without a number: 0.5 for the 2D
    // text height (not its start value), 0.15 for the 3D one, 1 for the
    // section interval.
    double textHeightFallback() const { return threeD ? 0.15 : 0.5; }
    static constexpr double kIntervalFallback = 1.0;

    const char* section() const { return threeD ? "CAD Export 3D" : "CAD Export 2D"; }
    const char* caption() const { return threeD ? "Export to 3D CAD" : "Export to 2D CAD"; }
    static std::string settingsFile();
    // The ticks and enabled states of the Show menu's items (the stored
    // choices go over the ticks).
    void CopyShowMenuToggles(const MenuBarState& menus);
    // The stored choices. A stored text height or interval is shown in
    // gNumberFormat; one that is no number counts as absent, as does a box
    // state, type or version that is no number or outside its list.
    void LoadSettings();
    // OK: the choices are stored (when the network has a file).
    void accept();
    void cancel() { OKpressed = false; }
};

// The numeric boxes of the dialogs (text height, section interval). A typed
// character (its code, backspace 8) is kept only when it is a digit, "." or
// "-", or backspace; every other one is dropped.
bool CadNumberBoxKeeps(int typed);
// A numeric box's text once it loses the focus: a text that is no number
// (the empty text too) gives way to `fallback`, and the number is written in
// gNumberFormat. Zero and negative numbers stay.
std::string LeaveCadNumberBox(const std::string& text, double fallback);
// The number a box's text stands for (the leading number of a text that is
// not wholly one; 0 when it begins with none).
double CadBoxNumber(const std::string& text);
// Why the drawing cannot be made with these choices ("" when it can): texts
// are asked for and the text height is not a number above 0.
std::string CadOptionsProblem(const CadExportOptions& options);

// The save-as type code of a version item (0..9) for a DWG or a DXF; any
// other index gives -4.
int CadSaveAsType(int versionIndex, bool dwg);
// The DXF version written for a version item: 2013, 2010, 2007, 2004 and
// 2000 as named, and 15, which is 2000; 14 and 13 as R12, the newest of the
// versions written here that those releases open (they cannot read a 2000
// file); 11/12, 10 and any other index R12.
cad::DxfVersion DxfVersionOfItem(int versionIndex);
// True when the path's last four characters are ".dxf" in any case.
bool IsDxfPath(const std::string& path);

// Shows the dialog modally (installed by the forms).
inline std::function<void(CadExportOptions&)> gShowCadExportDlg;

}  // namespace fluvanta::exchange
