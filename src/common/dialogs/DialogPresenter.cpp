#include "common/dialogs/DialogPresenter.h"

#include "common/dialogs/GeneralDialogs.h"
#include "common/dialogs/SelectionDialogs.h"
#include "platform/ui/UiService.h"

namespace fluvanta {
namespace {

HeadlessDialogPresenter& headless() {
    static HeadlessDialogPresenter presenter;
    return presenter;
}

DialogPresenter* gPresenter = nullptr;

}  // namespace

DialogPresenter& dialogPresenter() { return gPresenter ? *gPresenter : headless(); }

DialogPresenter* setDialogPresenter(DialogPresenter* presenter) {
    DialogPresenter* previous = gPresenter;
    gPresenter = presenter;
    return previous;
}

// ------------------------------------------------------------- headless --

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

// ------------------------------------------------------------- scripted --

template <class Dialog>
void ScriptedDialogs::run(Dialog& dialog, const char* name) {
    shown_.push_back(name);
    if (actions_.empty()) throw ScriptedDialogsError(std::string("no scripted action for ") + name);
    Action act = std::move(actions_.front());
    actions_.pop_front();
    act(&dialog, typeid(Dialog));
}

void ScriptedDialogs::showOptionDlg(OptionDlgModel& dialog) {
    dialog.layout(metrics());
    run(dialog, OptionDlgModel::kFormName);
}

void ScriptedDialogs::showGeneralMessage(GeneralMessageModel& dialog) {
    dialog.activate(metrics());
    run(dialog, GeneralMessageModel::kFormName);
}

void ScriptedDialogs::showMultiselector(MultiselectorModel& dialog) {
    dialog.activate(metrics());
    run(dialog, MultiselectorModel::kFormName);
}

void ScriptedDialogs::showSelectorDlg(SelectorDlgModel& dialog) {
    dialog.activate(metrics());
    run(dialog, SelectorDlgModel::kFormName);
}

}  // namespace fluvanta
