#pragma once
// Conversion between Windows-1252, the encoding of every text the program
// reads and writes, and UTF-8 (Unicode), used only at the user-interface
// boundary. One table of our own, independent of the system's converters.
//
// Every one of the 256 bytes has a character: the five bytes that
// Windows-1252 leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the
// control characters U+0081, U+008D, U+008F, U+0090, U+009D, as Windows
// itself maps them. So a byte string survives a round trip through UTF-8
// unchanged.
#include <cstddef>
#include <string>
#include <string_view>

namespace fluvanta {

// The Unicode character of one Windows-1252 byte.
char32_t AnsiToCodePoint(unsigned char byte);
// The Windows-1252 byte of a Unicode character; '?' when it has none.
char AnsiFromCodePoint(char32_t codePoint);

// Appends the UTF-8 bytes of one Unicode character (up to U+FFFF).
void AppendUtf8(std::string& out, char32_t codePoint);

// Windows-1252 bytes to UTF-8 text.
std::string AnsiToUtf8(std::string_view ansi);
// UTF-8 text to Windows-1252 bytes: characters with no Windows-1252 byte, and
// each byte of a malformed UTF-8 sequence, become '?'; `lost` (when given) is
// increased by their number.
std::string Utf8ToAnsi(std::string_view utf8, std::size_t* lost = nullptr);

// Whether `text` begins with the UTF-8 byte order mark.
bool HasUtf8ByteOrderMark(std::string_view text);
// Takes the UTF-8 byte order mark off the front of `text`; true when it was
// there.
bool DropUtf8ByteOrderMark(std::string& text);

// The text of a file read as bytes: a file that begins with the UTF-8 byte
// order mark (as editors and spreadsheets save "UTF-8" text) is UTF-8, and
// comes back without the mark, converted to Windows-1252 (Utf8ToAnsi, `lost`
// as there); any other file is Windows-1252 already and comes back as it is.
std::string TextOfFileBytes(std::string bytes, std::size_t* lost = nullptr);

}  // namespace fluvanta
