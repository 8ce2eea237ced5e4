#include "WorkbookTestFiles.h"

#include <zip.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <stdexcept>

namespace fluvanta::test {

namespace {

void put16(std::string& s, std::uint32_t v) {
    s += static_cast<char>(v & 0xFF);
    s += static_cast<char>((v >> 8) & 0xFF);
}
void put32(std::string& s, std::uint32_t v) {
    put16(s, v & 0xFFFF);
    put16(s, v >> 16);
}
void set32(std::string& s, std::size_t at, std::uint32_t v) {
    for (int k = 0; k < 4; ++k) s[at + k] = static_cast<char>((v >> (8 * k)) & 0xFF);
}
void putDouble(std::string& s, double v) {
    char b[8];
    std::memcpy(b, &v, 8);  // little-endian machine
    s.append(b, 8);
}

std::string record(std::uint16_t type, const std::string& body) {
    std::string r;
    put16(r, type);
    put16(r, static_cast<std::uint32_t>(body.size()));
    return r + body;
}

std::u32string decodeUtf8(const std::string& s) {
    std::u32string out;
    for (std::size_t i = 0; i < s.size();) {
        auto b = static_cast<unsigned char>(s[i]);
        int len = b < 0x80 ? 1 : (b & 0xE0) == 0xC0 ? 2 : (b & 0xF0) == 0xE0 ? 3 : 4;
        char32_t cp = len == 1 ? b : b & (0x7F >> len);
        for (int k = 1; k < len; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        out += cp;
        i += len;
    }
    return out;
}

// Flags byte and characters of a BIFF8 string (8-bit when possible).
std::string stringBody(const std::u32string& u) {
    bool wide = false;
    for (char32_t c : u) wide = wide || c > 0xFF;
    std::string s;
    s += static_cast<char>(wide ? 1 : 0);
    for (char32_t c : u) {
        if (wide)
            put16(s, static_cast<std::uint32_t>(c));
        else
            s += static_cast<char>(c);
    }
    return s;
}

std::string unicodeString16(const std::string& utf8) {  // XLUnicodeString
    std::u32string u = decodeUtf8(utf8);
    std::string s;
    put16(s, static_cast<std::uint32_t>(u.size()));
    return s + stringBody(u);
}

std::string unicodeString8(const std::string& utf8) {  // ShortXLUnicodeString
    std::u32string u = decodeUtf8(utf8);
    std::string s;
    s += static_cast<char>(u.size());
    return s + stringBody(u);
}

std::string bof(std::uint16_t kind) {
    std::string b;
    put16(b, 0x0600);  // BIFF8
    put16(b, kind);    // 5 globals, 0x10 worksheet
    put16(b, 0x0DBB);  // build
    put16(b, 0x07CC);  // year
    put32(b, 0);
    put32(b, 0x06);
    return record(0x0809, b);
}

constexpr std::uint32_t kEndOfChain = 0xFFFFFFFE;
constexpr std::uint32_t kFreeSect = 0xFFFFFFFF;
constexpr std::uint32_t kFatSect = 0xFFFFFFFD;
constexpr std::uint32_t kNoStream = 0xFFFFFFFF;

std::string dirEntry(const std::string& name, std::uint8_t type, std::uint32_t child, std::uint32_t start,
                     std::uint32_t size) {
    std::string e(128, '\0');
    for (std::size_t k = 0; k < name.size(); ++k) e[2 * k] = name[k];
    std::uint32_t nameLen = name.empty() ? 0 : static_cast<std::uint32_t>(2 * (name.size() + 1));
    e[64] = static_cast<char>(nameLen & 0xFF);
    e[65] = static_cast<char>(nameLen >> 8);
    e[66] = static_cast<char>(type);
    e[67] = 1;  // black
    set32(e, 68, kNoStream);
    set32(e, 72, kNoStream);
    set32(e, 76, child);
    set32(e, 116, start);
    set32(e, 120, size);
    return e;
}

}  // namespace

int BiffBook::addSheet(const std::string& name) {
    sheets_.push_back({name, {}, -1, -1});
    return static_cast<int>(sheets_.size()) - 1;
}

void BiffBook::cell(int sheet, int row, int col, std::uint16_t type, const std::string& tail) {
    std::string body;
    put16(body, static_cast<std::uint32_t>(row));
    put16(body, static_cast<std::uint32_t>(col));
    put16(body, 0);  // XF index
    Sheet& s = sheets_.at(static_cast<std::size_t>(sheet));
    s.cells.push_back({type, body + tail});
    s.maxRow = std::max(s.maxRow, row);
    s.maxCol = std::max(s.maxCol, col);
}

void BiffBook::sharedText(int sheet, int row, int col, const std::string& utf8) {
    std::string tail;
    put32(tail, static_cast<std::uint32_t>(sst_.size()));
    sst_.push_back(utf8);
    cell(sheet, row, col, 0x00FD, tail);
}

void BiffBook::inlineText(int sheet, int row, int col, const std::string& utf8) {
    cell(sheet, row, col, 0x0204, unicodeString16(utf8));
}

void BiffBook::number(int sheet, int row, int col, double v) {
    std::string tail;
    putDouble(tail, v);
    cell(sheet, row, col, 0x0203, tail);
}

void BiffBook::rkInteger(int sheet, int row, int col, std::int32_t v) {
    std::string tail;
    put32(tail, (static_cast<std::uint32_t>(v) << 2) | 0x2);
    cell(sheet, row, col, 0x027E, tail);
}

void BiffBook::rkHundredths(int sheet, int row, int col, std::int32_t hundredths) {
    std::string tail;
    put32(tail, (static_cast<std::uint32_t>(hundredths) << 2) | 0x3);
    cell(sheet, row, col, 0x027E, tail);
}

void BiffBook::boolean(int sheet, int row, int col, bool v) {
    std::string tail;
    tail += static_cast<char>(v ? 1 : 0);
    tail += '\0';  // a boolean, not an error code
    cell(sheet, row, col, 0x0205, tail);
}

std::string BiffBook::bytes() const {
    // Globals: BOF, CODEPAGE, DATEMODE, BOUNDSHEETs (offsets patched), SST, EOF.
    std::string globals = bof(0x0005);
    std::string cp;
    put16(cp, 0x04B0);
    globals += record(0x0042, cp);
    std::string dm;
    put16(dm, 0);
    globals += record(0x0022, dm);
    std::vector<std::size_t> offsetAt;
    for (const auto& s : sheets_) {
        std::string b;
        put32(b, 0);
        b += '\0';  // visible
        b += '\0';  // worksheet
        b += unicodeString8(s.name);
        offsetAt.push_back(globals.size() + 4);
        globals += record(0x0085, b);
    }
    std::string sst;
    put32(sst, static_cast<std::uint32_t>(sst_.size()));
    put32(sst, static_cast<std::uint32_t>(sst_.size()));
    for (const auto& t : sst_) sst += unicodeString16(t);
    globals += record(0x00FC, sst);
    globals += record(0x000A, {});

    std::string stream = globals;
    for (std::size_t i = 0; i < sheets_.size(); ++i) {
        set32(stream, offsetAt[i], static_cast<std::uint32_t>(stream.size()));
        const Sheet& s = sheets_[i];
        stream += bof(0x0010);
        std::string dim;
        put32(dim, 0);
        put32(dim, static_cast<std::uint32_t>(s.maxRow + 1));
        put16(dim, 0);
        put16(dim, static_cast<std::uint32_t>(s.maxCol + 1));
        put16(dim, 0);
        stream += record(0x0200, dim);
        for (const auto& [type, body] : s.cells) stream += record(type, body);
        stream += record(0x000A, {});
    }
    return compoundFile("Workbook", stream);
}

void BiffBook::save(const std::string& path) const {
    std::ofstream f(path, std::ios::binary);
    f << bytes();
}

std::string compoundFile(const std::string& streamName, std::string stream) {
    // Streams under 4096 bytes would live in the mini stream; pad so that the
    // stream takes whole sectors of its own (readers ignore bytes after the
    // last EOF record).
    if (stream.size() < 4096) stream.append(4096 - stream.size(), '\0');
    const std::size_t streamSize = stream.size();
    if (stream.size() % 512) stream.append(512 - stream.size() % 512, '\0');
    const std::uint32_t streamSectors = static_cast<std::uint32_t>(stream.size() / 512);
    const std::uint32_t dirSector = streamSectors;
    const std::uint32_t fatSector = streamSectors + 1;
    if (fatSector + 1 > 128) throw std::runtime_error("stream too large for one FAT sector");

    std::string header(512, '\0');
    const unsigned char magic[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
    std::memcpy(header.data(), magic, 8);
    auto h16 = [&](std::size_t at, std::uint32_t v) {
        header[at] = static_cast<char>(v & 0xFF);
        header[at + 1] = static_cast<char>(v >> 8);
    };
    h16(24, 0x003E);
    h16(26, 0x0003);
    h16(28, 0xFFFE);
    h16(30, 0x0009);
    h16(32, 0x0006);
    set32(header, 44, 1);  // FAT sectors
    set32(header, 48, dirSector);
    set32(header, 56, 0x1000);
    set32(header, 60, kEndOfChain);
    set32(header, 64, 0);
    set32(header, 68, kEndOfChain);
    set32(header, 72, 0);
    for (int k = 0; k < 109; ++k) set32(header, 76 + 4 * k, k == 0 ? fatSector : kFreeSect);

    std::string dir = dirEntry("Root Entry", 5, 1, kEndOfChain, 0) +
                      dirEntry(streamName, 2, kNoStream, 0, static_cast<std::uint32_t>(streamSize)) +
                      dirEntry("", 0, kNoStream, 0, 0) + dirEntry("", 0, kNoStream, 0, 0);
    // Unused entries have no siblings either.
    for (int k = 2; k < 4; ++k) {
        set32(dir, static_cast<std::size_t>(128 * k + 68), kNoStream);
        set32(dir, static_cast<std::size_t>(128 * k + 72), kNoStream);
        dir[static_cast<std::size_t>(128 * k + 67)] = 0;
    }

    std::string fat;
    for (std::uint32_t k = 0; k < 128; ++k) {
        std::uint32_t v = kFreeSect;
        if (k < streamSectors) v = k + 1 < streamSectors ? k + 1 : kEndOfChain;
        else if (k == dirSector) v = kEndOfChain;
        else if (k == fatSector) v = kFatSect;
        put32(fat, v);
    }
    return header + stream + dir + fat;
}

void writeZip(const std::string& path, const std::vector<std::pair<std::string, std::string>>& parts) {
    int err = 0;
    zip_t* z = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    if (!z) throw std::runtime_error("cannot create zip " + path);
    for (const auto& [name, data] : parts) {
        zip_source_t* src = zip_source_buffer(z, data.data(), data.size(), 0);
        if (!src || zip_file_add(z, name.c_str(), src, ZIP_FL_OVERWRITE) < 0) {
            if (src) zip_source_free(src);
            zip_discard(z);
            throw std::runtime_error("cannot add " + name);
        }
    }
    if (zip_close(z) != 0) {
        zip_discard(z);
        throw std::runtime_error("cannot write zip " + path);
    }
}

}  // namespace fluvanta::test
