#include "common/RegistryAccess.h"

#include "platform/registry/EnvironmentStrings.h"
#include "platform/registry/RegistryStore.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/runtime/Text.h"

namespace fluvanta {

std::string RegistryVariantText(const RegistryVariant& value) {
    struct Visit {
        std::string operator()(std::monostate) const { return {}; }
        std::string operator()(const std::string& s) const { return s; }
        std::string operator()(std::int32_t n) const { return CStr(n); }
        std::string operator()(double d) const { return CStr(d); }
        std::string operator()(const std::vector<std::uint8_t>& b) const { return std::string(b.begin(), b.end()); }
    };
    return std::visit(Visit{}, value);
}

namespace {

std::uint32_t swapEndian(std::uint32_t v) {
    return ((v & 0xFFu) << 24) | ((v & 0xFF00u) << 8) | ((v >> 8) & 0xFF00u) | (v >> 24);
}

// A "%" and another "%" at least two places further on: something to expand.
bool holdsEnvironmentName(std::string_view text) {
    std::size_t first = text.find('%');
    return first != std::string_view::npos && text.find('%', first + 2) != std::string_view::npos;
}

[[noreturn]] void raiseRegistry(int number, std::string description) {
    throw RuntimeError(number, std::move(description), kRegistryErrorSource);
}

}  // namespace

void cRegistry::setMachine(std::string_view sMachine) {
    if (sMachine.size() < 3)
        machine_.clear();
    else if (sMachine.substr(0, 2) == "\\\\")
        machine_ = sMachine;
    else
        machine_ = "\\\\" + std::string(sMachine);
}

std::string cRegistry::rootText() const { return std::to_string(classKey_); }

bool cRegistry::KeyExists() const { return registry().openKey(classKey_, sectionKey_) == ERROR_SUCCESS; }

bool cRegistry::CreateKey() {
    if (registry().createKey(classKey_, sectionKey_) != ERROR_SUCCESS)
        raiseRegistry(regerr::Failed, "Failed to create registry Key: '" + sectionKey_);
    return true;
}

bool cRegistry::DeleteKey() {
    if (registry().deleteKey(classKey_, sectionKey_) != ERROR_SUCCESS)
        raiseRegistry(regerr::Failed,
                      "Failed to delete registry Key: '" + rootText() + "',Section: '" + sectionKey_);
    return true;
}

bool cRegistry::DeleteValue() {
    RegistryStore& store = registry();
    if (store.openKey(classKey_, sectionKey_) != ERROR_SUCCESS)
        raiseRegistry(regerr::Failed,
                      "Failed to open key '" + rootText() + "',Section: '" + sectionKey_ + "' for delete access");
    if (store.deleteValue(classKey_, sectionKey_, valueKey_) != ERROR_SUCCESS)
        raiseRegistry(regerr::Failed, "Failed to delete registry Key: '" + rootText() + "',Section: '" +
                                          sectionKey_ + "',Key: '" + valueKey_);
    return true;
}

RegistryVariant cRegistry::Value() {
    if (!machine_.empty()) return default_;  // no remote registry to connect to
    RegValue v;
    if (registry().queryValue(classKey_, sectionKey_, valueKey_, v) != ERROR_SUCCESS) return default_;
    valueType_ = v.type;
    switch (v.type) {
        case REG_SZ:
        case REG_MULTI_SZ:
        case REG_EXPAND_SZ: {
            // The data less its terminating NUL; a multi-string keeps its
            // separators.
            std::string text = v.data.empty() ? std::string() : v.data.substr(0, v.data.size() - 1);
            if (v.type == REG_EXPAND_SZ) return ExpandEnvironmentStrings(text.substr(0, text.find('\0')));
            return text;
        }
        case REG_DWORD: return static_cast<std::int32_t>(v.dwordValue());
        case REG_DWORD_BIG_ENDIAN: return static_cast<std::int32_t>(swapEndian(v.dwordValue()));
        default: {
            std::vector<std::uint8_t> bytes(v.data.begin(), v.data.end());
            bytes.push_back(0);  // indexes 0..size
            return bytes;
        }
    }
}

void cRegistry::raiseSetFailed(int number, const RegistryVariant& value) const {
    raiseRegistry(number, "Failed to set registry value Key: '" + rootText() + "',Section: '" + sectionKey_ +
                              "',Key: '" + valueKey_ + "' to value: '" + RegistryVariantText(value) + "'");
}

void cRegistry::setValue(const RegistryVariant& vValue) {
    RegistryStore& store = registry();
    if (!machine_.empty() || store.createKey(classKey_, sectionKey_) != ERROR_SUCCESS)
        raiseSetFailed(regerr::Failed, vValue);

    int rc = ERROR_SUCCESS;
    switch (valueType_) {
        case REG_SZ:
        case REG_EXPAND_SZ: {
            std::string text = RegistryVariantText(vValue);
            RegValue v = holdsEnvironmentName(text) ? RegValue::expandSz(text) : RegValue::sz(text);
            rc = store.setValue(classKey_, sectionKey_, valueKey_, v);
            break;
        }
        case REG_BINARY: {
            const auto* bytes = std::get_if<std::vector<std::uint8_t>>(&vValue);
            if (!bytes) raiseRegistry(regerr::Failed, "");
            rc = store.setValue(classKey_, sectionKey_, valueKey_,
                                RegValue::binary(std::string(bytes->begin(), bytes->end())));
            break;
        }
        case REG_DWORD:
        case REG_DWORD_BIG_ENDIAN:
            // Only a whole number is written; anything else writes nothing.
            if (const auto* n = std::get_if<std::int32_t>(&vValue))
                rc = store.setValue(classKey_, sectionKey_, valueKey_,
                                    RegValue::dword(static_cast<std::uint32_t>(*n)));
            break;
        default: rc = ERROR_INVALID_DATA; break;
    }
    if (rc != ERROR_SUCCESS) raiseSetFailed(regerr::WriteFailed, vValue);
    stored_ = vValue;
}

namespace {

// The names of one reading of the key at 1..count (index 0 left empty): the
// same names, in the same order, as asking the store for them one index at a
// time, but with the key looked up once rather than once for each name (and
// the sub-keys walked to each index anew), and never a list cut short by a
// change to the store between two of those calls. A key that cannot be
// opened lists nothing.
void storeListing(int rc, std::vector<std::string>& names, std::vector<std::string>& out, long& count) {
    count = 0;
    out.assign(1, std::string());
    if (rc != ERROR_SUCCESS) return;
    out.reserve(names.size() + 1);
    for (std::string& n : names) out.push_back(std::move(n));
    count = static_cast<long>(names.size());
}

}  // namespace

bool cRegistry::EnumerateValues(std::vector<std::string>& sKeyNames, long& iKeyCount) const {
    std::vector<std::string> names;
    storeListing(registry().valueNames(classKey_, sectionKey_, names), names, sKeyNames, iKeyCount);
    return true;
}

bool cRegistry::EnumerateSections(std::vector<std::string>& sSect, long& iSectCount) const {
    iSectCount = 0;
    sSect.assign(1, std::string());
    try {
        std::vector<std::string> names;
        storeListing(registry().subKeyNames(classKey_, sectionKey_, names), names, sSect, iSectCount);
    } catch (const RuntimeError& e) {
        raiseRegistry(regerr::EnumerateFailed, e.description());
    }
    return true;
}

RegistryVariant cRegistry::ValueEx(RegRoot classKey, std::string_view sectionKey, std::string_view valueKey,
                                   std::uint32_t valueType, const RegistryVariant& defaultValue) {
    classKey_ = classKey;
    sectionKey_ = sectionKey;
    valueKey_ = valueKey;
    valueType_ = valueType;
    default_ = defaultValue;
    return Value();
}

void cRegistry::setValueEx(RegRoot classKey, std::string_view sectionKey, std::string_view valueKey,
                           std::uint32_t valueType, const RegistryVariant& defaultValue,
                           const RegistryVariant& newValue) {
    classKey_ = classKey;
    sectionKey_ = sectionKey;
    valueKey_ = valueKey;
    valueType_ = valueType;
    default_ = defaultValue;
    if (valueType == REG_SZ && RegistryVariantText(newValue).empty())
        setValue(default_);
    else
        setValue(newValue);
}

// The text goes to the key's default value under HKEY_CLASSES_ROOT. Windows
// also keeps a copy under HKEY_LOCAL_MACHINE\SOFTWARE\Classes; our machine
// store is read-only (only an administrator installs it), so that copy is
// not attempted: it could only fail.
void cRegistry::setClassesValue(std::string_view text) {
    classKey_ = HKEY_CLASSES_ROOT;
    setValue(std::string(text));
}

void cRegistry::CreateEXEAssociation(std::string_view sExePath, std::string_view sClassName,
                                     std::string_view sClassDescription, std::string_view sAssociation,
                                     std::string_view sOpenMenuText, bool bSupportPrint,
                                     std::string_view sPrintMenuText, bool bSupportNew, std::string_view sNewMenuText,
                                     bool bSupportInstall, std::string_view sInstallMenuText,
                                     long lDefaultIconIndex) {
    std::string exe = Trim(sExePath);
    if (exe.empty() || exe.front() != '"') exe.insert(exe.begin(), '"');
    if (exe.size() < 2 || exe.back() != '"') exe.push_back('"');
    const std::string cls(sClassName);
    valueType_ = REG_SZ;
    valueKey_.clear();

    auto put = [&](const std::string& key, std::string_view text) {
        sectionKey_ = key;
        setClassesValue(text);
    };
    auto verb = [&](const char* name, std::string_view menu, std::string_view fallback, const char* flag) {
        put(cls + "\\shell\\" + name, menu.empty() ? fallback : menu);
        put(cls + "\\shell\\" + name + "\\command", exe + " " + flag + (*flag ? " " : "") + "\"%1\"");
    };

    put("." + std::string(sAssociation), cls);
    put(cls, sClassDescription);
    verb("open", sOpenMenuText, "&Open", "");
    if (bSupportPrint) verb("print", sPrintMenuText, "&Print", "/p");
    if (bSupportInstall) verb("add", sInstallMenuText, "&Install " + std::string(sAssociation), "/a");
    if (bSupportNew) verb("new", sNewMenuText, "&New", "/n");
    if (lDefaultIconIndex >= 0) put(cls + "\\DefaultIcon", exe + "," + std::to_string(lDefaultIconIndex));
}

void cRegistry::CreateAdditionalEXEAssociations(std::string_view sClassName, const std::vector<std::string>& vItems) {
    if (vItems.empty() || vItems.size() % 3 != 0)
        raiseRegistry(regerr::BadAssociationList,
                      "Invalid parameter list passed to CreateAdditionalEXEAssociations - expected Name/Text/Command");
    sectionKey_ = sClassName;
    if (!KeyExists())
        raiseRegistry(regerr::AssociationClassMissing,
                      "Error - attempt to create additional associations before class defined.");
    const std::string cls(sClassName);
    valueKey_.clear();
    for (std::size_t i = 0; i < vItems.size(); i += 3) {
        valueType_ = REG_SZ;
        // One verb that cannot be written does not stop the others.
        try {
            sectionKey_ = cls + "\\shell\\" + vItems[i];
            setClassesValue(vItems[i + 1]);
        } catch (const RuntimeError&) {
        }
        try {
            sectionKey_ = cls + "\\shell\\" + vItems[i] + "\\command";
            setClassesValue(vItems[i + 2]);
        } catch (const RuntimeError&) {
        }
    }
    sectionKey_ = cls;
}

}  // namespace fluvanta
