#pragma once
// Who shows the program's own dialogs.
//
// The dialogs' logic (which buttons, which answer, which list entries, the
// sizes computed from the texts) is plain C++ in this folder; showing a
// dialog modally is the presenter's job. The program installs the Qt
// presenter (forms/QtDialogPresenter.h), which shows the dialog's form; each
// show returns when the dialog has been closed or hidden, with the model
// holding the outcome (gDialogOK, the pressed button, the selection).
//
// Until one is installed, the headless presenter answers at once, as the
// headless user interface does: the button message goes through
// ui().buttonBox (so a ScriptedUi answers and records it), the option
// chooser and the selection dialogs are closed with OK as they were filled.
// Tests script the dialogs with ScriptedDialogs.
#include <deque>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

#include "common/dialogs/DialogMetrics.h"

namespace fluvanta {

class OptionDlgModel;
class GeneralMessageModel;
class MultiselectorModel;
class SelectorDlgModel;

class DialogPresenter {
public:
    virtual ~DialogPresenter() = default;
    // The measures the layouts are computed with.
    virtual const DialogMetrics& metrics() const = 0;
    virtual void showOptionDlg(OptionDlgModel& dialog) = 0;
    virtual void showGeneralMessage(GeneralMessageModel& dialog) = 0;
    virtual void showMultiselector(MultiselectorModel& dialog) = 0;
    virtual void showSelectorDlg(SelectorDlgModel& dialog) = 0;
};

// The current presenter.
DialogPresenter& dialogPresenter();
// Installs a presenter (not owned; null returns to the headless one) and
// returns the one installed before (null for the headless one).
DialogPresenter* setDialogPresenter(DialogPresenter* presenter);

class DialogPresenterOverride {
public:
    explicit DialogPresenterOverride(DialogPresenter& p) : previous_(setDialogPresenter(&p)) {}
    ~DialogPresenterOverride() { setDialogPresenter(previous_); }
    DialogPresenterOverride(const DialogPresenterOverride&) = delete;
    DialogPresenterOverride& operator=(const DialogPresenterOverride&) = delete;

private:
    DialogPresenter* previous_;
};

class HeadlessDialogPresenter : public DialogPresenter {
public:
    const DialogMetrics& metrics() const override { return metrics_; }
    void showOptionDlg(OptionDlgModel& dialog) override;
    void showGeneralMessage(GeneralMessageModel& dialog) override;
    void showMultiselector(MultiselectorModel& dialog) override;
    void showSelectorDlg(SelectorDlgModel& dialog) override;

private:
    FixedDialogMetrics metrics_;
};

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
