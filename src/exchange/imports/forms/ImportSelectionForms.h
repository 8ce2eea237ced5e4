#pragma once
// The node import viewer's four selection dialogs: "Select Rows", "Select
// Range" (modeless, beside the plan), "Select Column Text" and "Select By
// Chainage And Offset". Each is made for one use; OK sets ok and hides it,
// Cancel hides it. Thin: the rules are exchange/imports/ImportSelectionDialogs.h.
#include <QDialog>

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "exchange/imports/ImportSelectionDialogs.h"
#include "exchange/imports/ImportViewerTools.h"

class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace fluvanta::forms {

class selectRowDlg : public QDialog {
    Q_OBJECT
public:
    explicit selectRowDlg(QWidget* owner);
    // The number of data rows; also shown as the end row.
    void setLastRow(std::int32_t rows);
    bool ok = false;
    QLineEdit* fromBox = nullptr;
    QLineEdit* toBox = nullptr;
    QPushButton* OKButton = nullptr;
    QPushButton* CancelButton = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::int32_t lastRow_ = 0;
};

class selectRangeDlg : public QDialog {
    Q_OBJECT
public:
    explicit selectRangeDlg(QWidget* owner);
    // The values shown in the number format, and read back (0 for no number).
    void setValues(const RangeValues& v);
    RangeValues values() const;
    bool ok = false;
    std::array<QLineEdit*, 3> minBox{};
    std::array<QLineEdit*, 3> maxBox{};
    QPushButton* OKButton = nullptr;
    QPushButton* cancelButton = nullptr;
    // Called when an x or y box is left with a changed text (UpdateRange).
    std::function<void()> updateRange;
    // Called when the dialog hides by OK or Cancel (Escape and the title
    // bar's close count as Cancel).
    std::function<void(bool ok)> done;

    // Escape: as Cancel.
    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Closed by the title bar: as Cancel.
    void closeEvent(QCloseEvent* event) override;

private:
    std::string textOnFocus_;
};

class selectColTextDlg : public QDialog {
    Q_OBJECT
public:
    explicit selectColTextDlg(QWidget* owner);
    bool ok = false;
    QListWidget* colList = nullptr;
    QLineEdit* txtBox = nullptr;
    QPushButton* OKButton = nullptr;
    QPushButton* CancelButton = nullptr;
};

class selectChOffs : public QDialog {
    Q_OBJECT
public:
    explicit selectChOffs(QWidget* owner);
    ChainageOffsetChoice& choice() { return choice_; }
    // The boxes read into the choice (after OK).
    void pull();
    bool ok() const { return choice_.ok; }
    QComboBox* StringList = nullptr;
    QLineEdit* startCh = nullptr;
    QLineEdit* endCh = nullptr;
    QLineEdit* fromOffs = nullptr;
    QLineEdit* toOffs = nullptr;
    QPushButton* OKButton = nullptr;
    QPushButton* cancelButton = nullptr;

private:
    void show_();
    ChainageOffsetChoice choice_;
};

}  // namespace fluvanta::forms
