#pragma once
// The TrueType file of a font face, for the text styles of an exported
// drawing (GetFontFileName).
#include <string>
#include <string_view>

namespace fluvanta {

// The full path of the installed font file of a face, or "txt" (the CAD
// program's own simple font) when there is none. An empty name is replaced,
// in the caller's variable too, by the plan text font `planFontName`.
// Style words are stripped from a copy of the name first (" BT", " LT",
// " XBd", " Bd", " Blk", " Cn", " Ex", " Bold", " Italic", in this order,
// each found without regard to case from the second character on): Courier
// New Bold is Courier New. The face is then mapped to the installed family
// that stands in for it (Fonts.h: Arial is Liberation Sans) and that
// family's regular file found; a face of the Arial family without a file of
// its own takes Arial's.
std::string GetFontFileName(std::string& fontName, std::string_view planFontName);
// The same with the plan's text font (gPlanFontName).
std::string GetFontFileName(std::string& fontName);

// The face without its style words.
std::string StripFontStyleWords(std::string_view face);

}  // namespace fluvanta
