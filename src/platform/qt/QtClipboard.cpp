#include "platform/qt/QtClipboard.h"

#include <QClipboard>
#include <QGuiApplication>

#include "platform/qt/QtText.h"

namespace fluvanta {

std::string QtClipboard::text() const {
    const QClipboard* board = QGuiApplication::clipboard();
    return board ? fromQString(board->text()) : std::string();
}

void QtClipboard::setText(std::string_view text) {
    if (QClipboard* board = QGuiApplication::clipboard()) board->setText(toQString(text));
}

}  // namespace fluvanta
