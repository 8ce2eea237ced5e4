#pragma once
// Reads the EXIF block of a JPEG picture: every entry of its first image
// directory and that directory's chain, the Exif directory and the GPS
// directory, as named values, and the GPS position in decimal degrees.
//
// Pictures come from outside and are not trusted. The reader walks the JPEG
// segments from the start-of-image marker (never a search for the first
// FF E1 bytes), takes the first APP1 segment that carries "Exif", and reads
// nothing outside that segment: every count, offset and link is checked
// against the bytes present, a directory is read at most once (a chain that
// loops ends), and values that do not fit are left empty. At most 1 MB of
// value data is read from one picture (a real one has well under 64 KB);
// values beyond that are left empty, their entries still listed. Only the
// start of the file is read, as far as the segments need. Both byte orders
// give the same items. A picture without EXIF, or one that is damaged, reads as
// nothing (Count 0, positions 0); the reader never raises and never writes.
//
// Values: BYTE up to four as eight hexadecimal digits of the value field;
// longer BYTE data as the decimal bytes joined; ASCII and UNDEFINED as their
// characters up to the first control byte (the same in both byte orders);
// one SHORT or LONG as a number; several as the numbers joined with ",";
// RATIONAL as "n/d" items joined with ",", signed for SRATIONAL; other types
// empty. GPS values: degrees + minutes/60 + seconds/3600; a 0 denominator
// gives 0 for that item. The GPS directory is read even when the picture has
// no Exif directory.
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace fluvanta {

class ExifReader {
public:
    // Empty, a whole number or a text.
    using Value = std::variant<std::monostate, std::int64_t, std::string>;

    struct ExifTag {
        long tagNumber = 0;
        bool isMakerNote = false;
        long dataType = 0;
        std::uint32_t components = 0;
        std::uint32_t valueOffset = 0;
        Value value;
        std::string name;
        long parentTag = 0;  // kGpsInfoTag for entries of the GPS directory
    };

    // Names the picture; reads nothing.
    void setPicFile(const std::string& path) { picFile_ = path; }
    // Always empty: maker notes are not decoded.
    Value MakerNoteTag(long tagNumber) const;
    // Tag 0: the number of entries; otherwise the first entry with that
    // number and parent (kGpsInfoTag for GPS entries). Loads the named
    // picture first when nothing is loaded.
    Value tag(long tagNumber, long parentTag);
    std::int32_t Count() const { return loaded_ ? static_cast<std::int32_t>(tags_.size()) : 0; }
    // "name|value" of entry index (1..Count), else "".
    std::string Item(std::int32_t index) const;
    double LATasDecimal() const;
    double LNGasDecimal() const;
    double ALTasDecimal() const;
    // Reads the picture named by setPicFile, or `path` when none was named.
    void Load(const std::string& path);
    // Reads a picture already in memory (the whole file or its start).
    void LoadBytes(std::string_view bytes);
    bool loaded() const { return loaded_; }
    const std::vector<ExifTag>& tags() const { return tags_; }

private:
    void readIfd(std::size_t p, bool inGps);
    Value decode(std::size_t entry, long dataType, std::uint32_t components, std::uint32_t& valueOffset);
    // Whether `size` more bytes of value data may still be read for this
    // picture (taking them when they may).
    bool takeValueData(std::uint64_t size);
    std::uint16_t u16(std::size_t at) const;
    std::uint32_t u32(std::size_t at) const;
    // [tiffStart + offset, + length) lies inside the segment.
    bool inside(std::uint64_t offset, std::uint64_t length) const;
    double gpsValue(long valueTag, long refTag, char negative) const;

    std::string picFile_;
    std::string bytes_;
    std::size_t tiffStart_ = 0;
    std::size_t tiffEnd_ = 0;
    bool isIntel_ = false;
    std::uint32_t exifIfdOffset_ = 0;
    std::uint32_t gpsIfdOffset_ = 0;
    std::uint64_t valueDataLeft_ = 0;
    bool loaded_ = false;
    std::vector<ExifTag> tags_;
    std::vector<std::size_t> visited_;
};

// Degrees from a GPS value text ("51/1,30/1,1234/100"): the first three items
// as degrees, minutes and seconds; "" gives 0; an item without "/" is taken
// as its number; a 0 denominator makes that item 0.
double RationalsToDecimal(std::string_view text);
// Whether a GPS value text holds a reading at all: false for an empty text
// (no value, or one whose data lay beyond the EXIF block) and for one whose
// items all have a 0 denominator (what cameras without a fix write). Such a
// value reads as 0 degrees, which is no position.
bool GpsValueIsKnown(std::string_view text);
// An EXIF value as text: a number in decimal, empty as "".
std::string ExifValueText(const ExifReader::Value& value);

// Where the EXIF segment's TIFF header lies in a JPEG file's bytes: walks
// the segments from the start-of-image marker to the first APP1 "Exif"
// segment. False when there is none before the image data or the bytes end.
// `end` is the end of the segment (within the bytes). `ranOut`, when given,
// tells whether a false answer came from the bytes ending before the walk
// did (more of the file could still hold the segment); a file that is no
// JPEG, a damaged one, or one whose image data comes first never will.
bool FindExifSegment(std::string_view bytes, std::size_t& tiffStart, std::size_t& end, bool* ranOut = nullptr);

}  // namespace fluvanta
