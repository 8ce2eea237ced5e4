#pragma once
// A presenter for tests, which acts on each dialog shown as the user would.
#include <cstddef>
#include <deque>
#include <functional>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

#include "common/dialogs/DialogMetrics.h"
#include "common/dialogs/DialogPresenter.h"

namespace fluvanta {

class ScriptedDialogsError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// For tests: each dialog shown takes the next scripted action, which acts on
// the dialog as the user would (clicks, keys) while it is "up". A dialog
// shown with no action queued, or with an action for another kind of
// dialog, throws ScriptedDialogsError: a test never waits for a person.
//
//   ScriptedDialogs script;
//   DialogPresenterOverride use(script);
//   script.push<OptionDlgModel>([](OptionDlgModel& d) { d.clickOption(2); d.clickOK(); });
class ScriptedDialogs : public DialogPresenter {
public:
    explicit ScriptedDialogs(const DialogMetrics* metrics = nullptr) : metrics_(metrics) {}

    template <class Dialog>
    void push(std::function<void(Dialog&)> act) {
        actions_.push_back([act](void* d, const std::type_info& type) {
            if (type != typeid(Dialog))
                throw ScriptedDialogsError(std::string("a scripted action for ") + typeid(Dialog).name() +
                                           " met " + type.name());
            act(*static_cast<Dialog*>(d));
        });
    }
    std::size_t pending() const { return actions_.size(); }
    // The kinds of dialog shown, in order ("OptionDlg", "GeneralMessage",
    // "Pvx_Multiselector", "Pvx_SelectorDlg").
    const std::vector<std::string>& shown() const { return shown_; }

    const DialogMetrics& metrics() const override { return metrics_ ? *metrics_ : fixed_; }
    void showOptionDlg(OptionDlgModel& dialog) override;
    void showGeneralMessage(GeneralMessageModel& dialog) override;
    void showMultiselector(MultiselectorModel& dialog) override;
    void showSelectorDlg(SelectorDlgModel& dialog) override;

private:
    template <class Dialog>
    void run(Dialog& dialog, const char* name);
    using Action = std::function<void(void*, const std::type_info&)>;
    std::deque<Action> actions_;
    std::vector<std::string> shown_;
    const DialogMetrics* metrics_;
    FixedDialogMetrics fixed_;
};

}  // namespace fluvanta
