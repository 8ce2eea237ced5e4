#include "network/support/CoverLevelFromModel.h"

#include <utility>
#include <vector>

#include "common/document/DocumentState.h"
#include "network/calc/SurfaceLevel.h"
#include "network/calc/CalcCells.h"
#include "network/calc/Recalc.h"
#include "network/calc/ShiftSelected.h"
#include "network/worksheets/Lookups.h"
#include "network/worksheets/WorksheetCells.h"
#include "network/worksheets/WorksheetColumns.h"
#include "network/worksheets/Worksheets.h"
#include "platform/grid/Grid.h"
#include "platform/runtime/Text.h"
#include "platform/ui/UiService.h"

namespace fluvanta {

namespace {

CoverLevelAsker& installedAsker() {
    static CoverLevelAsker asker;
    return asker;
}

bool AskThroughUi(const CoverLevelQuestion& q) {
    const std::vector<std::string> captions = Split(q.captions, "\r\n");
    const std::vector<std::string> values = Split(q.values, "\r\n");
    std::string prompt;
    for (std::size_t i = 0; i < captions.size() || i < values.size(); ++i) {
        if (i < captions.size()) prompt += captions[i];
        if (i < values.size()) prompt += values[i];
        prompt += "\r\n";
    }
    prompt += "\r\n" + q.question;
    return ui().msgBox(prompt, vbOKCancel + vbQuestion, q.caption) == vbOK;
}

}  // namespace

CoverLevelAsker SetCoverLevelAsker(CoverLevelAsker asker) {
    return std::exchange(installedAsker(), std::move(asker));
}

bool AskCoverLevel(const CoverLevelQuestion& question) {
    const CoverLevelAsker& asker = installedAsker();
    return asker ? asker(question) : AskThroughUi(question);
}

CoverLevelQuestion CoverLevelQuestionFor(std::string_view modelName, double easting, double northing,
                                         double coverLevel, double modelLevel, bool northFirst) {
    const std::string crlf = "\r\n";
    const std::string e = calc::NumberText(easting), n = calc::NumberText(northing);
    CoverLevelQuestion q;
    q.caption = std::string(kCoverLevelTitle);
    q.captions = "Model selected: " + crlf + (northFirst ? "Northing: " + crlf + "Easting: " : "Easting: " + crlf +
                                                                                               "Northing: ") +
                 crlf + "Cover level: " + crlf + crlf + "Model level: ";
    q.values = std::string(modelName) + crlf + (northFirst ? n + crlf + e : e + crlf + n) + crlf +
               calc::NumberText(coverLevel) + crlf + crlf + calc::FormatNumber(modelLevel);
    q.question = "Do you want to use this level as the cover level?";
    return q;
}

bool CoverLevelFromBackground(Grid& g, std::int32_t row, int modelIndex, std::string_view modelName,
                              bool northFirst) {
    using worksheets::Cell;
    using worksheets::CellNumber;
    const std::string title(kCoverLevelTitle);
    if (!CheckCoverLevelModel(modelIndex)) return false;
    if (row < 1) return false;

    const double easting = CellNumber(g, kNodesSheet, gColNodeEasting, row);
    const double northing = CellNumber(g, kNodesSheet, gColNodeNorthing, row);
    const double cover = CellNumber(g, kNodesSheet, gColNodeCoverLevel, row);
    const std::string id = Cell(g, kNodesSheet, gColNodeId, row);

    ground::SurfaceLevel level = ground::LevelAtPoint(modelIndex, easting, northing, ground::BeyondBoundary::Ignore);
    if (!level.found())
        level = ground::LevelAtPoint(modelIndex, easting, northing, ground::BeyondBoundary::NearLevel);
    if (!level.found()) {
        ui().msgBox("No acceptable level could be determined from this position.", vbOKOnly, title);
        return false;
    }

    if (!AskCoverLevel(CoverLevelQuestionFor(modelName, easting, northing, cover, level.level, northFirst)))
        return false;
    g.setText(kNodesSheet, gColNodeCoverLevel, row, calc::FormatNumber(level.level));
    RecalcRow(g, kNodesSheet, row);
    if (const std::int32_t nc = FindNodeCompRow(g, UCase(id)); nc > 0) RecalcRow(g, kNodeCompSheet, nc);
    gNetworkModified = true;
    g.refresh();
    return true;
}

}  // namespace fluvanta
