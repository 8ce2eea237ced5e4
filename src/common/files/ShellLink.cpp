#include "common/files/ShellLink.h"

#include <array>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "common/files/FileList.h"
#include "common/files/PathHelpers.h"
#include "common/TextHelpers.h"
#include "platform/runtime/Encoding.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/runtime/TextFile.h"

namespace fluvanta {

namespace {

// Link flags.
constexpr std::uint32_t HasLinkTargetIDList = 0x1;
constexpr std::uint32_t HasLinkInfo = 0x2;
constexpr std::uint32_t HasName = 0x4;
constexpr std::uint32_t HasRelativePath = 0x8;
constexpr std::uint32_t HasWorkingDir = 0x10;
constexpr std::uint32_t HasArguments = 0x20;
constexpr std::uint32_t HasIconLocation = 0x40;
constexpr std::uint32_t IsUnicode = 0x80;
// Link info flags.
constexpr std::uint32_t VolumeIDAndLocalBasePath = 0x1;
constexpr std::uint32_t CommonNetworkRelativeLinkAndPathSuffix = 0x2;

constexpr std::uint32_t kHeaderSize = 0x4C;
// {00021401-0000-0000-C000-000000000046} as stored (first three fields little-endian).
constexpr std::array<unsigned char, 16> kLinkClsid = {0x01, 0x14, 0x02, 0x00, 0x00, 0x00, 0x00, 0x00,
                                                      0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46};
// The shell's text buffers held 260 characters with the closing NUL.
constexpr std::size_t kMaxText = 259;

class Reader {
public:
    explicit Reader(std::string_view b) : b_(b) {}
    bool has(std::size_t at, std::size_t n) const { return at <= b_.size() && n <= b_.size() - at; }
    std::uint32_t u32(std::size_t at) const {
        if (!has(at, 4)) throw std::out_of_range("link");
        std::uint32_t v = 0;
        for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(b_[at + i]);
        return v;
    }
    std::uint16_t u16(std::size_t at) const {
        if (!has(at, 2)) throw std::out_of_range("link");
        return static_cast<std::uint16_t>(static_cast<unsigned char>(b_[at]) |
                                          (static_cast<unsigned char>(b_[at + 1]) << 8));
    }
    // A NUL-terminated ANSI text starting at `at`, within [at, end).
    std::string cstr(std::size_t at, std::size_t end) const {
        if (at >= end || end > b_.size()) throw std::out_of_range("link");
        auto nul = b_.find('\0', at);
        if (nul == std::string_view::npos || nul >= end) throw std::out_of_range("link");
        return std::string(b_.substr(at, nul - at));
    }
    // A NUL-terminated UTF-16LE text, as Windows-1252.
    std::string wstr(std::size_t at, std::size_t end) const {
        std::string out;
        for (std::size_t p = at;; p += 2) {
            if (p + 2 > end) throw std::out_of_range("link");
            char32_t c = u16(p);
            if (c == 0) break;
            out += AnsiFromCodePoint(c);
        }
        return out;
    }
    std::string_view bytes() const { return b_; }

private:
    std::string_view b_;
};

void put32(std::string& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
}
void put16(std::string& out, std::uint16_t v) {
    out += static_cast<char>(v & 0xFF);
    out += static_cast<char>(v >> 8);
}
void putUtf16(std::string& out, std::string_view ansi) {
    for (unsigned char c : ansi) {
        char32_t cp = AnsiToCodePoint(c);
        put16(out, static_cast<std::uint16_t>(cp));
    }
}

std::string clip(std::string s) {
    if (s.size() > kMaxText) s.resize(kMaxText);
    return s;
}

std::string backslashedShellLink(std::string s) {
    for (char& c : s)
        if (c == '/') c = '\\';
    return s;
}

}  // namespace

bool DecodeShellLink(std::string_view bytes, ShellLinkData& link) {
    try {
        Reader r(bytes);
        if (r.u32(0) != kHeaderSize || !r.has(0, kHeaderSize)) return false;
        if (std::memcmp(bytes.data() + 4, kLinkClsid.data(), kLinkClsid.size()) != 0) return false;
        std::uint32_t flags = r.u32(20);
        link.fileAttributes = r.u32(24);
        link.iconIndex = static_cast<std::int32_t>(r.u32(56));
        link.showCommand = static_cast<std::int32_t>(r.u32(60));
        link.hotKey = r.u16(64);
        std::size_t pos = kHeaderSize;

        if (flags & HasLinkTargetIDList) pos += 2 + r.u16(pos);

        std::string target;
        if (flags & HasLinkInfo) {
            std::size_t base = pos;
            std::uint32_t size = r.u32(base);
            std::uint32_t headerSize = r.u32(base + 4);
            std::uint32_t infoFlags = r.u32(base + 8);
            std::size_t end = base + size;
            if (!r.has(base, size) || size < 0x1C) return false;
            std::uint32_t localOffset = r.u32(base + 16);
            std::uint32_t networkOffset = r.u32(base + 20);
            std::uint32_t suffixOffset = r.u32(base + 24);
            bool unicodeOffsets = headerSize >= 0x24;
            std::string suffix;
            if (unicodeOffsets && r.u32(base + 32) != 0) suffix = r.wstr(base + r.u32(base + 32), end);
            else if (suffixOffset != 0) suffix = r.cstr(base + suffixOffset, end);

            if (infoFlags & CommonNetworkRelativeLinkAndPathSuffix) {
                // The share's name: the target's UNC form.
                std::size_t cnrl = base + networkOffset;
                std::uint32_t cnrlSize = r.u32(cnrl);
                std::uint32_t netNameOffset = r.u32(cnrl + 8);
                std::size_t cnrlEnd = cnrl + cnrlSize;
                std::string netName;
                if (netNameOffset > 0x14 && r.u32(cnrl + 20) != 0) netName = r.wstr(cnrl + r.u32(cnrl + 20), cnrlEnd);
                else netName = r.cstr(cnrl + netNameOffset, cnrlEnd);
                target = suffix.empty() ? netName : netName + "\\" + suffix;
            } else if (infoFlags & VolumeIDAndLocalBasePath) {
                std::string local;
                if (unicodeOffsets && r.u32(base + 28) != 0) local = r.wstr(base + r.u32(base + 28), end);
                else local = r.cstr(base + localOffset, end);
                target = local + suffix;
            }
            pos = end;
        }

        // The counted strings, each present by its flag.
        bool unicode = flags & IsUnicode;
        auto readString = [&](std::string& into) {
            std::uint16_t count = r.u16(pos);
            pos += 2;
            std::size_t n = unicode ? 2u * count : count;
            if (!r.has(pos, n)) throw std::out_of_range("link");
            if (unicode) {
                std::string s;
                for (std::size_t i = 0; i < count; ++i) s += AnsiFromCodePoint(r.u16(pos + 2 * i));
                into = s;
            } else {
                into = std::string(bytes.substr(pos, n));
            }
            pos += n;
        };
        std::string name, relative, workingDir, arguments, iconFile;
        if (flags & HasName) readString(name);
        if (flags & HasRelativePath) readString(relative);
        if (flags & HasWorkingDir) readString(workingDir);
        if (flags & HasArguments) readString(arguments);
        if (flags & HasIconLocation) readString(iconFile);

        // The shell hands every text out as a C string: a NUL ends it.
        link.target = clip(CutAtNull(target.empty() ? relative : target));
        link.description = clip(CutAtNull(name));
        link.workingDir = clip(CutAtNull(workingDir));
        link.arguments = clip(CutAtNull(arguments));
        link.iconFile = clip(CutAtNull(iconFile));
        return true;
    } catch (const std::out_of_range&) {
        return false;
    }
}

std::string EncodeShellLink(const ShellLinkData& link) {
    std::uint32_t flags = IsUnicode;
    if (!link.target.empty()) flags |= HasLinkInfo;
    if (!link.description.empty()) flags |= HasName;
    if (!link.workingDir.empty()) flags |= HasWorkingDir;
    if (!link.arguments.empty()) flags |= HasArguments;
    if (!link.iconFile.empty()) flags |= HasIconLocation;

    std::string out;
    put32(out, kHeaderSize);
    out.append(reinterpret_cast<const char*>(kLinkClsid.data()), kLinkClsid.size());
    put32(out, flags);
    put32(out, link.fileAttributes);
    out.append(24, '\0');  // creation, access and write times: not kept
    put32(out, 0);         // target size
    put32(out, static_cast<std::uint32_t>(link.iconIndex));
    put32(out, static_cast<std::uint32_t>(link.showCommand));
    put16(out, link.hotKey);
    out.append(10, '\0');  // reserved

    if (flags & HasLinkInfo) {
        const std::string& t = link.target;
        bool unc = t.size() > 2 && (t[0] == '\\' || t[0] == '/') && (t[1] == '\\' || t[1] == '/');
        std::string info;
        constexpr std::uint32_t headerSize = 0x1C;
        if (unc) {
            // \\server\share is the share's name, the rest the suffix.
            std::string b = backslashedShellLink(t);
            auto shareEnd = b.find('\\', 2);
            shareEnd = shareEnd == std::string::npos ? std::string::npos : b.find('\\', shareEnd + 1);
            std::string netName = shareEnd == std::string::npos ? b : b.substr(0, shareEnd);
            std::string suffix = shareEnd == std::string::npos ? std::string{} : b.substr(shareEnd + 1);
            std::string cnrl;
            put32(cnrl, 0x14 + static_cast<std::uint32_t>(netName.size()) + 1);
            put32(cnrl, 0);     // no device, no provider type
            put32(cnrl, 0x14);  // net name offset
            put32(cnrl, 0);     // device name offset
            put32(cnrl, 0);     // provider type
            cnrl += netName;
            cnrl += '\0';
            std::uint32_t cnrlOffset = headerSize;
            std::uint32_t suffixOffset = cnrlOffset + static_cast<std::uint32_t>(cnrl.size());
            std::uint32_t total = suffixOffset + static_cast<std::uint32_t>(suffix.size()) + 1;
            put32(info, total);
            put32(info, headerSize);
            put32(info, CommonNetworkRelativeLinkAndPathSuffix);
            put32(info, 0);  // volume id offset
            put32(info, 0);  // local base path offset
            put32(info, cnrlOffset);
            put32(info, suffixOffset);
            info += cnrl;
            info += suffix;
            info += '\0';
        } else {
            std::string volume;
            put32(volume, 0x11);  // size: 16 bytes and an empty label
            put32(volume, 3);     // a fixed drive
            put32(volume, 0);     // serial number
            put32(volume, 0x10);  // label offset
            volume += '\0';
            std::uint32_t volumeOffset = headerSize;
            std::uint32_t localOffset = volumeOffset + static_cast<std::uint32_t>(volume.size());
            std::uint32_t suffixOffset = localOffset + static_cast<std::uint32_t>(t.size()) + 1;
            std::uint32_t total = suffixOffset + 1;
            put32(info, total);
            put32(info, headerSize);
            put32(info, VolumeIDAndLocalBasePath);
            put32(info, volumeOffset);
            put32(info, localOffset);
            put32(info, 0);
            put32(info, suffixOffset);
            info += volume;
            info += t;
            info += '\0';
            info += '\0';  // empty common path suffix
        }
        out += info;
    }

    auto putString = [&](const std::string& s) {
        put16(out, static_cast<std::uint16_t>(s.size()));
        putUtf16(out, s);
    };
    if (flags & HasName) putString(link.description);
    if (flags & HasWorkingDir) putString(link.workingDir);
    if (flags & HasArguments) putString(link.arguments);
    if (flags & HasIconLocation) putString(link.iconFile);
    put32(out, 0);  // terminal extra data block
    return out;
}

std::string cShellLinkA::GetSystemFolderPath(std::int64_t, std::int32_t csidl) const { return SpecialPlaceFolder(csidl); }

bool cShellLinkA::CreateLink(const std::string& sLinkDesc, const std::string& sLinkFile, const std::string& sExeFile,
                             const std::string& sWorkDir, const std::string& sExeArgs, std::int32_t IconIdx,
                             std::int32_t iHotKey, std::int32_t eShow) {
    if (sLinkFile.empty() || sExeFile.empty()) return false;
    ShellLinkData link;
    link.target = sExeFile;
    link.iconFile = sExeFile;
    link.iconIndex = IconIdx;
    link.showCommand = eShow;
    link.hotKey = static_cast<std::uint16_t>(iHotKey);
    link.workingDir = sWorkDir;
    link.arguments = sExeArgs;
    link.description = sLinkDesc;
    if (DirExists(ResolvePath(sExeFile))) link.fileAttributes = 0x10;
    try {
        WriteFileAtomic(ResolvePath(sLinkFile), EncodeShellLink(link));
        return true;
    } catch (const RuntimeError&) {
        return false;
    }
}

bool cShellLinkA::GetLinkInfo(const std::string& sLinkFile) {
    if (sLinkFile.empty()) return false;
    std::string bytes;
    try {
        if (!ReadFileBytes(ResolvePath(sLinkFile), bytes)) return false;
    } catch (const RuntimeError&) {
        return false;
    }
    if (!DecodeShellLink(bytes, data_)) return false;
    // A link that holds only a path relative to itself names its target from
    // the link's own folder, as the shell reads it, not from wherever the
    // program stands.
    const std::string& t = data_.target;
    const bool rooted = !t.empty() && (IsPathSeparator(t[0]) || (t.size() >= 2 && t[1] == ':'));
    if (!t.empty() && !rooted) {
        const std::string link = ResolvePath(sLinkFile);
        data_.target = clip(link.substr(0, link.find_last_of('/') + 1) + t);
    }
    return true;
}

std::string ShortcutTarget(const std::string& path) {
    cShellLinkA link;
    return link.GetLinkInfo(path) ? link.ExeName() : std::string{};
}

void AddToRecentDocs(const std::string& path) {
    std::string name = FileNameFromPath(path);
    if (name.empty()) return;
    std::error_code ec;
    std::filesystem::create_directories(RecentDocsFolder(), ec);
    cShellLinkA link;
    link.CreateLink({}, AddBackslash(RecentDocsFolder()) + name + ".lnk", path, {}, {}, 0, 0, 1);
}

}  // namespace fluvanta
