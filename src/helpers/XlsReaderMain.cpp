// fluvanta-xls-reader: reads an older-format workbook (.xls) with libfreexl
// and writes its sheets to standard output as the records of
// platform/grid/XlsRecords.h. The program starts it for every .xls it reads
// or identifies, so that a damaged file that makes libfreexl crash or run
// away ends this process only.
//
//   fluvanta-xls-reader <file> probe             can the file be opened?
//   fluvanta-xls-reader <file> names             the sheet names
//   fluvanta-xls-reader <file> cells             every sheet with its cells
//   fluvanta-xls-reader <file> cells index <n>   sheet n (1-based) only
//   fluvanta-xls-reader <file> cells name <s>    the sheet named s (any case)
//
// Exit code 0 when the stream was written to its end (a Failure record
// included), 2 for a wrong command line, 3 when the output could not be
// written.
#include "platform/grid/Workbook.h"
#include "platform/grid/WorkbookSheets.h"
#include "platform/grid/WorkbookSupport.h"
#include "platform/grid/XlsRecords.h"
#include "platform/runtime/Text.h"

#include <freexl.h>

#include <algorithm>
#include <charconv>
#include <string>
#include <unistd.h>

using namespace fluvanta;
using workbook_detail::columnLetters;
using workbook_detail::utf8ToAnsi;

namespace {

struct Handle {
    const void* h = nullptr;
    ~Handle() {
        if (h) freexl_close(h);
    }
};

std::string freexlError(int rc) {
    switch (rc) {
        case FREEXL_FILE_NOT_FOUND: return "the file could not be opened";
        case FREEXL_INSUFFICIENT_MEMORY: return "not enough memory to read it";
        case FREEXL_INVALID_CFBF_HEADER:
        case FREEXL_CFBF_INVALID_SIGNATURE:
        case FREEXL_CFBF_INVALID_SECTOR_SIZE: return "it is not an Excel 97-2003 workbook";
        case FREEXL_BIFF_WORKBOOK_NOT_FOUND:
            return "it holds no Excel 97-2003 workbook (it may be another document, or protected by a password)";
        case FREEXL_UNSUPPORTED_CHARSET: return "its character set is not supported";
        case FREEXL_INVALID_CHARACTER: return "it holds text that cannot be converted";
        case FREEXL_CRAFTED_FILE: return "the file is damaged";
        default: return "the file is damaged or not a workbook (reader error " + std::to_string(rc) + ")";
    }
}

struct Request {
    std::string path;
    std::string mode;  // probe, names, cells
    workbook_detail::SheetChoice choice;  // a name is Windows-1252, compared without case
};

void readSheet(const void* h, const std::string& name, xls_records::Writer& out) {
    unsigned int rows = 0;
    unsigned short cols = 0;
    if (freexl_worksheet_dimensions(h, &rows, &cols) != FREEXL_OK) {
        out.failure("sheet \"" + name + "\" could not be read");
        return;
    }
    std::size_t lost = 0;
    int beyond = 0;
    int badCells = 0;
    for (unsigned int r = 0; r < rows && out.ok(); ++r) {
        for (unsigned short c = 0; c < cols; ++c) {
            FreeXL_CellValue v;
            if (freexl_get_cell_value(h, r, c, &v) != FREEXL_OK) {
                if (++badCells <= 20)
                    out.problem("sheet \"" + name + "\" " + columnLetters(c + 1) + std::to_string(r + 1) +
                                ": the cell could not be read");
                continue;
            }
            std::string text;
            switch (v.type) {
                case FREEXL_CELL_INT: text = std::to_string(v.value.int_value); break;
                case FREEXL_CELL_DOUBLE: text = workbookNumberText(v.value.double_value); break;
                case FREEXL_CELL_TEXT:
                case FREEXL_CELL_SST_TEXT:
                case FREEXL_CELL_DATE:
                case FREEXL_CELL_DATETIME:
                case FREEXL_CELL_TIME:
                    text = v.value.text_value ? utf8ToAnsi(v.value.text_value, &lost) : std::string();
                    break;
                default: break;
            }
            if (text.empty()) continue;
            if (r + 1 > static_cast<unsigned>(workbook_limits::kMaxRows) || c + 1 > workbook_limits::kMaxCols) {
                ++beyond;
                continue;
            }
            out.cell(static_cast<std::int32_t>(r) + 1, static_cast<std::int32_t>(c) + 1, text);
        }
    }
    if (badCells > 20)
        out.problem("sheet \"" + name + "\": " + std::to_string(badCells - 20) + " more unreadable cell(s)");
    if (lost > 0)
        out.problem("sheet \"" + name + "\": " + std::to_string(lost) +
                    " character(s) outside the Windows character set were read as \"?\"");
    if (beyond > 0)
        out.problem("sheet \"" + name + "\": " + std::to_string(beyond) +
                    " cell(s) beyond the rows or columns a sheet holds were not read");
}

void run(const Request& q, xls_records::Writer& out) {
    Handle x;
    const bool cells = q.mode == "cells";
    int rc = cells ? freexl_open(q.path.c_str(), &x.h) : freexl_open_info(q.path.c_str(), &x.h);
    if (rc != FREEXL_OK) return out.failure(freexlError(rc));
    if (q.mode == "probe") return out.end();
    unsigned int info = 0;
    if (freexl_get_info(x.h, FREEXL_BIFF_PASSWORD, &info) == FREEXL_OK && info == FREEXL_BIFF_OBFUSCATED)
        return out.failure("the workbook is protected by a password");
    unsigned int count = 0;
    if (freexl_get_info(x.h, FREEXL_BIFF_SHEET_COUNT, &count) != FREEXL_OK)
        return out.failure(freexlError(FREEXL_CRAFTED_FILE));
    const auto nameOf = [&](unsigned i, std::string& name) {
        const char* rawName = nullptr;
        if (freexl_get_worksheet_name(x.h, static_cast<unsigned short>(i), &rawName) != FREEXL_OK) return false;
        std::size_t lost = 0;
        name = utf8ToAnsi(rawName ? rawName : "", &lost);
        return true;
    };
    const auto take = [&](unsigned i, const std::string& name) -> workbook_detail::ReadOutcome {
        out.sheet(name);
        if (cells) {
            if (freexl_select_active_worksheet(x.h, static_cast<unsigned short>(i)) != FREEXL_OK)
                return "sheet \"" + name + "\" could not be read";
            readSheet(x.h, name, out);
        }
        if (!out.ok()) return std::string("the program stopped listening");
        return std::nullopt;
    };
    if (auto why = workbook_detail::walkSheets(std::min(count, 65535u), q.choice, nameOf, take))
        return out.failure(*why);
    out.end();
}

}  // namespace

int main(int argc, char** argv) {
    Request q;
    if (argc < 3) return 2;
    q.path = argv[1];
    q.mode = argv[2];
    if (q.mode != "probe" && q.mode != "names" && q.mode != "cells") return 2;
    if (argc == 5) {
        q.choice.all = false;
        std::string_view kind = argv[3], value = argv[4];
        if (kind == "name") {
            q.choice.ref = WorkbookSheetRef::named(std::string(value));
        } else if (kind == "index") {
            int index = 0;
            auto r = std::from_chars(value.data(), value.data() + value.size(), index);
            q.choice.ref = WorkbookSheetRef::at(index);
            if (r.ec != std::errc() || r.ptr != value.data() + value.size()) return 2;
        } else {
            return 2;
        }
    } else if (argc != 3) {
        return 2;
    }
    xls_records::Writer out(1);
    run(q, out);
    // Ends at once: what libfreexl keeps is the system's to take back, and a
    // leak check at exit (under LeakSanitizer) must not turn a read into a
    // failure.
    ::_exit(out.ok() ? 0 : 3);
}
