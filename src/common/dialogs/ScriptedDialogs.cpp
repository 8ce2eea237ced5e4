#include "common/dialogs/ScriptedDialogs.h"

#include "common/dialogs/GeneralDialogs.h"
#include "common/dialogs/SelectionDialogs.h"

namespace fluvanta {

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
