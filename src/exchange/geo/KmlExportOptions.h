#pragma once
// The choices of the KML export (KMLExportDlg): which elements to export and
// how altitudes are placed, kept in section "KML" of fluvanta.ini.
//
// Placement (chc): 0 clamped to ground, 1 relative to ground, 2 absolute,
// where the value in txtPlacement is added to every level.
#include <cstdint>
#include <functional>
#include <string>

namespace fluvanta::exchange {

inline constexpr const char* kKmlSection = "KML";
// Captions of the element boxes, also the names of the document's folders.
inline constexpr const char* kKmlNodesCaption = "Nodes (points)";
inline constexpr const char* kKmlPipesCaption = "Pipes (lines)";
inline constexpr const char* kKmlGeotagsCaption = "Geotag Pins";

struct KmlExportOptions {
    bool ok = false;
    std::int16_t chc = 0;
    bool points = false;   // exportCheck 0
    bool lines = false;    // exportCheck 1
    bool geotags = false;  // exportCheck 4
    std::string placementText = "0";  // txtPlacement

    // gSysPath + "fluvanta.ini".
    static std::string settingsFile();
    // Form_Load: the choices from the settings file (defaults when absent).
    void load();
    // OKButton_Click: stores the choices and sets ok.
    void accept();
    // CancelButton_Click.
    void cancel() { ok = false; }
    // The value added to levels in the absolute placement.
    double placementValue() const;
    // Whether the value box and its note show (the absolute placement).
    bool valueVisible() const { return chc > 1; }
};

// Shows the options dialog modally (installed by the forms); answers after
// OK or Cancel with the options filled. Null: the export cannot ask and
// does nothing.
inline std::function<void(KmlExportOptions&)> gShowKmlExportDlg;

}  // namespace fluvanta::exchange
