#include "exchange/geo/KmlExport.h"

#include <cmath>

#include "common/files/FileDialogWrappers.h"
#include "common/files/PathHelpers.h"
#include "common/ProjectSettings.h"
#include "common/SuiteSettings.h"
#include "common/geometry/CogoPoint.h"
#include "exchange/geo/KmlExportOptions.h"
#include "exchange/geo/Transformation.h"
#include "common/document/GeotagPins.h"
#include "network/worksheets/Lookups.h"
#include "network/worksheets/PipeArcs.h"
#include "network/worksheets/TrenchEdges.h"
#include "network/worksheets/WorksheetCells.h"
#include "network/worksheets/WorksheetColumns.h"
#include "network/worksheets/Worksheets.h"
#include "platform/grid/Grid.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/runtime/Text.h"
#include "platform/ui/UiService.h"

namespace fluvanta::exchange {

namespace {

using worksheets::Cell;
using worksheets::CellNumber;

constexpr std::int32_t kMagenta = 0xFF00FF;
constexpr float kPointSize = 0.6f;
constexpr float kPipeWidth = 5.0f;
// Rows between two progress reports.
constexpr std::int32_t kProgressStep = 200;

bool Report(ProgressScope* progress, std::int32_t done, std::int32_t total) {
    if (!progress || (done != 1 && done % kProgressStep != 0)) return true;
    return !progress->update(total > 0 ? static_cast<int>(100.0 * done / total) : -1);
}

// A position converted: longitude, latitude, altitude.
KmlCoord Convert(Transformation& t, double e, double n, double level, int altiMode, double placement) {
    double lat = 0, lng = 0, alt = 0;
    t.LatLongAltFromENL(e, n, level, lat, lng, alt);
    return {lng, lat, KmlAltitude(level, altiMode, placement)};
}

std::string ProblemText(const RuntimeError& e) { return CStr(e.number()) + ", " + e.description(); }

// A level that is not known (-999) is placed at 0: a node, a pin and the end
// of a pipe at that node alike.
double KnownLevelOrZero(double level) { return level == -999 ? 0 : level; }

}  // namespace

double KmlAltitude(double level, int altiMode, double placement) {
    double alt = altiMode == 2 ? level + placement : level;
    if (gNonMetricDistances) alt /= kFeetPerMetre;
    return alt;
}

bool ExportNodesToKml(KML_Wrapper& writer, const Grid& grid, double placement, std::vector<std::string>& problems,
                      ProgressScope* progress) {
    Transformation t;
    t.Init(false);
    const std::int32_t rows = grid.dataRowCnt(kNodesSheet);
    std::int32_t row = 1;
    try {
        for (; row <= rows; ++row) {
            const CellView id = Cell(grid, kNodesSheet, gColNodeId, row);
            const double e = CellNumber(grid, kNodesSheet, gColNodeEasting, row);
            const double n = CellNumber(grid, kNodesSheet, gColNodeNorthing, row);
            const double level = CellNumber(grid, kNodesSheet, gColNodeCoverLevel, row);
            if (id.empty() && e == 0 && n == 0) continue;
            const KmlCoord c = Convert(t, e, n, KnownLevelOrZero(level), writer.altiMode, placement);
            writer.AddPlacemark(1, id, kMagenta, kPointSize, {c}, true, id, "", false);
            if (!Report(progress, row, rows)) return false;
        }
    } catch (const RuntimeError& e) {
        problems.push_back("Nodes, row " + CStr(row) + ": " + ProblemText(e) + "; the nodes after it are left out.");
    }
    t.tearDown(false, false);
    return true;
}

bool ExportPipesToKml(KML_Wrapper& writer, const Grid& grid, double placement, std::vector<std::string>& problems,
                      ProgressScope* progress) {
    Transformation t;
    t.Init(false);
    const std::int32_t rows = grid.dataRowCnt(kPipesSheet);
    for (std::int32_t row = 1; row <= rows; ++row) {
        PipeValues p;
        GetPipeRowValues(grid, row, p);
        if (p.downId.empty() && p.upId.empty()) continue;  // an empty row between pipes
        const std::string name = p.downId + "~" + p.upId;
        try {
            NodeValues up;
            GetNodeValues(grid, p.upId, up);
            if (up.row < 1) {
                problems.push_back("Pipe " + name + ": node " + p.upId + " not found; left out.");
                continue;
            }
            double downE = 0, downN = 0, downLevel = 0;
            if (IsJunctionID(p.downId)) {
                if (!ReadJunctionNodePoint(p.jNode, downE, downN)) {
                    problems.push_back("Pipe " + name + ": the J Node \"" + p.jNode +
                                       "\" is not an easting and a northing; left out.");
                    continue;
                }
                downLevel = KnownLevelOrZero(up.coverLevel);
            } else {
                NodeValues down;
                GetNodeValues(grid, p.downId, down);
                if (down.row < 1) {
                    problems.push_back("Pipe " + name + ": node " + p.downId + " not found; left out.");
                    continue;
                }
                downE = down.easting;
                downN = down.northing;
                downLevel = KnownLevelOrZero(down.coverLevel);
            }
            const double upLevel = KnownLevelOrZero(up.coverLevel);
            double dE, dN, uE, uN;
            OffsetLineEnds(downE, downN, p.downOffset, up.easting, up.northing, p.upOffset, dE, dN, uE, uN);

            std::vector<KmlCoord> coords;
            const auto onChord = [&] {
                coords.push_back(Convert(t, dE, dN, downLevel, writer.altiMode, placement));
                coords.push_back(Convert(t, uE, uN, upLevel, writer.altiMode, placement));
            };
            if (p.radius == 0) {
                onChord();
            } else {
                // The radius's sign says on which side of the chord the arc
                // lies seen from the up end (as the plan draws it); walking
                // from the down end the same arc has the opposite sign.
                const cogoPoint from(dE, dN), to(uE, uN);
                double startDist = 0, inter = 1, endDist = 0;
                const auto pts = from.CalcPointsAlongLine(&to, startDist, inter, endDist, 0, 0, -p.radius, "");
                const std::size_t n = pts ? pts->size() : 0;
                const bool flat = std::fabs(upLevel - downLevel) <= 0.001 || n <= 1;
                for (std::size_t i = 0; i < n; ++i) {
                    const double level =
                        flat ? downLevel
                             : downLevel + (upLevel - downLevel) * static_cast<double>(i) / static_cast<double>(n - 1);
                    double lat = 0, lng = 0, alt = 0;
                    t.LatLongAltFromENL((*pts)[i].Easting, (*pts)[i].Northing, 0, lat, lng, alt);
                    coords.push_back({lng, lat, KmlAltitude(level, writer.altiMode, placement)});
                }
                // A radius whose arc cannot be worked out (one beyond any
                // length the points can be placed by) gives no points: the
                // pipe goes on its chord rather than as a line of none.
                if (coords.empty()) onChord();
            }
            std::int32_t colour = 0;
            GetPipeRowColour(grid, row, colour);
            writer.AddPlacemark(2, name, colour, kPipeWidth, coords, false, name, "", false);
        } catch (const RuntimeError& e) {
            problems.push_back("Pipe " + name + ": " + ProblemText(e) + "; left out.");
        }
        if (!Report(progress, row, rows)) return false;
    }
    t.tearDown(false, false);
    return true;
}

bool ExportGeotagsToKml(KML_Wrapper& writer, const GeotagPinCollection& pins, double placement,
                        std::vector<std::string>& problems, ProgressScope* progress) {
    Transformation t;
    t.Init(false);
    if (!pins.exists() || pins.count() == 0) return true;
    const int count = pins.count();
    int i = 1;
    try {
        for (; i <= count; ++i) {
            GeotagPinInfo pin;
            if (!pins.pinAt(i, pin)) continue;
            const double level = KnownLevelOrZero(pin.Level);
            const KmlCoord c = Convert(t, pin.east, pin.north, level, writer.altiMode, placement);
            writer.AddPlacemark(1, pin.Name, pin.Colour, kPointSize, {c}, true, pin.Name, kKmlIconCamera, false);
            if (!Report(progress, i, count)) return false;
        }
    } catch (const RuntimeError& e) {
        problems.push_back("Geotag pin " + CStr(i) + ": " + ProblemText(e) + "; the pins after it are left out.");
    }
    t.tearDown(false, false);
    return true;
}

bool WriteKmlDocument(const Grid& grid, const KmlExportOptions& options, const std::string& path,
                      std::vector<std::string>& problems, bool& cancelled) {
    cancelled = false;
    gKmlDefaultIcon = kKmlIconCircle;
    KML_Wrapper writer;
    writer.setFileName(path);
    writer.ShowExpanded = false;
    writer.extrude = false;
    writer.altiMode = options.chc;
    const double placement = options.placementValue();

    struct Kind {
        const char* caption;
        const char* progressText;
        bool chosen;
        int which;
    } kinds[] = {{kKmlNodesCaption, "Exporting points.", options.points, 0},
                 {kKmlPipesCaption, "Exporting lines.", options.lines, 1},
                 {kKmlGeotagsCaption, "Exporting geotags.", options.geotags, 2}};
    for (const auto& k : kinds) {
        ui().setStatusText(k.progressText);
        if (!k.chosen) continue;
        ProgressScope progress(k.progressText, true);
        writer.StartSubFolder(k.caption);
        bool goOn = true;
        if (k.which == 0)
            goOn = ExportNodesToKml(writer, grid, placement, problems, &progress);
        else if (k.which == 1)
            goOn = ExportPipesToKml(writer, grid, placement, problems, &progress);
        else
            goOn = ExportGeotagsToKml(writer, geotagPins(), placement, problems, &progress);
        if (!goOn || progress.cancelled()) {
            cancelled = true;
            return false;
        }
        writer.FinishSubFolder(k.caption);
    }
    ui().setStatusText("Saving to KML file.");
    return writer.Save("", "");
}

void ExportToKml(Grid& grid) {
    if (!gShowKmlExportDlg) return;
    KmlExportOptions options;
    gShowKmlExportDlg(options);
    struct StatusReset {
        ~StatusReset() { ui().setStatusText(""); }
    } statusReset;
    if (!options.ok) return;
    gKmlDefaultIcon = kKmlIconCircle;
    const std::string start = AddBackslash(gProjectFolder);
    const std::string path =
        SaveFileAs("KML", "", "KML Files (*.kml)|" + start + "*.kml|All Files(*.*)|*.*", false, 0, start, "");
    if (path.empty() || path.find('*') != std::string::npos) return;
    std::vector<std::string> problems;
    bool cancelled = false;
    bool saved = false;
    {
        BusyCursor busy;
        try {
            saved = WriteKmlDocument(grid, options, path, problems, cancelled);
        } catch (const RuntimeError& e) {
            busy.release();
            ui().msgBox("The KML file " + path + " could not be written: " + e.description() +
                            ". Nothing was saved.",
                        vbOKOnly + vbExclamation, "KML Export");
            return;
        }
    }
    if (cancelled) {
        ui().msgBox("KML export cancelled. Nothing was saved.", vbOKOnly, "KML Export");
        return;
    }
    if (!saved) {
        ui().msgBox("Nothing was saved to a KML file.", vbOKOnly + vbExclamation, "KML Export");
        return;
    }
    std::string text = "Exporting to KML file completed.";
    if (!problems.empty()) {
        text += "\r\n\r\nLeft out:";
        const std::size_t shown = std::min<std::size_t>(problems.size(), 20);
        for (std::size_t i = 0; i < shown; ++i) text += "\r\n" + problems[i];
        if (problems.size() > shown) text += "\r\n... and " + CStr(problems.size() - shown) + " more.";
    }
    ui().msgBox(text, vbOKOnly, "KML Export");
}

}  // namespace fluvanta::exchange
