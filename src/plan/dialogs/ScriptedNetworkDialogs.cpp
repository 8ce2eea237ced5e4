#include "plan/dialogs/ScriptedNetworkDialogs.h"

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

// ---- scripted --------------------------------------------------------------------------------

template <class Dialog>
void ScriptedNetworkDialogs::runModal(Dialog& dialog, const char* name) {
    shown_.push_back(name);
    if (actions_.empty())
        throw ScriptedNetworkDialogsError(std::string("no scripted action for the dialog ") + name);
    Action act = std::move(actions_.front());
    actions_.pop_front();
    dialog.setVisible(true);
    act(&dialog, typeid(Dialog));
    if (dialog.visible())
        throw ScriptedNetworkDialogsError(std::string("the scripted action left the modal dialog ") + name +
                                          " open");
}

void ScriptedNetworkDialogs::modeless(DialogModelBase& dialog, const char* name) {
    shown_.push_back(name);
    dialog.setVisible(true);
}

void ScriptedNetworkDialogs::showAddPoint(AddPointDialog& d) { runModal(d, AddPointDialog::kFormName); }
void ScriptedNetworkDialogs::showShift(ShiftDialog& d) { runModal(d, ShiftDialog::kFormName); }
void ScriptedNetworkDialogs::showNodeRotation(NodeRotationDialog& d) { runModal(d, NodeRotationDialog::kFormName); }
void ScriptedNetworkDialogs::showColumnEditor(ColumnEditorDialog& d) { runModal(d, ColumnEditorDialog::kFormName); }
void ScriptedNetworkDialogs::showAddColumn(AddColumnDialog& d) { runModal(d, AddColumnDialog::kFormName); }
void ScriptedNetworkDialogs::showGeneralOkCancel(GeneralOkCancelDialog& d) {
    runModal(d, GeneralOkCancelDialog::kFormName);
}
void ScriptedNetworkDialogs::showExportAs(ExportAsDialog& d) { runModal(d, ExportAsDialog::kFormName); }
void ScriptedNetworkDialogs::showAddPipe(AddPipeDialog& d) { modeless(d, AddPipeDialog::kFormName); }
void ScriptedNetworkDialogs::showJunctionWizard(JunctionWizardDialog& d) {
    modeless(d, JunctionWizardDialog::kFormName);
}
void ScriptedNetworkDialogs::showJunctionHelp(JunctionHelpDialog& d) { modeless(d, JunctionHelpDialog::kFormName); }
void ScriptedNetworkDialogs::showFindReplace(FindReplaceDialog& d) {
    modeless(d, FindReplaceDialog::kFormName);
    d.activate();
}
void ScriptedNetworkDialogs::showRangeSelect(RangeSelectDialog& d) { modeless(d, RangeSelectDialog::kFormName); }
void ScriptedNetworkDialogs::showGeneralDialog(GeneralDialog& d) { modeless(d, GeneralDialog::kFormName); }
void ScriptedNetworkDialogs::unload(DialogModelBase& d) { d.setVisible(false); }

}  // namespace fluvanta
