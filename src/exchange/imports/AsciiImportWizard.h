#pragma once
// The ASCII (and Excel) import wizard: columns of a delimited text file or a
// workbook mapped onto the Nodes and Pipes sheets of the worksheets.
//
// Text mode: the file's first 30 lines as a sample, then the file parsed by
// the chosen delimiter, header rows and text qualifier into the parse grid,
// then the mapping: a start and stop row and, for each target column, the
// source column (1 = "A"; 0 none). Excel mode reads the workbook's first
// sheet straight into the source grid. Finish appends the chosen rows below
// the data already on a sheet, or (after the user agrees) replaces it; only
// the associated columns are written, as text, through the grid model (the
// user's clipboard is never used). Nothing is checked or recalculated here:
// the caller recalculates.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace fluvanta {

class Grid;

inline constexpr int kWizardSampleLines = 30;

struct WizardHalf {
    bool import = false;
    bool append = true;
    std::int32_t startRow = 1;
    std::int32_t stopRow = 0;
};

class AsciiImportWizard {
public:
    // 1 delimited text, 2 Excel workbook.
    explicit AsciiImportWizard(int typeofImport);
    ~AsciiImportWizard();

    int typeofImport() const { return type_; }
    std::string currentFile;

    // The first lines of the file, each followed by CR LF; "" for an
    // unreadable file.
    std::string readSample(const std::string& path);

    // Parsing options and the parse (Refresh).
    std::string delimiter = ",";
    int headerRows = 0;
    std::string qualifier;  // "" none, "\"" or "'"
    void refresh();
    Grid& importGrid() { return *import_; }

    // To the mapping page: the source grid from the parse (text) or from the
    // workbook (Excel; false with the compatibility message when the file
    // is no workbook), the row boxes and associations reset.
    bool toMapping();
    Grid& sourceGrid() { return *source_; }
    std::int32_t sourceRows() const;

    WizardHalf nodes{true, true, 1, 0};
    WizardHalf pipes{false, true, 0, 0};
    // Source column of NODE ID, EASTING, NORTHING, COVER LEVEL, INVERT LEVEL,
    // DEPTH, TYPE; and of DOWN NODE ID, DOWN NODE INLET LEVEL, UP NODE ID,
    // RADIUS, TYPE. 0: not associated.
    std::array<std::int32_t, 7> nodeColumns{};
    std::array<std::int32_t, 5> pipeColumns{};

    // Finish: false when nothing was done (no data, or the replace question
    // answered No).
    bool finish(Grid& master);

private:
    void fillHalf(Grid& master, int sheet, const WizardHalf& half, const std::vector<std::int32_t>& targets,
                  const std::vector<std::int32_t>& sources);
    int type_;
    std::unique_ptr<Grid> import_;
    std::unique_ptr<Grid> source_;
};

// Column letters of a 1-based column ("A", "Z", "AA").
std::string ColumnLetters(std::int32_t col);

}  // namespace fluvanta
