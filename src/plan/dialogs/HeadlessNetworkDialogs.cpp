#include "plan/dialogs/HeadlessNetworkDialogs.h"

#include "plan/dialogs/AddPipeDialog.h"
#include "plan/dialogs/AddPointDialog.h"
#include "plan/dialogs/ColumnDialogs.h"
#include "plan/dialogs/ExportAsDialog.h"
#include "plan/dialogs/FindReplace.h"
#include "plan/dialogs/GeneralForms.h"
#include "plan/dialogs/JunctionWizardDialog.h"
#include "plan/dialogs/NodeRotation.h"
#include "plan/dialogs/RangeSelectDialog.h"
#include "plan/dialogs/ShiftDialog.h"

namespace fluvanta {

namespace {
HeadlessNetworkDialogs gHeadless;
}  // namespace

NetworkDialogHost& headlessNetworkDialogs() { return gHeadless; }

// ---- headless: modal dialogs as Cancel, modeless ones shown ------------------------------

void HeadlessNetworkDialogs::showAddPoint(AddPointDialog& d) {
    d.setVisible(true);
    d.clickCancel();
}
void HeadlessNetworkDialogs::showShift(ShiftDialog& d) {
    d.setVisible(true);
    d.clickCancel();
}
void HeadlessNetworkDialogs::showNodeRotation(NodeRotationDialog& d) {
    d.setVisible(true);
    d.clickCancel();
}
void HeadlessNetworkDialogs::showColumnEditor(ColumnEditorDialog& d) {
    d.setVisible(true);
    d.clickCancel();
}
void HeadlessNetworkDialogs::showAddColumn(AddColumnDialog& d) {
    d.setVisible(true);
    d.clickCancel();
}
void HeadlessNetworkDialogs::showGeneralOkCancel(GeneralOkCancelDialog& d) {
    d.setVisible(true);
    d.clickCancel();
}
void HeadlessNetworkDialogs::showExportAs(ExportAsDialog& d) {
    d.setVisible(true);
    d.clickCancel();
}
void HeadlessNetworkDialogs::showAddPipe(AddPipeDialog& d) { d.setVisible(true); }
void HeadlessNetworkDialogs::showJunctionWizard(JunctionWizardDialog& d) { d.setVisible(true); }
void HeadlessNetworkDialogs::showJunctionHelp(JunctionHelpDialog& d) { d.setVisible(true); }
void HeadlessNetworkDialogs::showFindReplace(FindReplaceDialog& d) {
    d.setVisible(true);
    d.activate();
}
void HeadlessNetworkDialogs::showRangeSelect(RangeSelectDialog& d) { d.setVisible(true); }
void HeadlessNetworkDialogs::showGeneralDialog(GeneralDialog& d) { d.setVisible(true); }
void HeadlessNetworkDialogs::unload(DialogModelBase& d) { d.setVisible(false); }

}  // namespace fluvanta
