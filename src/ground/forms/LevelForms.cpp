#include "ground/forms/LevelForms.h"

#include <QAbstractTableModel>
#include <QActionGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>

#include "ground/models/ModelArrays.h"
#include "ground/models/OpenBackgroundModel.h"
#include "network/worksheets/Worksheets.h"
#include "platform/qt/QtCanvas.h"
#include "platform/qt/QtText.h"
#include "platform/runtime/Format.h"

namespace fluvanta {

namespace {

QWidget* gOwner = nullptr;

// Twips at the forms' 96 dots per inch.
int Px(int twips) { return twips / 15; }

QFont DialogFont() {
    QFont f("MS Sans Serif");
    f.setPointSizeF(8.25);
    f.setBold(true);
    return f;
}

}  // namespace

// ---- picture box ----------------------------------------------------------------------------------

SectionPictureBox::SectionPictureBox(int width, int height, QWidget* parent)
    : QLabel(parent), canvas_(std::make_unique<QtCanvas>(width, height)) {
    setFixedSize(width, height);
    setMouseTracking(true);
    canvas_->setOverlayEnabled(true);
    refresh();
}

SectionPictureBox::~SectionPictureBox() = default;

void SectionPictureBox::refresh() { setPixmap(QPixmap::fromImage(canvas_->composed())); }

void SectionPictureBox::mousePressEvent(QMouseEvent* e) {
    if (onDown)
        onDown(canvas_->fromDeviceX(e->position().x()), canvas_->fromDeviceY(e->position().y()), e->buttons());
    refresh();
}
void SectionPictureBox::mouseMoveEvent(QMouseEvent* e) {
    if (onMove)
        onMove(canvas_->fromDeviceX(e->position().x()), canvas_->fromDeviceY(e->position().y()), e->buttons());
    refresh();
}
void SectionPictureBox::mouseReleaseEvent(QMouseEvent* e) {
    if (onUp) onUp(canvas_->fromDeviceX(e->position().x()), canvas_->fromDeviceY(e->position().y()), e->button());
    refresh();
}

// ---- Extend Slope from Nearest Point ----------------------------------------------------------------

ManualSlopeLevel::ManualSlopeLevel(const ground::SlopeEntryRequest& request, QWidget* owner)
    : QDialog(owner), logic_(request) {
    setWindowTitle("Extend Slope from Nearest Point");
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFont(DialogFont());
    setFixedSize(Px(4140), Px(1530));
    auto* prompt = new QLabel(toQString(logic_.prompt()), this);
    prompt->move(Px(540), Px(360));
    EntryBox_ = new QLineEdit(toQString(logic_.entryText()), this);
    EntryBox_->setGeometry(Px(1500), Px(300), Px(1095), Px(315));
    CalcLevel_ = new QLabel(toQString(logic_.levelCaption()), this);
    CalcLevel_->setGeometry(Px(2760), Px(300), Px(1215), Px(315));
    CalcLevel_->setVisible(logic_.levelCaptionVisible());
    auto* ok = new QPushButton("OK", this);
    ok->setGeometry(Px(1500), Px(840), Px(1095), Px(375));
    ok->setDefault(true);
    auto* cancel = new QPushButton("Cancel", this);
    cancel->setGeometry(Px(2760), Px(840), Px(1095), Px(375));
    connect(EntryBox_, &QLineEdit::textEdited, this, [this](const QString& t) {
        logic_.entryChanged(fromQString(t));
        CalcLevel_->setText(toQString(logic_.levelCaption()));
    });
    connect(ok, &QPushButton::clicked, this, &ManualSlopeLevel::pressOk);
    connect(cancel, &QPushButton::clicked, this, &ManualSlopeLevel::pressCancel);
    EntryBox_->selectAll();
    EntryBox_->setFocus();
    result_ = logic_.cancel();
}

void ManualSlopeLevel::pressOk() {
    result_ = logic_.ok();
    accept();
}

void ManualSlopeLevel::pressCancel() {
    result_ = logic_.cancel();
    QDialog::reject();
}

// ---- Point Beyond Model Boundary --------------------------------------------------------------------

// The model's points as a table (no copy: rows are read from the model as
// they are shown).
class Pvx_ExtendOptsDlg::PointsModel : public QAbstractTableModel {
public:
    explicit PointsModel(const ground::ModelView& m) : m_(m) {}
    int rowCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : m_.PointCount; }
    int columnCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : 3; }
    QVariant data(const QModelIndex& index, int role) const override {
        if (role != Qt::DisplayRole && role != Qt::TextAlignmentRole) return {};
        if (role == Qt::TextAlignmentRole) return int(Qt::AlignRight | Qt::AlignVCenter);
        const auto n = static_cast<std::size_t>(index.row() + 1);
        const std::span<const double>& a = index.column() == 0 ? m_.X : index.column() == 1 ? m_.Y : m_.Z;
        if (n >= a.size()) return {};
        return toQString(Format(a[n], gNumberFormat));
    }
    QVariant headerData(int section, Qt::Orientation o, int role) const override {
        if (role != Qt::DisplayRole) return {};
        if (o == Qt::Vertical) return section + 1;
        return QString(section == 0 ? "X" : section == 1 ? "Y" : "Z");
    }

private:
    ground::ModelView m_;
};

Pvx_ExtendOptsDlg::Pvx_ExtendOptsDlg(const ground::BeyondBoundaryQuestion& question, QWidget* owner)
    : QDialog(owner), logic_(question) {
    setWindowTitle(ground::kBeyondBoundaryTitle);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFont(DialogFont());
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 4);
    lay->setSpacing(4);

    auto* tools = new QToolBar(this);
    window_ = tools->addAction("Window");
    window_->setToolTip("Zoom to a window: click two corners");
    realtime_ = tools->addAction("Zoom");
    realtime_->setToolTip("Zoom: drag up to zoom out, down to zoom in");
    pan_ = tools->addAction("Pan");
    pan_->setToolTip("Pan: drag the view");
    for (QAction* a : {window_, realtime_, pan_}) a->setCheckable(true);
    QAction* whole = tools->addAction("All");
    whole->setToolTip("Show the whole model");
    connect(tools, &QToolBar::actionTriggered, this, &Pvx_ExtendOptsDlg::toolChosen);
    connect(whole, &QAction::triggered, this, [this] {
        logic_.drawWholeModel(SnapShot_->canvas(), sectionPic_->canvas());
        redrawPictures();
    });
    lay->addWidget(tools);

    SnapShot_ = new SectionPictureBox(Px(7815), Px(2355), this);
    lay->addWidget(SnapShot_);
    sectionPic_ = new SectionPictureBox(Px(7575), Px(855), this);
    lay->addWidget(sectionPic_, 0, Qt::AlignHCenter);
    auto* strip = new QHBoxLayout;
    xlabel_ = new QLabel("X:", this);
    ylabel_ = new QLabel("Y:", this);
    zlabel_ = new QLabel("Z:", this);
    for (QLabel* l : {xlabel_, ylabel_, zlabel_}) strip->addWidget(l, 1);
    lay->addLayout(strip);

    grid_ = new QTableView(this);
    points_ = std::make_unique<PointsModel>(question.model);
    grid_->setModel(points_.get());
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->verticalHeader()->setDefaultSectionSize(18);
    grid_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    grid_->setFixedHeight(Px(1095) + 20);
    lay->addWidget(grid_);

    auto* missing = new QLabel(toQString(question.missingPointText), this);
    lay->addWidget(missing);
    UseAllTheTime_ = new QCheckBox("&Use selected option for all future points", this);
    UseAllTheTime_->setChecked(logic_.answer().useForAll);
    lay->addWidget(UseAllTheTime_);
    auto* from = new QHBoxLayout;
    from->addWidget(new QLabel("Where possible derive missing levels from:", this));
    modelList_ = new QComboBox(this);
    auto fillModels = [this] {
        modelList_->clear();
        for (const std::string& name : ground::MissingLevelModelList()) modelList_->addItem(toQString(name));
    };
    fillModels();
    if (logic_.answer().missingLevelModel >= 0 && logic_.answer().missingLevelModel < modelList_->count())
        modelList_->setCurrentIndex(logic_.answer().missingLevelModel);
    from->addWidget(modelList_, 1);
    auto* modelButton = new QPushButton("...", this);
    modelButton->setToolTip("Load another model");
    // Return chooses nothing here: not an option, nor a model file to load.
    modelButton->setAutoDefault(false);
    from->addWidget(modelButton);
    dipCheck_ = new QCheckBox("Apply Dip", this);
    dipCheck_->setChecked(logic_.answer().applyDip);
    from->addWidget(dipCheck_);
    lay->addLayout(from);
    connect(modelButton, &QPushButton::clicked, this, [this, fillModels] {
        const int before = ground::gModelCount;
        ground::AddBackgroundModel();
        if (ground::gModelCount > before) {
            fillModels();
            modelList_->setCurrentIndex(modelList_->count() - 1);
        }
    });

    auto* options = new QGridLayout;
    for (int k = 0; k < 6; ++k) {
        ExtOptButton_[k] = new QPushButton(ground::kBeyondChoiceCaptions[k], this);
        ExtOptButton_[k]->setFixedSize(Px(1275), Px(915) / 2);
        ExtOptButton_[k]->setAutoDefault(false);
        options->addWidget(ExtOptButton_[k], 0, k);
        NewLevelLabel_[k] = new QLabel(toQString(logic_.candidateText(k)), this);
        NewLevelLabel_[k]->setAlignment(Qt::AlignHCenter);
        NewLevelLabel_[k]->setVisible(ground::BeyondBoundaryDialog::candidateVisible(k));
        options->addWidget(NewLevelLabel_[k], 1, k);
        connect(ExtOptButton_[k], &QPushButton::clicked, this, [this, k] { pressOption(k); });
    }
    lay->addLayout(options);
    setFixedSize(Px(7845), sizeHint().height());

    SnapShot_->onDown = [this](double x, double y, Qt::MouseButtons b) {
        if (!(b & Qt::LeftButton)) return;
        const std::int32_t n = logic_.mouseDown(SnapShot_->canvas(), x, y);
        if (n > 0) {
            grid_->selectRow(n - 1);
            grid_->scrollTo(points_->index(n - 1, 0));
        }
    };
    SnapShot_->onMove = [this](double x, double y, Qt::MouseButtons b) {
        logic_.mouseMove(SnapShot_->canvas(), sectionPic_->canvas(), x, y, b & Qt::LeftButton);
        const auto t = logic_.pointerText(x, y);
        xlabel_->setText(toQString("X: " + t.x));
        ylabel_->setText(toQString("Y: " + t.y));
        zlabel_->setText(toQString("Z: " + t.z));
        sectionPic_->refresh();
    };
    SnapShot_->onUp = [this](double x, double y, Qt::MouseButtons b) {
        if (!(b & Qt::LeftButton)) return;
        logic_.mouseUp(SnapShot_->canvas(), sectionPic_->canvas(), x, y);
        if (logic_.tool() == ground::BeyondBoundaryDialog::Tool::None) window_->setChecked(false);
        sectionPic_->refresh();
    };
    logic_.drawFirstView(SnapShot_->canvas(), sectionPic_->canvas());
    redrawPictures();
}

Pvx_ExtendOptsDlg::~Pvx_ExtendOptsDlg() = default;

void Pvx_ExtendOptsDlg::redrawPictures() {
    SnapShot_->refresh();
    sectionPic_->refresh();
}

void Pvx_ExtendOptsDlg::toolChosen(QAction* action) {
    using Tool = ground::BeyondBoundaryDialog::Tool;
    if (action != window_ && action != realtime_ && action != pan_) return;
    for (QAction* a : {window_, realtime_, pan_})
        if (a != action) a->setChecked(false);
    if (!action->isChecked()) {
        logic_.setTool(Tool::None);
        return;
    }
    logic_.setTool(action == window_ ? Tool::Window : action == realtime_ ? Tool::Realtime : Tool::Pan);
}

void Pvx_ExtendOptsDlg::pressOption(int k) {
    ground::BeyondBoundaryAnswer& a = logic_.answer();
    a.useForAll = UseAllTheTime_->isChecked();
    a.applyDip = dipCheck_->isChecked();
    a.missingLevelModel = static_cast<std::int16_t>(std::max(0, modelList_->currentIndex()));
    if (!logic_.choose(k)) return;
    if (k == ground::kExtendSlope || k == ground::kExtendManual)
        NewLevelLabel_[k]->setText(toQString(ground::CandidateLevelText(a.enteredLevel)));
    closing_ = true;
    accept();
}

void Pvx_ExtendOptsDlg::keyPressEvent(QKeyEvent* event) {
    const QString t = event->text();
    if (t.size() == 1 && event->modifiers() == Qt::NoModifier && t[0].isLetter() &&
        QString("itsnlmc").contains(t[0].toLower())) {
        const char c = static_cast<char>(t[0].toLower().toLatin1());
        const int k = c == 'i' ? 0 : c == 't' ? 1 : c == 's' ? 2 : c == 'n' ? 3 : c == 'c' ? 5 : 4;
        pressOption(k);
        return;
    }
    QDialog::keyPressEvent(event);
}

void Pvx_ExtendOptsDlg::closeEvent(QCloseEvent* event) {
    if (closing_) {
        event->accept();
        return;
    }
    // Closing the window is Cancel Run, with its question.
    event->ignore();
    pressOption(ground::kExtendCancelRun);
}

void Pvx_ExtendOptsDlg::reject() {
    // Escape: Cancel Run, with its question.
    if (!closing_) pressOption(ground::kExtendCancelRun);
}

// ---- installation -----------------------------------------------------------------------------------

namespace {

ground::SlopeEntryResult AskSlopeByForm(const ground::SlopeEntryRequest& request) {
    ManualSlopeLevel dialog(request, gOwner);
    dialog.exec();
    return dialog.result();
}

}  // namespace

void InstallLevelForms(QWidget* owner) {
    gOwner = owner;
    ground::SetSlopeEntryAsker(&AskSlopeByForm);
    ground::SetBeyondBoundaryAsker([](const ground::BeyondBoundaryQuestion& q) {
        Pvx_ExtendOptsDlg dialog(q, gOwner);
        dialog.exec();
        return dialog.answer();
    });
}

void RemoveLevelForms() {
    ground::SetSlopeEntryAsker(nullptr);
    ground::SetBeyondBoundaryAsker(nullptr);
    gOwner = nullptr;
}

}  // namespace fluvanta
