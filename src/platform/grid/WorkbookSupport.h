#pragma once
// Helpers shared by the workbook readers, the writer and the text loader:
// the Windows-1252 <-> UTF-8 conversion, the problem log, and the decimal
// text of numbers read from a workbook. Internal to platform/grid.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace fluvanta::workbook_detail {

// ---- Windows-1252 <-> UTF-8 -------------------------------------------------
// Thin names over the shared table of platform/runtime/Encoding.h.
// The five bytes that Windows-1252 leaves undefined (81 8D 8F 90 9D) map to
// the C1 controls of the same number, as Windows itself maps them, so every
// byte survives a round trip.
std::string ansiToUtf8(std::string_view ansi);
// Characters outside Windows-1252 and malformed UTF-8 become '?'; `lost`
// (when given) is increased by their number.
std::string utf8ToAnsi(std::string_view utf8, std::size_t* lost = nullptr);

// ---- Problem log --------------------------------------------------------------

// Collects the problems met while reading or writing one file and appends
// them, under a heading line, to the log file when it goes out of scope (or
// on flush). No log path: problems are only counted. Nothing is written when
// there was no problem. A log that cannot be written is given up silently: it
// must never make a load fail.
class ProblemLog {
public:
    ProblemLog(std::string logPath, std::string heading);
    ~ProblemLog();
    ProblemLog(const ProblemLog&) = delete;
    ProblemLog& operator=(const ProblemLog&) = delete;

    void add(std::string line);
    int count() const { return count_; }
    void flush();

private:
    static constexpr int kMaxLines = 1000;  // then a summary line
    std::string path_;
    std::string heading_;
    std::vector<std::string> lines_;
    int count_ = 0;
    int flushedCount_ = 0;
};

// ---- Numbers ----------------------------------------------------------------

// The text of v rounded to `decimals` places (as a fixed-decimal number
// format shows it): rounding is done on the 15-significant-digit decimal
// form, half away from zero, so 1.005 with 2 places reads "1.01".
std::string fixedDecimalText(double v, int decimals);

// "A1"-style column letters of a 1-based column, for log lines.
std::string columnLetters(int col);

}  // namespace fluvanta::workbook_detail
