#pragma once
// The Geotag Manager: the network's geotag pins as a table the user edits,
// adds photographs, videos and other libraries to by dropping files, and
// writes back to the library file, the network's link and the pins in
// memory (gGeotagPins).
//
// The window (forms/geotagEditor) is thin: it shows the grid fpGeo, passes
// drops, menu choices and the buttons here, and implements GeotagManagerView
// for what this logic changes on it.
//
// Columns: 1 File, 2 Path, 3 Date Taken, 4 Icon, 5 Image, 6 East, 7 North,
// 8 Level, 9 Offset East, 10 Offset North, 11 Show Arrow, 12 on: attributes
// ("Attrib 1" ...). Numbers are read from the cells when rows are saved: the
// number a text begins with, "." as decimal point, 0 for none.
//
// Saving never leaves a half-written library: the whole file is put together
// first and written in one go (WriteFileAtomic), over the old one only when
// the write succeeded. The library path is stored as the user chose it.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "exchange/geotags/GeoRefPin2.h"

namespace fluvanta {

class Grid;

// What the logic asks of the window.
class GeotagManagerView {
public:
    virtual ~GeotagManagerView() = default;
    virtual void showLibraryName(const std::string& name) = 0;
    virtual void setStatusText(const std::string& text) = 0;
    // Shows a drag-and-drop file pane with an instruction (modeless).
    virtual void showFilePane(const std::string& instruction) = 0;
    // Hides and unloads the window, giving the focus to the main window.
    virtual void closeWindow() = 0;
};

inline constexpr int colFile = 1, colPath = 2, colDateTaken = 3, colIcon = 4, colImage = 5, colEast = 6,
                     colNorth = 7, colLevel = 8, colOffsetEast = 9, colOffsetNorth = 10, colShowArrow = 11,
                     colFirstAttrib = 12;

inline constexpr const char* kGeotagAcceptedTypes = "~BMP~EMF~GIF~JPG~JPEG~PNG~TIF~TIFF~WMF~MP4";
inline constexpr const char* kGeotagLibraryFilter = "Restricted Types [KYR] (*.JQV)|";

// The icon list of the Icon column: each name after a TAB (so the first
// item is empty).
std::string GetIconList();
// The Geotag Manager's colour of an icon (R + 256 G + 65536 B); 0 for a
// name that is no icon and for "moviecam".
std::int32_t GeotagManagerColour(const std::string& icon);

// The date of an EXIF "DateTime" value: the first two ":" become "/"
// ("2019:03:05 14:22:10" -> "2019/03/05 14:22:10") when the name holds
// "datetime" (any case); otherwise the value as it is.
std::string FormatExifDate(const std::string& name, const std::string& value);

// What a photograph tells a new row.
struct PictureExif {
    std::optional<double> latitude, longitude, altitude;
    std::string date;
};
PictureExif ReadPictureExif(const std::string& path);

// The number a cell text begins with ("." decimals); 0 for none.
double GeotagCellNumber(const std::string& text);

class GeotagManager {
public:
    explicit GeotagManager(GeotagManagerView* view = nullptr);
    ~GeotagManager();

    // Set by the caller before Form_Load.
    std::string prsFilename;
    std::string defaultColour;
    std::string schedFilename;
    double obsPointX = 0, obsPointY = 0;

    Grid& fpGeo() { return *grid_; }
    const std::string& statusText() const { return statusText_; }

    void Form_Load();
    void Form_Unload();
    void SetupGeotagGrid();
    // Row set-up (col 0) or a new attribute column's text cells (row 0).
    void SetupGeotagCells(std::int32_t row, std::int32_t col);
    void FillGridFromPins();
    std::int32_t lastDataRow() const;

    // Keys handled before the grid: down arrow on the last row adds a row,
    // right arrow in the last column adds an attribute column, Delete empties
    // the active cell. Returns the key left for the grid (0: swallowed).
    int keyDown(int keyCode);
    void Mnu_Edit_Click(int index);
    // Menu bar: 5 shows the default colour choice (the window shows it).
    void setDefaultColour(const std::string& icon) { defaultColour = icon; }

    // Files dropped on the window or its grid.
    void DropFiles(const std::vector<std::string>& files);
    bool AddPictureRow(const std::string& path, std::int32_t& row);
    bool AddLibraryLineRow(const std::string& line, std::int32_t& row);

    // File menu: 1 New Library, 2 Open Existing Library, 3 Import Pictures &&
    // MP4s, 4 Import Existing Library, 5 Save Library, 6 Save Library As...,
    // 8 Unlink Library, 9 Exit.
    void Mnu_File_Click(int index);
    bool SaveGridToLibrary(const std::string& target);
    bool ChooseLibraryFile(const std::string& title);
    bool ReloadGeotagPins(bool read);
    // OK: true when the window closed.
    bool ApplyButton_Click();
    void AbortButton_Click();

    // The pin of a grid row; `attributes` places (at least 1), or -1 to keep
    // a new pin's four and grow for further columns.
    GeoRefPin2 PinFromRow(std::int32_t row, int attributes) const;

private:
    void setStatus(const std::string& text);
    void showLibraryName();
    void writeLink(const std::string& key, const std::string& value);
    void saveLibraryAs();
    void putPinInRow(const GeoRefPin2& pin, std::int32_t row);
    void ensureRow(std::int32_t row);
    void addAttributeColumn();
    void setPicture(std::int32_t row, const std::string& file);

    GeotagManagerView* view_;
    std::unique_ptr<Grid> grid_;
    std::string statusText_;
};

}  // namespace fluvanta
