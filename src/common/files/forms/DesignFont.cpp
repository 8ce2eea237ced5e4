#include "common/files/forms/DesignFont.h"

#include <QFont>
#include <QWidget>

#include "platform/canvas/Fonts.h"
#include "platform/qt/QtText.h"

namespace fluvanta {

void ApplyDesignFont(QWidget* form) {
    if (!form) return;
    QFont font(toQString(MapFontFamily(kDefaultFontName)));
    font.setPointSizeF(kDefaultFontSize);
    form->setFont(font);
}

}  // namespace fluvanta
