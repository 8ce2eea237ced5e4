#pragma once
// The Excel column import onto a report grid (the surface water design
// report's IDF table): a workbook loaded into a sample grid, one source
// column chosen for each named field and a range of rows, and those columns
// written as columns 1, 2, ... of the caller's grid from row 1, replacing it.
// Data goes grid to grid through the model, never through the user's
// clipboard.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace fluvanta {

class Grid;

class ExcelColumnImport {
public:
    explicit ExcelColumnImport(int numMapFields = 2);
    ~ExcelColumnImport();

    int numMapFields;
    std::string currentFile;
    bool loadOk = false;
    // The row boxes and, per field, the source column (1 = "A"; 0 none).
    std::int32_t startRow = 1, stopRow = 0;
    std::vector<std::int32_t> fields;

    // Loads a workbook (either format) into the sample grid; on failure the
    // user is told and the sample, rows and fields stay as they were.
    bool load(const std::string& path);
    // The file button: the file dialog (starting in the folder of the
    // workbook chosen last), then load. False when the dialog was cancelled.
    bool chooseFile();
    // "Finish" enabled and the "Map Columns" frame shown: after the first
    // successful load (a failed one later keeps them).
    bool finishEnabled = false;
    // The chosen workbook's path as the window shows it ("" until one is
    // chosen); the caller reads it back, also after Cancel.
    std::string lblSrcFile;
    // Finish: false while there is nothing to copy (the window stays; with
    // a sample loaded the user is told); otherwise the copy and gDialogOK
    // true. Cancel: gDialogOK false.
    bool finishClicked(Grid* master) const;
    void cancel() const;
    void changeFont(bool larger);
    Grid& sourceGrid() { return *source_; }
    // Replaces `master`: sheet 1, stop - start + 1 rows, numMapFields
    // columns. False (nothing done) when the sample holds no data or the
    // chosen columns hold no text in the chosen rows.
    bool finish(Grid& master) const;

private:
    std::unique_ptr<Grid> source_;
};

}  // namespace fluvanta
