#pragma once
// The font file of an installed family, through fontconfig: the file of the
// family's regular face (TrueType or OpenType), or "" when the family is not
// installed. The family must be the one asked for (compared without regard
// to case): fontconfig's nearest substitute does not count.
#include <string>
#include <string_view>

namespace fluvanta {

std::string FontFileOfFamily(std::string_view family);

}  // namespace fluvanta
