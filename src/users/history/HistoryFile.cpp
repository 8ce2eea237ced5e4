#include "users/history/HistoryFile.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "common/files/PathHelpers.h"
#include "common/ProjectSettings.h"
#include "platform/runtime/Text.h"

namespace fluvanta {
namespace {

template <class T>
void putLE(std::string& out, T v) {
    unsigned char b[sizeof(T)];
    std::memcpy(b, &v, sizeof(T));
    if constexpr (std::endian::native == std::endian::big)
        for (std::size_t i = 0; i < sizeof(T) / 2; ++i) std::swap(b[i], b[sizeof(T) - 1 - i]);
    out.append(reinterpret_cast<const char*>(b), sizeof(T));
}

template <class T>
bool getLE(std::string_view in, std::size_t& pos, T& v) {
    if (pos > in.size() || in.size() - pos < sizeof(T)) return false;
    unsigned char b[sizeof(T)];
    std::memcpy(b, in.data() + pos, sizeof(T));
    if constexpr (std::endian::native == std::endian::big)
        for (std::size_t i = 0; i < sizeof(T) / 2; ++i) std::swap(b[i], b[sizeof(T) - 1 - i]);
    std::memcpy(&v, b, sizeof(T));
    pos += sizeof(T);
    return true;
}

}  // namespace

void PutInt16(std::string& out, std::int16_t v) { putLE(out, v); }
void PutUInt16(std::string& out, std::uint16_t v) { putLE(out, v); }
void PutInt32(std::string& out, std::int32_t v) { putLE(out, v); }
void PutDouble(std::string& out, double v) { putLE(out, v); }
bool GetInt16(std::string_view in, std::size_t& pos, std::int16_t& v) { return getLE(in, pos, v); }
bool GetUInt16(std::string_view in, std::size_t& pos, std::uint16_t& v) { return getLE(in, pos, v); }
bool GetInt32(std::string_view in, std::size_t& pos, std::int32_t& v) { return getLE(in, pos, v); }
bool GetDouble(std::string_view in, std::size_t& pos, double& v) { return getLE(in, pos, v); }

void PutCountedText(std::string& out, std::string_view text) {
    const std::size_t n = std::min<std::size_t>(text.size(), 0xFFFF);
    PutUInt16(out, static_cast<std::uint16_t>(n));
    out.append(text.data(), n);
}

bool GetCountedText(std::string_view in, std::size_t& pos, std::string& text) {
    std::size_t p = pos;
    std::uint16_t n = 0;
    if (!GetUInt16(in, p, n) || in.size() - p < n) return false;
    text.assign(in.data() + p, n);
    pos = p + n;
    return true;
}

std::string EncodeHistoryHead(std::int32_t lastRecordIndex) {
    std::string out(kHistoryHeader);
    PutInt16(out, kHistoryVersion);
    PutInt32(out, lastRecordIndex);
    return out;
}

void EncodeHistoryRecord(std::string& out, const HistoryRecord& r) {
    PutInt16(out, r.fileKind);
    PutInt16(out, r.fileIndex);
    PutInt16(out, r.userIndex);
    PutInt16(out, r.eventGroup);
    PutInt16(out, r.eventNumber);
    PutDouble(out, r.when);
    PutCountedText(out, r.detail);
}

std::size_t EncodedSize(const HistoryRecord& r) {
    return kHistoryRecordFixedBytes + std::min<std::size_t>(r.detail.size(), 0xFFFF);
}

bool DecodeHistoryRecord(std::string_view in, std::size_t& pos, HistoryRecord& r) {
    std::size_t p = pos;
    HistoryRecord x;
    if (!GetInt16(in, p, x.fileKind) || !GetInt16(in, p, x.fileIndex) || !GetInt16(in, p, x.userIndex) ||
        !GetInt16(in, p, x.eventGroup) || !GetInt16(in, p, x.eventNumber) || !GetDouble(in, p, x.when) ||
        !GetCountedText(in, p, x.detail))
        return false;
    r = std::move(x);
    pos = p;
    return true;
}

HistoryHead ReadHistoryHead(std::string_view bytes) {
    HistoryHead head;
    if (bytes.empty()) return head;
    if (bytes.size() < kHistoryHeader.size() || bytes.substr(0, kHistoryHeader.size()) != kHistoryHeader) {
        head.kind = HistoryHead::Kind::WrongHeader;
        return head;
    }
    std::size_t pos = kHistoryCountOffset;
    if (!GetInt32(bytes, pos, head.lastIndex)) {
        head.kind = HistoryHead::Kind::Short;
        head.lastIndex = -1;
        return head;
    }
    head.kind = HistoryHead::Kind::Valid;
    return head;
}

std::int16_t FileKindOfName(std::string_view name) {
    const std::string lower = LCase(name);
    const auto dot = lower.find_last_of('.');
    if (dot == std::string::npos || lower.size() - dot - 1 != 3) return 0;
    const std::string ext = lower.substr(dot + 1);
    if (ext == "gpf") return 1;
    if (ext == "pdf") return 2;
    if (ext == "sec") return 3;
    if (ext == "nst") return 4;
    if (ext == "tun") return 5;
    if (ext == "rep") return 6;
    if (ext == "dxf" || ext == "dwg") return 7;
    return 0;
}

std::string HistoryFilePath() { return AddBackslash(gProjectFolder) + kHistoryFileName; }

std::string HistoryIniPath() { return ProjectSettingsFile(); }

}  // namespace fluvanta
