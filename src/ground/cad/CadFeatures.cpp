#include "ground/cad/CadFeatures.h"

namespace fluvanta {

std::string CadFixed32(std::string_view text) {
    std::string f(text.substr(0, 32));
    f.resize(32, ' ');
    return f;
}

std::string CadFieldName(std::string_view field) {
    std::size_t nul = field.find('\0');
    if (nul != std::string_view::npos) field = field.substr(0, nul);
    return UCase(Trim(field));
}

}  // namespace fluvanta
