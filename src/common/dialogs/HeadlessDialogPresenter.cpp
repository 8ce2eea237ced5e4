#include "common/dialogs/HeadlessDialogPresenter.h"

#include "common/dialogs/GeneralDialogs.h"
#include "common/dialogs/SelectionDialogs.h"
#include "platform/ui/UiService.h"

namespace fluvanta {

DialogPresenter& headlessDialogPresenter() {
    static HeadlessDialogPresenter presenter;
    return presenter;
}

void HeadlessDialogPresenter::showOptionDlg(OptionDlgModel& dialog) {
    dialog.layout(metrics_);
    dialog.clickOK();
}

void HeadlessDialogPresenter::showGeneralMessage(GeneralMessageModel& dialog) {
    dialog.activate(metrics_);
    ButtonBoxRequest request;
    request.title = dialog.caption;
    request.prompt = dialog.prompt;
    request.captions = dialog.captions;
    request.defaultIndex = dialog.defaultButton;
    request.cancelIndex = dialog.cancelButton;
    dialog.clickButton(ui().buttonBox(request));
}

void HeadlessDialogPresenter::showMultiselector(MultiselectorModel& dialog) {
    dialog.activate(metrics_);
    dialog.clickOK();
}

void HeadlessDialogPresenter::showSelectorDlg(SelectorDlgModel& dialog) {
    dialog.activate(metrics_);
    dialog.clickOK();
}

}  // namespace fluvanta
