#pragma once
// The readers through which every part of the program reads its INI
// settings: kyr.ini, fluvanta.ini, Zentora.ini, the project settings file,
// PlotManager.ini and the settings sections inside network files.
//
// A thin layer over the profile engine (platform/profile/Profile.h), shaped
// as the program's callers use it:
//  - every call names the file by its full path (a stored Windows path is
//    found whatever its letter case);
//  - section and key names match without regard to case;
//  - an absent key is asked for with the default kAbsent ("Not Found") and
//    recognised with IsAbsent(); callers pass kIniSize (1024) as the size;
//  - Booleans are stored as "-1" / "0"; ReadIniBool also takes "True" and
//    "False" in any case, and reads anything else as an integer.
// No reader reports an error: a missing file, section or key gives the
// default. Nothing is read from a stale copy, so a value written a moment ago
// by this or another program is always seen.
//
// Writing is done by each owner of a section with WritePrivateProfileString
// or SetProfileValue (Profile.h).
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace fluvanta {

class IniFile;

// The default that marks an absent key, and the size callers pass.
inline constexpr const char* kAbsent = "Not Found";
inline constexpr std::int32_t kIniSize = 1024;

// True when a value read with the default kAbsent is that default (compared
// without regard to case).
bool IsAbsent(std::string_view value);

// The value of a key, or `defaultValue` when absent. A value longer than
// size - 1 characters comes back cut to size - 1; a size below 1 gives "".
std::string ReadIniString(std::string_view section, std::string_view key, const std::string& file,
                          const std::string& defaultValue = kAbsent, std::int32_t size = kIniSize);
// The same from a file opened once for many reads (IniFile, Profile.h).
std::string ReadIniString(std::string_view section, std::string_view key, const IniFile& file,
                          const std::string& defaultValue = kAbsent, std::int32_t size = kIniSize);

// The integer at the start of the value (sign and digits; 0 when it starts
// with none); the default when the key is absent or empty.
std::int32_t ReadIniInt(std::string_view section, std::string_view key, const std::string& file,
                        std::int32_t defaultValue);

// "-1" or "True" give true, "0" or "False" false (any case); any other text
// is read as by ReadIniInt (non-zero is true, "yes" is false); an absent key
// gives defaultValue != 0. Note the order: the default comes before the file.
bool ReadIniBool(std::string_view section, std::string_view key, std::int16_t defaultValue,
                 const std::string& file);

// Appends the key names of a section to `names`, from index `count` on;
// `count` comes back one past the last name stored. Whenever the array is too
// short for the next name it grows to count + 10 elements (contents kept).
// A missing or empty section adds nothing. Raises error 6 (overflow) should
// the count pass 32767.
void ReadIniKeyNames(std::string_view section, const std::string& file, std::vector<std::string>& names,
                     std::int16_t& count);

// Adds every key name of a section, in file order, through `addItem` (a
// list or combo box's add-item operation). A missing section adds nothing.
void FillListFromIniKeys(const std::function<void(const std::string&)>& addItem, std::string_view section,
                         const std::string& file);
// The same, appending to a list of texts.
void FillListFromIniKeys(std::vector<std::string>& list, std::string_view section, const std::string& file);

// Every line of a section, split at its first "=" into keys[i] and
// values[i]; a line without "=" leaves both empty at its index, so element i
// always belongs to line i. Both arrays are set to count + 1 elements (one
// spare at the end). A missing or empty section gives count 0.
// Lines are read as stored (blanks at their ends trimmed), so "a = 1" gives
// the key "a " and the value " 1". At most 32767 characters of a section
// are read.
void ReadIniSectionPairs(std::string_view section, std::vector<std::string>& keys,
                         std::vector<std::string>& values, std::int16_t& count, const std::string& file);

// A value of the Windows profile (the win.ini stand-in, Profile.h), cut to
// 255 characters; "Not Found" when absent.
std::string ReadWinIniString(std::string_view section, std::string_view key);

// Whether a text may be used as a section or key name: not empty or blank,
// and holding none of  "  ;  =  ]  [
bool IsValidIniName(std::string_view text);

}  // namespace fluvanta
