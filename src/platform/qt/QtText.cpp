#include "platform/qt/QtText.h"

#include "platform/runtime/Encoding.h"

namespace fluvanta {

// Byte by byte through the shared table: every Windows-1252 byte is one
// UTF-16 unit, so no intermediate UTF-8 text is needed (the grid view calls
// this for every painted cell).
QString toQString(std::string_view ansi) {
    QString s;
    s.resize(static_cast<qsizetype>(ansi.size()));
    QChar* out = s.data();
    for (std::size_t i = 0; i < ansi.size(); ++i)
        out[i] = QChar(static_cast<char16_t>(AnsiToCodePoint(static_cast<unsigned char>(ansi[i]))));
    return s;
}

std::string fromQString(const QString& text) {
    std::string out;
    out.reserve(static_cast<std::size_t>(text.size()));
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            ++i;  // one character outside Windows-1252
            out.push_back('?');
            continue;
        }
        out.push_back(AnsiFromCodePoint(c.unicode()));
    }
    return out;
}

}  // namespace fluvanta
