#include "network/support/ImportedNodes.h"

#include <algorithm>

#include "common/document/DocumentState.h"
#include "common/files/FileDialogRequest.h"
#include "common/files/FileExistsDialog.h"
#include "common/DialogResult.h"
#include "network/calc/AddRows.h"
#include "network/calc/Recalc.h"
#include "network/worksheets/Worksheets.h"
#include "platform/grid/Grid.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/Text.h"
#include "platform/ui/UiService.h"

namespace fluvanta {

namespace {

constexpr const char* kTitles[] = {"NODE ID",      "EASTING", "NORTHING",  "COVER LEVEL",
                                   "INVERT LEVEL", "DEPTH",   "NODE TYPE", "ROTATION"};
enum Column { kId, kEasting, kNorthing, kCover, kInvert, kDepth, kType, kRotation };

std::string Without(std::string_view text, std::string_view characters) {
    std::string out;
    for (char c : text)
        if (characters.find(c) == std::string_view::npos) out += c;
    return out;
}

}  // namespace

bool AskImportDestination(const Grid& g, std::string_view title, bool& append, std::int32_t& emptySheet,
                          std::string& networkFile, const std::function<void()>& startNewNetwork) {
    if (g.dataRowCnt(kNodesSheet) < 1) {
        append = true;
        emptySheet = 0;
        return true;
    }
    FileExistsDialog question;
    question.fileName = networkFile;
    question.label3 = "Data already in the destination grid";
    ShowFileExistsModal(question);
    if (!gDialogOK) return false;
    switch (question.selected) {
    case FileExistsDialog::kAppend:
        if (!networkFile.empty() && InStr(1, networkFile, ".PVX", true) == 0) {
            const int answer = ui().msgBox("You presently have non coordinate data in the editor.\r\n\r\nYou may "
                                           "find you cannot save any of the data you are now importing. Continue?",
                                           vbQuestion + vbYesNo, std::string(title));
            if (answer == vbNo) gDialogOK = false;
        }
        append = true;
        break;
    case FileExistsDialog::kOverwrite:
    default: {
        const std::string named = networkFile;
        if (question.selected == FileExistsDialog::kOverwrite) networkFile.clear();
        if (startNewNetwork) startNewNetwork();
        // File > New answered Cancel at its own save question (or its save
        // did not complete): the network is still there, so the points are
        // not mixed into rows the user chose to replace.
        if (g.dataRowCnt(kNodesSheet) > 0) {
            networkFile = named;
            return false;
        }
        break;
    }
    }
    return gDialogOK;
}

ImportedNode ImportedNodeAt(const std::vector<std::vector<std::string>>& columns, std::size_t i) {
    auto text = [&](Column c) -> std::string {
        const auto k = static_cast<std::size_t>(c);
        return k < columns.size() && i < columns[k].size() ? columns[k][i] : std::string();
    };
    auto level = [](double v) { return v == 0 ? -999.0 : v; };
    ImportedNode n;
    n.id = Without(text(kId), "\"\r\n\t");
    n.easting = LeadingNumber(text(kEasting));
    n.northing = LeadingNumber(text(kNorthing));
    n.coverLevel = level(LeadingNumber(text(kCover)));
    n.invertLevel = level(LeadingNumber(text(kInvert)));
    n.depth = level(LeadingNumber(text(kDepth)));
    n.type = Without(text(kType), "\"");
    n.rotation = LeadingNumber(text(kRotation));
    return n;
}

std::int32_t ImportNodes(Grid& g, NodeImportViewer& viewer, std::string& networkFile,
                         const std::function<void()>& startNewNetwork) {
    if (!viewer.ok()) return 0;
    bool append = false;
    std::int32_t emptySheet = -1;
    if (!AskImportDestination(g, kNodeImportTitle, append, emptySheet, networkFile, startNewNetwork)) return 0;

    std::vector<std::vector<std::string>> columns;
    for (const char* title : kTitles) columns.push_back(viewer.GetArrayData(title));
    const std::size_t count = columns[kRotation].size();
    std::int32_t added = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const ImportedNode n = ImportedNodeAt(columns, i);
        if (AddNodeRow(g, n.easting, n.northing, gNetworkModified, n.id, n.type, n.coverLevel, n.invertLevel, n.depth,
                       n.rotation, "", "", "") > 0)
            ++added;
    }
    // The pipe components too: pipes already on the sheet may end at the new chambers.
    for (int sheet : {kNodesSheet, kPipesSheet, kNodeCompSheet, kPipeCompSheet}) RecalcSheet(g, sheet);
    if (added == 0) {
        std::string reason = viewer.nothingImportedReason();
        if (reason.empty())
            reason = count > 0 ? "None of the " + std::to_string(count) + " rows could be added to the Nodes sheet."
                               : "No row was handed over.";
        ui().msgBox("No node was imported.\r\n\r\n" + reason, vbExclamation + vbOKOnly, std::string(kNodeImportTitle));
    } else if (const std::string left = viewer.rowsLeftOutReason(); !left.empty()) {
        ui().msgBox(std::to_string(added) + (added == 1 ? " node was" : " nodes were") + " imported.\r\n\r\n" + left,
                    vbExclamation + vbOKOnly, std::string(kNodeImportTitle));
    }
    return added;
}

}  // namespace fluvanta
