#include "common/ControlHelpers.h"

#include "platform/canvas/Canvas.h"

#include "common/TextHelpers.h"
#include "platform/runtime/Text.h"
#include "platform/ui/UiService.h"

namespace fluvanta {

bool CheckValidNumber(std::string_view value) {
    if (IsValidNumberEntry(value)) return true;
    ui().msgBox(InvalidNumberMessage(value), vbOKOnly + vbExclamation);
    return false;
}

int SelectListItemByText(const std::vector<std::string>& entries, std::string_view text) {
    if (text.empty()) return -1;
    return FindImageComboItem(entries, text, 0);
}

int FindImageComboItem(const std::vector<std::string>& entries, std::string_view text, int start) {
    for (std::size_t i = start < 0 ? 0 : static_cast<std::size_t>(start); i < entries.size(); ++i)
        if (EqualsNoCase(entries[i], text)) return static_cast<int>(i);
    return -1;
}

int FindComboString(const std::vector<std::string>& entries, std::string_view text) {
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (EqualsNoCase(Left(entries[i], static_cast<long>(text.size())), text)) return static_cast<int>(i);
    return -1;
}

TextSelection SelectAllText(std::string_view text) { return {0, static_cast<int>(text.size())}; }

FilePathParts SplitFilePath(std::string_view path) {
    // 0-based positions of the last three "\", npos when missing.
    constexpr auto npos = std::string_view::npos;
    std::size_t c = path.rfind('\\');
    std::size_t b = (c == npos || c == 0) ? npos : path.rfind('\\', c - 1);
    std::size_t a = (b == npos || b == 0) ? npos : path.rfind('\\', b - 1);
    FilePathParts parts;
    if (a != npos) parts.head = path.substr(0, a);
    if (b != npos) parts.grandparent = path.substr(a == npos ? 0 : a + 1, b - (a == npos ? 0 : a + 1));
    if (c != npos) parts.parent = path.substr(b == npos ? 0 : b + 1, c - (b == npos ? 0 : b + 1));
    std::string_view file = c == npos ? path : path.substr(c + 1);
    std::size_t dot = file.find('.');
    parts.baseName = file.substr(0, dot);
    if (dot != npos) parts.extension = file.substr(dot + 1);
    return parts;
}

std::string MakeShortFileName(std::string_view text) {
    static constexpr std::string_view kAllowed = "abcdefghijklmnopqrstuvwxyz0123456789_^$~!#%&-{}()@'`";
    std::string out;
    for (char ch : text) {
        char c = ToLowerAnsi(ch);
        if (kAllowed.find(c) != std::string_view::npos) out += c;
        if (out.size() == 8) break;
    }
    return out;
}

void DrawInvertBox(Canvas& box, float x1, float y1, float x2, float y2, bool invert) {
    const int oldMode = box.DrawMode();
    const int oldWidth = box.DrawWidth();
    if (invert) {
        box.setDrawMode(vbInvert);
        box.setDrawWidth(1);
    }
    box.Line(x1, y1, x2, y2, Canvas::kUseForeColor, LineKind::Box);
    if (invert) {
        box.setDrawWidth(oldWidth);
        box.setDrawMode(oldMode);
    }
}

}  // namespace fluvanta
