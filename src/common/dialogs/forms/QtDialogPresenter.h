#pragma once
// Shows the program's own dialogs as their Qt forms, modally over the main
// window. The program installs it at start-up:
//
//   forms::QtDialogPresenter dialogs(&window);
//   setDialogPresenter(&dialogs);
#include <QPointer>
#include <QWidget>

#include "common/dialogs/DialogPresenter.h"
#include "common/dialogs/forms/FormSupport.h"

namespace fluvanta::forms {

class QtDialogPresenter : public DialogPresenter {
public:
    explicit QtDialogPresenter(QWidget* owner = nullptr);
    void setOwner(QWidget* owner) { owner_ = owner; }

    const DialogMetrics& metrics() const override { return metrics_; }
    void showOptionDlg(OptionDlgModel& dialog) override;
    void showGeneralMessage(GeneralMessageModel& dialog) override;
    void showMultiselector(MultiselectorModel& dialog) override;
    void showSelectorDlg(SelectorDlgModel& dialog) override;

private:
    QPointer<QWidget> owner_;
    QtDialogMetrics metrics_;
};

}  // namespace fluvanta::forms
