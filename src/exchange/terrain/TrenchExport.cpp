#include "exchange/terrain/TrenchExport.h"

#include "exchange/terrain/GroundPlotRecords.h"

namespace fluvanta::exchange {

void ExportTrenches(std::string&, const Grid&, std::string& problems, const std::string&) {
    gTrenchCodes.clear();
    AppendProblem(problems, "ExportTrenches", "trenches cannot be exported yet; none were written.");
}

}  // namespace fluvanta::exchange
