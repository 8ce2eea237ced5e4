#pragma once
// Builders of small workbook files for the workbook tests.
//
// No library on this system writes the older Excel format, so BiffBook
// writes a minimal Excel 97-2003 file itself: a BIFF8 record stream (BOF,
// CODEPAGE, BOUNDSHEET, SST, DIMENSION, LABELSST, LABEL, NUMBER, RK,
// BOOLERR, EOF) inside an OLE2 compound file holding one "Workbook" stream.
// XlsxParts writes a newer-format package from XML parts given as text, so
// tests can feed the reader constructs libxlsxwriter never writes.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace fluvanta::test {

class BiffBook {
public:
    // Texts are UTF-8; they are stored as 8-bit when every character is
    // below U+0100, else as UTF-16.
    int addSheet(const std::string& name);                                    // returns the 0-based index
    void sharedText(int sheet, int row, int col, const std::string& utf8);    // LABELSST
    void inlineText(int sheet, int row, int col, const std::string& utf8);    // LABEL
    void number(int sheet, int row, int col, double v);                       // NUMBER
    void rkInteger(int sheet, int row, int col, std::int32_t v);              // RK, integer form
    void rkHundredths(int sheet, int row, int col, std::int32_t hundredths);  // RK, integer / 100
    void boolean(int sheet, int row, int col, bool v);                        // BOOLERR

    // The whole file (row and col are 0-based, as the format counts them).
    std::string bytes() const;
    void save(const std::string& path) const;

private:
    struct Sheet {
        std::string name;
        std::vector<std::pair<std::uint16_t, std::string>> cells;  // record type, body
        int maxRow = -1, maxCol = -1;
    };
    std::vector<Sheet> sheets_;
    std::vector<std::string> sst_;  // UTF-8
    void cell(int sheet, int row, int col, std::uint16_t type, const std::string& tail);
};

// Wraps a stream in an OLE2 compound file as its only stream, named `name`.
std::string compoundFile(const std::string& streamName, std::string stream);

// A ZIP package of the given (name, content) parts.
void writeZip(const std::string& path, const std::vector<std::pair<std::string, std::string>>& parts);

}  // namespace fluvanta::test
