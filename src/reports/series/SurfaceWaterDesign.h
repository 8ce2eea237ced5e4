#pragma once
// The surface water design sheet: one row per picked pipe, run by run, with
// live formulas (R1C1) that the report grid recalculates whenever the user
// changes the initial time of entry (row 9, column 9), a rainfall (column
// 10), an impermeable area (column 11) or a pipe size (column 15).
//
// Units: levels and lengths in metres, pipe size in millimetres, velocity
// m/s (Colebrook-White, full bore, g 9.81, viscosity 1.01e-6 m2/s, k in mm),
// times in minutes, rainfall mm/h, areas m2, flows L/s
// (area x intensity / 3600).
//
// Where branches meet, a run starts from the longest time of concentration
// of the rows that end at its top node (MAXIFS) and from the sum of their
// cumulative areas (SUMIF): adding the branches' times would understate the
// rainfall intensity and undersize the pipes below. A run that no listed row
// drains into starts, like the first run and the head runs, from the initial
// time of entry (row 9): no time of concentration is shorter than that.
//
// A pipe without a usable grade (no number, or 1:0) gets no velocity: its
// time of flow shows an error and its discharge 0, so the row cannot pass as
// sound (a slope of a million would give absurd velocities that pass).
#include <cstdint>
#include <string>
#include <vector>

namespace fluvanta {
class Grid;
}

namespace fluvanta::reports {

inline constexpr int kDesignSheet = 1;
inline constexpr std::int32_t kDesignFirstRow = 10;
inline constexpr std::int32_t kDesignColumns = 17;
inline constexpr std::int32_t kDesignSaveAsColumns = 16;
inline constexpr std::int32_t kDesignGrey = 0xD3D3D3;       // RGB(211,211,211)
inline constexpr std::int32_t kDesignLightBlue = 0xE6D8AD;  // RGB(173,216,230)

// Columns of a data row.
enum DesignColumn : std::int32_t {
    kColDown = 1,
    kColUp = 2,
    kColDownInvert = 3,
    kColLength = 4,
    kColUpInvert = 5,
    kColGrade = 6,
    kColVelocity = 7,
    kColTimeOfFlow = 8,
    kColTimeOfConcentration = 9,
    kColRainfall = 10,
    kColImpermeable = 11,
    kColCumulativeArea = 12,
    kColPeakFlow = 13,
    kColDischarge = 14,
    kColPipeSize = 15,
    kColComments = 16,
    kColGuid = 17,
};

inline constexpr const char* kDesignStatus =
    "Interactive report: provide required initial values to recalculate.  Change Pipe Size for new calculations.";

// Sets up the sheet "Pipe Series" with `columnCount` columns (17 on screen,
// 16 for the save-as grid) and writes header rows 1 to 9.
void WriteSurfaceWaterDesignHeader(Grid& grid, std::int32_t columnCount);

// The sheet of the series strings (in run order) into `volGrid` (header and
// rows) and `saveAs` (header only), then one recalculation. Nothing when
// `runs` is empty. The main grid is only read.
void BuildSurfaceWaterDesignReport(const Grid& mainGrid, const std::vector<std::string>& runs, Grid& volGrid,
                                   Grid& saveAs);

// The velocity formula of a row for slope s and roughness k (mm).
std::string VelocityFormula(double slope, double roughnessMm);

// The pipe size the sheet shows for an internal diameter in metres: its
// millimetres as a number text (at most 15 significant digits). Sizes are
// compared as shown, so 0.1882 m is 188.2 whatever metres times 1000 gives.
std::string PipeSizeText(double internalDiaMetres);

// "*" then each distinct library internal diameter in mm followed by "*".
std::string BuildPipeSizeList();

// The data rows of a built sheet (rows with a GUID in column 17).
std::vector<std::int32_t> DesignDataRows(const Grid& volGrid);

}  // namespace fluvanta::reports
