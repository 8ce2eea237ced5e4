#pragma once
// The key tree of one registry store and its text file.
//
// File format (ours; plain ASCII, one item a line, "\r\n" or "\n"):
//
//   ; comment lines start with ";" or "#"; blank lines are ignored
//   [SOFTWARE\Kyr Surveys]              a key: its full path, "\" between names
//   "Support Path"=sz:"C:\\Kyr\\Data"   a value of the key above
//   @=sz:"text"                          the key's default (unnamed) value
//   "Temp"=expand_sz:"%TEMP%\\x"
//   "List"=multi_sz:"one","two"
//   "Flag"=dword:00000001                eight hex digits
//   "Blob"=hex:01,02,ff                  REG_BINARY
//   "Odd"=hex(5):00,00,01,02             any kind as raw bytes
//
// Quoted names and texts escape "\\", "\"", "\n", "\r", "\t" and write every
// other byte below 0x20, 0x7F and every byte from 0x80 up (Windows-1252
// letters) as "\xHH", so the file stays ASCII whatever editor opens it.
// Key paths are written bare; "%", control bytes and bytes from 0x80 up are
// written "%HH". Strings are written as text only when their bytes are what
// the kind promises (one trailing NUL, none inside); otherwise as hex(n), so
// any value survives the round trip byte for byte.
//
// A key is written with its own [path] line (parents before children) when it
// holds values or has no sub-keys, so empty keys survive too; a key that only
// leads to others needs no line of its own, since reading a path makes every
// key on it. The root key is "[]", written only when it holds values.
//
// Every line written ends with a line end. A last line without one that
// holds a list (multi_sz:, hex:, hex(n):) is refused as cut short: a cut
// between two of its items would read as a shorter value. (Any other value
// cut short leaves text that does not read; a hand-written last line of
// those kinds needs no line end.)
//
// Key paths are at most kMaxKeyDepth names deep, as in the Windows registry;
// a file with a deeper one is refused as damaged. Trees are walked and taken
// down without recursion, so no depth can exhaust the stack.
#include "platform/registry/RegistryTypes.h"
#include "platform/runtime/Text.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace fluvanta::regfile {

struct NoCaseLess {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const { return CompareNoCase(a, b) < 0; }
};

// One key: names keep the case they were created with; look-ups ignore case.
// Sub-keys enumerate in alphabetical order without case; values in the order
// they were first written.
inline constexpr std::size_t kMaxKeyDepth = 512;

struct RegKey {
    std::string name;
    std::vector<std::pair<std::string, RegValue>> values;
    std::map<std::string, std::unique_ptr<RegKey>, NoCaseLess> subKeys;

    RegKey() = default;
    ~RegKey() { clear(); }
    RegKey(const RegKey&) = delete;
    RegKey& operator=(const RegKey&) = delete;

    // Removes every value and sub-key (a deep tree without recursion).
    void clear();

    RegKey* child(std::string_view n) const;
    RegKey& childOrNew(std::string_view n);
    const RegValue* value(std::string_view n) const;
    void setValue(std::string_view n, RegValue v);
    bool eraseValue(std::string_view n);
};

// The names of a key path; empty names (doubled, leading or trailing "\")
// are dropped, so "" and "\" name the root key itself.
std::vector<std::string> splitKeyPath(std::string_view path);

struct ParseError {
    int line = 0;        // 1-based, 0 when none
    std::string reason;
};

// Reads a store file's text into `root` (emptied first). Returns false and
// fills `error` on the first line that is not understood.
bool parseRegistryText(std::string_view text, RegKey& root, ParseError& error);

// Writes the tree; `header` (without comment marks) goes first as comments.
std::string formatRegistryText(const RegKey& root, std::string_view header);

}  // namespace fluvanta::regfile
