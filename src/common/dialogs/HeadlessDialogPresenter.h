#pragma once
// The presenter used while the program has installed none: it answers at
// once, as the headless user interface does. The button message goes through
// ui().buttonBox (so a ScriptedUi answers and records it); the option chooser
// and the selection dialogs are closed with OK as they were filled.
#include "common/dialogs/DialogMetrics.h"
#include "common/dialogs/DialogPresenter.h"

namespace fluvanta {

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

}  // namespace fluvanta
