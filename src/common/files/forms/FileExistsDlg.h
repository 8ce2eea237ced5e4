#pragma once
// FileExistsDlg: the form of the file exists question (FileExistsDialog,
// common/files/FileExistsDialog.h): the existing file's path, the three
// answers (append, overwrite, a new name) of which the caller may have
// hidden one, OK and Cancel. No close box: OK and Cancel are the only ways
// out. OK stores the selected answer in the question and sets gDialogOK;
// Cancel clears it (the question returns to its load state).
#include <QDialog>

#include <array>

class QLabel;
class QPushButton;
class QRadioButton;
class QFrame;

namespace fluvanta {

class FileExistsDialog;

class FileExistsDlg : public QDialog {
    Q_OBJECT
public:
    explicit FileExistsDlg(FileExistsDialog& question, QWidget* parent = nullptr);

    QLabel* Label1 = nullptr;
    QLabel* fileName = nullptr;
    QFrame* Line1 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label2 = nullptr;
    std::array<QRadioButton*, 3> Opt{};
    QPushButton* OKButton = nullptr;
    QPushButton* CancelButton = nullptr;

public slots:
    void accept() override;
    void reject() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    FileExistsDialog& question_;
};

}  // namespace fluvanta
