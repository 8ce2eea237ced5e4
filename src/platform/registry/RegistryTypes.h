#pragma once
// Names and numbers of the registry as the program knows them from Windows:
// root keys, value kinds, status codes, and one value (kind + raw bytes).
//
// Data is kept as raw bytes exactly as Windows would hand them out: a REG_SZ
// written through RegValue::sz("abc") holds "abc\0" (four bytes, the NUL
// counted in its size), a REG_DWORD four bytes, low byte first.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace fluvanta {

// A predefined root key, a 32-bit handle. Written as signed decimal where the
// program shows it: HKEY_CURRENT_USER is -2147483647.
using RegRoot = std::int32_t;
constexpr RegRoot HKEY_CLASSES_ROOT = static_cast<RegRoot>(0x80000000u);
constexpr RegRoot HKEY_CURRENT_USER = static_cast<RegRoot>(0x80000001u);
constexpr RegRoot HKEY_LOCAL_MACHINE = static_cast<RegRoot>(0x80000002u);
constexpr RegRoot HKEY_USERS = static_cast<RegRoot>(0x80000003u);

// Value kinds.
constexpr std::uint32_t REG_NONE = 0;
constexpr std::uint32_t REG_SZ = 1;
constexpr std::uint32_t REG_EXPAND_SZ = 2;
constexpr std::uint32_t REG_BINARY = 3;
constexpr std::uint32_t REG_DWORD = 4;
constexpr std::uint32_t REG_DWORD_BIG_ENDIAN = 5;
constexpr std::uint32_t REG_LINK = 6;
constexpr std::uint32_t REG_MULTI_SZ = 7;

// Status codes, as the Windows registry functions return them.
constexpr int ERROR_SUCCESS = 0;
constexpr int ERROR_FILE_NOT_FOUND = 2;
constexpr int ERROR_ACCESS_DENIED = 5;
constexpr int ERROR_INVALID_HANDLE = 6;
constexpr int ERROR_INVALID_DATA = 13;
constexpr int ERROR_WRITE_FAULT = 29;
constexpr int ERROR_INVALID_PARAMETER = 87;
constexpr int ERROR_MORE_DATA = 234;
constexpr int ERROR_NO_MORE_ITEMS = 259;
constexpr int ERROR_REGISTRY_CORRUPT = 1015;

// One value: its kind and its bytes.
struct RegValue {
    std::uint32_t type = REG_NONE;
    std::string data;  // raw bytes

    // Makers that lay the bytes out as Windows does.
    static RegValue sz(std::string_view text);          // text + NUL
    static RegValue expandSz(std::string_view text);    // text + NUL
    static RegValue multiSz(const std::vector<std::string>& items);  // a\0b\0\0
    static RegValue dword(std::uint32_t v);              // 4 bytes, low first
    static RegValue binary(std::string_view bytes);

    // The text of a string value: the data up to its first NUL (any kind).
    std::string text() const;
    // The items of a REG_MULTI_SZ (empty items end the list, as Windows reads it).
    std::vector<std::string> multiStrings() const;
    // The first four bytes as a little-endian number (missing bytes read 0).
    std::uint32_t dwordValue() const;

    bool operator==(const RegValue&) const = default;
};

// What RegQueryInfoKey tells of a key.
struct RegKeyInfo {
    std::uint32_t subKeyCount = 0;
    std::uint32_t maxSubKeyLen = 0;     // longest sub-key name, in bytes
    std::uint32_t valueCount = 0;
    std::uint32_t maxValueNameLen = 0;  // longest value name, in bytes
    std::uint32_t maxValueLen = 0;      // largest value data, in bytes
};

}  // namespace fluvanta
