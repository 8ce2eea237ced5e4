// The delimited-text loader of the grid: one row per line, fields split at
// the column delimiter, quotes honoured.
#include "platform/grid/Grid.h"
#include "platform/grid/Workbook.h"
#include "platform/grid/WorkbookSupport.h"

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <iterator>
#include <sstream>
#include <system_error>

namespace fluvanta {

using workbook_detail::ProblemLog;
using workbook_detail::utf8ToAnsi;

namespace {

// Splits the file's text into lines. With universal line ends a line ends at
// CR LF, LF or CR; otherwise at each occurrence of `rowDelimiter`. A final
// line end adds no line.
std::vector<std::string_view> splitLines(std::string_view text, std::string_view rowDelimiter) {
    std::vector<std::string_view> lines;
    const bool universal = rowDelimiter.empty() || rowDelimiter == "\r" || rowDelimiter == "\n" ||
                           rowDelimiter == "\r\n";
    std::size_t start = 0;
    if (universal) {
        for (std::size_t i = 0; i < text.size(); ++i) {
            char c = text[i];
            if (c != '\r' && c != '\n') continue;
            lines.push_back(text.substr(start, i - start));
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            start = i + 1;
        }
    } else {
        for (std::size_t at = text.find(rowDelimiter); at != std::string_view::npos;
             at = text.find(rowDelimiter, start)) {
            lines.push_back(text.substr(start, at - start));
            start = at + rowDelimiter.size();
        }
    }
    if (start < text.size()) lines.push_back(text.substr(start));
    return lines;
}

struct LineParser {
    std::string_view colDelim;  // empty: the whole line is one field
    std::string_view quote;     // never empty
    bool blanks;                // a single blank: runs of blanks separate

    // Returns the fields; `problem` gets a description of what could not be
    // read as it stands (the fields are still returned).
    std::vector<std::string> parse(std::string_view line, std::string& problem) const {
        std::vector<std::string> fields;
        if (line.empty()) return fields;
        if (colDelim.empty()) {
            fields.emplace_back(line);
            return fields;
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
            if (pos == n) return fields;
        }
        for (;;) {
            std::string field;
            if (line.compare(pos, quote.size(), quote) == 0) {
                // Quoted: up to the next single quote; a doubled one stands for one.
                pos += quote.size();
                bool closed = false;
                while (pos < n) {
                    if (line.compare(pos, quote.size(), quote) == 0) {
                        if (line.compare(pos + quote.size(), quote.size(), quote) == 0) {
                            field += quote;
                            pos += 2 * quote.size();
                            continue;
                        }
                        pos += quote.size();
                        closed = true;
                        break;
                    }
                    field += line[pos++];
                }
                if (!closed) {
                    if (problem.empty()) problem = "a quote is not closed; the rest of the line was taken as one field";
                } else {
                    std::size_t end = findDelim(pos);
                    std::string_view rest = line.substr(pos, end - pos);
                    if (rest.find_first_not_of(' ') != std::string_view::npos) {
                        if (problem.empty()) problem = "text follows a closing quote; it was kept with the field";
                        field += rest;
                    }
                    pos = end;
                }
            } else {
                std::size_t end = findDelim(pos);
                field.assign(line.substr(pos, end - pos));
                pos = end;
            }
            fields.push_back(std::move(field));
            if (pos >= n) break;
            // pos stands on a delimiter.
            if (blanks) {
                skipBlanks();
                if (pos == n) break;
            } else {
                if (!atDelim(pos)) break;  // cannot happen: findDelim stops on one
                pos += colDelim.size();
                if (pos == n) {
                    fields.emplace_back();  // "a,b," ends with an empty field
                    break;
                }
            }
        }
        return fields;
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
    if (text.size() >= 3 && text.compare(0, 3, "\xEF\xBB\xBF") == 0) {
        std::size_t lost = 0;
        text = utf8ToAnsi(std::string_view(text).substr(3), &lost);
        if (lost > 0)
            log.add(std::to_string(lost) + " character(s) outside the Windows character set were read as \"?\"");
    }

    const std::vector<std::string_view> lines = splitLines(text, rowDelimiter);
    LineParser parser{colDelimiter, cellDelimiter.empty() ? std::string_view("\"") : cellDelimiter,
                      colDelimiter == " "};

    const bool colHeaders = loadOption & textload::kColHeaders;
    const bool rowHeaders = loadOption & textload::kRowHeaders;
    const bool append = loadOption & textload::kAppend;
    const bool dataOnly = loadOption & textload::kClearDataOnly;

    std::vector<std::string> headerFields;
    std::vector<std::vector<std::string>> rows;
    rows.reserve(lines.size());
    std::size_t droppedLines = 0;
    const std::int32_t startRow = append ? grid.dataRowCnt(sheet) + 1 : 1;
    const std::size_t roomForRows =
        startRow > workbook_limits::kMaxRows ? 0 : static_cast<std::size_t>(workbook_limits::kMaxRows - startRow + 1);
    const std::size_t maxFields = static_cast<std::size_t>(workbook_limits::kMaxCols) + (rowHeaders ? 1 : 0);
    std::int32_t widest = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        std::string problem;
        std::vector<std::string> fields = parser.parse(lines[i], problem);
        if (!problem.empty()) log.add("line " + std::to_string(i + 1) + ": " + problem);
        if (fields.size() > maxFields) {
            log.add("line " + std::to_string(i + 1) + ": " + std::to_string(fields.size()) +
                    " fields; those beyond column " + std::to_string(workbook_limits::kMaxCols) + " were dropped");
            fields.resize(maxFields);
        }
        if (i == 0 && colHeaders) {
            headerFields = std::move(fields);
            continue;
        }
        if (rows.size() >= roomForRows) {
            ++droppedLines;
            continue;
        }
        std::int32_t cols = static_cast<std::int32_t>(fields.size()) - (rowHeaders && !fields.empty() ? 1 : 0);
        widest = std::max(widest, cols);
        rows.push_back(std::move(fields));
    }
    if (droppedLines > 0)
        log.add(std::to_string(droppedLines) + " line(s) beyond row " + std::to_string(workbook_limits::kMaxRows) +
                " were not loaded");
    if (colHeaders) widest = std::max<std::int32_t>(widest, static_cast<std::int32_t>(headerFields.size()) - (rowHeaders && !headerFields.empty() ? 1 : 0));

    const bool was = grid.reDraw();
    grid.setReDraw(false);
    if (!append) grid.clearRange(sheet, CellRange::all(), dataOnly);
    std::int32_t lastRow = startRow + static_cast<std::int32_t>(rows.size()) - 1;
    if (grid.maxRows(sheet) < lastRow) grid.setMaxRows(sheet, lastRow);
    if (grid.maxCols(sheet) < widest) grid.setMaxCols(sheet, widest);

    auto writeFields = [&](std::int32_t row, const std::vector<std::string>& fields) {
        std::int32_t col = rowHeaders ? 0 : 1;
        for (const auto& f : fields) grid.setText(sheet, col++, row, f);
    };
    if (colHeaders) writeFields(grid::kTitleRow, headerFields);
    for (std::size_t k = 0; k < rows.size(); ++k) writeFields(startRow + static_cast<std::int32_t>(k), rows[k]);
    grid.setReDraw(was);

    res.problems = log.count();
    return res;
}

}  // namespace fluvanta
