#include "common/dialogs/forms/QtDialogPresenter.h"

#include <QApplication>
#include <QGuiApplication>

#include "common/dialogs/forms/GeneralMessage.h"
#include "common/dialogs/forms/OptionDlg.h"
#include "common/dialogs/forms/SelectionForms.h"

namespace fluvanta::forms {
namespace {

// The arrow pointer while a dialog waits for the user, whatever pointer was
// up before; the earlier one comes back afterwards.
class ArrowPointer {
public:
    ArrowPointer() { QGuiApplication::setOverrideCursor(Qt::ArrowCursor); }
    ~ArrowPointer() { QGuiApplication::restoreOverrideCursor(); }
};

}  // namespace

QtDialogPresenter::QtDialogPresenter(QWidget* owner) : owner_(owner), metrics_(QApplication::font()) {}

void QtDialogPresenter::showOptionDlg(OptionDlgModel& dialog) {
    ArrowPointer arrow;
    OptionDlg form(dialog, metrics_, owner_);
    form.exec();
}

void QtDialogPresenter::showGeneralMessage(GeneralMessageModel& dialog) {
    GeneralMessage form(dialog, metrics_, owner_);
    form.exec();
}

void QtDialogPresenter::showMultiselector(MultiselectorModel& dialog) {
    Pvx_Multiselector form(dialog, metrics_, owner_);
    form.exec();
}

void QtDialogPresenter::showSelectorDlg(SelectorDlgModel& dialog) {
    Pvx_SelectorDlg form(dialog, metrics_, owner_);
    form.exec();
}

}  // namespace fluvanta::forms
