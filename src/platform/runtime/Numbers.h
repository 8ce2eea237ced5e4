#pragma once
// Reading numbers from text, and the numeric conversions and rounding of the
// language run time.
//
// Two ways of reading a number from text:
//  - Val, the forgiving leading-number rule used for worksheet cells and
//    settings: it takes the number the text begins with and gives 0 when the
//    text begins with none.
//  - The strict conversions (CDbl, CLng, ...), which accept a text only when
//    the whole of it (apart from surrounding blanks) is a number, and raise
//    error 13 (type mismatch) otherwise.
// Both use "." as the decimal point whatever the machine's locale; the strict
// ones also accept "," between digits of the whole part as a thousands
// separator ("1,234.5"). Neither consults the locale.
//
// Integer conversions round halves to the even neighbour (CInt(2.5) = 2,
// CInt(3.5) = 4, CInt(-2.5) = -2) and raise error 6 (overflow) when the
// rounded value does not fit.
#include <cstdint>
#include <optional>
#include <string_view>

namespace fluvanta {

// Pi and two pi to the 15 significant digits that the drawing, survey-feature
// and quantity routines have always worked with: their results (arcs, ring
// points, trench and chamber quantities) are pinned to these exact values.
// The plane geometry's PI and TWO_PI (common/geometry) are these.
inline constexpr double kPi15Digits = 3.14159265358979;
inline constexpr double kTwoPi15Digits = 6.28318530717958;

// The leading-number rule:
//  - blanks, tabs and line feeds are ignored wherever they stand
//    (Val(" 1 2.5 ") = 12.5);
//  - then an optional sign, digits with at most one ".", and an optional
//    exponent (E or D, optional sign, digits) are read as far as they go;
//    an exponent letter not followed by a digit ends the number before it;
//  - "&H" (hexadecimal) and "&O" or "&" (octal) prefixes read a whole number;
//    a value that fits in 16 bits is taken as a signed 16-bit value
//    (Val("&HFFFF") = -1), one that fits in 32 bits as a signed 32-bit value;
//  - a text that does not begin with a number ("Not Found", "", "-", ".")
//    gives 0.
// A number too small for a Double gives 0 however it is written ("1E-330",
// "0.000...0001"). Raises error 6 when the number is beyond the range of a
// Double (or a hex or octal number beyond 32 bits); "1.79769313486232E+308",
// CStr's text of the largest Double, reads as that Double, so every CStr
// text reads back.
double Val(std::string_view text);
namespace numbersdetail {
// Val and ParseNumberStrict the long way, without the short way for plain
// decimals ("12.345", "-0.5"); for tests that hold the two ways equal.
double ValGeneral(std::string_view text);
std::optional<double> ParseNumberStrictGeneral(std::string_view text);
}  // namespace numbersdetail

// Strict reading: the whole text, surrounding blanks and tabs apart, must be
// a number (sign, digits with optional thousands commas, ".", exponent E/D,
// or an &H / &O whole number). Empty when it is not a number.
// Raises error 6 when it is a number beyond the range of a Double.
std::optional<double> ParseNumberStrict(std::string_view text);

// True when ParseNumberStrict would give a number (no error raised; a number
// beyond the Double range is not numeric).
bool IsNumeric(std::string_view text);

// The readings of what a user types or pastes, and of what a cell holds: they
// never raise. A number too large for a Double ("1e400") is no number there,
// as "abc" is none: it is kept and shown as typed, never taken for 0 or for
// the largest Double, and it never stops the program.
//  - TryParseNumber: ParseNumberStrict, empty also where it would raise
//    (IsNumeric(text) is TryParseNumber(text).has_value()).
//  - TryVal: Val, empty where Val would raise (a leading number beyond the
//    range of a Double, a hex or octal number beyond 32 bits).
//  - LeadingNumber: the leading-number rule of worksheet cells: Val, and 0
//    where the text begins with no number it can hold.
std::optional<double> TryParseNumber(std::string_view text);
std::optional<double> TryVal(std::string_view text);
// An empty text, the most read, is 0 without the call.
inline double LeadingNumber(std::string_view text) { return text.empty() ? 0.0 : TryVal(text).value_or(0.0); }
// Whether the whole text is a plain decimal (an optional sign, digits with at
// most one ".", nothing else) that reads exactly in place; then `value` is
// the value every reading above gives it. False for anything else, which
// those readings take the long way.
bool WholePlainDecimal(std::string_view text, double& value);
// A number typed into a dialog's box as the box's own check reads it: the
// whole text when it is a number, thousands separators and all ("412,345.6"
// is 412345.6, not the 412 before the comma), else its leading number.
double BoxNumberAsChecked(std::string_view text);

// Strict conversions of text. Error 13 when the text is not a number; error 6
// when the value does not fit the type.
double CDbl(std::string_view text);
float CSng(std::string_view text);
std::int32_t CLng(std::string_view text);
std::int16_t CInt(std::string_view text);
std::uint8_t CByte(std::string_view text);
// "True" / "False" (any case, blanks around ignored) or a number (non-zero is
// true); anything else raises error 13.
bool CBool(std::string_view text);

// Conversions of numbers: round halves to even, error 6 when out of range
// (a NaN is out of every range).
float CSng(double value);
std::int32_t CLng(double value);
std::int16_t CInt(double value);
std::uint8_t CByte(double value);
inline bool CBool(double value) { return value != 0.0; }
// CLng and CInt that never raise: the same whole number, empty where they
// would raise error 6. For stored values where a number beyond the type is
// as none.
std::optional<std::int32_t> TryCLng(double value);
std::optional<std::int16_t> TryCInt(double value);

// Rounding.
// The nearest whole number, halves to the even neighbour (2.5 -> 2, 3.5 -> 4).
double RoundHalfEven(double value);
// RoundHalfEven as a 32-bit whole number held to that range: a value beyond
// it (a cell typed 1e300) gives the largest or smallest, never one wrapped
// round; a NaN gives 0. For values whose size only has to be compared, and
// for the pen widths, pixels and twips of a drawing, where a value beyond the
// range is as far off as its end.
std::int32_t RoundHalfEvenInt32Held(double value);
// Round(value, decimals): banker's rounding at the given number of decimals
// (0 to 22; others raise error 5). Round(2.5) = 2, Round(0.125, 2) = 0.12.
// The value is scaled by a power of ten first, so a binary value just below
// a decimal half (2.675 is held as 2.67499999...) rounds down.
double Round(double value, int decimals = 0);
// Int: the largest whole number not above the value (Int(-2.5) = -3).
double Int(double value);
// Fix: the whole part, truncated towards zero (Fix(-2.5) = -2).
double Fix(double value);
// Sgn: -1, 0 or 1.
int Sgn(double value);

}  // namespace fluvanta
