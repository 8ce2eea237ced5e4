#pragma once
// The host that serves until the program installs one (networkDialogs() in
// plan/dialogs/NetworkDialogHost.h).
#include "plan/dialogs/NetworkDialogHost.h"

namespace fluvanta {

// Modal dialogs closed as Cancel; modeless ones marked shown.
class HeadlessNetworkDialogs : public NetworkDialogHost {
public:
    void showAddPoint(AddPointDialog& dialog) override;
    void showShift(ShiftDialog& dialog) override;
    void showNodeRotation(NodeRotationDialog& dialog) override;
    void showColumnEditor(ColumnEditorDialog& dialog) override;
    void showAddColumn(AddColumnDialog& dialog) override;
    void showGeneralOkCancel(GeneralOkCancelDialog& dialog) override;
    void showExportAs(ExportAsDialog& dialog) override;
    void showAddPipe(AddPipeDialog& dialog) override;
    void showJunctionWizard(JunctionWizardDialog& dialog) override;
    void showJunctionHelp(JunctionHelpDialog& dialog) override;
    void showFindReplace(FindReplaceDialog& dialog) override;
    void showRangeSelect(RangeSelectDialog& dialog) override;
    void showGeneralDialog(GeneralDialog& dialog) override;
    void unload(DialogModelBase& dialog) override;
};

}  // namespace fluvanta
