#pragma once
// The rows of a pipe page's data table: type and class, diameters, length
// under the pipe length rule, gradient, radius, offsets, components, trench
// depths, bedding and fills, trench widths (marked by the trench pattern)
// and trench volumes, as label and value texts. The trench figures come
// from the page's MaterialsVolumes, the one trench calculator.
#include <array>
#include <string>
#include <utility>
#include <vector>

namespace fluvanta {
class Grid;
}

namespace fluvanta::reports {

struct PipePage;
}
namespace fluvanta {
struct ManholeDetails;
struct JunctionDetails;
}
namespace fluvanta::reports {
struct PipeReportOptions;
class MaterialsVolumes;

struct PipeDataTable {
    std::vector<std::pair<std::string, std::string>> rows;
    std::size_t widestRow = 0;  // index of the row with most characters (label and value)
    std::string gradientText;   // the gradient row's label, a blank and its value
};

// The page's trench calculator, set up from the loaded page.
MaterialsVolumes PageVolumes(const Grid& grid, const PipePage& page);

// The table of the loaded page; no rows when the pipe has no definition.
// `pelf` is the protrusion of length rule 4.
PipeDataTable BuildPipeDataTable(const Grid& grid, const PipePage& page, const PipeReportOptions& options,
                                 MaterialsVolumes& volumes, double pelf);

// The legend's plot scale text: "1 : " and the scale as a whole number, a blank.
std::string PlotScaleText(double plotScale);

// The 10 m invert levels block: title, headings, the upper chamber, every
// 10 m station counted from the lower chamber (highest first), the lower
// chamber; levels in the number format. The index of the widest row too.
PipeDataTable InvertLevelRows(const std::string& upperName, const std::string& lowerName,
                              MaterialsVolumes& volumes);

// The other pipes at a chamber of the page, as the chamber table lists them:
// the far chamber's name and the pipe's invert at this chamber (-999 when
// it has none), in the order they were loaded.
std::vector<std::pair<std::string, double>> OtherPipesAt(const PipePage& page, const ManholeDetails& chamber);

// A chamber table: name, type, position, levels, depths, size, excavation
// width and every other pipe with its invert ("00.000"); the lower chamber
// also shows the pipe's inlet invert. No limit on the number of other pipes.
PipeDataTable ChamberTableRows(const ManholeDetails& chamber,
                               const std::vector<std::pair<std::string, double>>& otherPipes, bool isUpper,
                               double inletInvert);

// One row of the connections table of a junction pipe: its distance from
// the pipe's down node and its size (number format), its angle ("0.0").
std::array<std::string, 3> ConnectionRow(const JunctionDetails& junction);

}  // namespace fluvanta::reports
