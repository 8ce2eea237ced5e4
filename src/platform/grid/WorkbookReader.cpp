// Reading Excel workbooks into grid sheets: .xls through libfreexl, .xlsx
// through libzip and pugixml. A workbook is read whole into memory first and
// only then written into the grid, so a file that fails half way leaves the
// grid as it was.
#include "platform/grid/Grid.h"
#include "platform/grid/Workbook.h"
#include "platform/runtime/Encoding.h"
#include "platform/grid/WorkbookSupport.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/runtime/Text.h"

#include <freexl.h>
#include <pugixml.hpp>
#include <zip.h>

#include <algorithm>
#include <charconv>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <system_error>

namespace fluvanta {

using workbook_detail::columnLetters;
using workbook_detail::fixedDecimalText;
using workbook_detail::ProblemLog;
using workbook_detail::utf8ToAnsi;

namespace {

// ---- In-memory workbook -------------------------------------------------------

struct CellValue {
    std::int32_t row = 0, col = 0;  // 1-based
    std::string text;               // Windows-1252
};

struct SheetData {
    std::string name;  // Windows-1252
    std::int32_t rows = 0, cols = 0;
    std::vector<CellValue> cells;
};

// Which sheets to read: every one, or one by index (1-based) or name.
struct SheetChoice {
    bool all = true;
    WorkbookSheetRef ref;
};

// Reads the chosen sheets; on failure returns the reason.
using ReadOutcome = std::optional<std::string>;  // nullopt: success

constexpr unsigned char kOle2Magic[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
constexpr unsigned char kZipMagic[4] = {'P', 'K', 0x03, 0x04};

bool fileStartsWith(const std::string& path, const unsigned char* magic, std::size_t n) {
    std::ifstream f(path, std::ios::binary);
    if (!f) return false;
    char buf[8] = {};
    f.read(buf, static_cast<std::streamsize>(n));
    return static_cast<std::size_t>(f.gcount()) == n && std::memcmp(buf, magic, n) == 0;
}

// Converts a workbook's UTF-8 text, counting characters Windows-1252 lacks.
struct TextConverter {
    std::size_t lost = 0;
    std::string operator()(std::string_view utf8) { return utf8ToAnsi(utf8, &lost); }
};

void addCell(SheetData& sh, std::int32_t row, std::int32_t col, std::string text, int& beyondLimits) {
    if (text.empty()) return;
    if (row < 1 || col < 1 || row > workbook_limits::kMaxRows || col > workbook_limits::kMaxCols) {
        ++beyondLimits;
        return;
    }
    sh.rows = std::max(sh.rows, row);
    sh.cols = std::max(sh.cols, col);
    sh.cells.push_back({row, col, std::move(text)});
}

void reportSheetProblems(const SheetData& sh, std::size_t lost, int beyond, ProblemLog& log) {
    if (lost > 0)
        log.add("sheet \"" + sh.name + "\": " + std::to_string(lost) +
                " character(s) outside the Windows character set were read as \"?\"");
    if (beyond > 0)
        log.add("sheet \"" + sh.name + "\": " + std::to_string(beyond) +
                " cell(s) beyond the rows or columns a sheet holds were not read");
}

bool chosen(const SheetChoice& choice, int index1, const std::string& ansiName) {
    if (choice.all) return true;
    if (!choice.ref.name.empty()) return EqualsNoCase(choice.ref.name, ansiName);
    return choice.ref.index == index1;
}

std::string noSuchSheet(const SheetChoice& choice) {
    if (!choice.ref.name.empty()) return "the workbook has no sheet named \"" + choice.ref.name + "\"";
    return "the workbook has no sheet " + std::to_string(choice.ref.index);
}

// ---- .xls (libfreexl) -------------------------------------------------------------

struct FreeXlHandle {
    const void* h = nullptr;
    ~FreeXlHandle() {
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

ReadOutcome readXls(const std::string& path, const SheetChoice& choice, bool namesOnly,
                    std::vector<SheetData>& out, ProblemLog& log) {
    FreeXlHandle x;
    int rc = namesOnly ? freexl_open_info(path.c_str(), &x.h) : freexl_open(path.c_str(), &x.h);
    if (rc != FREEXL_OK) return freexlError(rc);
    unsigned int info = 0;
    if (freexl_get_info(x.h, FREEXL_BIFF_PASSWORD, &info) == FREEXL_OK && info == FREEXL_BIFF_OBFUSCATED)
        return std::string("the workbook is protected by a password");
    unsigned int count = 0;
    if (freexl_get_info(x.h, FREEXL_BIFF_SHEET_COUNT, &count) != FREEXL_OK) return freexlError(FREEXL_CRAFTED_FILE);

    bool found = false;
    for (unsigned int i = 0; i < count; ++i) {
        const char* rawName = nullptr;
        if (freexl_get_worksheet_name(x.h, static_cast<unsigned short>(i), &rawName) != FREEXL_OK) continue;
        TextConverter conv;
        SheetData sh;
        sh.name = conv(rawName ? rawName : "");
        if (!chosen(choice, static_cast<int>(i) + 1, sh.name)) continue;
        found = true;
        if (namesOnly) {
            out.push_back(std::move(sh));
            continue;
        }
        if (freexl_select_active_worksheet(x.h, static_cast<unsigned short>(i)) != FREEXL_OK)
            return "sheet \"" + sh.name + "\" could not be read";
        unsigned int rows = 0;
        unsigned short cols = 0;
        if (freexl_worksheet_dimensions(x.h, &rows, &cols) != FREEXL_OK)
            return "sheet \"" + sh.name + "\" could not be read";
        int beyond = 0;
        int badCells = 0;
        for (unsigned int r = 0; r < rows; ++r) {
            for (unsigned short c = 0; c < cols; ++c) {
                FreeXL_CellValue v;
                if (freexl_get_cell_value(x.h, r, c, &v) != FREEXL_OK) {
                    if (++badCells <= 20)
                        log.add("sheet \"" + sh.name + "\" " + columnLetters(c + 1) + std::to_string(r + 1) +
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
                        text = v.value.text_value ? conv(v.value.text_value) : std::string();
                        break;
                    default: break;
                }
                addCell(sh, static_cast<std::int32_t>(r) + 1, static_cast<std::int32_t>(c) + 1, std::move(text), beyond);
            }
        }
        if (badCells > 20) log.add("sheet \"" + sh.name + "\": " + std::to_string(badCells - 20) + " more unreadable cell(s)");
        reportSheetProblems(sh, conv.lost, beyond, log);
        out.push_back(std::move(sh));
    }
    if (!found && !choice.all) return noSuchSheet(choice);
    return std::nullopt;
}

// ---- .xlsx (libzip + pugixml) -----------------------------------------------------

constexpr zip_uint64_t kMaxPartSize = 1ull << 30;  // refuse parts that inflate beyond 1 GiB

struct ZipArchive {
    zip_t* z = nullptr;
    ~ZipArchive() {
        if (z) zip_discard(z);
    }
};

std::string zipErrorText(int code) {
    zip_error_t e;
    zip_error_init_with_code(&e, code);
    std::string s = zip_error_strerror(&e);
    zip_error_fini(&e);
    return s;
}

// Reads one part of the package; nullopt when absent. Throws std::string on
// a damaged part.
std::optional<std::string> readPart(zip_t* z, const std::string& name) {
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat(z, name.c_str(), 0, &st) != 0) return std::nullopt;
    if ((st.valid & ZIP_STAT_SIZE) && st.size > kMaxPartSize) throw std::string("part " + name + " is too large");
    zip_file_t* f = zip_fopen(z, name.c_str(), 0);
    if (!f) throw std::string("part " + name + " cannot be opened: " + zip_strerror(z));
    std::string data;
    if (st.valid & ZIP_STAT_SIZE) data.reserve(static_cast<std::size_t>(st.size));
    char buf[65536];
    for (;;) {
        zip_int64_t n = zip_fread(f, buf, sizeof buf);
        if (n < 0) {
            std::string why = zip_file_strerror(f);
            zip_fclose(f);
            throw std::string("part " + name + " is damaged: " + why);
        }
        if (n == 0) break;
        data.append(buf, static_cast<std::size_t>(n));
        if (data.size() > kMaxPartSize) {
            zip_fclose(f);
            throw std::string("part " + name + " is too large");
        }
    }
    zip_fclose(f);
    return data;
}

// Element and attribute names without their namespace prefix.
std::string_view localName(const char* name) {
    std::string_view s(name);
    auto colon = s.find(':');
    return colon == std::string_view::npos ? s : s.substr(colon + 1);
}

pugi::xml_node child(pugi::xml_node n, std::string_view local) {
    for (pugi::xml_node c = n.first_child(); c; c = c.next_sibling())
        if (c.type() == pugi::node_element && localName(c.name()) == local) return c;
    return {};
}

template <class F>
void forChildren(pugi::xml_node n, std::string_view local, F&& f) {
    for (pugi::xml_node c = n.first_child(); c; c = c.next_sibling())
        if (c.type() == pugi::node_element && localName(c.name()) == local) f(c);
}

const char* attr(pugi::xml_node n, std::string_view local) {
    for (pugi::xml_attribute a = n.first_attribute(); a; a = a.next_attribute())
        if (localName(a.name()) == local) return a.value();
    return "";
}

// The "r:id" of a sheet: the attribute "id" in the relationships namespace.
const char* relId(pugi::xml_node n) {
    for (pugi::xml_attribute a = n.first_attribute(); a; a = a.next_attribute()) {
        std::string_view nm(a.name());
        if (nm.find(':') != std::string_view::npos && localName(a.name()) == "id") return a.value();
    }
    return "";
}

pugi::xml_document parseXml(const std::string& data, const std::string& part) {
    pugi::xml_document doc;
    pugi::xml_parse_result r = doc.load_buffer(data.data(), data.size(), pugi::parse_default | pugi::parse_ws_pcdata);
    if (!r) throw std::string("part " + part + " is not well-formed XML (" + r.description() + ")");
    return doc;
}

// Text of an OOXML string: "_xHHHH_" escapes stand for the character HHHH.
std::string unescapeXstring(std::string_view s) {
    if (s.find("_x") == std::string_view::npos) return std::string(s);
    std::string out;
    for (std::size_t i = 0; i < s.size();) {
        if (i + 7 <= s.size() && s[i] == '_' && s[i + 1] == 'x' && s[i + 6] == '_') {
            unsigned v = 0;
            auto r = std::from_chars(s.data() + i + 2, s.data() + i + 6, v, 16);
            if (r.ec == std::errc() && r.ptr == s.data() + i + 6) {
                AppendUtf8(out, static_cast<char32_t>(v));
                i += 7;
                continue;
            }
        }
        out += s[i++];
    }
    return out;
}

// Text of a string item (<si> or <is>): its <t>, or the <t> of its runs;
// phonetic runs (<rPh>) are not part of the text.
std::string stringItemText(pugi::xml_node si) {
    std::string s;
    for (pugi::xml_node c = si.first_child(); c; c = c.next_sibling()) {
        if (c.type() != pugi::node_element) continue;
        auto ln = localName(c.name());
        if (ln == "t") s += c.text().get();
        else if (ln == "r") s += child(c, "t").text().get();
    }
    return unescapeXstring(s);
}

// Joins a relationship target to the folder of its source part.
std::string resolveTarget(const std::string& baseDir, std::string target) {
    if (!target.empty() && target.front() == '/') return target.substr(1);
    std::vector<std::string> parts;
    std::string full = baseDir + target;
    std::size_t start = 0;
    while (start <= full.size()) {
        std::size_t slash = full.find('/', start);
        std::string seg = full.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        if (seg == "..") {
            if (!parts.empty()) parts.pop_back();
        } else if (!seg.empty() && seg != ".") {
            parts.push_back(seg);
        }
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    std::string out;
    for (const auto& p : parts) out += (out.empty() ? "" : "/") + p;
    return out;
}

std::string folderOf(const std::string& part) {
    auto slash = part.rfind('/');
    return slash == std::string::npos ? std::string() : part.substr(0, slash + 1);
}

// Relationship id -> (type, resolved target) of a part's .rels.
std::map<std::string, std::pair<std::string, std::string>> readRels(zip_t* z, const std::string& part) {
    std::map<std::string, std::pair<std::string, std::string>> rels;
    std::string dir = folderOf(part);
    std::string relsName = dir + "_rels/" + part.substr(dir.size()) + ".rels";
    auto data = readPart(z, relsName);
    if (!data) return rels;
    pugi::xml_document doc = parseXml(*data, relsName);
    forChildren(child(doc, "Relationships"), "Relationship", [&](pugi::xml_node r) {
        std::string mode = attr(r, "TargetMode");
        if (mode == "External") return;
        rels[attr(r, "Id")] = {attr(r, "Type"), resolveTarget(dir, attr(r, "Target"))};
    });
    return rels;
}

bool endsWith(std::string_view s, std::string_view tail) {
    return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}

// Decimal places of the simple fixed-decimal number formats ("0", "0.00"),
// per cell style; -1 for every other format (shown as the plain number).
std::vector<int> readStyleDecimals(zip_t* z, const std::string& stylesPart) {
    std::vector<int> decimals;
    if (stylesPart.empty()) return decimals;
    auto data = readPart(z, stylesPart);
    if (!data) return decimals;
    pugi::xml_document doc = parseXml(*data, stylesPart);
    pugi::xml_node ss = child(doc, "styleSheet");
    std::map<unsigned, int> fmtDecimals = {{1, 0}, {2, 2}};
    forChildren(child(ss, "numFmts"), "numFmt", [&](pugi::xml_node f) {
        std::string code = attr(f, "formatCode");
        unsigned id = static_cast<unsigned>(std::strtoul(attr(f, "numFmtId"), nullptr, 10));
        bool simple = !code.empty() && code[0] == '0';
        std::size_t k = 1;
        int places = 0;
        if (simple && k < code.size()) {
            simple = code[k] == '.' && code.size() > 2;
            for (k = 2; simple && k < code.size(); ++k) simple = code[k] == '0';
            places = static_cast<int>(code.size()) - 2;
        }
        if (simple) fmtDecimals[id] = places;
        else fmtDecimals.erase(id);
    });
    forChildren(child(ss, "cellXfs"), "xf", [&](pugi::xml_node xf) {
        unsigned id = static_cast<unsigned>(std::strtoul(attr(xf, "numFmtId"), nullptr, 10));
        auto it = fmtDecimals.find(id);
        decimals.push_back(it == fmtDecimals.end() ? -1 : it->second);
    });
    return decimals;
}

// "B12" -> col 2, row 12; false when not a cell reference.
bool parseCellRef(std::string_view ref, std::int64_t& col, std::int64_t& row) {
    std::size_t i = 0;
    col = 0;
    while (i < ref.size() && ((ref[i] >= 'A' && ref[i] <= 'Z') || (ref[i] >= 'a' && ref[i] <= 'z'))) {
        col = col * 26 + (ToUpperAnsi(ref[i]) - 'A' + 1);
        if (col > (1 << 24)) return false;
        ++i;
    }
    if (i == 0 || i == ref.size()) return false;
    auto r = std::from_chars(ref.data() + i, ref.data() + ref.size(), row);
    return r.ec == std::errc() && r.ptr == ref.data() + ref.size() && row >= 1;
}

void readXlsxSheet(zip_t* z, const std::string& part, SheetData& sh, const std::vector<std::string>& sst,
                   const std::vector<int>& styleDecimals, ProblemLog& log) {
    auto data = readPart(z, part);
    if (!data) throw std::string("the part of sheet \"" + sh.name + "\" is missing");
    pugi::xml_document doc = parseXml(*data, part);
    data.reset();
    TextConverter conv;
    int beyond = 0;
    int problems = 0;
    auto cellProblem = [&](std::int64_t row, std::int64_t col, const std::string& what) {
        if (++problems <= 50)
            log.add("sheet \"" + sh.name + "\" " + columnLetters(static_cast<int>(col)) + std::to_string(row) + ": " +
                    what);
    };
    pugi::xml_node sheetData = child(child(doc, "worksheet"), "sheetData");
    std::int64_t rowNo = 0;
    forChildren(sheetData, "row", [&](pugi::xml_node row) {
        const char* r = attr(row, "r");
        std::int64_t rn = 0;
        if (*r && std::from_chars(r, r + std::strlen(r), rn).ec == std::errc() && rn >= 1)
            rowNo = rn;
        else
            ++rowNo;
        std::int64_t colNo = 0;
        forChildren(row, "c", [&](pugi::xml_node c) {
            std::int64_t cc = 0, cr = 0;
            // A cell belongs to the row it stands in, whatever its reference says.
            if (parseCellRef(attr(c, "r"), cc, cr))
                colNo = cc;
            else
                ++colNo;
            std::string t = attr(c, "t");
            pugi::xml_node v = child(c, "v");
            std::string vText = v.text().get();
            std::string text;
            if (t == "s") {
                unsigned long idx = 0;
                auto res = std::from_chars(vText.data(), vText.data() + vText.size(), idx);
                if (res.ec != std::errc() || idx >= sst.size())
                    cellProblem(rowNo, colNo, "shared string " + vText + " does not exist");
                else
                    text = sst[idx];  // converted already
            } else if (t == "inlineStr") {
                text = conv(stringItemText(child(c, "is")));
            } else if (t == "b") {
                if (!vText.empty()) text = vText == "0" ? "FALSE" : "TRUE";
            } else if (t == "str" || t == "e" || t == "d") {
                text = conv(unescapeXstring(vText));
            } else {  // "n" or none: a number
                if (vText.empty()) {
                    if (child(c, "f")) cellProblem(rowNo, colNo, "formula without a computed value");
                } else {
                    double d = 0;
                    auto res = std::from_chars(vText.data(), vText.data() + vText.size(), d);
                    if (res.ec != std::errc() || res.ptr != vText.data() + vText.size()) {
                        cellProblem(rowNo, colNo, "\"" + vText + "\" is not a number; read as text");
                        text = conv(vText);
                    } else {
                        unsigned long s = std::strtoul(attr(c, "s"), nullptr, 10);
                        int places = s < styleDecimals.size() ? styleDecimals[s] : -1;
                        text = places >= 0 ? fixedDecimalText(d, places) : workbookNumberText(d);
                    }
                }
            }
            if (rowNo > INT32_MAX || colNo > INT32_MAX) {
                if (!text.empty()) ++beyond;
                return;
            }
            addCell(sh, static_cast<std::int32_t>(rowNo), static_cast<std::int32_t>(colNo), std::move(text), beyond);
        });
    });
    if (problems > 50) log.add("sheet \"" + sh.name + "\": " + std::to_string(problems - 50) + " more problem(s)");
    reportSheetProblems(sh, conv.lost, beyond, log);
}

ReadOutcome readXlsx(const std::string& path, const SheetChoice& choice, bool namesOnly,
                     std::vector<SheetData>& out, ProblemLog& log) {
    int code = 0;
    ZipArchive za;
    za.z = zip_open(path.c_str(), ZIP_RDONLY, &code);
    if (!za.z) return "the file could not be opened as a workbook: " + zipErrorText(code);
    try {
        // The workbook part, as the package names it.
        std::string wbPart = "xl/workbook.xml";
        for (const auto& [id, rel] : readRels(za.z, ""))
            if (endsWith(rel.first, "/officeDocument")) wbPart = rel.second;
        auto wbData = readPart(za.z, wbPart);
        if (!wbData) return std::string("it holds no workbook part");
        pugi::xml_document wb = parseXml(*wbData, wbPart);
        auto rels = readRels(za.z, wbPart);
        std::string sstPart, stylesPart;
        for (const auto& [id, rel] : rels) {
            if (endsWith(rel.first, "/sharedStrings")) sstPart = rel.second;
            if (endsWith(rel.first, "/styles")) stylesPart = rel.second;
        }
        if (sstPart.empty() && !rels.size()) sstPart = "xl/sharedStrings.xml";

        struct Entry {
            std::string name, part;
        };
        std::vector<Entry> entries;
        TextConverter nameConv;
        forChildren(child(child(wb, "workbook"), "sheets"), "sheet", [&](pugi::xml_node s) {
            std::string id = relId(s);
            auto it = rels.find(id);
            std::string part = it != rels.end() ? it->second.second
                                                : "xl/worksheets/sheet" + std::string(attr(s, "sheetId")) + ".xml";
            entries.push_back({nameConv(attr(s, "name")), part});
        });

        std::vector<std::size_t> wanted;
        for (std::size_t i = 0; i < entries.size(); ++i)
            if (chosen(choice, static_cast<int>(i) + 1, entries[i].name)) wanted.push_back(i);
        if (wanted.empty() && !choice.all) return noSuchSheet(choice);
        if (namesOnly) {
            for (auto i : wanted) out.push_back({entries[i].name, 0, 0, {}});
            return std::nullopt;
        }

        std::vector<std::string> sst;
        if (!sstPart.empty()) {
            if (auto d = readPart(za.z, sstPart)) {
                pugi::xml_document doc = parseXml(*d, sstPart);
                TextConverter conv;
                forChildren(child(doc, "sst"), "si", [&](pugi::xml_node si) { sst.push_back(conv(stringItemText(si))); });
                if (conv.lost > 0)
                    log.add(std::to_string(conv.lost) +
                            " character(s) outside the Windows character set were read as \"?\"");
            }
        }
        std::vector<int> styleDecimals = readStyleDecimals(za.z, stylesPart);
        for (auto i : wanted) {
            SheetData sh;
            sh.name = entries[i].name;
            readXlsxSheet(za.z, entries[i].part, sh, sst, styleDecimals, log);
            out.push_back(std::move(sh));
        }
    } catch (const std::string& why) {
        return why;
    } catch (const std::bad_alloc&) {
        return std::string("not enough memory to read it");
    }
    return std::nullopt;
}

// ---- Dispatch ---------------------------------------------------------------------

ReadOutcome readWorkbook(const std::string& path, const SheetChoice& choice, bool namesOnly,
                         std::vector<SheetData>& out, ProblemLog& log) {
    switch (workbookFormat(path)) {
        case WorkbookFormat::Xls: return readXls(path, choice, namesOnly, out, log);
        case WorkbookFormat::Xlsx: return readXlsx(path, choice, namesOnly, out, log);
        case WorkbookFormat::None: break;
    }
    std::ifstream f(path, std::ios::binary);
    if (!f) return std::string("the file could not be opened");
    if (fileStartsWith(path, kOle2Magic, 8))
        return std::string("it is not a workbook this program can read (it may be protected by a password)");
    return std::string("it is not an Excel workbook");
}

WorkbookResult failure(ProblemLog& log, const std::string& path, const std::string& why) {
    WorkbookResult r;
    r.ok = false;
    r.message = "Could not read the workbook \"" + path + "\": " + why;
    log.add(r.message);
    r.problems = log.count();
    return r;
}

// Writes one sheet's cells into grid sheet `sheet`.
void fillSheet(Grid& g, int sheet, const SheetData& sh) {
    g.clearRange(sheet, CellRange::all(), true);
    if (g.maxRows(sheet) < sh.rows) g.setMaxRows(sheet, sh.rows);
    if (g.maxCols(sheet) < sh.cols) g.setMaxCols(sheet, sh.cols);
    for (const auto& c : sh.cells) g.setText(sheet, c.col, c.row, c.text);
}

// Switches the grid's repainting off for a bulk change and back on after.
class QuietGrid {
public:
    explicit QuietGrid(Grid& g) : g_(g), was_(g.reDraw()) { g_.setReDraw(false); }
    ~QuietGrid() { g_.setReDraw(was_); }

private:
    Grid& g_;
    bool was_;
};

}  // namespace

// ---- Public ---------------------------------------------------------------------

WorkbookFormat workbookFormat(const std::string& path) {
    if (isExcelFile(path)) return WorkbookFormat::Xls;
    if (isExcel2007File(path)) return WorkbookFormat::Xlsx;
    return WorkbookFormat::None;
}

bool isExcelFile(const std::string& path) {
    if (!fileStartsWith(path, kOle2Magic, 8)) return false;
    FreeXlHandle x;
    return freexl_open_info(path.c_str(), &x.h) == FREEXL_OK;
}

bool isExcel2007File(const std::string& path) {
    if (!fileStartsWith(path, kZipMagic, 4)) return false;
    int code = 0;
    ZipArchive za;
    za.z = zip_open(path.c_str(), ZIP_RDONLY, &code);
    return za.z && zip_name_locate(za.z, "xl/workbook.xml", 0) >= 0;
}

WorkbookResult readWorkbookSheetNames(const std::string& path, std::vector<std::string>& names) {
    names.clear();
    ProblemLog log({}, {});
    std::vector<SheetData> sheets;
    if (auto why = readWorkbook(path, SheetChoice{}, true, sheets, log)) return failure(log, path, *why);
    for (auto& s : sheets) names.push_back(std::move(s.name));
    return {};
}

WorkbookResult readExcelSheet(Grid& grid, int sheet, const std::string& path, const WorkbookSheetRef& which,
                              const std::string& logFile, bool renameSheet) {
    ProblemLog log(logFile, "Reading workbook " + path);
    if (sheet < 1 || sheet > grid.sheetCount())
        return failure(log, path, "the grid has no sheet " + std::to_string(sheet));
    std::vector<SheetData> sheets;
    if (auto why = readWorkbook(path, SheetChoice{false, which}, false, sheets, log)) return failure(log, path, *why);
    if (sheets.empty()) return failure(log, path, noSuchSheet(SheetChoice{false, which}));
    {
        QuietGrid quiet(grid);
        fillSheet(grid, sheet, sheets.front());
        if (renameSheet) grid.setSheetName(sheet, sheets.front().name);
    }
    WorkbookResult r;
    r.problems = log.count();
    return r;
}

WorkbookResult importExcelBook(Grid& grid, const std::string& path, const std::string& logFile) {
    ProblemLog log(logFile, "Reading workbook " + path);
    std::vector<SheetData> sheets;
    if (auto why = readWorkbook(path, SheetChoice{}, false, sheets, log)) return failure(log, path, *why);
    if (sheets.empty()) return failure(log, path, "the workbook holds no sheet");
    {
        QuietGrid quiet(grid);
        grid.setSheetCount(static_cast<int>(sheets.size()));
        for (std::size_t i = 0; i < sheets.size(); ++i) {
            int s = static_cast<int>(i) + 1;
            fillSheet(grid, s, sheets[i]);
            grid.setSheetName(s, sheets[i].name);
            grid.setSheetVisible(s, true);
        }
    }
    WorkbookResult r;
    r.problems = log.count();
    return r;
}

void importExcelBookOrRaise(Grid& grid, const std::string& path, const std::string& logFile) {
    WorkbookResult r = importExcelBook(grid, path, logFile);
    if (!r.ok) throw RuntimeError(err::PathFileAccess, r.message, "Workbook");
}

WorkbookResult openExcel2007File(Grid& grid, const std::string& path, const std::string& password, int sheetIndex,
                                 int excelSheetIndex, const std::string& logFile) {
    (void)password;  // an encrypted package is not a ZIP archive: the readers refuse it with a message
    if (sheetIndex == -1 && excelSheetIndex == -1) return importExcelBook(grid, path, logFile);
    int gridSheet = sheetIndex < 0 ? grid.pointers().sheet : sheetIndex + 1;
    int excelSheet = excelSheetIndex < 0 ? 1 : excelSheetIndex + 1;
    return readExcelSheet(grid, gridSheet, path, WorkbookSheetRef::at(excelSheet), logFile);
}

}  // namespace fluvanta
