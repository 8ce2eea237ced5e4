#pragma once
// The ASCII (and Excel) import wizard: columns of a delimited text file or a
// workbook mapped onto the Nodes and Pipes sheets of the worksheets.
//
// Text mode: the file's first 30 lines as a sample, then the file parsed by
// the chosen delimiter, header rows and text qualifier into the parse grid
// (a file saved as UTF-8, with its byte order mark, is read in the program's
// character set, as the grid's text loader reads it),
// then the mapping: a start and stop row and, for each target column, the
// source column (1 = "A"; 0 none). Excel mode reads the workbook's first
// sheet straight into the source grid. Finish appends the chosen rows below
// the data already on a sheet, or (after the user agrees) replaces it; only
// the associated columns are written, as text, through the grid model (the
// user's clipboard is never used). Nothing is checked or recalculated here:
// the caller recalculates.
//
// The pages, the step and which of "< Back", "Next >" and "Finish" are
// enabled live here too, so the whole wizard runs headless (tests, or another
// window driving it); the window only shows them.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace fluvanta {

class Grid;

inline constexpr int kWizardSampleLines = 30;
// The most columns the parse reads from a line: a sheet's column limit. A
// line with more is split only that far, and the user is told at once (one
// message per parse, TooManyColumnsMessage).
inline constexpr int kWizardMaxColumns = 16384;
std::string TooManyColumnsMessage(const std::string& file, std::int32_t lineNumber);

// The folder of the file chosen last in each import window, kept for as long
// as the program runs (the next file dialog starts there).
inline std::string gAsciiImportFolder;
inline std::string gExcelImportFolder;
inline void ResetImportWizardFolders() {
    gAsciiImportFolder.clear();
    gExcelImportFolder.clear();
}

// The folder part of a path: up to and including its last separator ("\" or
// "/"); "" when there is none.
std::string FolderOfPath(const std::string& path);

// The sample grids' font buttons: two points smaller only while the result
// stays above 3, two larger only while it stays below 23; otherwise the size
// is kept (8.25 reaches 4.25 and 22.25).
float StepFontSize(float current, bool larger);
// The font button on a sample grid: the data cells of sheet 1 take the next
// size (StepFontSize of the size of cell A1).
void StepSampleGridFont(Grid& grid, bool larger);
// The column headers of a sample grid (sheet 1) show the spreadsheet
// letters the association lists offer ("A", "B", ...).
void LetterSampleColumns(Grid& grid);

// The rows of a sample grid that a start and a stop row choose: from the
// start row (row 1 at the least) down to the stop row, cut at the sample's
// last row, so that a stop row typed past the data, however far, takes no
// more than the rows there are. No row at all when the stop row lies above
// the start row or the start row below the data.
struct ChosenRows {
    std::int32_t first = 1;
    std::int32_t count = 0;
};
ChosenRows ChosenSampleRows(std::int32_t startRow, std::int32_t stopRow, std::int32_t sampleRows);

enum class WizardPage { None, Locate, Parse, Mapping };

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

    // ---- pages and buttons -------------------------------------------------
    // Text: "Import ASCII Wizard - Step n of 3"; Excel: "Import Excel
    // Wizard"; another mode "Import ASCII File" (and every action is inert).
    std::string title() const;
    int wizardStep = 1;
    WizardPage page = WizardPage::Locate;
    bool backEnabled = false, nextEnabled = false, finishEnabled = false;
    bool loadOk = false;
    // The text shown in the sample box of the first page.
    std::string sample;
    // The file button: the file dialog ("" keeps everything), then the
    // sample (text) or the workbook load (Excel). True when a file was taken.
    bool chooseFile();
    // The same for a path already chosen (the dialog's answer).
    void takeFile(const std::string& path);
    void next();
    void back();
    // Finish (gDialogOK true, the window hides) and Cancel (gDialogOK false).
    // finishClicked answers whether the window should close.
    bool finishClicked(Grid* master);
    void cancel();
    // The Excel load of the first page's file into the source grid; a file
    // that is no workbook (or cannot be read) is reported and the first page
    // returns.
    void excelLoad();
    // The font buttons of the mapping page: the sample grid's data cells.
    void changeFont(bool larger);
    float fontSize() const;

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
