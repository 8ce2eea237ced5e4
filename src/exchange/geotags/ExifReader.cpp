#include "exchange/geotags/ExifReader.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <optional>

#include "exchange/geotags/ExifTagNames.h"
#include "platform/runtime/Text.h"
#include "platform/runtime/TextFile.h"

namespace fluvanta {

namespace {

// Directories read at most from one picture; a real one has four or five.
constexpr std::size_t kMaxDirectories = 64;
// How much of a file is read at first, and at most: the EXIF segment lies
// before the image data, and a segment is at most 64 KB.
constexpr std::size_t kFirstRead = 128 * 1024;
constexpr std::size_t kMostRead = 16 * 1024 * 1024;
// Value data read from outside the entries, at most, for one picture. In a
// real picture each byte of data belongs to one entry, so all of it is well
// under one segment (64 KB); entries that all point at the same large data
// would otherwise turn one segment into hundreds of megabytes of text.
constexpr std::uint64_t kMostValueData = 1024 * 1024;

std::uint8_t byteAt(std::string_view b, std::size_t i) { return static_cast<std::uint8_t>(b[i]); }

// The number a text begins with ("12/", "1E3"); 0 when there is none or it
// is out of range. Never raises: the texts come from the picture.
double leadingNumber(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    double v = 0;
    const auto r = std::from_chars(text.data(), text.data() + text.size(), v);
    return r.ec == std::errc() && std::isfinite(v) ? v : 0;
}

// The whole number a text begins with, digits only (a reference byte such as
// "01000000"); 0 when it begins with none.
double leadingDigits(std::string_view text) {
    double v = 0;
    for (char c : text) {
        if (c < '0' || c > '9') break;
        v = v * 10 + (c - '0');
    }
    return v;
}

}  // namespace

bool FindExifSegment(std::string_view b, std::size_t& tiffStart, std::size_t& end, bool* ranOut) {
    bool out = false;
    const auto none = [&](bool bytesEnded) {
        out = bytesEnded;
        return false;
    };
    const bool found = [&] {
        if (b.size() < 2) return none(true);
        if (byteAt(b, 0) != 0xFF || byteAt(b, 1) != 0xD8) return none(false);
        std::size_t pos = 2;
        while (pos + 1 < b.size()) {
            if (byteAt(b, pos) != 0xFF) return none(false);  // not a marker: damaged
            // Fill bytes before a marker.
            while (pos + 1 < b.size() && byteAt(b, pos + 1) == 0xFF) ++pos;
            if (pos + 1 >= b.size()) return none(true);
            const std::uint8_t m = byteAt(b, pos + 1);
            if (m == 0xD9 || m == 0xDA) return none(false);  // end of image, or image data: no EXIF before it
            if (m == 0x01 || (m >= 0xD0 && m <= 0xD7)) {      // markers without a length
                pos += 2;
                continue;
            }
            if (pos + 4 > b.size()) return none(true);
            const std::size_t length = (std::size_t(byteAt(b, pos + 2)) << 8) | byteAt(b, pos + 3);
            if (length < 2) return none(false);
            const std::size_t segmentEnd = pos + 2 + length;
            if (segmentEnd > b.size()) return none(true);  // the segment runs on past the bytes
            if (m == 0xE1 && length >= 8 + 8 && b.substr(pos + 4, 6) == std::string_view("Exif\0\0", 6)) {
                tiffStart = pos + 10;
                end = segmentEnd;
                return true;
            }
            pos = segmentEnd;
        }
        return none(true);
    }();
    if (ranOut) *ranOut = !found && out;
    return found;
}

std::uint16_t ExifReader::u16(std::size_t at) const {
    const std::uint16_t a = byteAt(bytes_, at), b = byteAt(bytes_, at + 1);
    return isIntel_ ? std::uint16_t(a | (b << 8)) : std::uint16_t((a << 8) | b);
}

std::uint32_t ExifReader::u32(std::size_t at) const {
    const std::uint32_t a = u16(at), b = u16(at + 2);
    return isIntel_ ? (a | (b << 16)) : ((a << 16) | b);
}

bool ExifReader::inside(std::uint64_t offset, std::uint64_t length) const {
    const std::uint64_t start = std::uint64_t(tiffStart_) + offset;
    return start <= tiffEnd_ && length <= tiffEnd_ - start;
}

void ExifReader::Load(const std::string& path) {
    if (picFile_.empty()) picFile_ = path;
    if (picFile_.empty()) return;
    loaded_ = false;
    tags_.clear();
    std::string bytes;
    try {
        const std::string file = ResolvePath(picFile_);
        std::size_t limit = kFirstRead;
        for (;;) {
            if (!ReadFileStart(file, limit, bytes)) return;
            std::size_t start = 0, end = 0;
            bool ranOut = false;
            // Found, or the whole file is in, or more of it cannot help (no
            // JPEG, damaged, its image data first): read it from what we have.
            if (FindExifSegment(bytes, start, end, &ranOut) || !ranOut || bytes.size() < limit || limit >= kMostRead)
                break;
            limit = std::min(limit * 8, kMostRead);
        }
    } catch (...) {
        return;  // unreadable: nothing loaded
    }
    LoadBytes(bytes);
}

void ExifReader::LoadBytes(std::string_view bytes) {
    loaded_ = false;
    tags_.clear();
    visited_.clear();
    exifIfdOffset_ = gpsIfdOffset_ = 0;
    valueDataLeft_ = kMostValueData;
    std::size_t start = 0, end = 0;
    if (!FindExifSegment(bytes, start, end)) return;
    // Keep the segment only.
    bytes_.assign(bytes.substr(0, end));
    tiffStart_ = start;
    tiffEnd_ = end;
    if (!inside(0, 8)) return;
    isIntel_ = byteAt(bytes_, tiffStart_) == 0x49;
    loaded_ = true;
    // The first directory and its chain of links.
    std::uint32_t next = u32(tiffStart_ + 4);
    while (next != 0 && visited_.size() < kMaxDirectories) {
        if (std::find(visited_.begin(), visited_.end(), next) != visited_.end()) break;  // a loop
        if (!inside(next, 2)) break;
        visited_.push_back(next);
        const std::size_t p = tiffStart_ + next;
        readIfd(p, false);
        const std::uint64_t linkAt = std::uint64_t(next) + 2 + 12ull * u16(p);
        if (!inside(linkAt, 4)) break;
        next = u32(tiffStart_ + std::size_t(linkAt));
    }
    auto readOnce = [&](std::uint32_t offset, bool gps) {
        if (offset == 0 || visited_.size() >= kMaxDirectories) return;
        if (std::find(visited_.begin(), visited_.end(), offset) != visited_.end()) return;
        if (!inside(offset, 2)) return;
        visited_.push_back(offset);
        readIfd(tiffStart_ + offset, gps);
    };
    readOnce(exifIfdOffset_, false);
    readOnce(gpsIfdOffset_, true);
}

void ExifReader::readIfd(std::size_t p, bool inGps) {
    const std::uint16_t n = u16(p);
    for (std::uint32_t k = 0; k < n; ++k) {
        const std::uint64_t rel = (p - tiffStart_) + 2 + 12ull * k;
        if (!inside(rel, 12)) break;  // the directory runs past the segment
        const std::size_t e = tiffStart_ + std::size_t(rel);
        ExifTag t;
        t.tagNumber = u16(e);
        t.dataType = u16(e + 2);
        t.components = u32(e + 4);
        t.value = decode(e, t.dataType, t.components, t.valueOffset);
        if (!inGps) {
            std::uint32_t asNumber = 0;
            if (const auto* i = std::get_if<std::int64_t>(&t.value)) asNumber = static_cast<std::uint32_t>(*i);
            if (t.tagNumber == kExifOffsetTag) exifIfdOffset_ = asNumber;
            if (t.tagNumber == kGpsInfoTag) gpsIfdOffset_ = asNumber;
        }
        const long key = inGps ? kGpsTagKeyBase + t.tagNumber : t.tagNumber;
        t.parentTag = inGps ? kGpsInfoTag : 0;
        t.name = ExifTagName(key);
        tags_.push_back(std::move(t));
    }
}

bool ExifReader::takeValueData(std::uint64_t size) {
    if (size > valueDataLeft_) return false;
    valueDataLeft_ -= size;
    return true;
}

ExifReader::Value ExifReader::decode(std::size_t e, long type, std::uint32_t count, std::uint32_t& valueOffset) {
    const std::size_t field = e + 8;
    auto dataStart = [&](std::uint64_t size) -> std::optional<std::size_t> {
        if (size <= 4) return field;
        valueOffset = u32(field);
        if (!inside(valueOffset, size) || !takeValueData(size)) return std::nullopt;
        return tiffStart_ + valueOffset;
    };
    switch (type) {
        case 1:
        case 6: {
            if (count <= 4) {
                char hex[9];
                std::snprintf(hex, sizeof hex, "%02X%02X%02X%02X", byteAt(bytes_, field), byteAt(bytes_, field + 1),
                              byteAt(bytes_, field + 2), byteAt(bytes_, field + 3));
                return std::string(hex);
            }
            const auto d = dataStart(count);
            if (!d) return std::monostate{};
            std::string s;
            for (std::uint32_t i = 0; i < count; ++i) s += std::to_string(byteAt(bytes_, *d + i));
            return s;
        }
        case 2:
        case 7: {
            if (count <= 4) return bytes_.substr(field, 4);
            const auto d = dataStart(count);
            if (!d) return std::monostate{};
            std::string s;
            for (std::uint32_t i = 0; i < count; ++i) {
                const std::uint8_t c = byteAt(bytes_, *d + i);
                if (c < 32) break;
                s += static_cast<char>(c);
            }
            return s;
        }
        case 3:
        case 8: {
            if (count == 1) return std::int64_t(u16(field));
            const auto d = dataStart(2ull * count);
            if (!d || count == 0) return std::monostate{};
            std::string s;
            for (std::uint32_t i = 0; i < count; ++i) {
                if (i) s += ',';
                const std::uint16_t v = u16(*d + 2ull * i);
                s += std::to_string(type == 8 ? std::int64_t(std::int16_t(v)) : std::int64_t(v));
            }
            return s;
        }
        case 4:
        case 9: {
            if (count <= 1) {
                const std::uint32_t v = u32(field);
                return type == 9 ? std::int64_t(std::int32_t(v)) : std::int64_t(v);
            }
            const auto d = dataStart(4ull * count);
            if (!d) return std::monostate{};
            std::string s;
            for (std::uint32_t i = 0; i < count; ++i) {
                if (i) s += ',';
                const std::uint32_t v = u32(*d + 4ull * i);
                s += std::to_string(type == 9 ? std::int64_t(std::int32_t(v)) : std::int64_t(v));
            }
            return s;
        }
        case 5:
        case 10: {
            valueOffset = u32(field);
            if (count == 0) return std::string();
            if (!inside(valueOffset, 8ull * count) || !takeValueData(8ull * count)) return std::monostate{};
            const std::size_t d = tiffStart_ + valueOffset;
            std::string s;
            for (std::uint32_t j = 0; j < count; ++j) {
                if (j) s += ',';
                const std::uint32_t num = u32(d + 8ull * j), den = u32(d + 8ull * j + 4);
                if (type == 10)
                    s += std::to_string(std::int32_t(num)) + "/" + std::to_string(std::int32_t(den));
                else
                    s += std::to_string(num) + "/" + std::to_string(den);
            }
            return s;
        }
        default: return std::monostate{};
    }
}

ExifReader::Value ExifReader::MakerNoteTag(long) const { return std::monostate{}; }

ExifReader::Value ExifReader::tag(long tagNumber, long parentTag) {
    if (!loaded_) {
        if (picFile_.empty()) return std::monostate{};
        Load(picFile_);
    }
    if (tagNumber == 0) {
        if (tags_.empty()) return std::monostate{};
        return std::int64_t(tags_.size());
    }
    for (const auto& t : tags_)
        if (t.tagNumber == tagNumber && t.parentTag == parentTag) return t.value;
    return std::monostate{};
}

std::string ExifValueText(const ExifReader::Value& value) {
    if (const auto* i = std::get_if<std::int64_t>(&value)) return std::to_string(*i);
    if (const auto* s = std::get_if<std::string>(&value)) return *s;
    return {};
}

std::string ExifReader::Item(std::int32_t index) const {
    if (index < 1 || index > Count()) return {};
    const ExifTag& t = tags_[static_cast<std::size_t>(index - 1)];
    return t.name + "|" + ExifValueText(t.value);
}

double RationalsToDecimal(std::string_view text) {
    if (text.empty()) return 0;
    double result = 0;
    const double scale[3] = {1, 60, 3600};
    std::size_t pos = 0;
    for (int i = 0; i < 3; ++i) {
        const std::size_t comma = text.find(',', pos);
        const std::string_view item = text.substr(pos, comma == std::string_view::npos ? text.npos : comma - pos);
        if (!item.empty()) {
            const std::size_t slash = item.find('/');
            double q = 0;
            if (slash == std::string_view::npos) {
                q = leadingNumber(item);
            } else {
                const double num = leadingNumber(item.substr(0, slash));
                const double den = leadingNumber(item.substr(slash + 1));
                q = den == 0 ? 0 : num / den;  // cameras without a fix write 0/0
                if (!std::isfinite(q)) q = 0;
            }
            result += q / scale[i];
        }
        if (comma == std::string_view::npos) break;
        pos = comma + 1;
    }
    return result;
}

bool GpsValueIsKnown(std::string_view text) {
    std::size_t pos = 0;
    for (int i = 0; i < 3; ++i) {
        const std::size_t comma = text.find(',', pos);
        const std::string_view item = text.substr(pos, comma == std::string_view::npos ? text.npos : comma - pos);
        if (!item.empty()) {
            const std::size_t slash = item.find('/');
            if (slash == std::string_view::npos || leadingNumber(item.substr(slash + 1)) != 0) return true;
        }
        if (comma == std::string_view::npos) break;
        pos = comma + 1;
    }
    return false;
}

double ExifReader::gpsValue(long valueTag, long refTag, char negative) const {
    std::string value, ref;
    for (const auto& t : tags_) {
        if (t.parentTag != kGpsInfoTag) continue;
        if (t.tagNumber == valueTag) value = ExifValueText(t.value);
        if (t.tagNumber == refTag) ref = ExifValueText(t.value);
    }
    if (value.empty() && ref.empty()) return 0;
    double result = RationalsToDecimal(value);
    ref.erase(std::remove(ref.begin(), ref.end(), '\0'), ref.end());
    if (ref.empty()) return result;
    if (negative) {
        if (ref[0] == negative) result = -result;
    } else if (leadingDigits(ref) > 0) {
        result = -result;
    }
    return result;
}

double ExifReader::LATasDecimal() const { return loaded_ ? gpsValue(2, 1, 'S') : 0; }
double ExifReader::LNGasDecimal() const { return loaded_ ? gpsValue(4, 3, 'W') : 0; }
double ExifReader::ALTasDecimal() const { return loaded_ ? gpsValue(6, 5, 0) : 0; }

}  // namespace fluvanta
