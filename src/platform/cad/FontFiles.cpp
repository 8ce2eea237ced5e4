#include "platform/cad/FontFiles.h"

#include <fontconfig/fontconfig.h>

#include <string>

#include "platform/runtime/Text.h"

namespace fluvanta {

namespace {

bool IsOutlineFile(std::string_view file) {
    std::string lower = LCase(file);
    auto ends = [&](std::string_view ext) {
        return lower.size() >= ext.size() && lower.compare(lower.size() - ext.size(), ext.size(), ext) == 0;
    };
    return ends(".ttf") || ends(".otf") || ends(".ttc");
}

// The weight of a face's style for choosing the regular one: lower is better.
int StylePenalty(std::string_view style) {
    std::string s = LCase(style);
    if (s == "regular" || s == "book" || s == "normal" || s == "roman") return 0;
    if (s.find("bold") == std::string::npos && s.find("italic") == std::string::npos &&
        s.find("oblique") == std::string::npos)
        return 1;
    return 2;
}

}  // namespace

std::string FontFileOfFamily(std::string_view family) {
    if (family.empty()) return {};
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (!config) return {};
    FcPattern* pattern = FcPatternCreate();
    std::string fam(family);
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(fam.c_str()));
    FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, FC_STYLE, FC_FILE, nullptr);
    FcFontSet* fonts = FcFontList(config, pattern, objects);
    std::string best;
    int bestPenalty = 99;
    if (fonts) {
        for (int i = 0; i < fonts->nfont; ++i) {
            FcPattern* f = fonts->fonts[i];
            FcChar8* file = nullptr;
            if (FcPatternGetString(f, FC_FILE, 0, &file) != FcResultMatch || !file) continue;
            std::string path(reinterpret_cast<const char*>(file));
            if (!IsOutlineFile(path)) continue;
            // The family must be the one asked for, by one of its names.
            bool named = false;
            FcChar8* name = nullptr;
            for (int k = 0; FcPatternGetString(f, FC_FAMILY, k, &name) == FcResultMatch; ++k)
                if (name && EqualsNoCase(reinterpret_cast<const char*>(name), family)) named = true;
            if (!named) continue;
            FcChar8* style = nullptr;
            int penalty = FcPatternGetString(f, FC_STYLE, 0, &style) == FcResultMatch && style
                              ? StylePenalty(reinterpret_cast<const char*>(style))
                              : 1;
            if (penalty < bestPenalty || (penalty == bestPenalty && path < best)) {
                best = path;
                bestPenalty = penalty;
            }
        }
        FcFontSetDestroy(fonts);
    }
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
    FcConfigDestroy(config);
    return best;
}

}  // namespace fluvanta
