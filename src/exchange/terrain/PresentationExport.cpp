#include "exchange/terrain/PresentationExport.h"

#include "common/IniSettings.h"
#include "exchange/terrain/GroundPlotRecords.h"
#include "network/worksheets/Lookups.h"
#include "network/worksheets/TrenchEdges.h"
#include "network/worksheets/Worksheets.h"
#include "common/display/PlanDisplayState.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/runtime/Text.h"

namespace fluvanta::exchange {

namespace {

// A label as it stands between the line's double quotes: a double quote of
// its own (a junction pipe on a junction pipe holds the ID of the pipe it
// joins between quotes) would end the field there, so it is written as a
// single quote.
std::string LabelField(std::string label) {
    for (char& c : label)
        if (c == '"') c = '\'';
    return label;
}

void FreeTextLine(std::string& prs, double e, double n, double level, const std::string& label) {
    prs += CStr(e) + "," + CStr(n) + ",\"" + Format(level, gNumberFormat) + "\"," + CStr(gTextHeightWorld) +
           ",0,\"Text\",\"" + gPlanFontName + "\",\"" + LabelField(label) + "\",0\r\n";
}

}  // namespace

std::string PresentationHead(const std::string& featuresPath) {
    return ";Presentation File - FORMAT V1.0\r\n\r\n[Features]\r\nFeatures File=" + featuresPath + "\r\n";
}

void ExportText(std::string& prs, const Grid& grid, std::string& problems) {
    constexpr const char* kProc = "ExportText";
    prs += "[Free Text]\r\n";
    const std::int32_t pipeRows = grid.dataRowCnt(kPipesSheet);
    for (std::int32_t row = 1; row <= pipeRows; ++row) {
        try {
            PipeValues p;
            GetPipeRowValues(grid, row, p);
            if (!IsJunctionID(p.downId)) continue;
            double e = 0, n = 0;
            if (!ReadJunctionNodePoint(p.jNode, e, n)) {
                AppendProblem(problems, kProc,
                              "the J Node \"" + p.jNode + "\" of junction " + p.downId +
                                  " is not an easting and a northing; its label is left out.");
                continue;
            }
            FreeTextLine(prs, e, n, 0, p.downId);
        } catch (const RuntimeError& e) {
            AppendProblem(problems, kProc, e);
        }
    }
    const std::int32_t nodeRows = grid.dataRowCnt(kNodesSheet);
    for (std::int32_t row = 1; row <= nodeRows; ++row) {
        try {
            NodeValues v;
            GetNodeRowValues(grid, row, v);
            FreeTextLine(prs, v.easting, v.northing, v.invertLevel, v.id);
        } catch (const RuntimeError& e) {
            AppendProblem(problems, kProc, e);
        }
    }
}

void ExportGeotag(std::string& prs, const std::string& networkFile, std::string& problems) {
    if (networkFile.empty()) return;
    try {
        const std::string lib = ReadIniString("Geotag Lib", "lib", networkFile, "Not Found", 1024);
        if (lib.empty() || lib == "Not Found") return;
        prs += "\r\n[GEOTAG LIB]\r\nlib=" + lib + "\r\n";
    } catch (const RuntimeError& e) {
        AppendProblem(problems, "ExportGeotag", e);
    }
}

}  // namespace fluvanta::exchange
