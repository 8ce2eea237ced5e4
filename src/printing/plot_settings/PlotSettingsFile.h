#pragma once
// Named plot settings: everything the plot dialog needs to repeat a plot
// (printer, paper, orientation, banner, title and note lines, banner texts
// and up to 11 plot windows), kept in the project's PlotManager.ini, one
// entry of the section "Saved Plot Settings" per setting, and the plot-window
// list text through which the plot dialog hands its windows over.
//
// The record text of a setting with n windows is 4n + 32 parts joined by ",":
// name, saved-at (an OLE date), banner, three titles, drawing number,
// client, ten notes, n, then origin X, origin Y, scale and rotation (angle
// text) of each window, then device, port, paper size, paper source,
// orientation, a spare text, datum, grid, issue, surveyor and three parts
// for later use. Numbers are written with "." whatever the locale.
//
// Texts holding "," would shift every later part, so a comma inside a text
// is written as "%2C" and read back as ","; entries written without commas
// read exactly as before. The first of the three spare parts keeps which
// survey features the print shows (files written before leave it empty).
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace fluvanta {

inline constexpr int kMaxPlotSettingWindows = 11;
inline constexpr const char* kSavedPlotSettings = "Saved Plot Settings";

struct PlotSetting {
    std::string Name;
    double SavedAt = 0;
    std::string BannerDetails;
    std::array<std::string, 3> Titles{};
    std::string DrawingNumber;
    std::string Client;
    std::array<std::string, 10> Notes{};
    std::int16_t WindowCount = 0;
    std::array<std::string, kMaxPlotSettingWindows> OriginX{}, OriginY{}, Scale{}, Rotation{};
    std::string DeviceName, Port;
    std::int32_t PaperSize = 0;
    std::int32_t PaperSource = 0;
    std::int16_t Orientation = 0;
    std::string Spare;
    std::string Datum, Grid, Issue, Surveyor;
    std::int16_t FeaturesToShow = 0;
};

// The project's settings file: gProjectFolder + "\PlotManager.ini".
std::string PlotSettingsFilePath();

// The record text of `s` saved under `name`.
std::string PlotSettingRecordText(const PlotSetting& s, const std::string& name);
// A record text back into a setting; false (and `out` left empty) for a text
// of fewer than 32 parts, a window count outside 0..11, fewer parts than
// its windows need, a text that stops among the five printer parts after
// the windows (it was cut), or a number beyond its range; it never raises.
// Without any printer part the current printer's device, port, paper and
// orientation are taken.
bool ParsePlotSettingRecord(const std::string& text, PlotSetting& out);

// Every entry of the section, in file order; entry 0 is an empty setting
// (the dialog's "Untitled"). A damaged entry stays at its place with an
// empty name and is listed in `damaged` by its key.
std::vector<PlotSetting> ReadPlotSettings(const std::string& file, std::vector<std::string>* damaged = nullptr);

// Whether a name can be a setting's: not blank, no "=", "[", "]", ";" or '"'.
bool IsValidPlotSettingName(const std::string& name);
// Writes `s` as entry `name` (an entry of that name in any letter case is
// replaced), in one write of the file. Raises error 5 for a name that is not
// valid or a text holding a line break, and the error of a write that fails;
// the file is then as it was.
void WritePlotSetting(const std::string& file, const PlotSetting& s, const std::string& name);

// The plot-window list text: per window "originX,originY,rotation in
// radians,scale|".
std::string PlotWindowListText(const PlotSetting& s);
// Takes the windows from a list text; the saved-at time becomes `now`.
// Raises error 9 for more than 11 windows (nothing changed).
void SetPlotWindowList(PlotSetting& s, const std::string& text, double now);

}  // namespace fluvanta
