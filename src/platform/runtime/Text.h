#pragma once
// Text helpers over byte strings held as the files hold them (Windows-1252).
// "Without regard to case" always means: ASCII letters and the Windows-1252
// accented letters fold to upper case through one table (ToUpperAnsi).
#include <cstddef>
#include <string>
#include <string_view>

namespace fluvanta {

// Upper case of one Windows-1252 byte (a-z, and the accented lower-case letters
// such as 0xE0..0xFE except 0xF7, 0x9A, 0x9C, 0x9E, 0xFF).
char ToUpperAnsi(char c);
char ToLowerAnsi(char c);
std::string UCase(std::string_view s);
std::string LCase(std::string_view s);

// Equality and ordering without regard to case.
bool EqualsNoCase(std::string_view a, std::string_view b);
int CompareNoCase(std::string_view a, std::string_view b);  // <0, 0, >0

// 1-based position of `what` in `s` at or after `start` (1-based), 0 when
// absent; `noCase` compares without regard to case (InStr).
std::size_t InStr(std::size_t start, std::string_view s, std::string_view what, bool noCase = false);

// Trimming of spaces only, as the run time's Trim does (not tabs).
std::string Trim(std::string_view s);
std::string LTrim(std::string_view s);
std::string RTrim(std::string_view s);

// Hash and equality functors for unordered containers keyed without case.
struct NoCaseHash {
    std::size_t operator()(std::string_view s) const;
};
struct NoCaseEqual {
    bool operator()(std::string_view a, std::string_view b) const { return EqualsNoCase(a, b); }
};

}  // namespace fluvanta
