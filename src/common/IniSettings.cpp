#include "common/IniSettings.h"

#include "platform/profile/Profile.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/runtime/Text.h"

#include <limits>

namespace fluvanta {
namespace {

// The profile functions take NUL-ended names.
std::string z(std::string_view s) { return std::string(s); }

// The text of a buffer up to its first NUL (all of it when none).
std::string upToNul(const std::string& buffer) {
    auto at = buffer.find('\0');
    return at == std::string::npos ? buffer : buffer.substr(0, at);
}

// Key names of a section into a buffer that grows by `step` until the list
// fits (a list that did not fit comes back as size - 2 characters).
std::string keyListBuffer(std::string_view section, const std::string& file, const char* defaultValue,
                          std::size_t step) {
    std::string sec = z(section);
    std::size_t size = step;
    std::string buffer;
    std::size_t length = 0, oldSize = 0;
    do {
        buffer.assign(size, ' ');
        length = GetPrivateProfileString(sec.c_str(), nullptr, defaultValue, buffer.data(), size, file);
        oldSize = size;
        size += step;
    } while (length + 2 >= oldSize);
    return buffer;
}

}  // namespace

bool IsAbsent(std::string_view value) { return EqualsNoCase(value, kAbsent); }

namespace {

// `file`: a file name, or an IniFile opened for many reads.
template <class File>
std::string readIniString(std::string_view section, std::string_view key, const File& file,
                          const std::string& defaultValue, std::int32_t size) {
    // A flush would go here on Windows; the profile engine never serves a
    // stale copy, so every read sees what was written before it.
    if (size < 1) return {};
    std::string buffer(static_cast<std::size_t>(size), ' ');
    std::string sec = z(section), k = z(key);
    GetPrivateProfileString(sec.c_str(), k.c_str(), defaultValue.c_str(), buffer.data(), buffer.size(), file);
    return upToNul(buffer);
}

}  // namespace

std::string ReadIniString(std::string_view section, std::string_view key, const std::string& file,
                          const std::string& defaultValue, std::int32_t size) {
    return readIniString(section, key, file, defaultValue, size);
}

std::string ReadIniString(std::string_view section, std::string_view key, const IniFile& file,
                          const std::string& defaultValue, std::int32_t size) {
    return readIniString(section, key, file, defaultValue, size);
}

std::int32_t ReadIniInt(std::string_view section, std::string_view key, const std::string& file,
                        std::int32_t defaultValue) {
    std::string sec = z(section), k = z(key);
    return GetPrivateProfileInt(sec.c_str(), k.c_str(), defaultValue, file);
}

bool ReadIniBool(std::string_view section, std::string_view key, std::int16_t defaultValue,
                 const std::string& file) {
    std::string value = ReadIniString(section, key, file, kAbsent, kIniSize);
    if (EqualsNoCase(value, "-1") || EqualsNoCase(value, "True")) return true;
    if (EqualsNoCase(value, "0") || EqualsNoCase(value, "False")) return false;
    return ReadIniInt(section, key, file, defaultValue) != 0;
}

void ReadIniKeyNames(std::string_view section, const std::string& file, std::vector<std::string>& names,
                     std::int16_t& count) {
    std::string buffer = keyListBuffer(section, file, kAbsent, 4096);
    if (EqualsNoCase(std::string_view(buffer).substr(0, 9), kAbsent)) return;

    std::size_t at = 0;
    while (at < buffer.size() && buffer[at] != '\0') {
        if (static_cast<long>(names.size()) - 1 < count) names.resize(static_cast<std::size_t>(count) + 10);
        std::size_t nul = buffer.find('\0', at);
        if (nul == std::string::npos) {
            names[static_cast<std::size_t>(count)].clear();
            return;
        }
        names[static_cast<std::size_t>(count)] = buffer.substr(at, nul - at);
        if (count == std::numeric_limits<std::int16_t>::max()) raiseError(err::Overflow);
        ++count;
        at = nul + 1;
    }
}

void FillListFromIniKeys(const std::function<void(const std::string&)>& addItem, std::string_view section,
                         const std::string& file) {
    std::string buffer = keyListBuffer(section, file, "", 2048);
    std::size_t at = 0;
    while (at < buffer.size() && buffer[at] != '\0') {
        std::size_t nul = buffer.find('\0', at);
        if (nul == std::string::npos) nul = buffer.size();
        addItem(buffer.substr(at, nul - at));
        at = nul + 1;
    }
}

void FillListFromIniKeys(std::vector<std::string>& list, std::string_view section, const std::string& file) {
    FillListFromIniKeys([&](const std::string& s) { list.push_back(s); }, section, file);
}

void ReadIniSectionPairs(std::string_view section, std::vector<std::string>& keys,
                         std::vector<std::string>& values, std::int16_t& count, const std::string& file) {
    // A section that does not fit comes back cut to size - 2 characters, its
    // last line shortened: the buffer grows until the whole section fits, so
    // no cut line is ever taken for a whole one.
    std::string sec = z(section);
    std::string buffer;
    for (std::size_t size = 32767;; size *= 2) {
        buffer.assign(size, '\0');
        const std::size_t length = GetPrivateProfileSection(sec.c_str(), buffer.data(), buffer.size(), file);
        if (length + 2 < size) break;
    }
    auto end = buffer.find(std::string_view("\0\0", 2));
    std::string text = end == std::string::npos ? std::string{} : buffer.substr(0, end);

    std::vector<std::string> lines = Split(text, std::string_view("\0", 1));
    if (lines.size() > static_cast<std::size_t>(std::numeric_limits<std::int16_t>::max()))
        raiseError(err::Overflow);
    count = static_cast<std::int16_t>(lines.size());
    keys.assign(lines.size() + 1, std::string{});
    values.assign(lines.size() + 1, std::string{});
    for (std::size_t i = 0; i < lines.size(); ++i) {
        auto eq = lines[i].find('=');
        if (eq == std::string::npos) continue;
        keys[i] = lines[i].substr(0, eq);
        values[i] = lines[i].substr(eq + 1);
    }
}

std::string ReadWinIniString(std::string_view section, std::string_view key) {
    std::string buffer(256, '\0');
    std::string sec = z(section), k = z(key);
    GetProfileString(sec.c_str(), k.c_str(), kAbsent, buffer.data(), buffer.size());
    return upToNul(buffer);
}

bool IsValidIniName(std::string_view text) {
    if (Trim(text).empty()) return false;
    return text.find_first_of("\";=][") == std::string_view::npos;
}

}  // namespace fluvanta
