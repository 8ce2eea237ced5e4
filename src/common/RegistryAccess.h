#pragma once
// cRegistry: the program's one road into the registry store
// (platform/registry/RegistryStore.h, the process-wide registry()).
//
// An object addresses one value by a root key (ClassKey), a key path under it
// (SectionKey, "\"-separated) and a value name (ValueKey, "" for the key's
// default value), and reads or writes it as a RegistryVariant, converting by
// the registry type. It also tests, creates and deletes keys, deletes values,
// lists the values and sub-keys of a key and registers a file type.
// Nothing is cached: every call goes to the store, so another program's
// changes are seen at the next read.
//
// Failures are raised as RuntimeError with the source kRegistryErrorSource
// ("fluvanta.cRegistry"):
//   26001                         CreateKey, DeleteKey, DeleteValue, and a
//                                 write whose key cannot be created or whose
//                                 REG_BINARY value is no byte array
//   ObjectErrorBase + 27049       a write that the store refuses
//   ObjectErrorBase + 27050       EnumerateSections met a run-time error
//   ObjectErrorBase + 27052/27053 CreateAdditionalEXEAssociations
// A failed read never raises: it gives Default. KeyExists never raises.
// "root" in the error texts is the root handle as a signed decimal
// (HKEY_CURRENT_USER is -2147483647).
//
// There is no remote registry here: with Machine set, a read gives Default
// and a write raises 26001 as a key that cannot be opened.
#include "platform/registry/RegistryTypes.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace fluvanta {

inline constexpr const char* kExecutableName = "fluvanta";
inline constexpr const char* kRegistryErrorSource = "fluvanta.cRegistry";

namespace regerr {
inline constexpr int Failed = 26001;
inline constexpr int WriteFailed = -2147221504 + 27049;
inline constexpr int EnumerateFailed = -2147221504 + 27050;
inline constexpr int BadAssociationList = -2147221504 + 27052;
inline constexpr int AssociationClassMissing = -2147221504 + 27053;
}  // namespace regerr

// A value as the registry class hands it over: empty, a text, a 32-bit
// number, a floating-point number (written as text only) or bytes.
using RegistryVariant = std::variant<std::monostate, std::string, std::int32_t, double, std::vector<std::uint8_t>>;

// The value as text: a number in decimal (as CStr writes it), bytes as they
// stand, empty as "".
std::string RegistryVariantText(const RegistryVariant& value);

class cRegistry {
public:
    // No root key (every call fails until ClassKey is set), type 0, Default empty.
    cRegistry() = default;

    // A name shorter than 3 characters stores ""; otherwise "\\" is put in
    // front when missing.
    const std::string& Machine() const { return machine_; }
    void setMachine(std::string_view sMachine);

    // The key SectionKey exists under ClassKey.
    bool KeyExists() const;
    // Creates SectionKey with its missing parents; true, or raises 26001.
    bool CreateKey();
    // Deletes SectionKey with its values (not one with sub-keys); true, or
    // raises 26001.
    bool DeleteKey();
    // Deletes the value ValueKey of SectionKey; true, or raises 26001.
    bool DeleteValue();

    // Reading: the value converted by its type (text for REG_SZ and
    // REG_MULTI_SZ, NUL separators kept; REG_EXPAND_SZ expanded; a 32-bit
    // number for REG_DWORD and REG_DWORD_BIG_ENDIAN, the latter byte-swapped;
    // bytes 0..size for any other type, one spare zero byte at the end).
    // Sets ValueType to the type found; Default when it cannot be read.
    RegistryVariant Value();
    // Writing by ValueType: REG_SZ / REG_EXPAND_SZ write the value as text,
    // as REG_EXPAND_SZ exactly when it holds a "%" and another "%" at least
    // two places further on; REG_BINARY needs bytes; REG_DWORD and
    // REG_DWORD_BIG_ENDIAN write a number as REG_DWORD (low byte first) and
    // write nothing for any other value; any other type fails (27049).
    // The key is created when missing.
    void setValue(const RegistryVariant& vValue);

    // The value names (EnumerateValues) or sub-key names (EnumerateSections)
    // of SectionKey, stored at indexes 1..count of the vector (index 0 is
    // left empty; the vector is resized to count + 1). True always; a key
    // that cannot be opened lists nothing.
    bool EnumerateValues(std::vector<std::string>& sKeyNames, long& iKeyCount) const;
    bool EnumerateSections(std::vector<std::string>& sSect, long& iSectCount) const;

    // Registers a file type under HKEY_CLASSES_ROOT: ".<sAssociation>" ->
    // sClassName, the class description, the open verb and, optionally, the
    // print, install and new verbs, and the default icon (index >= 0).
    void CreateEXEAssociation(std::string_view sExePath, std::string_view sClassName,
                              std::string_view sClassDescription, std::string_view sAssociation,
                              std::string_view sOpenMenuText, bool bSupportPrint, std::string_view sPrintMenuText,
                              bool bSupportNew, std::string_view sNewMenuText, bool bSupportInstall,
                              std::string_view sInstallMenuText, long lDefaultIconIndex);
    // Adds verbs to a registered type: vItems holds triples of verb, menu
    // text and command.
    void CreateAdditionalEXEAssociations(std::string_view sClassName, const std::vector<std::string>& vItems);

    std::uint32_t ValueType() const { return valueType_; }
    void setValueType(std::uint32_t eValueType) { valueType_ = eValueType; }
    RegRoot ClassKey() const { return classKey_; }
    void setClassKey(RegRoot eKey) { classKey_ = eKey; }
    const std::string& SectionKey() const { return sectionKey_; }
    void setSectionKey(std::string_view sSectionKey) { sectionKey_ = sSectionKey; }
    const std::string& ValueKey() const { return valueKey_; }
    void setValueKey(std::string_view sValueKey) { valueKey_ = sValueKey; }
    const RegistryVariant& Default() const { return default_; }
    void setDefault(RegistryVariant vDefault) { default_ = std::move(vDefault); }

    // Sets the five properties and reads Value.
    RegistryVariant ValueEx(RegRoot classKey, std::string_view sectionKey, std::string_view valueKey,
                            std::uint32_t valueType, const RegistryVariant& defaultValue);
    // Sets the five properties and writes the value; for REG_SZ an empty text
    // (or empty value) is replaced by the default.
    void setValueEx(RegRoot classKey, std::string_view sectionKey, std::string_view valueKey,
                    std::uint32_t valueType, const RegistryVariant& defaultValue, const RegistryVariant& newValue);

    // The last value written successfully through setValue.
    const RegistryVariant& storedValue() const { return stored_; }

private:
    std::string rootText() const;
    [[noreturn]] void raiseSetFailed(int number, const RegistryVariant& value) const;
    void setClassesValue(std::string_view text);

    RegRoot classKey_ = 0;
    std::string sectionKey_;
    std::string valueKey_;
    RegistryVariant stored_;
    RegistryVariant default_;
    std::uint32_t valueType_ = 0;
    std::string machine_;
};

}  // namespace fluvanta
