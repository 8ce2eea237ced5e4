#pragma once
// Shows the network dialogs as their Qt forms over the main window. The
// program installs it at start-up:
//
//   forms::QtNetworkDialogs networkForms(&window);
//   setNetworkDialogs(&networkForms);
//
// Modal dialogs are shown with exec() and gone when their show returns;
// modeless ones are tool windows of the main window, kept (hidden) while
// their model lives and deleted when logic unloads the model.
#include <QPointer>
#include <QWidget>
#include <map>

#include "plan/dialogs/NetworkDialogHost.h"

namespace fluvanta::forms {

class NetworkForm;

class QtNetworkDialogs : public NetworkDialogHost {
public:
    explicit QtNetworkDialogs(QWidget* owner);
    ~QtNetworkDialogs() override;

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

    // The form shown now for a model, or null (for tests and screenshots).
    NetworkForm* formOf(const DialogModelBase& dialog) const;

private:
    template <class Form, class Model>
    void modal(Model& dialog);
    template <class Form, class Model>
    void modeless(Model& dialog);

    QPointer<QWidget> owner_;
    std::map<const DialogModelBase*, QPointer<NetworkForm>> forms_;
};

}  // namespace fluvanta::forms
