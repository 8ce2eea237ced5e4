#include "platform/qt/QtText.h"

#include "platform/runtime/Encoding.h"

namespace fluvanta {

QString toQString(std::string_view ansi) {
    return QString::fromStdString(AnsiToUtf8(ansi));
}

std::string fromQString(const QString& text) {
    return Utf8ToAnsi(text.toStdString());
}

}  // namespace fluvanta
