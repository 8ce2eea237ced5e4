// The delimited-text loader of the grid: one row per line, fields split at
// the column delimiter, quotes honoured.
#include "platform/grid/Grid.h"
#include "platform/grid/Workbook.h"
#include "platform/grid/WorkbookSupport.h"
#include "platform/runtime/Encoding.h"

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <iterator>
#include <sstream>
#include <system_error>

namespace fluvanta {

using workbook_detail::ProblemLog;

namespace {

// The file's text line by line. With universal line ends a line ends at
// CR LF, LF or CR; otherwise at each occurrence of `rowDelimiter`. A final
// line end adds no line. Lines are handed out one at a time: a file of many
// short lines costs no list of them.
class LineCursorWorkbookTextLoader {
public:
    LineCursorWorkbookTextLoader(std::string_view text, std::string_view rowDelimiter)
        : text_(text), delim_(rowDelimiter),
          universal_(rowDelimiter.empty() || rowDelimiter == "\r" || rowDelimiter == "\n" || rowDelimiter == "\r\n") {}

    bool next(std::string_view& line) {
        if (pos_ >= text_.size()) return false;
        if (universal_) {
            std::size_t i = pos_;
            while (i < text_.size() && text_[i] != '\r' && text_[i] != '\n') ++i;
            line = text_.substr(pos_, i - pos_);
            if (i < text_.size() && text_[i] == '\r' && i + 1 < text_.size() && text_[i + 1] == '\n') ++i;
            pos_ = i + 1;
            return true;
        }
        std::size_t at = text_.find(delim_, pos_);
        if (at == std::string_view::npos) {
            line = text_.substr(pos_);
            pos_ = text_.size();
        } else {
            line = text_.substr(pos_, at - pos_);
            pos_ = at + delim_.size();
        }
        return true;
    }

private:
    std::string_view text_, delim_;
    bool universal_;
    std::size_t pos_ = 0;
};

struct LineParser {
    std::string_view colDelim;  // empty: the whole line is one field
    std::string_view quote;     // never empty
    bool blanks;                // a single blank: runs of blanks separate

    // Hands each field of the line to `field(index, text)` (index from 0) and
    // returns the number of fields; `problem` gets a description of what
    // could not be read as it stands (the fields are still handed on).
    template <class F>
    std::size_t parse(std::string_view line, std::string& problem, F&& field) const {
        std::size_t count = 0;
        if (line.empty()) return count;
        if (colDelim.empty()) {
            field(count++, line);
            return count;
        }
        std::size_t pos = 0;
        const std::size_t n = line.size();
        auto skipBlanks = [&] {
            while (pos < n && line[pos] == ' ') ++pos;
        };
        auto atDelim = [&](std::size_t p) {
            return blanks ? line[p] == ' ' : line.compare(p, colDelim.size(), colDelim) == 0;
        };
        auto findDelim = [&](std::size_t from) -> std::size_t {
            if (blanks) {
                auto p = line.find(' ', from);
                return p == std::string_view::npos ? n : p;
            }
            auto p = line.find(colDelim, from);
            return p == std::string_view::npos ? n : p;
        };
        if (blanks) {
            skipBlanks();
            if (pos == n) return count;
        }
        std::string quoted;
        for (;;) {
            if (line.compare(pos, quote.size(), quote) == 0) {
                // Quoted: up to the next single quote; a doubled one stands for one.
                quoted.clear();
                pos += quote.size();
                bool closed = false;
                while (pos < n) {
                    if (line.compare(pos, quote.size(), quote) == 0) {
                        if (line.compare(pos + quote.size(), quote.size(), quote) == 0) {
                            quoted += quote;
                            pos += 2 * quote.size();
                            continue;
                        }
                        pos += quote.size();
                        closed = true;
                        break;
                    }
                    quoted += line[pos++];
                }
                if (!closed) {
                    if (problem.empty()) problem = "a quote is not closed; the rest of the line was taken as one field";
                } else {
                    std::size_t end = findDelim(pos);
                    std::string_view rest = line.substr(pos, end - pos);
                    if (rest.find_first_not_of(' ') != std::string_view::npos) {
                        if (problem.empty()) problem = "text follows a closing quote; it was kept with the field";
                        quoted += rest;
                    }
                    pos = end;
                }
                field(count++, std::string_view(quoted));
            } else {
                std::size_t end = findDelim(pos);
                field(count++, line.substr(pos, end - pos));
                pos = end;
            }
            if (pos >= n) break;
            // pos stands on a delimiter.
            if (blanks) {
                skipBlanks();
                if (pos == n) break;
            } else {
                if (!atDelim(pos)) break;  // cannot happen: findDelim stops on one
                pos += colDelim.size();
                if (pos == n) {
                    field(count++, std::string_view());  // "a,b," ends with an empty field
                    break;
                }
            }
        }
        return count;
    }
};

std::string errnoText(int e) { return std::generic_category().message(e); }

}  // namespace

WorkbookResult loadTextFile(Grid& grid, int sheet, const std::string& path, std::string_view cellDelimiter,
                            std::string_view colDelimiter, std::string_view rowDelimiter, unsigned loadOption,
                            const std::string& logFile) {
    ProblemLog log(logFile, "Loading text file " + path + " into sheet " + std::to_string(sheet));
    WorkbookResult res;
    auto fail = [&](const std::string& why) {
        res.ok = false;
        res.message = "Could not load the text file \"" + path + "\": " + why;
        log.add(res.message);
        res.problems = log.count();
        return res;
    };
    if (sheet < 1 || sheet > grid.sheetCount()) return fail("the grid has no sheet " + std::to_string(sheet));

    std::string text;
    {
        errno = 0;
        std::ifstream f(path, std::ios::binary);
        if (!f) return fail(errno ? errnoText(errno) : std::string("the file could not be opened"));
        std::ostringstream ss;
        ss << f.rdbuf();
        if (f.bad()) return fail("the file could not be read");
        text = std::move(ss).str();
    }
    // A file saved as UTF-8 with a byte order mark is converted to the
    // program's character set.
    {
        std::size_t lost = 0;
        text = TextOfFileBytes(std::move(text), &lost);
        if (lost > 0)
            log.add(std::to_string(lost) + " character(s) outside the Windows character set were read as \"?\"");
    }

    LineParser parser{colDelimiter, cellDelimiter.empty() ? std::string_view("\"") : cellDelimiter,
                      colDelimiter == " "};

    const bool colHeaders = loadOption & textload::kColHeaders;
    const bool rowHeaders = loadOption & textload::kRowHeaders;
    const bool append = loadOption & textload::kAppend;
    const bool dataOnly = loadOption & textload::kClearDataOnly;

    // Two passes over the text: the first counts rows and columns and logs
    // what cannot be read as it stands, the second writes each field
    // straight into the sheet. No field is held in between, so the load
    // costs the text and the cells, nothing in proportion to the fields.
    std::vector<std::string> headerFields;
    std::size_t dataLines = 0;
    std::size_t droppedLines = 0;
    const std::int32_t startRow = append ? grid.dataRowCnt(sheet) + 1 : 1;
    const std::size_t roomForRows =
        startRow > workbook_limits::kMaxRows ? 0 : static_cast<std::size_t>(workbook_limits::kMaxRows - startRow + 1);
    const std::size_t maxFields = static_cast<std::size_t>(workbook_limits::kMaxCols) + (rowHeaders ? 1 : 0);
    auto columnsOf = [&](std::size_t fields) {
        return static_cast<std::int32_t>(std::min(fields, maxFields)) - (rowHeaders && fields > 0 ? 1 : 0);
    };
    std::int32_t widest = 0;
    {
        LineCursorWorkbookTextLoader lines(text, rowDelimiter);
        std::string_view line;
        for (std::size_t i = 0; lines.next(line); ++i) {
            std::string problem;
            const bool header = i == 0 && colHeaders;
            if (!header && dataLines >= roomForRows) {
                ++droppedLines;
                continue;
            }
            const std::size_t fields = parser.parse(line, problem, [&](std::size_t k, std::string_view f) {
                if (header && k < maxFields) headerFields.emplace_back(f);
            });
            if (!problem.empty()) log.add("line " + std::to_string(i + 1) + ": " + problem);
            if (fields > maxFields)
                log.add("line " + std::to_string(i + 1) + ": " + std::to_string(fields) + " fields; those beyond column " +
                        std::to_string(workbook_limits::kMaxCols) + " were dropped");
            if (header) continue;
            ++dataLines;
            widest = std::max(widest, columnsOf(fields));
        }
    }
    if (droppedLines > 0)
        log.add(std::to_string(droppedLines) + " line(s) beyond row " + std::to_string(workbook_limits::kMaxRows) +
                " were not loaded");
    if (colHeaders) widest = std::max(widest, columnsOf(headerFields.size()));

    const bool was = grid.reDraw();
    grid.setReDraw(false);
    if (!append) grid.clearRange(sheet, CellRange::all(), dataOnly);
    std::int32_t lastRow = startRow + static_cast<std::int32_t>(dataLines) - 1;
    if (grid.maxRows(sheet) < lastRow) grid.setMaxRows(sheet, lastRow);
    if (grid.maxCols(sheet) < widest) grid.setMaxCols(sheet, widest);

    const std::int32_t firstCol = rowHeaders ? 0 : 1;
    if (colHeaders)
        for (std::size_t k = 0; k < headerFields.size(); ++k)
            grid.setText(sheet, firstCol + static_cast<std::int32_t>(k), grid::kTitleRow, headerFields[k]);
    {
        LineCursorWorkbookTextLoader lines(text, rowDelimiter);
        std::string_view line;
        std::string ignored;
        std::int32_t row = startRow;
        for (std::size_t i = 0; lines.next(line) && static_cast<std::size_t>(row - startRow) < dataLines; ++i) {
            if (i == 0 && colHeaders) continue;
            parser.parse(line, ignored, [&](std::size_t k, std::string_view f) {
                if (k < maxFields) grid.setText(sheet, firstCol + static_cast<std::int32_t>(k), row, f);
            });
            ++row;
        }
    }
    grid.setReDraw(was);

    res.problems = log.count();
    return res;
}

}  // namespace fluvanta
