#include "plan/forms/SelPlotAreaDlg.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRubberBand>

#include "common/dialogs/forms/FormSupport.h"
#include "plan/forms/PlanPicture.h"
#include "plan/tools/PlanController.h"
#include "plan/tools/PrintAreaSelection.h"
#include "platform/qt/QtText.h"

namespace fluvanta {

using forms::toPixels;

namespace {
QLabel* Label(QWidget* parent, const char* text, double left, double top, double width, double height) {
    auto* l = new QLabel(QString::fromUtf8(text), parent);
    l->setGeometry(toPixels(left, top, width, height));
    return l;
}
QLineEdit* CoordBox(QWidget* parent, const char* name, double left, double top) {
    auto* b = new QLineEdit(parent);
    b->setObjectName(name);
    b->setGeometry(toPixels(left, top, 1155, 285));
    b->setStyleSheet("background: #C0C0C0");
    return b;
}
}  // namespace

SelPlotAreaDlg::SelPlotAreaDlg(PlanController& plan, PlanPicture* picture, QWidget* parent)
    : QFrame(parent), area_(plan.printArea()), plan_(plan), picture_(picture) {
    setObjectName("SelPlotAreaDlg");
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Raised);
    setAutoFillBackground(true);
    setCursor(Qt::SizeAllCursor);
    QFont small = font();
    small.setPointSizeF(8);
    setFont(small);
    auto* title = Label(this, "Set Print Area", 60, 30, 3000, 240);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    Label(this, "Plot origin &X:", 60, 360, 1155, 195);
    PlotCoordBox[0] = CoordBox(this, "PlotCoordBox0", 1200, 300);
    Label(this, "Plot origin &Y:", 60, 600, 1155, 255);
    PlotCoordBox[1] = CoordBox(this, "PlotCoordBox1", 1200, 600);
    Label(this, "Sca&le 1:", 2460, 360, 795, 195);
    PlotCoordBox[2] = CoordBox(this, "PlotCoordBox2", 3300, 300);
    Label(this, "&Rotation :", 2460, 600, 855, 255);
    RotationBox = CoordBox(this, "RotationBox", 3300, 600);
    Label6 = Label(this, "Plot far X:", 60, 1020, 1155, 195);
    PlotCoordBox[3] = CoordBox(this, "PlotCoordBox3", 1200, 960);
    Label7 = Label(this, "Plot far Y:", 60, 1320, 1155, 255);
    PlotCoordBox[4] = CoordBox(this, "PlotCoordBox4", 1200, 1320);
    OkButton = new QPushButton("OK", this);
    OkButton->setGeometry(toPixels(4560, 120, 975, 375));
    OkButton->setDefault(true);
    CancelButton = new QPushButton("Cancel", this);
    CancelButton->setGeometry(toPixels(4560, 540, 975, 375));
    // Each label's access key goes to the box beside it.
    const auto labels = findChildren<QLabel*>();
    QWidget* buddies[] = {PlotCoordBox[0], PlotCoordBox[1], PlotCoordBox[2], RotationBox};
    for (int i = 0; i < 4 && i + 1 < labels.size(); ++i) labels[i + 1]->setBuddy(buddies[i]);
    for (int i = 0; i < 5; ++i) {
        QLineEdit* b = PlotCoordBox[std::size_t(i)];
        b->setCursor(Qt::IBeamCursor);
        b->installEventFilter(this);
        connect(b, &QLineEdit::textEdited, this,
                [this, i](const QString& t) { area_.frame().box[std::size_t(i)] = fromQString(t); });
    }
    RotationBox->installEventFilter(this);
    connect(RotationBox, &QLineEdit::textEdited, this,
            [this](const QString& t) { area_.frame().rotation = fromQString(t); });
    connect(OkButton, &QPushButton::clicked, this, [this] { area_.OKButton_Click(); });
    connect(CancelButton, &QPushButton::clicked, this, [this] { area_.CancelButton_Click(); });
    PrintAreaFrame& f = area_.frame();
    f.changed = [this] { follow(); };
    f.focusTo = [this](AreaControl c) {
        QWidget* w = nullptr;
        if (c >= AreaControl::Box0 && c <= AreaControl::Box4) w = PlotCoordBox[std::size_t(int(c) - int(AreaControl::Box0))];
        if (c == AreaControl::Rotation) w = RotationBox;
        if (c == AreaControl::Ok) w = OkButton;
        if (c == AreaControl::Cancel) w = CancelButton;
        if (w) w->setFocus();
    };
    hide();
}

void SelPlotAreaDlg::follow() {
    following_ = true;
    const PrintAreaFrame& f = area_.frame();
    for (std::size_t i = 0; i < 5; ++i)
        if (!PlotCoordBox[i]->hasFocus() || PlotCoordBox[i]->text() != toQString(f.box[i]))
            PlotCoordBox[i]->setText(toQString(f.box[i]));
    RotationBox->setInputMask(f.rotationMask.empty() ? QString() : QString("999'99'99.9"));
    RotationBox->setText(toQString(f.rotation));
    for (QWidget* w : {static_cast<QWidget*>(Label6), static_cast<QWidget*>(Label7),
                       static_cast<QWidget*>(PlotCoordBox[3]), static_cast<QWidget*>(PlotCoordBox[4])}) {
        w->setVisible(f.farVisible);
        w->setEnabled(f.farVisible);
    }
    setGeometry(toPixels(f.left, f.top, f.width, f.height));
    setVisible(f.visible);
    if (f.visible) raise();
    following_ = false;
}

bool SelPlotAreaDlg::eventFilter(QObject* watched, QEvent* e) {
    if (following_ || (e->type() != QEvent::FocusIn && e->type() != QEvent::FocusOut)) return false;
    const bool in = e->type() == QEvent::FocusIn;
    if (watched == RotationBox) {
        if (in) {
            area_.RotationBox_GotFocus();
            RotationBox->selectAll();
        } else {
            area_.RotationBox_LostFocus();
        }
        return false;
    }
    for (int i = 0; i < 5; ++i) {
        if (watched != PlotCoordBox[std::size_t(i)]) continue;
        if (in) {
            area_.PlotCoordBox_GotFocus(i);
            PlotCoordBox[std::size_t(i)]->selectAll();
        } else {
            area_.PlotCoordBox_LostFocus(i);
        }
    }
    return false;
}

void SelPlotAreaDlg::mousePressEvent(QMouseEvent* e) {
    const double tpp = forms::twipsPerPixel();
    area_.SelPlotAreaDlg_MouseDown(e->position().x() * tpp, e->position().y() * tpp);
    grab_ = e->position().toPoint();
    outline_ = new QRubberBand(QRubberBand::Rectangle, parentWidget());
    outline_->setGeometry(geometry());
    outline_->show();
}

void SelPlotAreaDlg::mouseMoveEvent(QMouseEvent* e) {
    if (!outline_) return;
    const QPoint at = parentWidget()->mapFromGlobal(e->globalPosition().toPoint());
    outline_->move(at - grab_);
}

void SelPlotAreaDlg::mouseReleaseEvent(QMouseEvent* e) {
    if (!outline_) return;
    delete outline_;
    outline_ = nullptr;
    const QPoint global = e->globalPosition().toPoint();
    const double tpp = forms::twipsPerPixel();
    if (rect().contains(mapFromGlobal(global))) {
        const QPoint in = mapFromGlobal(global);
        area_.SelPlotAreaDlg_DragDrop(in.x() * tpp, in.y() * tpp);
    } else if (picture_ && picture_->rect().contains(picture_->mapFromGlobal(global))) {
        const QPoint in = picture_->mapFromGlobal(global);
        plan_.picMain_DragDrop(PlanDragSource::PrintAreaFrame, picture_->planX(in.x()), picture_->planY(in.y()));
    }
}

}  // namespace fluvanta
