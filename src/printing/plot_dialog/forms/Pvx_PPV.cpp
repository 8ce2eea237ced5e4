#include "printing/plot_dialog/forms/Pvx_PPV.h"

#include <QAction>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QToolBar>
#include <QVBoxLayout>

#include "printing/plot_dialog/FullPreview.h"
#include "printing/plot_dialog/PlotDialog.h"
#include "printing/plot_dialog/forms/PagePreview.h"

namespace fluvanta {

Pvx_PPV::Pvx_PPV(FullPreview& model, PlotDialog& dialog, const Grid* grid, const PlanLayerSwitches& show,
                 QWidget* parent)
    : QDialog(parent), model_(model), dialog_(dialog), grid_(grid), show_(show) {
    setObjectName("Pvx_PPV");
    setWindowTitle("Full Preview");
    auto* top = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    Toolbar1 = new QToolBar;
    Toolbar1->setObjectName("Toolbar1");
    auto add = [this](const char* key, const char* text) {
        QAction* a = Toolbar1->addAction(text);
        a->setObjectName(key);
        connect(a, &QAction::triggered, this, [this, key] {
            model_.Toolbar1_ButtonClick(key);
            if (!model_.visible) accept();
        });
        return a;
    };
    add("Print", "Print");
    add("Properties", "Properties");
    add("Notes", "Set Notes");
    zoomAction = add("Zoom", "Zoom");
    zoomAction->setCheckable(true);
    connect(zoomAction, &QAction::toggled, this, [this](bool on) { model_.zoomPressed = on; });
    add("UnZoom", "Unzoom");
    add("Refresh", "Refresh");
    bar->addWidget(Toolbar1, 1);
    OKButton = new QPushButton("Close");
    OKButton->setDefault(true);
    bar->addWidget(OKButton);
    top->addLayout(bar);
    PaperPic = new QLabel;
    PaperPic->setObjectName("PaperPic");
    PaperPic->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    PaperPic->setMinimumSize(400, 300);
    PaperPic->installEventFilter(this);
    top->addWidget(PaperPic, 1);
    connect(OKButton, &QPushButton::clicked, this, [this] {
        model_.OKButton_Click();
        accept();
    });
    model_.changed = [this] { redraw(); };
    QSize size(1200, 850);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        size = size.boundedTo(screen->availableGeometry().size());
    resize(size);
}

Pvx_PPV::~Pvx_PPV() { model_.changed = nullptr; }

void Pvx_PPV::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    redraw();
    if (!activated_) {
        activated_ = true;
        model_.Form_Activate(extents0_);
    }
}

void Pvx_PPV::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
        OKButton->click();
        return;
    }
    QDialog::keyPressEvent(e);
}

void Pvx_PPV::redraw() {
    const BannerNoteTexts texts = NoteTextsOf(model_);
    const QSize room = PaperPic->size().expandedTo(QSize(400, 300));
    const PagePreviewPicture pic = DrawPagePreviewImage(dialog_, room, grid_, show_, texts, true, model_.view);
    image_ = pic.image;
    window0_ = pic.windows.empty() ? QRect() : pic.windows[0];
    extents0_ = pic.window0Extents;
    PaperPic->setPixmap(QPixmap::fromImage(image_));
}

void Pvx_PPV::showBand() {
    QImage shown = image_;
    const auto toPixel = [this](PointD p) {
        const double w = extents0_[2] - extents0_[0], h = extents0_[3] - extents0_[1];
        return QPointF(window0_.left() + (p.x - extents0_[0]) / w * window0_.width(),
                       window0_.top() + (extents0_[3] - p.y) / h * window0_.height());
    };
    QPainter painter(&shown);
    painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
    painter.drawRect(QRectF(toPixel(model_.dragStart()), toPixel(model_.dragLast())).normalized());
    painter.end();
    PaperPic->setPixmap(QPixmap::fromImage(shown));
}

bool Pvx_PPV::eventFilter(QObject* watched, QEvent* event) {
    const bool mouse = event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseMove ||
                       event->type() == QEvent::MouseButtonRelease;
    if (watched != PaperPic || !mouse || window0_.isEmpty()) return QDialog::eventFilter(watched, event);
    const QPointF at = static_cast<QMouseEvent*>(event)->position();
    const double w = extents0_[2] - extents0_[0], h = extents0_[3] - extents0_[1];
    const double x = extents0_[0] + (at.x() - window0_.left()) / window0_.width() * w;
    const double y = extents0_[3] - (at.y() - window0_.top()) / window0_.height() * h;
    if (event->type() == QEvent::MouseButtonPress) {
        if (!window0_.contains(at.toPoint())) return false;
        model_.ObsPreview_MouseDown(x, y);
    } else if (event->type() == QEvent::MouseMove) {
        if (model_.ObsPreview_MouseMove(x, y)) showBand();
    } else {
        model_.ObsPreview_MouseUp(x, y);
    }
    return true;
}

namespace {
QPointer<QWidget> gPreviewOwner;
}

void InstallFullPreviewForm(QWidget* owner, PlotDialog& dialog, const Grid* grid, const PlanLayerSwitches& show) {
    gPreviewOwner = owner;
    gShowFullPreview = [&dialog, grid, show](FullPreview& model) {
        Pvx_PPV form(model, dialog, grid, show, gPreviewOwner);
        form.exec();
    };
}

}  // namespace fluvanta
