#include "users/projects/forms/NewProjectWizardForm.h"

#include <algorithm>

#include <QCheckBox>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "common/dialogs/forms/FormSupport.h"
#include "common/forms/AutoComplete.h"
#include "platform/qt/QtText.h"
#include "users/forms/UsersFormSupport.h"

namespace fluvanta::forms {
namespace {

void setText(QLineEdit* box, const std::string& text) {
    const QString q = toQString(text);
    if (box->text() != q) {
        const QSignalBlocker block(box);
        box->setText(q);
    }
}

QLineEdit* readOnly(QWidget* parent, const char* name) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setReadOnly(true);
    return box;
}

}  // namespace

NewProjectWizardForm::NewProjectWizardForm(NewProjectWizard& model, QWidget* parent)
    : QDialog(parent, fixedDialogFlags()), model_(model) {
    setObjectName("NewProjectWizard");
    setWindowTitle(NewProjectWizard::kCaption);
    // A quarter larger than the 8205 by 4560 twips it was laid out for: the
    // desktop's fonts are larger than those of that layout.
    setFixedSize(clientSize(8205 * 1.25, 4560 * 1.25));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    pages = new QStackedWidget(this);
    layout->addWidget(pages, 1);
    buildPages();

    auto* bar = new QWidget(this);
    bar->setFixedHeight(toPixels(570));
    auto* buttons = new QHBoxLayout(bar);
    const int order[] = {0, 5, 1, 2, 3, 4};
    for (int i = 0; i < 6; ++i) {
        cmdNav[static_cast<std::size_t>(i)] = new QPushButton(bar);
        cmdNav[static_cast<std::size_t>(i)]->setObjectName(QString("cmdNav%1").arg(i));
        // Enter presses the button that has the focus (Cancel cancels);
        // elsewhere it presses Next, the default.
        cmdNav[static_cast<std::size_t>(i)]->setAutoDefault(true);
    }
    for (int i : order) {
        if (i == 1) buttons->addStretch();
        buttons->addWidget(cmdNav[static_cast<std::size_t>(i)]);
    }
    cmdNav[3]->setDefault(true);
    layout->addWidget(bar);
    for (int i = 0; i < 6; ++i)
        connect(cmdNav[static_cast<std::size_t>(i)], &QPushButton::clicked, this, [this, i] {
            model_.clickNav(i);
            afterEvent();
        });
    refresh();
}

QWidget* NewProjectWizardForm::page(int step, QWidget* content) {
    auto* frame = new QWidget;
    frame->setObjectName(QString("fraStep%1").arg(step));
    auto* row = new QHBoxLayout(frame);
    auto* image = new QLabel(frame);
    image->setObjectName(QString("imgStep%1").arg(step));
    image->setFixedSize(toPixels(2070), toPixels(1995));
    image->setFrameShape(QFrame::Box);
    image->setPixmap(kyrLogo().scaled(image->size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    row->addWidget(image, 0, Qt::AlignTop);
    auto* right = new QVBoxLayout;
    lblStep[static_cast<std::size_t>(step)] = new QLabel(frame);
    lblStep[static_cast<std::size_t>(step)]->setObjectName(QString("lblStep%1").arg(step));
    lblStep[static_cast<std::size_t>(step)]->setWordWrap(true);
    QFont bold = lblStep[static_cast<std::size_t>(step)]->font();
    bold.setBold(true);
    lblStep[static_cast<std::size_t>(step)]->setFont(bold);
    right->addWidget(lblStep[static_cast<std::size_t>(step)]);
    if (content) right->addWidget(content, 1);
    else right->addStretch();
    row->addLayout(right, 1);
    pages->addWidget(frame);
    return frame;
}

void NewProjectWizardForm::buildPages() {
    // 0 introduction
    page(0, nullptr);

    // 1 number
    auto* p1 = new QWidget;
    auto* f1 = new QFormLayout(p1);
    ProNumber = new QLineEdit(p1);
    ProNumber->setObjectName("ProNumber");
    ProNumber->setMaxLength(6);
    ProNumber->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), ProNumber));
    f1->addRow("Project Number", ProNumber);
    Chk_Unique = new QCheckBox("Check Project Number is Unique", p1);
    Chk_Unique->setObjectName("Chk_Unique");
    f1->addRow(Chk_Unique);
    btnRegister = new QPushButton("Register Existing Project", p1);
    btnRegister->setObjectName("btnRegister1");
    f1->addRow(btnRegister);
    page(1, p1);
    connect(ProNumber, &QLineEdit::textEdited, this, [this](const QString& t) {
        model_.changeProNumber(fromQString(t));
        refresh();
    });
    ProNumber->installEventFilter(this);
    connect(Chk_Unique, &QCheckBox::toggled, this, [this](bool on) { model_.Chk_Unique = on; });
    connect(btnRegister, &QPushButton::clicked, this, [this] {
        model_.clickRegister();
        refresh();
    });

    // 2 name
    auto* p2 = new QWidget;
    auto* f2 = new QFormLayout(p2);
    ContName = new QLineEdit(p2);
    ContName->setObjectName("ContName");
    f2->addRow("&Project:", ContName);
    page(2, p2);
    connect(ContName, &QLineEdit::textEdited, this, [this](const QString& t) {
        model_.changeContName(fromQString(t));
        refresh();
    });
    ContName->installEventFilter(this);

    // 3 path
    auto* p3 = new QWidget;
    auto* g3 = new QGridLayout(p3);
    ContractDir = new QLineEdit(p3);
    ContractDir->setObjectName("ContractDir");
    routeLabel = new QLineEdit(p3);
    routeLabel->setObjectName("routeLabel");
    routeLabel->setEnabled(false);
    btnDirectory = new QPushButton("...", p3);
    btnDirectory->setObjectName("btnDirectory");
    btnDirectory->setFixedWidth(toPixels(450));
    RouteName = readOnly(p3, "RouteName");
    auto* pathLabel = new QLabel("Pro&ject Path:", p3);
    pathLabel->setBuddy(ContractDir);
    g3->addWidget(pathLabel, 0, 0);
    g3->addWidget(ContractDir, 0, 1);
    g3->addWidget(routeLabel, 1, 1);
    g3->addWidget(btnDirectory, 0, 2);
    g3->addWidget(RouteName, 2, 1);
    g3->setRowStretch(3, 1);
    page(3, p3);
    EnableAutoComplete(ContractDir, SHACF_FILESYS_DIRS);
    EnableAutoComplete(routeLabel, SHACF_FILESYS_DIRS);
    connect(ContractDir, &QLineEdit::textEdited, this, [this](const QString& t) {
        model_.changeContractDir(fromQString(t));
        refresh();
    });
    ContractDir->installEventFilter(this);
    connect(btnDirectory, &QPushButton::clicked, this, [this] {
        model_.clickDirectory();
        refresh();
    });

    // 4 templates
    auto* p4 = new QWidget;
    auto* v4 = new QVBoxLayout(p4);
    auto* h4 = new QHBoxLayout;
    List_Job = new QListWidget(p4);
    List_Job->setObjectName("List_Job");
    List_Template = new QTreeWidget(p4);
    List_Template->setObjectName("List_Template");
    List_Template->setHeaderHidden(true);
    h4->addWidget(List_Job, 2);
    h4->addWidget(List_Template, 3);
    v4->addLayout(h4, 1);
    Warning_Label = new QLabel(NewProjectWizard::kWarningText, p4);
    Warning_Label->setObjectName("Warning_Label");
    Warning_Label->setStyleSheet("color: red");
    Warning_Label->setWordWrap(true);
    v4->addWidget(Warning_Label);
    page(4, p4);
    connect(List_Job, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        model_.clickListJob(List_Job->row(item), item->checkState() == Qt::Checked);
        refresh();
    });

    // 5 settings
    auto* p5 = new QWidget;
    auto* g5 = new QGridLayout(p5);
    auto* bearing = new QGroupBox("Bearing format:", p5);
    auto* vb = new QVBoxLayout(bearing);
    const char* bearingCaptions[3] = {"Degrees, &Minutes, Seconds", "&Radians", "&Grads"};
    for (int i = 0; i < 3; ++i) {
        BearingFmt[static_cast<std::size_t>(i)] = new QRadioButton(bearingCaptions[i], bearing);
        BearingFmt[static_cast<std::size_t>(i)]->setObjectName(QString("BearingFmt%1").arg(i));
        vb->addWidget(BearingFmt[static_cast<std::size_t>(i)]);
        connect(BearingFmt[static_cast<std::size_t>(i)], &QRadioButton::clicked, this, [this, i] { model_.BearingFmt = i; });
    }
    auto* xfall = new QGroupBox("Crossfall interpolation:", p5);
    auto* vx = new QVBoxLayout(xfall);
    const char* xfallCaptions[2] = {"&Linear", "&Cubic"};
    for (int i = 0; i < 2; ++i) {
        XFallOpt[static_cast<std::size_t>(i)] = new QRadioButton(xfallCaptions[i], xfall);
        XFallOpt[static_cast<std::size_t>(i)]->setObjectName(QString("XFallOpt%1").arg(i));
        vx->addWidget(XFallOpt[static_cast<std::size_t>(i)]);
        connect(XFallOpt[static_cast<std::size_t>(i)], &QRadioButton::clicked, this, [this, i] { model_.XFallOpt = i; });
    }
    auto* scale = new QGroupBox("Scale factors:", p5);
    auto* fs = new QFormLayout(scale);
    const char* scaleCaptions[2] = {"For &Observations", "For D&esign"};
    for (int i = 0; i < 2; ++i) {
        scaleFactorBox[static_cast<std::size_t>(i)] = new QLineEdit(scale);
        scaleFactorBox[static_cast<std::size_t>(i)]->setObjectName(QString("scaleFactorBox%1").arg(i));
        fs->addRow(scaleCaptions[i], scaleFactorBox[static_cast<std::size_t>(i)]);
        connect(scaleFactorBox[static_cast<std::size_t>(i)], &QLineEdit::textEdited, this,
                [this, i](const QString& t) { model_.scaleFactorBox[static_cast<std::size_t>(i)] = fromQString(t); });
    }
    auto* other = new QFormLayout;
    GridBox = new QLineEdit(p5);
    DatumBox = new QLineEdit(p5);
    GaugeBox = new QLineEdit(p5);
    GridBox->setObjectName("GridBox");
    DatumBox->setObjectName("DatumBox");
    GaugeBox->setObjectName("GaugeBox");
    other->addRow("Grid", GridBox);
    other->addRow("Datum", DatumBox);
    other->addRow("Rail Widths", GaugeBox);
    connect(GridBox, &QLineEdit::textEdited, this, [this](const QString& t) { model_.GridBox = fromQString(t); });
    connect(DatumBox, &QLineEdit::textEdited, this, [this](const QString& t) { model_.DatumBox = fromQString(t); });
    connect(GaugeBox, &QLineEdit::textEdited, this, [this](const QString& t) { model_.GaugeBox = fromQString(t); });
    // The settings boxes select their whole text on getting the focus.
    for (QLineEdit* box : {GridBox, DatumBox, GaugeBox, scaleFactorBox[0], scaleFactorBox[1]}) box->installEventFilter(this);
    g5->addWidget(bearing, 0, 0);
    g5->addWidget(xfall, 1, 0);
    g5->addWidget(scale, 0, 1);
    g5->addLayout(other, 1, 1);
    page(5, p5);

    // 6 features files
    auto* p6 = new QWidget;
    auto* v6 = new QVBoxLayout(p6);
    auto* features = new QGroupBox("Features (Zentora)", p6);
    auto* g6 = new QGridLayout(features);
    const char* featureCaptions[2] = {"Default F&eatures File:", "Default F&eatures Data File:"};
    for (int k = 0; k < 2; ++k) {
        FeaturesFileName[static_cast<std::size_t>(k)] = new QLineEdit(features);
        FeaturesFileName[static_cast<std::size_t>(k)]->setObjectName(QString("FeaturesFileName%1").arg(k));
        ChangeButton[static_cast<std::size_t>(k)] = new QPushButton("Change...", features);
        ChangeButton[static_cast<std::size_t>(k)]->setObjectName(QString("ChangeButton%1").arg(k));
        auto* label = new QLabel(featureCaptions[k], features);
        label->setBuddy(FeaturesFileName[static_cast<std::size_t>(k)]);
        g6->addWidget(label, k * 2, 0, 1, 2);
        g6->addWidget(FeaturesFileName[static_cast<std::size_t>(k)], k * 2 + 1, 0);
        g6->addWidget(ChangeButton[static_cast<std::size_t>(k)], k * 2 + 1, 1);
        EnableAutoComplete(FeaturesFileName[static_cast<std::size_t>(k)], SHACF_FILESYS_DIRS);
        FeaturesFileName[static_cast<std::size_t>(k)]->installEventFilter(this);
        connect(FeaturesFileName[static_cast<std::size_t>(k)], &QLineEdit::textEdited, this,
                [this, k](const QString& t) { model_.FeaturesFileName[static_cast<std::size_t>(k)] = fromQString(t); });
        connect(ChangeButton[static_cast<std::size_t>(k)], &QPushButton::clicked, this, [this, k] {
            model_.clickChangeButton(k);
            refresh();
            FeaturesFileName[static_cast<std::size_t>(k)]->setFocus();
        });
    }
    v6->addWidget(features);
    v6->addStretch();
    page(6, p6);

    // 7 notes
    auto* p7 = new QWidget;
    auto* v7 = new QVBoxLayout(p7);
    Notes_Text = new QPlainTextEdit(p7);
    Notes_Text->setObjectName("Notes_Text");
    v7->addWidget(Notes_Text);
    page(7, p7);
    connect(Notes_Text, &QPlainTextEdit::textChanged, this,
            [this] { model_.Notes_Text = fromQString(Notes_Text->toPlainText()); });

    // 8 summary
    auto* p8 = new QWidget;
    auto* v8 = new QVBoxLayout(p8);
    v8->setContentsMargins(0, 0, 0, 0);
    auto* details = new QGroupBox("Details", p8);
    auto* gd = new QGridLayout(details);
    gd->setVerticalSpacing(2);
    const char* dispCaptions[7] = {"Bearing format:", "Crossfall interpolation:", "Oberservation Scale factor:",
                                   "Design Scale factor:", "Grid", "Datum", "Gauge"};
    for (int i = 0; i < 7; ++i) {
        Disp[static_cast<std::size_t>(i)] = readOnly(details, "Disp");
        Disp[static_cast<std::size_t>(i)]->setObjectName(QString("Disp%1").arg(i));
        const int row = i < 4 ? i : i - 4, col = i < 4 ? 0 : 2;
        gd->addWidget(new QLabel(dispCaptions[i], details), row, col);
        gd->addWidget(Disp[static_cast<std::size_t>(i)], row, col + 1);
    }
    gd->setColumnStretch(1, 3);
    gd->setColumnStretch(3, 2);
    auto* project = new QGroupBox("Project Details", p8);
    auto* gp = new QGridLayout(project);
    gp->setVerticalSpacing(2);
    ProjectNo = readOnly(project, "ProjectNo");
    ProjectName = readOnly(project, "ProjectName");
    ProjectPath = readOnly(project, "ProjectPath");
    gp->addWidget(new QLabel("Project Number", project), 0, 0);
    gp->addWidget(ProjectNo, 0, 1);
    gp->addWidget(new QLabel("Project Name", project), 0, 2);
    gp->addWidget(ProjectName, 0, 3);
    gp->addWidget(new QLabel("Project Path", project), 1, 0);
    gp->addWidget(ProjectPath, 1, 1, 1, 3);
    gp->setColumnStretch(3, 1);
    v8->addWidget(details);
    v8->addWidget(project);
    chkAdvanced = new QCheckBox("Show Advanced Project Settings", p8);
    chkAdvanced->setObjectName("chkAdvanced");
    v8->addWidget(chkAdvanced);
    page(8, p8);
}

bool NewProjectWizardForm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn) {
        // After the click that gave the focus has placed the caret.
        if (auto* box = qobject_cast<QLineEdit*>(watched)) QTimer::singleShot(0, box, &QLineEdit::selectAll);
    } else if (event->type() == QEvent::FocusOut) {
        if (watched == ContName) model_.lostFocusContName();
        else if (watched == ContractDir) model_.lostFocusContractDir();
        for (int k = 0; k < 2; ++k) {
            QLineEdit* box = FeaturesFileName[static_cast<std::size_t>(k)];
            // A corrected name takes the focus back, once the focus change under
            // way has finished, so that the user sees and checks it.
            if (watched == box && model_.lostFocusFeaturesFileName(k))
                QTimer::singleShot(0, box, [box] { box->setFocus(); });
        }
        refresh();
    }
    return QDialog::eventFilter(watched, event);
}

void NewProjectWizardForm::refresh() {
    const NewProjectWizard& m = model_;
    pages->setCurrentIndex(m.mCurrentStep);
    for (int i = 0; i < 9; ++i) lblStep[static_cast<std::size_t>(i)]->setText(toQString(m.lblStep[static_cast<std::size_t>(i)]));
    for (int i = 0; i < 6; ++i) {
        QPushButton* b = cmdNav[static_cast<std::size_t>(i)];
        b->setText(toQString(m.cmdNav[static_cast<std::size_t>(i)].caption));
        b->setEnabled(m.cmdNav[static_cast<std::size_t>(i)].enabled);
        b->setVisible(m.cmdNav[static_cast<std::size_t>(i)].visible);
    }
    // Six digits can be typed; a longer number the wizard proposes (after
    // 999999) is shown whole, as the wizard holds it.
    ProNumber->setMaxLength(std::max<int>(6, static_cast<int>(m.ProNumber.size())));
    setText(ProNumber, m.ProNumber);
    {
        const QSignalBlocker block(Chk_Unique);
        Chk_Unique->setChecked(m.Chk_Unique);
    }
    setText(ContName, m.ContName);
    setText(ContractDir, m.ContractDir);
    setText(routeLabel, m.routeLabel);
    ContractDir->setVisible(m.ContractDirVisible);
    routeLabel->setVisible(m.routeLabelVisible);
    setText(RouteName, m.RouteName);
    {
        const QSignalBlocker block(List_Job);
        if (List_Job->count() != static_cast<int>(m.List_Job.size())) {
            List_Job->clear();
            for (const auto& t : m.List_Job) {
                auto* item = new QListWidgetItem(toQString(t), List_Job);
                item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            }
        }
        for (int i = 0; i < List_Job->count(); ++i) {
            QListWidgetItem* item = List_Job->item(i);
            item->setText(toQString(m.List_Job[static_cast<std::size_t>(i)]));
            item->setCheckState(m.List_JobSelected[static_cast<std::size_t>(i)] ? Qt::Checked : Qt::Unchecked);
        }
        if (m.List_JobCurrent >= 0) List_Job->setCurrentRow(m.List_JobCurrent);
    }
    showDirectoryTree(List_Template, m.List_Template);
    Warning_Label->setVisible(m.Warning_LabelVisible);
    for (int i = 0; i < 3; ++i) {
        const QSignalBlocker block(BearingFmt[static_cast<std::size_t>(i)]);
        BearingFmt[static_cast<std::size_t>(i)]->setChecked(m.BearingFmt == i);
    }
    for (int i = 0; i < 2; ++i) {
        const QSignalBlocker block(XFallOpt[static_cast<std::size_t>(i)]);
        XFallOpt[static_cast<std::size_t>(i)]->setChecked(m.XFallOpt == i);
        setText(scaleFactorBox[static_cast<std::size_t>(i)], m.scaleFactorBox[static_cast<std::size_t>(i)]);
        setText(FeaturesFileName[static_cast<std::size_t>(i)], m.FeaturesFileName[static_cast<std::size_t>(i)]);
    }
    setText(GridBox, m.GridBox);
    setText(DatumBox, m.DatumBox);
    setText(GaugeBox, m.GaugeBox);
    if (Notes_Text->toPlainText() != toQString(m.Notes_Text)) {
        const QSignalBlocker block(Notes_Text);
        Notes_Text->setPlainText(toQString(m.Notes_Text));
    }
    // The option captions without their access-key marks.
    for (int i = 0; i < 7; ++i) {
        std::string shown = m.Disp[static_cast<std::size_t>(i)];
        std::erase(shown, '&');
        setText(Disp[static_cast<std::size_t>(i)], shown);
    }
    setText(ProjectNo, m.ProjectNo);
    setText(ProjectName, m.ProjectName);
    setText(ProjectPath, m.ProjectPath);
    chkAdvanced->setVisible(m.chkAdvancedVisible);
}

void NewProjectWizardForm::afterEvent() {
    if (model_.hidden) {
        done(model_.vContract.empty() ? QDialog::Rejected : QDialog::Accepted);
        return;
    }
    refresh();
}

void NewProjectWizardForm::reject() {
    // The window's close box and Escape: Cancel.
    model_.clickNav(1);
    QDialog::reject();
}

}  // namespace fluvanta::forms
