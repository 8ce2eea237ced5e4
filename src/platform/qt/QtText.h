#pragma once
// Text at the Qt boundary: logic holds Windows-1252 bytes, Qt holds UTF-16.
// Every Qt widget, dialog and view converts through these two functions.
#include <QString>
#include <string>
#include <string_view>

namespace fluvanta {

QString toQString(std::string_view ansi);
std::string fromQString(const QString& text);

}  // namespace fluvanta
