#include "exchange/geotags/GeotagManager.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "common/files/FileDialogWrappers.h"
#include "common/files/PathHelpers.h"
#include "network/support/WorksheetClipboard.h"
#include "common/IniSettings.h"
#include "common/ProjectSettings.h"
#include "common/printing/PictureLoading.h"
#include "exchange/geotags/ExifReader.h"
#include "exchange/geotags/GeoRefStuff.h"
#include "exchange/geotags/GeotagIcons.h"
#include "network/worksheets/Worksheets.h"
#include "platform/grid/Grid.h"
#include "platform/profile/Profile.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/runtime/Text.h"
#include "platform/runtime/TextFile.h"
#include "platform/ui/UiService.h"

namespace fluvanta {

namespace {

constexpr int kSheet = 1;
// Width of one character of the grid's 8-point font, twips.
constexpr double kCharTwips = 105;
// Image cells show a thumbnail of at most this many pixels across.
constexpr long kThumbnailPixels = 96;
// The height of a row whose Image cell shows a thumbnail.
constexpr double kThumbnailRowTwips = 720;
constexpr int vbKeyReturn = 13, vbKeyRight = 39, vbKeyDown = 40, vbKeyDelete = 46;

struct ManagerColour {
    const char* name;
    int r, g, b;
};
constexpr std::array<ManagerColour, 13> kManagerColours{{
    {"blackcam", 0, 0, 0},       {"bluecam", 65, 105, 225},   {"browncam", 139, 69, 19},
    {"cyancam", 0, 255, 255},    {"graycam", 169, 169, 169},  {"greencam", 0, 128, 0},
    {"limecam", 0, 255, 0},      {"magentacam", 255, 0, 255}, {"orangecam", 255, 140, 0},
    {"purplecam", 128, 0, 128},  {"redcam", 255, 0, 0},       {"yellowcam", 255, 215, 0},
    {"moviecam", 0, 0, 0},
}};

struct Column {
    const char* header;
    double chars;
    CellType type;
    HAlign align;
};
constexpr std::array<Column, 15> kColumns{{
    {"File", 15, CellType::Edit, HAlign::Left},
    {"Path", 30, CellType::Edit, HAlign::Left},
    {"Date Taken", 13, CellType::Edit, HAlign::Left},
    {"Icon", 5, CellType::ComboBox, HAlign::Left},
    {"Image", 5, CellType::Picture, HAlign::Centre},
    {"East", 10, CellType::Edit, HAlign::Right},
    {"North", 10, CellType::Edit, HAlign::Right},
    {"Level", 5, CellType::Edit, HAlign::Right},
    {"Offset East", 5, CellType::Edit, HAlign::Right},
    {"Offset North", 5, CellType::Edit, HAlign::Right},
    {"Show Arrow", 5, CellType::CheckBox, HAlign::Centre},
    {"Attrib 1", 5, CellType::Edit, HAlign::Left},
    {"Attrib 2", 5, CellType::Edit, HAlign::Left},
    {"Attrib 3", 5, CellType::Edit, HAlign::Left},
    {"Attrib 4", 5, CellType::Edit, HAlign::Left},
}};

std::string plainNumber(double v) { return CStr(v); }

bool isLibraryFile(const std::string& path) { return path.size() >= 3 && EqualsNoCase(Right(path, 3), "JQV"); }

}  // namespace

std::string GetIconList() {
    std::string list;
    for (const auto& c : kManagerColours) list += std::string("\t") + c.name;
    return list;
}

std::int32_t GeotagManagerColour(const std::string& icon) {
    for (const auto& c : kManagerColours)
        if (EqualsNoCase(c.name, icon)) return c.r + 256 * c.g + 65536 * c.b;
    return 0;
}

std::string FormatExifDate(const std::string& name, const std::string& value) {
    if (InStr(1, name, "datetime", true) == 0) return value;
    std::string v = value;
    for (int i = 0; i < 2; ++i) {
        const auto at = v.find(':');
        if (at == std::string::npos) break;
        v[at] = '/';
    }
    return v;
}

PictureExif ReadPictureExif(const std::string& path) {
    PictureExif out;
    ExifReader reader;
    reader.Load(path);
    // The date the picture was taken, else the date its file was last
    // changed: cameras write both, many programs only the second.
    std::string taken, changed;
    for (int i = 1; i <= reader.Count(); ++i) {
        const std::string item = reader.Item(i);
        const auto bar = item.find('|');
        const std::string name = LCase(item.substr(0, bar));
        const std::string value = bar == std::string::npos ? std::string() : item.substr(bar + 1);
        if (name == "exifoffset" || name == "gpsinfo") continue;
        if (name == "datetimeoriginal" && taken.empty()) taken = FormatExifDate(name, value);
        if (name == "datetime") changed = FormatExifDate(name, value);
        // A GPS entry without a reading (its data cut off, or no fix) gives
        // no value: read as 0 it would put the picture on the equator.
        const bool reading = GpsValueIsKnown(value);
        if (name == "gpslatitude" && reading) out.latitude = reader.LATasDecimal();
        if (name == "gpslongitude" && reading) out.longitude = reader.LNGasDecimal();
        if (name == "gpsaltitude" && reading) out.altitude = reader.ALTasDecimal();
    }
    out.date = !taken.empty() ? taken : changed;
    return out;
}

double GeotagCellNumber(const std::string& text) {
    // The leading number, without the run time's "&H" and date forms.
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    std::size_t j = i;
    if (j < text.size() && (text[j] == '-' || text[j] == '+')) ++j;
    bool digits = false;
    while (j < text.size() && std::isdigit(static_cast<unsigned char>(text[j]))) ++j, digits = true;
    if (j < text.size() && text[j] == '.') {
        ++j;
        while (j < text.size() && std::isdigit(static_cast<unsigned char>(text[j]))) ++j, digits = true;
    }
    if (!digits) return 0;
    if (j < text.size() && (text[j] == 'E' || text[j] == 'e')) {
        std::size_t k = j + 1;
        if (k < text.size() && (text[k] == '-' || text[k] == '+')) ++k;
        if (k < text.size() && std::isdigit(static_cast<unsigned char>(text[k]))) {
            while (k < text.size() && std::isdigit(static_cast<unsigned char>(text[k]))) ++k;
            j = k;
        }
    }
    try {
        return CDbl(text.substr(i, j - i));
    } catch (const RuntimeError&) {
        return 0;  // beyond the range of a number
    }
}

GeotagManager::GeotagManager(GeotagManagerView* view) : view_(view), grid_(std::make_unique<Grid>(1)) {}
GeotagManager::~GeotagManager() = default;

void GeotagManager::setStatus(const std::string& text) {
    statusText_ = text;
    if (view_) view_->setStatusText(text);
}

void GeotagManager::showLibraryName() {
    if (view_) view_->showLibraryName(schedFilename);
}

void GeotagManager::writeLink(const std::string& key, const std::string& value) {
    // Without a network file there is nowhere to keep the link.
    if (prsFilename.empty()) return;
    SetProfileValue(ResolvePath(prsFilename), kGeotagSection, key, value);
}

void GeotagManager::Form_Load() {
    if (defaultColour.empty()) defaultColour = "blackcam";
    geoRefStuff::Init(gGeotagPins());
    SetupGeotagGrid();
    FillGridFromPins();
    schedFilename = prsFilename.empty() ? std::string() : GeotagLibraryOf(prsFilename);
    showLibraryName();
}

void GeotagManager::Form_Unload() { setStatus(""); }

void GeotagManager::SetupGeotagGrid() {
    Grid& g = *grid_;
    g.setMaxRows(kSheet, 0);
    g.setMaxCols(kSheet, 0);
    g.clearRange(kSheet, CellRange::all(), false);
    g.setMaxCols(kSheet, static_cast<std::int32_t>(kColumns.size()));
    g.setFont(kSheet, CellRange::all(), "Arial", 8);
    g.setRowHeight(kSheet, grid::kTitleRow, 20 * 15);
    for (std::size_t i = 0; i < kColumns.size(); ++i) {
        const auto col = static_cast<std::int32_t>(i + 1);
        g.setText(kSheet, col, grid::kTitleRow, kColumns[i].header);
        g.setColWidth(kSheet, col, kColumns[i].chars * kCharTwips);
    }
}

void GeotagManager::SetupGeotagCells(std::int32_t row, std::int32_t col) {
    Grid& g = *grid_;
    if (row > 0) {
        const std::int32_t cols = g.maxCols(kSheet);
        for (std::int32_t c = 1; c <= cols; ++c) {
            const bool fixed = c <= static_cast<std::int32_t>(kColumns.size());
            const CellType type = fixed ? kColumns[static_cast<std::size_t>(c - 1)].type : CellType::Edit;
            const HAlign align = fixed ? kColumns[static_cast<std::size_t>(c - 1)].align : HAlign::Left;
            g.setCellType(kSheet, CellRange::cell(c, row), type);
            g.setHAlign(kSheet, CellRange::cell(c, row), align);
            if (c == colIcon) g.setComboList(kSheet, CellRange::cell(c, row), GetIconList());
        }
        g.setText(kSheet, colIcon, row, "");
    } else if (col > 0 && g.maxRows(kSheet) > 0) {
        const CellRange all = CellRange::block(col, 1, col, g.maxRows(kSheet));
        g.setCellType(kSheet, all, CellType::Edit);
        g.setHAlign(kSheet, all, HAlign::Left);
    }
}

std::int32_t GeotagManager::lastDataRow() const { return grid_->dataRowCnt(kSheet); }

void GeotagManager::ensureRow(std::int32_t row) {
    if (grid_->maxRows(kSheet) < row) grid_->setMaxRows(kSheet, row);
    SetupGeotagCells(row, 0);
}

void GeotagManager::addAttributeColumn() {
    Grid& g = *grid_;
    const std::int32_t col = g.maxCols(kSheet) + 1;
    g.setMaxCols(kSheet, col);
    g.setText(kSheet, col, grid::kTitleRow, "Attrib " + std::to_string(col - (colFirstAttrib - 1)));
    SetupGeotagCells(0, col);
}

void GeotagManager::setPicture(std::int32_t row, const std::string& file) {
    // A thumbnail decoded away from the program (pictures come from
    // outside); a file that is no picture (a video) shows nothing.
    try {
        const PicturePtr pic = LoadPictureFile(GeotagFileOnDisc(file), 0, PictureSize::pixels(kThumbnailPixels));
        if (!pic) return;
        const std::string png = EncodePng(*pic);
        if (png.empty()) return;
        grid_->setCellPicture(kSheet, colImage, row,
                              std::make_shared<const std::vector<std::uint8_t>>(png.begin(), png.end()));
        // Tall enough for the thumbnail to be seen.
        grid_->setRowHeight(kSheet, row, kThumbnailRowTwips);
    } catch (...) {
    }
}

void GeotagManager::putPinInRow(const GeoRefPin2& pin, std::int32_t row) {
    Grid& g = *grid_;
    g.setText(kSheet, colFile, row, pin.Name);
    g.setText(kSheet, colPath, row, pin.path);
    g.setText(kSheet, colDateTaken, row, pin.dttm);
    g.setText(kSheet, colEast, row, plainNumber(pin.east));
    g.setText(kSheet, colNorth, row, plainNumber(pin.north));
    g.setText(kSheet, colLevel, row, plainNumber(pin.Level));
    g.setText(kSheet, colOffsetEast, row, plainNumber(pin.east_offset));
    g.setText(kSheet, colOffsetNorth, row, plainNumber(pin.north_offset));
    g.setText(kSheet, colShowArrow, row, pin.showarrow ? "1" : "0");
    g.setText(kSheet, colIcon, row, pin.icon);
    if (!pin.icon.empty()) setPicture(row, AddBackslash(pin.path) + pin.Name);
    for (int i = 1; i <= pin.Attrib_Count(); ++i) {
        while (g.maxCols(kSheet) < colFirstAttrib - 1 + i) addAttributeColumn();
        g.setText(kSheet, colFirstAttrib - 1 + i, row, pin.Attrib_Get(i));
    }
}

void GeotagManager::FillGridFromPins() {
    BusyCursor busy;
    for (const GeoRefPin2& pin : gGeotagPins().pins()) {
        const std::int32_t row = grid_->maxRows(kSheet) + 1;
        ensureRow(row);
        putPinInRow(pin, row);
    }
    if (grid_->maxRows(kSheet) > 0) grid_->setColWidth(kSheet, colIcon, grid_->maxTextColWidth(kSheet, colIcon));
    showLibraryName();
}

int GeotagManager::keyDown(int keyCode) {
    Grid& g = *grid_;
    const std::int32_t row = g.activeRow(kSheet), col = g.activeCol(kSheet);
    if (keyCode == vbKeyDown && row == g.maxRows(kSheet)) {
        ensureRow(g.maxRows(kSheet) + 1);
    } else if (keyCode == vbKeyRight && col == g.maxCols(kSheet)) {
        addAttributeColumn();
    } else if (keyCode == vbKeyDelete && !g.editMode()) {
        // While a cell is typed into, Delete takes out a character of it.
        g.setText(kSheet, col, row, "");
        return 0;
    }
    (void)vbKeyReturn;
    return keyCode;
}

void GeotagManager::Mnu_Edit_Click(int index) {
    Grid& g = *grid_;
    const GridCommandPlace place = CommandPlaceOf(g);
    switch (index) {
        case 1: GridCut(g, CommandGrid::Plain, place); break;
        case 2: GridCopy(g, place); break;
        case 3: GridPaste(g, CommandGrid::Plain, place); break;
        case 4: {
            const std::int32_t n = GridAddRows(g, CommandGrid::Plain, place);
            for (std::int32_t r = g.maxRows(kSheet) - n + 1; r <= g.maxRows(kSheet); ++r) SetupGeotagCells(r, 0);
            break;
        }
        case 5: GridDeleteRows(g, CommandGrid::Plain, place); break;
        case 6:
            // Only an attribute column goes: the save reads the fixed ones by number.
            if (place.activeCol == g.maxCols(kSheet) && place.activeCol >= colFirstAttrib) {
                g.setMaxCols(kSheet, place.activeCol - 1);
                g.setActiveCell(kSheet, place.activeCol - 1, place.activeRow);
            }
            break;
        default: break;
    }
}

void GeotagManager::DropFiles(const std::vector<std::string>& files) {
    std::int32_t row = lastDataRow();
    for (const std::string& file : files) {
        if (isLibraryFile(file)) {
            std::vector<std::string> lines;
            std::int32_t count = 0;
            if (!ReadFileLines(file, lines, count)) continue;
            // A last line cut short adds no row, as a line that does not read.
            std::string bytes;
            try {
                if (ReadFileBytes(ResolvePath(file), bytes) && GeotagLastLineCutShort(bytes)) --count;
            } catch (const RuntimeError&) {
            }
            for (std::int32_t i = 1; i <= count; ++i) AddLibraryLineRow(lines[static_cast<std::size_t>(i)], row);
        } else {
            AddPictureRow(file, row);
        }
    }
}

bool GeotagManager::AddPictureRow(const std::string& path, std::int32_t& row) {
    const std::string name = FileNameFromPath(path);
    if (name.find('.') == std::string::npos) return false;
    const std::string ext = UCase(GetFileExtension(name));
    if (ext.empty() || InStr(1, kGeotagAcceptedTypes, ext) == 0) return false;
    ++row;
    ensureRow(row);
    Grid& g = *grid_;
    g.setText(kSheet, colFile, row, name);
    g.setText(kSheet, colPath, row, path.substr(0, path.size() - name.size()));
    if (ext != "MP4") {
        const PictureExif exif = ReadPictureExif(path);
        // A position needs both latitude and longitude: an altitude alone
        // (or half a position) places nothing rather than a pin at 0, 0.
        if (exif.latitude && exif.longitude) {
            GeoRefPin2 temp;
            temp.degLATdecimal = *exif.latitude;
            temp.degLNGdecimal = *exif.longitude;
            temp.degALTdecimal = 0;
            temp.ConvertGPStoCartesian();
            g.setText(kSheet, colEast, row, Format(temp.east, gNumberFormat));
            g.setText(kSheet, colNorth, row, Format(temp.north, gNumberFormat));
        }
        if (exif.altitude) g.setText(kSheet, colLevel, row, Format(*exif.altitude, gNumberFormat));
        g.setText(kSheet, colDateTaken, row, exif.date);
        setPicture(row, path);
    }
    g.setText(kSheet, colIcon, row, defaultColour);
    g.setText(kSheet, colShowArrow, row, "1");
    return true;
}

bool GeotagManager::AddLibraryLineRow(const std::string& line, std::int32_t& row) {
    GeoRefPin2 pin;
    if (!pin.ParseSchedData(line)) return false;
    ++row;
    ensureRow(row);
    putPinInRow(pin, row);
    return true;
}

GeoRefPin2 GeotagManager::PinFromRow(std::int32_t row, int attributes) const {
    const Grid& g = *grid_;
    GeoRefPin2 pin;
    if (attributes >= 1) pin.Attrib_Redim(attributes);
    auto text = [&](std::int32_t c) { return g.text(kSheet, c, row); };
    pin.Name = text(colFile);
    pin.path = text(colPath);
    pin.dttm = text(colDateTaken);
    pin.icon = text(colIcon);
    pin.Colour = GeotagManagerColour(pin.icon);
    pin.east = GeotagCellNumber(text(colEast));
    pin.north = GeotagCellNumber(text(colNorth));
    pin.Level = GeotagCellNumber(text(colLevel));
    pin.east_offset = GeotagCellNumber(text(colOffsetEast));
    pin.north_offset = GeotagCellNumber(text(colOffsetNorth));
    pin.showarrow = GeotagCellNumber(text(colShowArrow)) != 0;
    for (std::int32_t c = colFirstAttrib; c <= g.maxCols(kSheet); ++c) pin.Attrib_Add(c - (colFirstAttrib - 1), text(c));
    return pin;
}

bool GeotagManager::SaveGridToLibrary(const std::string& target) {
    const std::string file = target.empty() ? schedFilename : target;
    std::string bytes;
    for (std::int32_t r = 1; r <= lastDataRow(); ++r) bytes += PinFromRow(r, -1).ScheduleLine() + "\r\n";
    try {
        WriteFileAtomic(ResolveGeotagLibrary(prsFilename, file), bytes);
    } catch (const RuntimeError&) {
        return false;
    }
    return true;
}

bool GeotagManager::ChooseLibraryFile(const std::string& title) {
    const std::string answer = OpenFile(kGeotagLibraryFilter, gProjectFolder, title, "");
    if (answer.empty()) return false;
    schedFilename = answer;
    return true;
}

bool GeotagManager::ReloadGeotagPins(bool read) {
    try {
        geoRefStuff::ClearCollection(gGeotagPins());
        geoRefStuff::Init(gGeotagPins());
        if (read) geoRefStuff::ReadPRS(prsFilename, gGeotagPins());
    } catch (const RuntimeError&) {
        return false;
    }
    return true;
}

void GeotagManager::saveLibraryAs() {
    setStatus("");
    const std::string answer =
        SaveFileAs("JQV", "", kGeotagLibraryFilter, false, 0, gProjectFolder, "Save New Geotag Picture Library");
    if (answer.empty()) return;
    if (SaveGridToLibrary(answer)) {
        writeLink(kGeotagLibKey, answer);
        schedFilename = answer;
        ReloadGeotagPins(true);
        showLibraryName();
    } else {
        ui().msgBox("Failed on saving the new library file.", vbCritical + vbOKCancel, "File Save Error");
    }
}

void GeotagManager::Mnu_File_Click(int index) {
    switch (index) {
        case 1:
            setStatus("");
            SetupGeotagGrid();
            schedFilename.clear();
            showLibraryName();
            break;
        case 2:
            setStatus("");
            if (!ChooseLibraryFile("Load & replace current Geotag Library")) return;
            writeLink(kGeotagLibKey, schedFilename);
            if (ReloadGeotagPins(true)) {
                SetupGeotagGrid();
                FillGridFromPins();
            } else {
                ui().msgBox("Failed to load new picture library. ", vbExclamation + vbOKCancel, "Library Open Error");
            }
            break;
        case 3: {
            const std::string text = std::string("File types: ") + kGeotagAcceptedTypes +
                                     " >  Drag and drop on grid.  The images will be added to the current grid.";
            setStatus(text);
            if (view_) view_->showFilePane(Replace(text, "~", ","));
            break;
        }
        case 4: {
            const std::string text =
                "Locate another JQV file.  Drag and drop on grid.  The images will be added to the current grid.";
            setStatus(text);
            if (view_) view_->showFilePane(text);
            break;
        }
        case 5:
            setStatus("");
            if (schedFilename.empty()) {
                saveLibraryAs();
            } else if (SaveGridToLibrary(schedFilename)) {
                ReloadGeotagPins(true);
            } else {
                ui().msgBox("Failed on saving the changes to library file.", vbCritical + vbOKCancel,
                            "File Save Error");
            }
            break;
        case 6: saveLibraryAs(); break;
        case 8:
            if (ui().msgBox("Are you sure you want to remove the library link from this project?",
                            vbQuestion + vbYesNo, "Geotag Manager") != vbYes)
                return;
            writeLink(kGeotagLibKey, "");
            schedFilename.clear();
            ReloadGeotagPins(true);
            showLibraryName();
            break;
        case 9:
            setStatus("");
            if (view_) view_->closeWindow();
            break;
        default: break;
    }
}

bool GeotagManager::ApplyButton_Click() {
    geoRefStuff::Init(gGeotagPins());
    const std::int32_t last = lastDataRow();
    if (last > 0) {
        if (schedFilename.empty() || EqualsNoCase(schedFilename, "NOT FOUND")) saveLibraryAs();
        const std::string library = schedFilename;
        if (!library.empty() && !EqualsNoCase(library, "NOT FOUND")) {
            // Every pin first; the library is replaced in one piece, and the
            // pins in memory only once it has been written.
            const int attributes = std::max(1, grid_->maxCols(kSheet) - (colFirstAttrib - 1));
            std::vector<GeoRefPin2> pins;
            std::string bytes;
            for (std::int32_t r = 1; r <= last; ++r) {
                pins.push_back(PinFromRow(r, attributes));
                bytes += pins.back().ScheduleLine() + "\r\n";
            }
            try {
                WriteFileAtomic(ResolveGeotagLibrary(prsFilename, library), bytes);
            } catch (const RuntimeError& e) {
                ui().msgBox("Problems saving file.  " + e.description(), vbCritical + vbOKOnly, "Error Saving Library");
                return false;
            }
            geoRefStuff::ClearCollection(gGeotagPins());
            geoRefStuff::Init(gGeotagPins());
            for (auto& p : pins) gGeotagPins().add(std::move(p));
            grid_->setMaxRows(kSheet, 0);
            writeLink(kGeotagLibKey, library);
            writeLink("defaultColour", defaultColour);
        }
    }
    if (view_) view_->closeWindow();
    return true;
}

void GeotagManager::AbortButton_Click() {
    if (view_) view_->closeWindow();
}

}  // namespace fluvanta
