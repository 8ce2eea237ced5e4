#include "ground/cad/FontFileLookup.h"

#include "common/display/PlanDisplayState.h"
#include "platform/cad/FontFiles.h"
#include "platform/canvas/Fonts.h"
#include "platform/runtime/Text.h"

namespace fluvanta {

std::string StripFontStyleWords(std::string_view face) {
    std::string name(face);
    for (const char* word : {" BT", " LT", " XBd", " Bd", " Blk", " Cn", " Ex", " Bold", " Italic"}) {
        std::size_t at = InStr(1, name, word, true);
        if (at >= 2) name = name.substr(0, at - 1);
    }
    return name;
}

std::string GetFontFileName(std::string& fontName, std::string_view planFontName) {
    if (fontName.empty()) fontName = std::string(planFontName);
    std::string face = StripFontStyleWords(fontName);
    std::string file = FontFileOfFamily(MapFontFamily(face));
    if (file.empty() && EqualsNoCase(std::string_view(face).substr(0, std::min<std::size_t>(5, face.size())), "Arial"))
        file = FontFileOfFamily(MapFontFamily("Arial"));
    return file.empty() ? std::string("txt") : file;
}

std::string GetFontFileName(std::string& fontName) { return GetFontFileName(fontName, gPlanFontName); }

}  // namespace fluvanta
