#include "ground/cad/CadText.h"

#include <cstring>

namespace fluvanta {

std::vector<std::string> CadTextLines(std::string_view text) {
    std::vector<std::string> lines(1);
    std::size_t i = 0;
    auto out = [&](char c) { lines.back() += c; };
    while (i < text.size()) {
        char c = text[i];
        if (c == '{' || c == '}') {
            ++i;
            continue;
        }
        if (c != '\\' || i + 1 >= text.size()) {
            out(c);
            ++i;
            continue;
        }
        char code = text[i + 1];
        if (code == 'P' || code == 'N') {
            lines.emplace_back();
            i += 2;
        } else if (code == '~') {
            out(' ');
            i += 2;
        } else if (code == '\\' || code == '{' || code == '}') {
            out(code);
            i += 2;
        } else if (std::strchr("LlOoKk", code)) {
            i += 2;
        } else if (std::strchr("fFHWQTACcp", code)) {
            std::size_t end = text.find(';', i + 2);
            if (end == std::string_view::npos) {
                out(c);  // no value end: left as it stands
                ++i;
            } else {
                i = end + 1;
            }
        } else if (code == 'S') {
            // Stacked text: "\S1^2;" or "\S1/2;" or "\S1#2;" reads 1/2.
            std::size_t end = text.find(';', i + 2);
            if (end == std::string_view::npos) {
                out(c);
                ++i;
            } else {
                for (std::size_t k = i + 2; k < end; ++k) {
                    char s = text[k];
                    out(s == '^' || s == '#' ? '/' : s);
                }
                i = end + 1;
            }
        } else {
            out(c);
            ++i;
        }
    }
    return lines;
}

std::string CadTextOneLine(std::string_view text) {
    std::vector<std::string> lines = CadTextLines(text);
    std::string one;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) one += ' ';
        one += lines[i];
    }
    return one;
}

}  // namespace fluvanta
