#pragma once
// Texts of a drawing without their inline formatting codes.
//
// Multiline texts, attributes and attribute definitions of a drawing carry
// the CAD program's inline codes: "{" and "}" group, "\P" breaks a line,
// "\f...;", "\F...;", "\H...;", "\W...;", "\Q...;", "\T...;", "\A...;",
// "\C...;", "\c...;" and "\p...;" set a font, height, width, slant,
// spacing, alignment, colour or paragraph up to the ";", "\L", "\l", "\O",
// "\o", "\K", "\k" switch underlining and the like, "\S a^b;" stacks a
// fraction, "\~" is a hard blank and "\\", "\{", "\}" are the characters
// themselves. The special characters of every text, "%%d", "%%p" and "%%c",
// are the degree sign, plus or minus and the diameter sign (Windows-1252),
// "%%%" a percent sign and "%%" with one to three digits the character of that
// number (1 to 255); "%%u", "%%o" and "%%k" go. The text is kept, the codes
// go. A code whose value has no ";" after it is left as it stands.
#include <string>
#include <string_view>
#include <vector>

namespace fluvanta {

// The lines of a text with its codes removed ("A\PB" gives A and B; an
// empty text gives one empty line).
std::vector<std::string> CadTextLines(std::string_view text);

// A single-line text with its codes removed, its line breaks as blanks.
std::string CadTextOneLine(std::string_view text);

}  // namespace fluvanta
