#include "plan/dialogs/ExportSelection.h"

#include <algorithm>

#include "common/DialogResult.h"
#include "common/display/PlanDisplayState.h"
#include "plan/dialogs/ExportAsDialog.h"
#include "plan/dialogs/NetworkDialogHost.h"
#include "plan/dialogs/NetworkDialogs.h"
#include "plan/worksheet/NetworkEditing.h"

namespace fluvanta {

int ShowExportSelectionDialog(MainWindowState& window, bool deleting, const std::string& text, Grid& output) {
    NetworkEditing* editing = networkEditing();
    ExportAsDialog fresh;
    ExportAsDialog& d = editing ? editing->dialogs().exportAs : fresh;
    (void)window;
    NetworkDialogs* state = editing ? &editing->dialogs() : nullptr;
    // The same selection again (its file dialog was cancelled): the choices stay.
    const bool again = state && !deleting && state->exportAsOutput == &output && state->exportAsText == text &&
                       state->exportAsResult > 0;
    if (!again) {
        d = ExportAsDialog{};
        d.load();
        d.rtbOutput = text;
        d.fpOutput = &output;
        d.previewMinX = gNetworkMinX;
        d.previewMaxX = gNetworkMaxX;
        d.previewMinY = gNetworkMinY;
        d.previewMaxY = gNetworkMaxY;
        SetUpExportDialog(d, deleting);
        if (!deleting && d.cboFiletype.ListIndex() > 0) d.clickFiletype(d.cboFiletype.ListIndex());
    } else {
        gDialogOK = false;
    }
    networkDialogs().showExportAs(d);
    int result = 0;
    if (gDialogOK) result = deleting ? 1 : std::max(0, d.cboFiletype.ListIndex());
    if (state) {
        state->exportAsOutput = &output;
        state->exportAsText = text;
        state->exportAsResult = result;
    }
    return result;
}

}  // namespace fluvanta
