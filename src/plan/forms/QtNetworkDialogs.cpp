#include "plan/forms/QtNetworkDialogs.h"

#include <QGuiApplication>

#include "plan/forms/ColumnForms.h"
#include "plan/forms/GeneralForms.h"
#include "plan/forms/Pvx_AddPipeDlg.h"
#include "plan/forms/Pvx_AddPointDlg.h"
#include "plan/forms/Pvx_EditNodeRotn.h"
#include "plan/forms/Pvx_ExportAsDlg.h"
#include "plan/forms/Pvx_Junction2.h"
#include "plan/forms/Pvx_RangeSelectDlg.h"
#include "plan/forms/Pvx_ShiftPoints.h"
#include "plan/forms/SearchAndReplace.h"

namespace fluvanta::forms {

namespace {
// The arrow pointer while a modal dialog waits for the user.
class ArrowPointer {
public:
    ArrowPointer() { QGuiApplication::setOverrideCursor(Qt::ArrowCursor); }
    ~ArrowPointer() { QGuiApplication::restoreOverrideCursor(); }
};
}  // namespace

QtNetworkDialogs::QtNetworkDialogs(QWidget* owner) : owner_(owner) {}

QtNetworkDialogs::~QtNetworkDialogs() {
    for (auto& [model, form] : forms_)
        if (form) {
            form->detach();
            delete form.data();
        }
}

template <class Form, class Model>
void QtNetworkDialogs::modal(Model& dialog) {
    ArrowPointer arrow;
    dialog.setVisible(true);
    Form form(dialog, owner_);
    form.place();
    form.refresh();
    forms_[&dialog] = &form;
    if (dialog.visible()) form.exec();
    forms_.erase(&dialog);
    form.detach();
}

template <class Form, class Model>
void QtNetworkDialogs::modeless(Model& dialog) {
    QPointer<NetworkForm>& slot = forms_[&dialog];
    if (!slot) slot = new Form(dialog, owner_);
    dialog.setVisible(true);
    slot->place();
    slot->refresh();
    slot->show();
    slot->raise();
    slot->activateWindow();
}

void QtNetworkDialogs::showAddPoint(AddPointDialog& d) { modal<Pvx_AddPointDlg>(d); }
void QtNetworkDialogs::showShift(ShiftDialog& d) { modal<Pvx_ShiftPoints>(d); }
void QtNetworkDialogs::showNodeRotation(NodeRotationDialog& d) { modal<Pvx_EditNodeRotn>(d); }
void QtNetworkDialogs::showColumnEditor(ColumnEditorDialog& d) { modal<Pvx_ColumnEditor>(d); }
void QtNetworkDialogs::showAddColumn(AddColumnDialog& d) { modal<Pvx_AddColumn>(d); }
void QtNetworkDialogs::showGeneralOkCancel(GeneralOkCancelDialog& d) { modal<Pvx_GeneralOkCancel>(d); }
void QtNetworkDialogs::showExportAs(ExportAsDialog& d) { modal<Pvx_ExportAsDlg>(d); }
void QtNetworkDialogs::showAddPipe(AddPipeDialog& d) { modeless<Pvx_AddPipeDlg>(d); }
void QtNetworkDialogs::showJunctionWizard(JunctionWizardDialog& d) { modeless<Pvx_Junction2>(d); }
void QtNetworkDialogs::showJunctionHelp(JunctionHelpDialog& d) { modeless<JuncHelpDlg>(d); }
void QtNetworkDialogs::showFindReplace(FindReplaceDialog& d) { modeless<SearchAndReplace>(d); }
void QtNetworkDialogs::showRangeSelect(RangeSelectDialog& d) { modeless<Pvx_RangeSelectDlg>(d); }
void QtNetworkDialogs::showGeneralDialog(GeneralDialog& d) { modeless<Pvx_GeneralDialog>(d); }

void QtNetworkDialogs::unload(DialogModelBase& dialog) {
    const auto it = forms_.find(&dialog);
    if (it == forms_.end()) return;
    QPointer<NetworkForm> form = it->second;
    forms_.erase(it);
    if (!form) return;
    form->detach();
    form->hide();
    form->deleteLater();
}

NetworkForm* QtNetworkDialogs::formOf(const DialogModelBase& dialog) const {
    const auto it = forms_.find(&dialog);
    return it == forms_.end() ? nullptr : it->second.data();
}

}  // namespace fluvanta::forms
