#pragma once
// Ini2Registry: INI-style settings (profile, section, keyword = text) kept in
// the current user's registry instead of a file, with members named after
// the Windows profile functions. The file dialog keeps its state here under
// the profile "kyr" and the section "File Open Dialog".
//
// Layout: HKEY_CURRENT_USER, key
//   SOFTWARE\Kyr Surveys\KyrV2010\<profileFile>\<Section>   (a profile given)
//   SOFTWARE\Kyr Surveys\KyrV2010\<Section>                 (profileFile "")
// each keyword a text value of that key (REG_SZ; REG_EXPAND_SZ when the text
// holds a pair of "%" signs, as cRegistry writes).
//
// Errors (the registry class's included) go to HandleError with the member's
// context text ("Write2Registry", "ReadFromRegistry", "privateBoolOut",
// "privateProfileBox", "PrivateProfileList", "ReturnAllProfileDeatils",
// "DeletePrivateProfileString"): retry repeats the failed step, go on skips
// it, leave returns at once with the result so far.
//
// Lists come back 0-based in the store's enumeration order (values in the
// order first written), sized to count + 1 (one spare empty element).
#include "common/RegistryAccess.h"

#include <string>
#include <string_view>
#include <vector>

namespace fluvanta {

inline constexpr const char* kProfileRegistryRoot = "SOFTWARE\\Kyr Surveys\\KyrV2010";

class Ini2Registry {
public:
    // Unused by any operation; kept for callers that set it.
    std::string List_of_INIs;

    // The key path of a section.
    static std::string SectionPath(std::string_view section, std::string_view profileFile);

    // Writes the keyword as text, creating the key when missing. 1 when the
    // value was written; 0 when it was not (the handler's answer was to leave,
    // or to go on past the failed write).
    long Write2Registriy(std::string_view Section, std::string_view KeyWord, std::string_view Value,
                         std::string_view profileFile);

    // The keyword's text (a number as its decimal text); `Default` when the
    // section's key does not exist; "" when the key exists without the
    // keyword. "" when the handler's answer was to leave.
    std::string ReadFromRegistry(std::string_view Section, std::string_view KeyWord, std::string_view profileFile,
                                 std::string_view Default);

    // "true"/"false" in any case, or a number (non-zero is true); `Default`
    // when the key does not exist or the text is neither (the empty text
    // included). False when the handler's answer was to leave.
    bool privateBoolOut(std::string_view Section, std::string_view KeyWord, std::string_view profileFile,
                        bool Default);

    // Appends the section's keyword names that are not blank after trimming
    // to `boxItems` (the entries of a list or combo box), in order.
    void privateProfileBox(std::vector<std::string>& boxItems, std::string_view SectionName,
                           std::string_view profileFile);

    // The section's keyword names at 0..n-1 of `outaray` (sized n + 1).
    void PrivateProfileList(std::string_view Section, std::string_view profileFile, std::vector<std::string>& outaray,
                            long& n);

    // The section's keyword names and texts at 0..NoProfiles-1 (both sized
    // NoProfiles + 1).
    void ReturnAllProfileDeatils(std::string_view Section, std::vector<std::string>& ProfileName,
                                 std::vector<std::string>& ProfileValue, long& NoProfiles,
                                 std::string_view profileFile);

    // With a keyword: deletes that keyword of the section (deleting one that
    // is absent is an error for the handler); the section and its other
    // keywords stay. With an empty keyword: deletes the section's key with
    // all its keywords (a section with sub-keys cannot be deleted: an error
    // for the handler). `lpString` is not used. Always 0.
    long DeletePrivateProfileString(std::string_view SectionName, std::string_view lpKeyName,
                                    std::string_view lpString, std::string_view profileFile);

    // Does nothing; always 0.
    long WritePrivateProfileSection(std::string_view lpAppName, std::string_view lpString,
                                    std::string_view lpFileName);

private:
    bool sectionExists(std::string_view section, std::string_view profileFile);
    std::vector<std::string> keywordNames(std::string_view section, std::string_view profileFile);

    cRegistry reg_;
};

}  // namespace fluvanta
