#include "ground/cad/CadKeys.h"

#include "platform/runtime/Text.h"

namespace fluvanta {

namespace {
constexpr std::string_view kCadPrefix = "CAD_";

std::string_view WithoutCadPrefix(std::string_view code) {
    if (IsCadCode(code)) code.remove_prefix(kCadPrefix.size());
    return code;
}
}  // namespace

bool IsCadCode(std::string_view code) {
    return code.size() >= kCadPrefix.size() && EqualsNoCase(code.substr(0, kCadPrefix.size()), kCadPrefix);
}

std::string GenerateLayerKey(std::string_view name) {
    std::string key;
    key.reserve(name.size());
    for (char c : name) {
        if (c >= 'a' && c <= 'z') key += static_cast<char>(c - 'a' + 'A');
        else if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) key += c;
    }
    return key;
}

std::string CadLineTypeKey(std::string_view name) { return UCase(name); }

std::string CadEntityKey(std::string_view kind, std::string_view handle) {
    std::string key = UCase(kind);
    key += UCase(handle);
    return key;
}

std::string CadBlockKeyFromCode(std::string_view code) {
    std::string_view rest = WithoutCadPrefix(code);
    std::size_t last = rest.rfind('_');
    if (last != std::string_view::npos) rest = rest.substr(0, last);
    return GenerateLayerKey(rest);
}

std::string CadEntityKeyFromCode(std::string_view code) {
    std::string_view rest = WithoutCadPrefix(code);
    std::string key;
    key.reserve(rest.size());
    for (char c : rest)
        if (c != '_') key += ToUpperAnsi(c);
    return key;
}

}  // namespace fluvanta
