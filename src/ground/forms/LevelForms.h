#pragma once
// The dialogs of the levels beyond a model's edge: "Point Beyond Model
// Boundary" (Pvx_ExtendOptsDlg) and "Extend Slope from Nearest Point"
// (ManualSlopeLevel), thin Qt faces over BeyondBoundaryDialog and SlopeEntry
// (ground/levels/). InstallLevelForms makes them the program's way of asking
// (SetBeyondBoundaryAsker, SetSlopeEntryAsker); RemoveLevelForms puts the
// plain boxes back.
#include <QDialog>
#include <QLabel>

#include <functional>
#include <memory>

#include "ground/levels/BeyondBoundaryDialog.h"
#include "ground/levels/SlopeEntry.h"
#include "common/commands/Module.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTableView;
class QAction;

namespace fluvanta {

class QtCanvas;

// A picture box: shows a canvas and reports the mouse in its coordinates.
class SectionPictureBox : public QLabel {
    Q_OBJECT
public:
    SectionPictureBox(int width, int height, QWidget* parent = nullptr);
    ~SectionPictureBox() override;
    QtCanvas& canvas() { return *canvas_; }
    void refresh();
    std::function<void(double x, double y, Qt::MouseButtons buttons)> onDown, onMove, onUp;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    std::unique_ptr<QtCanvas> canvas_;
};

class ManualSlopeLevel : public QDialog {
    Q_OBJECT
public:
    explicit ManualSlopeLevel(const ground::SlopeEntryRequest& request, QWidget* owner = nullptr);
    ground::SlopeEntry& logic() { return logic_; }
    QLineEdit* entryBox() const { return EntryBox_; }
    ground::SlopeEntryResult result() const { return result_; }
    void pressOk();
    void pressCancel();

private:
    ground::SlopeEntry logic_;
    ground::SlopeEntryResult result_;
    QLineEdit* EntryBox_ = nullptr;
    QLabel* CalcLevel_ = nullptr;
};

class Pvx_ExtendOptsDlg : public QDialog {
    Q_OBJECT
public:
    explicit Pvx_ExtendOptsDlg(const ground::BeyondBoundaryQuestion& question, QWidget* owner = nullptr);
    ~Pvx_ExtendOptsDlg() override;
    ground::BeyondBoundaryDialog& logic() { return logic_; }
    ground::BeyondBoundaryAnswer answer() const { return logic_.answer(); }
    SectionPictureBox* snapshot() const { return SnapShot_; }
    SectionPictureBox* sectionPicture() const { return sectionPic_; }
    QTableView* grid() const { return grid_; }
    QPushButton* optionButton(int k) const { return ExtOptButton_[k]; }
    QLabel* zLabel() const { return zlabel_; }
    // A button pressed or a key typed (as the user would).
    void pressOption(int k);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    void redrawPictures();
    void toolChosen(QAction* action);

    ground::BeyondBoundaryDialog logic_;
    SectionPictureBox* SnapShot_ = nullptr;
    SectionPictureBox* sectionPic_ = nullptr;
    QLabel *xlabel_ = nullptr, *ylabel_ = nullptr, *zlabel_ = nullptr;
    QTableView* grid_ = nullptr;
    QCheckBox* UseAllTheTime_ = nullptr;
    QComboBox* modelList_ = nullptr;
    QCheckBox* dipCheck_ = nullptr;
    QPushButton* ExtOptButton_[6] = {};
    QLabel* NewLevelLabel_[6] = {};
    QAction *window_ = nullptr, *realtime_ = nullptr, *pan_ = nullptr;
    class PointsModel;
    std::unique_ptr<PointsModel> points_;
    bool closing_ = false;
};

void InstallLevelForms(QWidget* owner);
void RemoveLevelForms();
// Loads them for its lifetime.
using LevelFormsModule = Module<InstallLevelForms, RemoveLevelForms>;

}  // namespace fluvanta
