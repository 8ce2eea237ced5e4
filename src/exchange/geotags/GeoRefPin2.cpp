#include "exchange/geotags/GeoRefPin2.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "exchange/geo/Transformation.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/runtime/Text.h"
#include "platform/runtime/TextFile.h"

namespace fluvanta {

namespace {
constexpr int kNewPinAttributes = 4;

void checkIndex(int index) {
    if (index < 1) raiseError(9, "GeoRefPin2");
}
}  // namespace

GeoRefPin2::GeoRefPin2() : attribs_(kNewPinAttributes) {}
GeoRefPin2::~GeoRefPin2() = default;

GeoRefPin2::GeoRefPin2(const GeoRefPin2& other)
    : Name(other.Name),
      path(other.path),
      dttm(other.dttm),
      icon(other.icon),
      Colour(other.Colour),
      east(other.east),
      north(other.north),
      Level(other.Level),
      east_offset(other.east_offset),
      north_offset(other.north_offset),
      showarrow(other.showarrow),
      degLATdecimal(other.degLATdecimal),
      degLNGdecimal(other.degLNGdecimal),
      degALTdecimal(other.degALTdecimal),
      picWidthWC(other.picWidthWC),
      picHeightWC(other.picHeightWC),
      picLeftWC(other.picLeftWC),
      picTopWC(other.picTopWC),
      attribs_(other.attribs_),
      maxFields_(other.maxFields_) {}

GeoRefPin2::GeoRefPin2(GeoRefPin2&& other) noexcept = default;
GeoRefPin2& GeoRefPin2::operator=(GeoRefPin2&& other) noexcept = default;

GeoRefPin2& GeoRefPin2::operator=(const GeoRefPin2& other) {
    if (this != &other) {
        GeoRefPin2 copy(other);
        copy.transform_ = std::move(transform_);
        *this = std::move(copy);
    }
    return *this;
}

void GeoRefPin2::Attrib_Add(int index, const std::string& text) {
    checkIndex(index);
    if (static_cast<int>(attribs_.size()) < index) attribs_.resize(static_cast<std::size_t>(index));
    attribs_[static_cast<std::size_t>(index - 1)] = text;
}

void GeoRefPin2::Attrib_Redim(int count) {
    checkIndex(count);
    attribs_.resize(static_cast<std::size_t>(count));
}

void GeoRefPin2::Attrib_Clear() { attribs_.assign(kNewPinAttributes, std::string()); }

std::string GeoRefPin2::Attrib_Get(int index) const {
    checkIndex(index);
    return index <= static_cast<int>(attribs_.size()) ? attribs_[static_cast<std::size_t>(index - 1)] : std::string();
}

std::vector<std::string> SplitGeotagLine(std::string_view line) {
    bool whole = true;
    return SplitGeotagLine(line, whole);
}

std::vector<std::string> SplitGeotagLine(std::string_view line, bool& whole) {
    whole = true;
    std::vector<std::string> fields;
    if (Trim(line).empty()) return fields;
    std::size_t i = 0;
    const std::size_t n = line.size();
    for (;;) {
        // Blanks before a field do not count.
        std::size_t start = i;
        while (start < n && line[start] == ' ') ++start;
        std::string field;
        std::size_t next = n;
        bool quoted = false;
        if (start < n && line[start] == '"') {
            std::size_t j = start + 1;
            bool closed = false;
            while (j < n) {
                if (line[j] == '"') {
                    if (j + 1 < n && line[j + 1] == '"') {
                        field += '"';
                        j += 2;
                        continue;
                    }
                    closed = true;
                    break;
                }
                field += line[j++];
            }
            if (closed) {
                quoted = true;
                const std::size_t comma = line.find(',', j + 1);
                next = comma;
            } else {
                whole = false;
            }
        }
        if (!quoted) {
            const std::size_t comma = line.find(',', i);
            field = std::string(line.substr(i, comma == std::string_view::npos ? n - i : comma - i));
            next = comma;
        }
        fields.push_back(Trim(field));
        if (next == std::string_view::npos || next >= n) break;
        i = next + 1;
        if (i >= n) {  // a trailing comma: one last empty field
            fields.emplace_back();
            break;
        }
    }
    return fields;
}

bool GeotagLastLineCutShort(std::string_view bytes) {
    if (bytes.empty() || bytes.back() == '\n' || bytes.back() == '\r') return false;
    const std::size_t end = bytes.find_last_of("\r\n");
    const std::string_view last = end == std::string_view::npos ? bytes : bytes.substr(end + 1);
    // Every field is written quoted: a line that ends after a comma stopped
    // before its next field.
    const std::string trimmed = Trim(last);
    if (!trimmed.empty() && trimmed.back() == ',') return true;
    return SplitGeotagLine(last).size() < static_cast<std::size_t>(kGeotagFixedFields + 1);
}

std::string QuoteGeotagField(std::string_view text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"') out += '"';
        out += c;
    }
    out += '"';
    return out;
}

bool GeoRefPin2::ParseSchedData(std::string_view line) {
    bool whole = true;
    const std::vector<std::string> fields = SplitGeotagLine(line, whole);
    const int n = static_cast<int>(fields.size());
    if (n > maxFields_) {
        maxFields_ = n;
        attribs_.resize(static_cast<std::size_t>(n - kGeotagFixedFields));
    }
    try {
        for (int i = 1; i <= n; ++i) {
            // A last field whose quote never closes is a line cut short (the
            // file ends inside it): no whole pin, however the text reads.
            if (i == n && !whole) return false;
            const std::string& f = fields[static_cast<std::size_t>(i - 1)];
            switch (i) {
                case 1: Name = f; break;
                case 2: path = f; break;
                case 3: dttm = f; break;
                case 4: icon = f; break;
                case 5: Colour = CLng(f); break;
                case 6: east = CDbl(f); break;
                case 7: north = CDbl(f); break;
                case 8: Level = CDbl(f); break;
                case 9: east_offset = CDbl(f); break;
                case 10: north_offset = CDbl(f); break;
                case 11: showarrow = CInt(f) != 0; break;
                default: Attrib_Add(i - kGeotagFixedFields, f); break;
            }
        }
    } catch (const RuntimeError&) {
        return false;
    }
    return true;
}

std::string GeoRefPin2::ScheduleLine() const {
    std::string line;
    line.reserve(128);
    line += QuoteGeotagField(Name);
    line += ',' + QuoteGeotagField(path);
    line += ',' + QuoteGeotagField(dttm);
    line += ',' + QuoteGeotagField(icon);
    line += ',' + QuoteGeotagField(CStr(static_cast<long long>(Colour)));
    for (double v : {east, north, Level, east_offset, north_offset}) line += ',' + QuoteGeotagField(CStr(v));
    line += ',' + QuoteGeotagField(showarrow ? "1" : "0");
    for (const auto& a : attribs_) line += ',' + QuoteGeotagField(a);
    return line;
}

bool GeoRefPin2::WriteSchedData(const std::string& file) {
    lastError_.clear();
    const std::string target = ResolvePath(file);
    std::FILE* f = target.empty() ? nullptr : std::fopen(target.c_str(), "ab");
    if (!f) {
        lastError_ = target.empty() ? "Bad file name or number" : std::strerror(errno);
        return false;
    }
    const std::string line = ScheduleLine() + "\r\n";
    const bool wrote = std::fwrite(line.data(), 1, line.size(), f) == line.size();
    const int writeErrno = errno;
    const bool closed = std::fclose(f) == 0;
    if (!wrote || !closed) {
        lastError_ = std::strerror(wrote ? errno : writeErrno);
        return false;
    }
    return true;
}

void GeoRefPin2::ConvertGPStoCartesian() {
    if (!transform_) transform_ = std::make_unique<exchange::Transformation>();
    transform_->Init(false);
    const double lat = degLATdecimal * kPi15Digits / 180.0;
    const double lng = degLNGdecimal * kPi15Digits / 180.0;
    const double alt = 0;
    transform_->ENLFromLatLongAlt(lat, lng, alt, east, north, Level);
    transform_->tearDown(false, false);
}

}  // namespace fluvanta
