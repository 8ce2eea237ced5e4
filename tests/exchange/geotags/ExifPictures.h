#pragma once
// Small JPEG files with hand-made EXIF blocks, in either byte order, for the
// tests of the EXIF reader and of the Geotag Manager.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace fluvanta::test {

// Builds the EXIF block of a JPEG by hand, in either byte order: IFD0 linked
// to IFD1, IFD0 pointing at an Exif and a GPS directory.
struct Entry {
    std::uint16_t tag, type;
    std::uint32_t count;
    std::string data;   // the value bytes, already in the file's byte order
    int pointsTo = -1;  // a directory's index: the value is its offset
};

class TiffBuilder {
public:
    explicit TiffBuilder(bool intel) : intel_(intel) {}
    std::string u16(std::uint32_t v) const {
        std::string s(2, '\0');
        s[intel_ ? 0 : 1] = char(v & 0xFF);
        s[intel_ ? 1 : 0] = char((v >> 8) & 0xFF);
        return s;
    }
    std::string u32(std::uint32_t v) const {
        return intel_ ? u16(v & 0xFFFF) + u16(v >> 16) : u16(v >> 16) + u16(v & 0xFFFF);
    }
    Entry ascii(std::uint16_t tag, const std::string& text) const {
        return {tag, 2, std::uint32_t(text.size() + 1), text + std::string(1, '\0')};
    }
    Entry shortv(std::uint16_t tag, std::uint16_t v) const { return {tag, 3, 1, u16(v)}; }
    Entry longv(std::uint16_t tag, std::uint32_t v) const { return {tag, 4, 1, u32(v)}; }
    Entry bytes(std::uint16_t tag, std::string b) const { return {tag, 1, std::uint32_t(b.size()), b}; }
    Entry rationals(std::uint16_t tag, std::vector<std::pair<std::uint32_t, std::uint32_t>> r, bool sign = false) const {
        std::string d;
        for (auto [n, de] : r) d += u32(n) + u32(de);
        return {tag, std::uint16_t(sign ? 10 : 5), std::uint32_t(r.size()), d};
    }
    Entry pointer(std::uint16_t tag, int dir) const { return {tag, 4, 1, u32(0), dir}; }

    // dirs[0] is IFD0; chain: the directories linked from IFD0 in order.
    std::string build(const std::vector<std::vector<Entry>>& dirs, const std::vector<int>& chain) const {
        std::vector<std::uint32_t> at(dirs.size());
        std::uint32_t pos = 8;
        for (std::size_t i = 0; i < dirs.size(); ++i) {
            at[i] = pos;
            pos += 2 + 12 * std::uint32_t(dirs[i].size()) + 4;
            for (const auto& e : dirs[i])
                if (e.data.size() > 4) pos += std::uint32_t(e.data.size() + (e.data.size() & 1));
        }
        std::string out = std::string(intel_ ? "II" : "MM") + u16(42) + u32(8);
        for (std::size_t i = 0; i < dirs.size(); ++i) {
            std::uint32_t data = at[i] + 2 + 12 * std::uint32_t(dirs[i].size()) + 4;
            std::string tail;
            out += u16(std::uint32_t(dirs[i].size()));
            for (const auto& e : dirs[i]) {
                out += u16(e.tag) + u16(e.type) + u32(e.count);
                if (e.pointsTo >= 0) {
                    out += u32(at[std::size_t(e.pointsTo)]);
                } else if (e.data.size() <= 4) {
                    out += e.data + std::string(4 - e.data.size(), '\0');
                } else {
                    out += u32(data + std::uint32_t(tail.size()));
                    tail += e.data;
                    if (e.data.size() & 1) tail += '\0';
                }
            }
            std::uint32_t link = 0;
            for (std::size_t k = 0; k + 1 < chain.size(); ++k)
                if (chain[k] == int(i)) link = at[std::size_t(chain[k + 1])];
            out += u32(link) + tail;
        }
        return out;
    }

private:
    bool intel_;
};

inline std::string segment(std::uint8_t marker, const std::string& payload) {
    const std::size_t len = payload.size() + 2;
    return std::string{char(0xFF), char(marker), char(len >> 8), char(len & 0xFF)} + payload;
}

inline std::string jpeg(const std::string& tiff, const std::string& before = {}) {
    std::string app0 = segment(0xE0, std::string("JFIF\0\1\1\0\0\1\0\1\0\0", 14));
    return std::string{char(0xFF), char(0xD8)} + app0 + before + segment(0xE1, std::string("Exif\0\0", 6) + tiff) +
           segment(0xDB, std::string(65, '\x10')) + std::string{char(0xFF), char(0xDA), 0, 2} + "image" +
           std::string{char(0xFF), char(0xD9)};
}

// A site photograph: camera, date, resolution in IFD0 and IFD1, the Exif
// directory and a GPS fix 51 30' 12.34" S, 0 7' 39" W, 123.45 m below sea level.
inline std::string sitePhoto(bool intel, bool withExif = true, bool belowSea = true) {
    TiffBuilder b(intel);
    std::vector<Entry> ifd0{b.ascii(271, "Fluvanta Cam"), b.shortv(274, 1),
                            b.rationals(282, {{72, 1}}), b.ascii(306, "2019:03:05 14:22:10")};
    if (withExif) ifd0.push_back(b.pointer(34665, 2));
    ifd0.push_back(b.pointer(34853, 3));
    std::vector<Entry> ifd1{b.rationals(282, {{72, 1}}), b.longv(513, 1234)};
    std::vector<Entry> exif{b.ascii(36867, "2019:03:05 14:22:10"), b.rationals(37380, {{0xFFFFFFFFu, 3}}, true),
                            {36864, 7, 4, "0220"}, b.ascii(42036, "Lens 18-55mm")};
    std::vector<Entry> gps{b.bytes(0, std::string("\2\2\0\0", 4)), {1, 2, 2, std::string("S\0", 2)},
                           b.rationals(2, {{51, 1}, {30, 1}, {1234, 100}}), {3, 2, 2, std::string("W\0", 2)},
                           b.rationals(4, {{0, 1}, {7, 1}, {3900, 100}}),
                           b.bytes(5, std::string(1, belowSea ? '\1' : '\0')), b.rationals(6, {{12345, 100}})};
    return jpeg(b.build({ifd0, ifd1, exif, gps}, {0, 1}));
}

}  // namespace fluvanta::test
