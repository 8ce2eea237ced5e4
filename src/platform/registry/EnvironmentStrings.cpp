#include "platform/registry/EnvironmentStrings.h"

#include "platform/runtime/Text.h"

#include <unistd.h>

#include <cstdlib>

namespace fluvanta {

namespace {

std::optional<std::string> envValue(std::string_view name) {
    std::string n(name);
    if (const char* v = std::getenv(n.c_str())) return std::string(v);
    for (char** e = environ; e && *e; ++e) {
        std::string_view entry(*e);
        auto eq = entry.find('=');
        if (eq != std::string_view::npos && EqualsNoCase(entry.substr(0, eq), name))
            return std::string(entry.substr(eq + 1));
    }
    auto fromEnv = [](const char* var, const char* fallback) -> std::optional<std::string> {
        if (const char* v = std::getenv(var); v && *v) return std::string(v);
        if (fallback) return std::string(fallback);
        return std::nullopt;
    };
    if (EqualsNoCase(name, "TEMP") || EqualsNoCase(name, "TMP")) return fromEnv("TMPDIR", "/tmp");
    if (EqualsNoCase(name, "USERPROFILE")) return fromEnv("HOME", nullptr);
    if (EqualsNoCase(name, "USERNAME")) return fromEnv("USER", nullptr);
    return std::nullopt;
}

}  // namespace

std::string ExpandEnvironmentStrings(std::string_view text) {
    return ExpandEnvironmentStrings(text, envValue);
}

std::string ExpandEnvironmentStrings(
    std::string_view text, const std::function<std::optional<std::string>(std::string_view)>& lookup) {
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] != '%') {
            out.push_back(text[i++]);
            continue;
        }
        auto close = text.find('%', i + 1);
        if (close != std::string_view::npos && close > i + 1) {
            if (auto v = lookup(text.substr(i + 1, close - i - 1))) {
                out += *v;
                i = close + 1;
                continue;
            }
        }
        out.push_back('%');
        ++i;
    }
    return out;
}

}  // namespace fluvanta
