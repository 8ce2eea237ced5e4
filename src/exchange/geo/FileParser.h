#pragma once
// FileParser: reads a text file into rows and splits each row into cells at
// a delimiter; a cell is fetched by column and row, both counted from 1.
//
// Rows are the file's non-empty lines in file order (a line of spaces counts
// as a line). Cells are split by SplitFields (common/TextHelpers.h) with
// empty fields kept and double quotes honoured. On request the read keeps
// only the lines whose point (the leading numbers of fields xCol and yCol,
// comma-separated) lies on the triangles of a loaded background model.
//
// Long reads report progress through an optional ProgressScope; the user's
// Cancel there (or `cancelit`) stops the read after the current line, the
// rows read so far kept and not parsed.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace fluvanta {
class ProgressScope;
}

namespace fluvanta::exchange {

class FileParser {
public:
    bool busy = false;
    bool cancelit = false;

    // Reads and parses the file; false when it does not exist, holds no
    // non-empty line, the read was cancelled or left after an error. Any
    // of xCol, yCol, backgroundidx 0 or less turns the model filter off.
    bool getFile(const std::string& fileName, std::int16_t xCol = 0, std::int16_t yCol = 0,
                 std::int16_t backgroundidx = 0);
    // Replaces the rows by lines[1..numLines] (1-based) and parses them.
    bool setFile(const std::string& name, const std::vector<std::string>& lines, std::int32_t numLines);
    // The cell's text; "" for anything absent.
    std::string getValue(std::int32_t column, std::int32_t row) const;
    std::int32_t NumberOfRows() const { return numberOfRows_; }
    // The largest field count any row had in any parse; never lowered.
    std::int16_t NumberOfCols() const { return numberOfCols_; }
    // Sets the delimiter and parses the stored rows again with it.
    void DelimitedBy(const std::string& delimiter);
    void tearDown();

    // Where progress goes while reading (not owned; may be null).
    void setProgress(ProgressScope* progress) { progress_ = progress; }

private:
    bool ReadFilteredLines(const std::string& fileName, std::int16_t xCol, std::int16_t yCol,
                           std::int16_t backgroundidx);
    void ParseRows();
    void storeLine(std::string line);

    std::vector<std::string> rows_;  // rows_[0] is row 1
    std::int32_t numberOfRows_ = 0;
    std::int16_t numberOfCols_ = 0;
    std::string delimitedBy_;
    // Fields of each parsed row (0-based); absent while there is no table.
    bool haveTable_ = false;
    std::vector<std::vector<std::string>> cells_;
    ProgressScope* progress_ = nullptr;
};

}  // namespace fluvanta::exchange
