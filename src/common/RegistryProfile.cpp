#include "common/RegistryProfile.h"

#include "common/ErrorHandler.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/runtime/Text.h"

namespace fluvanta {

std::string Ini2Registry::SectionPath(std::string_view section, std::string_view profileFile) {
    std::string path = kProfileRegistryRoot;
    if (!profileFile.empty()) path += "\\" + std::string(profileFile);
    return path + "\\" + std::string(section);
}

bool Ini2Registry::sectionExists(std::string_view section, std::string_view profileFile) {
    reg_.setClassKey(HKEY_CURRENT_USER);
    reg_.setSectionKey(SectionPath(section, profileFile));
    return reg_.KeyExists();
}

std::vector<std::string> Ini2Registry::keywordNames(std::string_view section, std::string_view profileFile) {
    reg_.setClassKey(HKEY_CURRENT_USER);
    reg_.setSectionKey(SectionPath(section, profileFile));
    std::vector<std::string> names;
    long count = 0;
    reg_.EnumerateValues(names, count);
    names.erase(names.begin());  // the listing is 1-based
    return names;
}

long Ini2Registry::Write2Registriy(std::string_view Section, std::string_view KeyWord, std::string_view Value,
                                   std::string_view profileFile) {
    ErrorTrap trap(HandlerFor("Write2Registry"));
    trap.step([&] {
        reg_.setValueEx(HKEY_CURRENT_USER, SectionPath(Section, profileFile), KeyWord, REG_SZ, std::string(Value),
                        std::string(Value));
    });
    // A write skipped on "go on" did not happen: say so.
    return trap.completed() ? 1 : 0;
}

std::string Ini2Registry::ReadFromRegistry(std::string_view Section, std::string_view KeyWord,
                                           std::string_view profileFile, std::string_view Default) {
    std::string result;
    ErrorTrap trap(HandlerFor("ReadFromRegistry"));
    bool exists = false;
    trap.step([&] { exists = sectionExists(Section, profileFile); });
    if (trap.left()) return {};
    if (!exists) return std::string(Default);
    trap.step([&] {
        reg_.setValueKey(KeyWord);
        // An absent keyword reads as "", never as whatever this object wrote last.
        reg_.setDefault(std::monostate{});
        result = RegistryVariantText(reg_.Value());
    });
    if (trap.left()) return {};
    return result;
}

bool Ini2Registry::privateBoolOut(std::string_view Section, std::string_view KeyWord, std::string_view profileFile,
                                  bool Default) {
    ErrorTrap trap(HandlerFor("privateBoolOut"));
    bool exists = false;
    std::string text;
    trap.step([&] { exists = sectionExists(Section, profileFile); });
    if (trap.left()) return false;
    if (!exists) return Default;
    trap.step([&] {
        reg_.setValueKey(KeyWord);
        reg_.setDefault(std::monostate{});
        text = RegistryVariantText(reg_.Value());
    });
    if (trap.left()) return false;
    if (EqualsNoCase(text, "true")) return true;
    if (EqualsNoCase(text, "false")) return false;
    if (!IsNumeric(text)) return Default;
    return Val(text) != 0.0;
}

void Ini2Registry::privateProfileBox(std::vector<std::string>& boxItems, std::string_view SectionName,
                                     std::string_view profileFile) {
    ErrorTrap trap(HandlerFor("privateProfileBox"));
    std::vector<std::string> names;
    trap.step([&] { names = keywordNames(SectionName, profileFile); });
    if (trap.left()) return;
    for (const std::string& name : names)
        if (!Trim(name).empty()) boxItems.push_back(name);
}

void Ini2Registry::PrivateProfileList(std::string_view Section, std::string_view profileFile,
                                      std::vector<std::string>& outaray, long& n) {
    n = 0;
    ErrorTrap trap(HandlerFor("PrivateProfileList"));
    std::vector<std::string> names;
    trap.step([&] { names = keywordNames(Section, profileFile); });
    if (trap.left()) return;
    n = static_cast<long>(names.size());
    outaray = std::move(names);
    outaray.emplace_back();
}

void Ini2Registry::ReturnAllProfileDeatils(std::string_view Section, std::vector<std::string>& ProfileName,
                                           std::vector<std::string>& ProfileValue, long& NoProfiles,
                                           std::string_view profileFile) {
    NoProfiles = 0;
    ProfileName.assign(1, std::string());
    ProfileValue.assign(1, std::string());
    ErrorTrap trap(HandlerFor("ReturnAllProfileDeatils"));
    std::vector<std::string> names;
    trap.step([&] { names = keywordNames(Section, profileFile); });
    if (trap.left()) return;
    NoProfiles = static_cast<long>(names.size());
    ProfileName.assign(names.size() + 1, std::string());
    ProfileValue.assign(names.size() + 1, std::string());
    for (std::size_t i = 0; i < names.size(); ++i) {
        ProfileName[i] = names[i];
        trap.step([&] {
            if (!sectionExists(Section, profileFile)) return;
            reg_.setValueKey(names[i]);
            reg_.setDefault(std::monostate{});
            ProfileValue[i] = RegistryVariantText(reg_.Value());
        });
        if (trap.left()) return;
    }
}

long Ini2Registry::DeletePrivateProfileString(std::string_view SectionName, std::string_view lpKeyName,
                                              std::string_view /*lpString*/, std::string_view profileFile) {
    ErrorTrap trap(HandlerFor("DeletePrivateProfileString"));
    bool exists = false;
    trap.step([&] { exists = sectionExists(SectionName, profileFile); });
    if (trap.left() || !exists) return 0;
    if (!lpKeyName.empty()) {
        // Only the keyword goes; the section keeps its other keywords.
        trap.step([&] {
            reg_.setValueKey(lpKeyName);
            reg_.DeleteValue();
        });
    } else {
        trap.step([&] { reg_.DeleteKey(); });
    }
    return 0;
}

long Ini2Registry::WritePrivateProfileSection(std::string_view, std::string_view, std::string_view) { return 0; }

}  // namespace fluvanta
