#pragma once
// The node import viewer ("File Viewer"), its logic: a delimited text file or
// an Excel workbook loaded into the points grid, columns given roles, rows
// chosen (all, by rows, by a coordinate range, inside a polygon, by chainage
// and offset along an alignment string, by column text, by hand), and the
// chosen rows handed to the Nodes sheet as column arrays.
//
// Positions are read by role: "Easting" / "Northing", or in Chainage / Offset
// mode "Chainage" / "Offset" turned into a plan point along the alignment
// string chosen (a chainage outside the string gives no point). A
// coordinate cell that is no number reads 0. Every selection adds rows; only
// Clear, Reverse and the hand toggle remove them. Rows with an empty or
// non-numeric cell in a numeric role are never handed over.
//
// Work is linear in the rows: a 50,000-row file loads, previews and selects
// in one pass each.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace fluvanta {

class Grid;

inline constexpr const char* kImportSettingsSection = "generic import pvx";
inline constexpr std::int32_t kDefaultRowColour = 65280;  // green

// The captions of the Columns menu (item 11 "None" clears a title).
inline constexpr const char* kImportRoles[] = {"Node ID", "Easting", "Northing", "Cover Level", "Invert Level",
                                               "Depth", "Node Type", "Rotation", "Chainage", "Offset", "None"};

struct ViewerPoint {
    double x = 0, y = 0;
};

class ImportViewer {
public:
    ImportViewer();
    ~ImportViewer();

    Grid& pointsGrid() { return *grid_; }
    const Grid& pointsGrid() const { return *grid_; }

    // propGrid: "Comma", "Space(s)", "Tab" or "Other" with its text.
    std::string delimiterChoice = "Comma";
    std::string otherDelimiter;
    std::string GetDelimiter() const;
    // Loads a file (".xls"/".xlsx" as a workbook, a file whose name holds no
    // ".xls" as text, whatever its folder is called; the rejected input is logged in importerrors.log of the project
    // folder). Column titles stay.
    void LoadFile(const std::string& path);
    // A change of the delimiter choice or text: reload.
    void delimiterChanged();
    const std::string& currentFile() const { return currentFile_; }

    // Gives the active column of the points grid role `index` (1..11).
    // True when the preview should be redrawn (Easting, Northing, Chainage,
    // Offset).
    bool MNU_Cols_Click(int index);
    // 1 Easting / Northing, 2 Chainage / Offset.
    void MNU_Coord_Click(int index);
    bool chainageMode() const { return chainageMode_; }
    // The alignment string of Chainage / Offset mode, held by its name: the
    // string is read, and the name kept, only when the read succeeds (a
    // failed read keeps the string before). When a point is wanted the
    // string is looked up by name among the slots, or read again once when
    // its slot has since been given to another string.
    bool chooseString(const std::string& name);
    const std::string& stringName() const { return stringName_; }

    // Row points.
    std::optional<ViewerPoint> rowPoint(std::int32_t row) const;
    // The row's point when both its coordinate cells hold numbers: the
    // points the view is fitted to and the extents are taken from (a title
    // or heading line of the file stays out).
    std::optional<ViewerPoint> surveyedPoint(std::int32_t row) const;
    bool findCoordColumns(std::int32_t& xCol, std::int32_t& yCol) const;
    std::int32_t rowCount() const;
    bool selected(std::int32_t row) const;

    // Select menu.
    void selectAll();
    void clearSelection();
    void reverseSelection();
    void selectRows(double first, double last);
    // Inclusive box; the level bounds apply when a "Level" / "Cover Level"
    // column exists.
    void selectRange(double minX, double minY, double minZ, double maxX, double maxY, double maxZ);
    bool pointExtents(double& minX, double& minY, double& minZ, double& maxX, double& maxY, double& maxZ) const;
    void selectInPolygon(const std::vector<double>& xs, const std::vector<double>& ys);
    void selectByChainageOffset(std::int16_t slot, double startCh, double endCh, double fromOffset, double toOffset);
    // Column Text: column index from 0; remembered with the text (upper case).
    void selectByColumnText(int columnIndex, const std::string& text);
    int lastTextColumn = 0;
    std::string lastSearchText;
    // Every row painted: rowColour when selected, white when not.
    void ShowSelection();
    // The hand tool: the row nearest the point toggles.
    std::int32_t toggleNearest(double x, double y);
    // The row whose point is nearest (x, y); ties go to the first row; 0
    // when no row has a point.
    std::int32_t nearestRow(double x, double y) const;

    // Status bar commands: 1 Cancel, 3 Import Selected, 4 Import All.
    void command(int panel);
    bool ok() const { return importScope_ > 0; }
    bool GetArrayData(const std::string& column, std::vector<std::string>& values, std::int32_t& count) const;
    // Why the last import command hands no row over, for the user: no file,
    // no rows, none selected, or (with the first such row and cell) every row
    // left out for a bad number. "" when rows are handed over or the command
    // was Cancel.
    std::string nothingHandedOverReason() const;
    // When the last import command hands rows over but leaves out rows of
    // data (a coordinate a number, a column of numbers holding text or
    // nothing), how many and the first such row and cell, for the user; ""
    // otherwise. A heading line of the file, with no coordinate a number, is
    // no row of data.
    std::string dataRowsLeftOutReason() const;

    std::int32_t rowColour = kDefaultRowColour;
    // kyr.ini "generic import pvx": rowcolor read on load; all four keys
    // written on unload.
    void readSettings(const std::string& kyrIni);
    void writeSettings(const std::string& kyrIni, const std::string& stringName) const;

private:
    void setDefaultTitles();
    void markRejectedRows();
    // The columns of the numeric roles, in column order.
    std::vector<std::int32_t> numericColumns() const;
    // The first of those columns whose cell in the row is no number; 0 for none.
    std::int32_t rejectingColumn(std::int32_t row, const std::vector<std::int32_t>& cols) const;
    void setFlag(std::int32_t row, std::int32_t flag);
    std::int32_t columnTitled(const std::string& upperTitle) const;
    // The slot holding the chosen string; -1 when none is chosen or it can
    // no longer be read.
    std::int16_t alignmentSlot() const;

    std::unique_ptr<Grid> grid_;
    std::string currentFile_;
    std::string columnDelimiter_;
    bool chainageMode_ = false;
    std::string stringName_;
    // A read of stringName_ again failed: its message was given once.
    mutable bool stringUnreadable_ = false;
    int importScope_ = 0;
    std::vector<bool> rejected_;
};

}  // namespace fluvanta
