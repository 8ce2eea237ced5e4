#include "platform/canvas/Fonts.h"

#include "platform/runtime/Text.h"

namespace fluvanta {

namespace {
struct FontMapping {
    const char* windowsName;
    const char* family;
};

constexpr FontMapping kFontTable[] = {
    {"Arial", "Liberation Sans"},
    {"Helvetica", "Liberation Sans"},
    {"MS Sans Serif", "Liberation Sans"},
    {"Microsoft Sans Serif", "Liberation Sans"},
    {"MS Shell Dlg", "Liberation Sans"},
    {"MS Shell Dlg 2", "Liberation Sans"},
    {"Small Fonts", "Liberation Sans"},
    {"System", "Liberation Sans"},
    {"Tahoma", "Liberation Sans"},
    {"Verdana", "Liberation Sans"},
    {"Segoe UI", "Liberation Sans"},
    {"Arial Narrow", "Liberation Sans Narrow"},
    {"Courier", "Liberation Mono"},
    {"Courier New", "Liberation Mono"},
    {"Lucida Console", "Liberation Mono"},
    {"Consolas", "Liberation Mono"},
    {"Fixedsys", "Liberation Mono"},
    {"Terminal", "Liberation Mono"},
    {"Times New Roman", "Liberation Serif"},
    {"Times", "Liberation Serif"},
    {"MS Serif", "Liberation Serif"},
    {"Georgia", "Liberation Serif"},
};
}  // namespace

std::string MapFontFamily(std::string_view faceName) {
    std::string name = Trim(faceName);
    if (name.empty()) name = kDefaultFontName;
    for (const auto& m : kFontTable)
        if (EqualsNoCase(name, m.windowsName)) return m.family;
    return name;
}

bool IsKnownFontFace(std::string_view faceName) {
    if (faceName.empty()) return false;
    for (const auto& m : kFontTable)
        if (faceName == m.windowsName || faceName == m.family) return true;
    return false;
}

}  // namespace fluvanta
