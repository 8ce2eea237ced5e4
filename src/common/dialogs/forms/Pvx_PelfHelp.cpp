#include "common/dialogs/forms/Pvx_PelfHelp.h"

#include <QLabel>
#include <QPixmap>
#include <QStatusBar>
#include <QVBoxLayout>

#include "common/dialogs/PelfHelp.h"
#include "platform/qt/QtCanvas.h"

namespace fluvanta::forms {

Pvx_PelfHelp::Pvx_PelfHelp(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("Pvx_PelfHelp"));
    setWindowFlags(Qt::Tool | Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("Pipe Effective Length"));
    resize(511, 326);  // 7665 x 4890 twips
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 0);
    pic = new QLabel(this);
    pic->setObjectName(QStringLiteral("pic"));
    pic->setMinimumSize(1, 1);
    pic->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    layout->addWidget(pic, 1);
    Sbar = new QStatusBar(this);
    layout->addWidget(Sbar);
}

void Pvx_PelfHelp::resizeEvent(QResizeEvent* e) {
    QDialog::resizeEvent(e);
    redraw();
}

void Pvx_PelfHelp::redraw() {
    const int w = pic->width(), h = pic->height();
    if (w < 1 || h < 1) return;
    QtCanvas canvas(w, h);
    canvas.setBackColor(RGB(255, 255, 255));
    DrawPelfHelpDiagram(canvas, w, h);
    pic->setPixmap(QPixmap::fromImage(canvas.image()));
}

}  // namespace fluvanta::forms
