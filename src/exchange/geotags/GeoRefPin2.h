#pragma once
// One geotag pin: a photograph or video of the site, pinned at the grid
// position where it was taken, and its line in a geotag library file (.JQV).
//
// Positions are grid units of the project (metres, or feet in a project in
// feet). The true position is (east, north, Level); 1e38 marks an easting or
// northing not set, -999 a missing level. The icon and label are drawn at the
// display point (east + east_offset, north + north_offset), and the leader
// line, when showarrow is set, runs from there back to the true position.
//
// Library line: every field between double quotes, separated by single
// commas, in the order Name, path, dttm, icon, Colour, east, north, Level,
// east_offset, north_offset, showarrow ("1"/"0"), then every attribute. A
// double quote inside a text is written doubled and undone on reading, and
// numbers always use "." whatever the locale, so any line we write reads back
// as it was. Lines written without doubled quotes read as before.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace fluvanta::exchange {
class Transformation;
}

namespace fluvanta {

// An easting or northing that has not been set.
inline constexpr double kGeotagUnset = 1e38;
// A missing level.
inline constexpr double kGeotagNoLevel = -999;
// Fields of a library line before the attributes.
inline constexpr int kGeotagFixedFields = 11;

class GeoRefPin2 {
public:
    GeoRefPin2();
    ~GeoRefPin2();
    GeoRefPin2(const GeoRefPin2& other);
    GeoRefPin2& operator=(const GeoRefPin2& other);
    GeoRefPin2(GeoRefPin2&& other) noexcept;
    GeoRefPin2& operator=(GeoRefPin2&& other) noexcept;

    std::string Name;  // picture or video file name with extension; the label
    std::string path;  // its folder, ending in a separator
    std::string dttm;  // date and time taken, free text
    std::string icon;  // one of the icon names (GeotagIcons.h), any case
    std::int32_t Colour = 0;  // leader line colour, R + 256 G + 65536 B
    double east = kGeotagUnset;
    double north = kGeotagUnset;
    double Level = kGeotagNoLevel;
    double east_offset = 0;
    double north_offset = 0;
    bool showarrow = false;
    double degLATdecimal = 0;  // WGS84, north positive
    double degLNGdecimal = 0;  // WGS84, east positive
    double degALTdecimal = 0;  // kept with the pin; not used by the conversion
    // The icon's rectangle on the plan as last drawn on screen (grid units);
    // 0 for a pin never drawn. Not stored in the library.
    double picWidthWC = 0;
    double picHeightWC = 0;
    double picLeftWC = 0;
    double picTopWC = 0;

    // Attributes, 1-based. An index below 1 raises error 9 (subscript out of
    // range).
    void Attrib_Add(int index, const std::string& text);
    void Attrib_Redim(int count);
    void Attrib_Clear();
    std::int32_t Attrib_Count() const { return static_cast<std::int32_t>(attribs_.size()); }
    std::string Attrib_Get(int index) const;

    // Fills the pin from one library line; false when a numeric field does
    // not convert, or when the line ends inside a quoted field (the fields
    // before it keep their new values). Fewer than 11
    // fields set only the members they hold; an empty line sets nothing.
    bool ParseSchedData(std::string_view line);
    // The pin as one library line, without the line end.
    std::string ScheduleLine() const;
    // Appends the pin's line (CR LF ended) to the file, creating it when
    // absent. False when the file cannot be opened or written; the reason is
    // left in lastError().
    bool WriteSchedData(const std::string& file);
    const std::string& lastError() const { return lastError_; }

    // east, north and Level from degLATdecimal and degLNGdecimal through the
    // project's transformation (altitude 0). Errors reach the caller.
    void ConvertGPStoCartesian();

    // The display point.
    double displayX() const { return east + east_offset; }
    double displayY() const { return north + north_offset; }

private:
    std::vector<std::string> attribs_;
    int maxFields_ = kGeotagFixedFields + 4;
    std::unique_ptr<exchange::Transformation> transform_;
    std::string lastError_;
};

// Splits a library line into its fields: separated by ",", a field that
// begins with a double quote runs to its closing quote ("" inside stands for
// one quote), every field trimmed of blanks, empty fields kept.
std::vector<std::string> SplitGeotagLine(std::string_view line);
// The same, and whether every quote that opens a field closes; an unclosed
// one (only a cut or damaged line has it) leaves its field as it stands,
// opening quote and all, and `whole` false.
std::vector<std::string> SplitGeotagLine(std::string_view line, bool& whole);
// Whether a library file's last line was cut short: the file's bytes do not
// end with a line end (every line is written with one) and that line holds
// fewer fields than any whole line (the 11 fixed ones and at least one
// attribute) or ends after a comma (every field is written quoted). Such a
// line is no whole pin, however its fields read.
bool GeotagLastLineCutShort(std::string_view libraryBytes);
// A text as a quoted library field, inner quotes doubled.
std::string QuoteGeotagField(std::string_view text);

}  // namespace fluvanta
