#include "common/dialogs/forms/Pvx_FontHelp.h"

#include <QPainter>
#include <QResizeEvent>
#include <QStatusBar>

#include "common/dialogs/HelpPicture.h"
#include "common/dialogs/forms/FormSupport.h"

namespace fluvanta::forms {

Pvx_FontHelp::Pvx_FontHelp(QWidget* owner) : QDialog(owner) {
    setObjectName("Pvx_FontHelp");
    // A sizable tool window without minimise, maximise or caption text.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setWindowTitle(QString());
    const HelpPictureLayout L;
    pic = new QWidget(this);
    pic->setObjectName("pic");
    pic->installEventFilter(this);
    pic->setGeometry(toPixels(L.picLeft, L.picTop, L.picWidth, L.picHeight));
    Sbar = new QStatusBar(this);
    Sbar->setObjectName("Sbar");
    Sbar->setSizeGripEnabled(true);
    setGeometry(QRect(QPoint(toPixels(L.windowLeft), toPixels(L.windowTop)),
                      clientSize(L.windowWidth, L.windowHeight)));
}

void Pvx_FontHelp::resizeEvent(QResizeEvent* e) {
    QDialog::resizeEvent(e);
    const double tpp = twipsPerPixel();
    const int bar = Sbar->sizeHint().height();
    Sbar->setGeometry(0, height() - bar, width(), bar);
    const HelpPictureLayout L;
    const HelpPictureSize box = FitHelpPicture(width() * tpp, height() * tpp, bar * tpp, L.picLeft, L.picTop);
    pic->setGeometry(toPixels(L.picLeft), toPixels(L.picTop), std::max(0, toPixels(box.width)),
                     std::max(0, toPixels(box.height)));
}

bool Pvx_FontHelp::eventFilter(QObject* watched, QEvent* e) {
    if (watched == pic && e->type() == QEvent::Paint) {
        QPainter p(pic);
        p.fillRect(pic->rect(), palette().window());
        // The whole picture, stretched smoothly over the whole box.
        if (PicturePtr picture = HelpPicture(picName)) {
            p.setRenderHint(QPainter::SmoothPixmapTransform);
            p.drawImage(QRectF(pic->rect()), toQImage(*picture));
        }
        return true;
    }
    return QDialog::eventFilter(watched, e);
}

void ShowHelpPicture(const std::string& name, QWidget* owner) {
    Pvx_FontHelp help(owner);
    help.picName = name;
    help.exec();
}

}  // namespace fluvanta::forms
