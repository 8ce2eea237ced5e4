#include "ground/cad/CadText.h"

#include <cctype>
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
        if (c == '%' && i + 2 < text.size() && text[i + 1] == '%') {
            // The special characters: %%d degree, %%p plus or minus, %%c
            // diameter, %%% a percent sign, %%nnn the character of that
            // number; %%u, %%o and %%k switch under-, overlining and
            // striking through, which a plan line does not show.
            const char code = static_cast<char>(std::tolower(static_cast<unsigned char>(text[i + 2])));
            if (code == 'd' || code == 'p' || code == 'c' || code == '%') {
                out(code == 'd' ? '\xB0' : code == 'p' ? '\xB1' : code == 'c' ? '\xD8' : '%');
                i += 3;
                continue;
            }
            if (code == 'u' || code == 'o' || code == 'k') {
                i += 3;
                continue;
            }
            if (std::isdigit(static_cast<unsigned char>(code))) {
                std::size_t end = i + 2;
                int number = 0;
                while (end < text.size() && end < i + 5 && std::isdigit(static_cast<unsigned char>(text[end])))
                    number = number * 10 + (text[end++] - '0');
                if (number >= 1 && number <= 255) {
                    out(static_cast<char>(number));
                    i = end;
                    continue;
                }
            }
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
