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
// Until one is installed, the headless presenter answers at once
// (HeadlessDialogPresenter.h). Tests script the dialogs with ScriptedDialogs
// (ScriptedDialogs.h).
//
// The presenters act on the dialogs' models, which show themselves through
// dialogPresenter(); so this header only names the models, and the
// presenters that need them whole live in files of their own.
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
// The headless presenter, used while none is installed (defined with its
// class in HeadlessDialogPresenter.cpp).
DialogPresenter& headlessDialogPresenter();

class DialogPresenterOverride {
public:
    explicit DialogPresenterOverride(DialogPresenter& p) : previous_(setDialogPresenter(&p)) {}
    ~DialogPresenterOverride() { setDialogPresenter(previous_); }
    DialogPresenterOverride(const DialogPresenterOverride&) = delete;
    DialogPresenterOverride& operator=(const DialogPresenterOverride&) = delete;

private:
    DialogPresenter* previous_;
};

}  // namespace fluvanta
