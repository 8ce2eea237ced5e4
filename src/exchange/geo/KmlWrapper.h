#pragma once
// KML_Wrapper: one KML document assembled in memory and written to a file.
//
// Each placemark's colour, size and icon make a shared style (a style map
// with a normal and a highlight style), kept once in the order first used;
// two default styles (magenta points of size 0.3, white lines of width 0.6)
// open every document. Placemarks and sub-folders are kept in the order
// added. The file is UTF-8 without byte-order mark, CR LF line ends, and
// numbers with "." in every locale.
//
// Names, descriptions, folder names and the file name are the worksheet's
// Windows-1252 texts: the writer converts them to UTF-8 and escapes the
// characters XML reserves, so any name gives a well-formed document.
// Elements stand in the order the KML 2.2 schema asks for (the Document's
// name before its open flag, the styles before the screen overlay).
#include <cstdint>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "exchange/geo/KmlElements.h"

namespace fluvanta::exchange {

// The icon of every style that has none of its own; set by the export
// before a writer is created.
inline std::string gKmlDefaultIcon;

// Addresses of the public KML icon set the styles refer to.
inline constexpr const char* kKmlIconCircle = "https://maps.google.com/mapfiles/kml/shapes/placemark_circle.png";
inline constexpr const char* kKmlIconCamera = "https://maps.google.com/mapfiles/kml/shapes/camera.png";

// "FF" + blue, green, red as two upper-case hex digits each (red in the
// colour's lowest byte; bits above blue ignored).
std::string ColourToKml(std::int32_t colour);

// Windows-1252 text as UTF-8 with &, <, >, " and ' escaped.
std::string KmlText(const std::string& ansi);

// The id of a style of the given kind ("msn", "sn", "sh") and key: the key
// with "|" turned into "-" and any other character an XML id may not hold
// into "_".
std::string KmlStyleId(const char* prefix, const std::string& key);

class KML_Wrapper {
public:
    KML_Wrapper();

    const std::string& fileName() const { return fileName_; }
    // Stores the path when it names a folder; otherwise warns ("Invalid
    // File Name") and keeps the old value.
    void setFileName(const std::string& path);
    bool ShowExpanded = false;
    std::int16_t altiMode = 0;
    bool extrude = false;

    // Writes the document to filePath (or fileName when empty) through
    // WriteFileAtomic; false when no path or an invalid one was given.
    // Raises a RuntimeError when the file cannot be written (the old file
    // is kept).
    bool Save(const std::string& logoPath, const std::string& filePath);
    void StartSubFolder(const std::string& folderName);
    void FinishSubFolder(const std::string& folderName);

    // markType 0 point, 1 named point, 2 line; coords[0] is the point of a
    // point, all of them the line. Any other type adds nothing.
    void AddPlacemark(std::int32_t markType, const std::string& name, std::int32_t colour, float size,
                      const std::vector<KmlCoord>& coords, bool labelVisible, const std::string& description,
                      const std::string& iconHref, bool keepColour);

    std::string StyleKey(const std::string& colour, float size, const std::string& iconHref) const;
    std::size_t styleCount() const { return styles_.size(); }
    std::size_t itemCount() const { return items_.size(); }

private:
    std::int32_t NextPlacemarkNumber() { return counter_++; }
    std::string DocumentHeader() const;
    std::string ScreenOverlay(const std::string& logoPath) const;
    std::string DocumentFooter() const;
    std::string AddPointStyle(const std::string& colour, float size, const std::string& iconHref);
    std::string AddLineStyle(bool isDefault, const std::string& colour, float width, bool labelVisible,
                             const std::string& iconHref);
    void addStyle(const std::string& key, std::string block);

    std::vector<std::string> styles_;
    std::unordered_set<std::string> styleKeys_;
    std::vector<std::string> items_;
    std::int32_t counter_ = 1;
    std::string fileName_;
};

}  // namespace fluvanta::exchange
