// Reading newer-format workbooks (.xlsx): a ZIP package of XML parts, read
// through libzip and our streaming XML reader. Every part is read piece by
// piece as it inflates, never held whole: memory follows the cells kept, not
// the size the parts inflate to.
//
// A part may inflate to at most kMaxPartBytes (far beyond the rows and
// columns a sheet can hold as cells), and only the two ways Excel stores
// parts (stored, deflated) are read: the other ZIP methods squeeze a part
// thousands of times smaller than deflate can, which only a crafted file
// needs.
#include "platform/grid/WorkbookSheets.h"
#include "platform/grid/XmlPullReader.h"
#include "platform/runtime/Encoding.h"
#include "platform/runtime/Text.h"

#include <zip.h>

#include <charconv>
#include <cstring>
#include <map>
#include <sys/stat.h>

namespace fluvanta::workbook_detail {
namespace {

constexpr zip_uint64_t kMaxPartBytes = 256ull << 20;
// One row past the last a sheet can address: row and column counters stop
// there, so no count of cells can overflow them.
constexpr std::int64_t kBeyond = static_cast<std::int64_t>(INT32_MAX) + 1;

using Event = XmlPullReader::Event;

// Thrown when a read collects more than its budget allows.
struct OverBudget {
    std::string why;
};

struct ZipArchiveWorkbookXlsx {
    zip_t* z = nullptr;
    ~ZipArchiveWorkbookXlsx() {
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

// One part of the package, opened for reading piece by piece. Throws
// std::string on a damaged, oddly stored or too large part.
class Part {
public:
    Part(zip_t* z, const std::string& name) : name_(name) {
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat(z, name.c_str(), 0, &st) != 0) return;
        if ((st.valid & ZIP_STAT_COMP_METHOD) && st.comp_method != ZIP_CM_STORE && st.comp_method != ZIP_CM_DEFLATE)
            throw std::string("part " + name + " is stored in a way Excel does not use");
        if ((st.valid & ZIP_STAT_SIZE) && st.size > kMaxPartBytes) throw tooLarge();
        f_ = zip_fopen(z, name.c_str(), 0);
        if (!f_) throw std::string("part " + name + " cannot be opened: " + zip_strerror(z));
    }
    ~Part() {
        if (f_) zip_fclose(f_);
    }
    Part(const Part&) = delete;
    Part& operator=(const Part&) = delete;

    bool exists() const { return f_ != nullptr; }

    std::size_t read(char* buf, std::size_t cap) {
        zip_int64_t n = zip_fread(f_, buf, cap);
        if (n < 0) throw std::string("part " + name_ + " is damaged: " + zip_file_strerror(f_));
        read_ += static_cast<zip_uint64_t>(n);
        if (read_ > kMaxPartBytes) throw tooLarge();
        return static_cast<std::size_t>(n);
    }

    // An XML reader over the part, which must exist.
    XmlPullReader xml() {
        return XmlPullReader([this](char* buf, std::size_t cap) { return read(buf, cap); });
    }

private:
    std::string tooLarge() const {
        return "part " + name_ + " is larger than a sheet can hold (over " + std::to_string(kMaxPartBytes >> 20) +
               " MB when unpacked)";
    }
    std::string name_;
    zip_file_t* f_ = nullptr;
    zip_uint64_t read_ = 0;
};

// Runs `xml` to its end, naming the part in the message of any fault.
template <class F>
void parsePart(zip_t* z, const std::string& name, F&& onEvent) {
    Part part(z, name);
    if (!part.exists()) return;
    try {
        XmlPullReader xml = part.xml();
        for (Event e; (e = xml.next()) != Event::Done;) onEvent(xml, e);
    } catch (const std::string& why) {
        if (why.rfind("part ", 0) == 0) throw;
        throw std::string("part " + name + " is " + why);
    }
}

bool partExists(zip_t* z, const std::string& name) { return zip_name_locate(z, name.c_str(), 0) >= 0; }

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

// The text of an element gathered from its text events: a comment, a CDATA
// section or a processing instruction inside it splits its text into
// several. Throws when the whole runs beyond what the XML reader takes in one
// piece.
void appendElementText(std::string& to, const std::string& piece) {
    if (to.size() + piece.size() > XmlPullReader::kMaxToken) throw std::string("holding a text that is too long");
    to += piece;
}

// The text of a string item (<si> or <is>) as its events go by: the text of
// each of its <t> children and of the first <t> of each of its runs (<r>);
// phonetic runs (<rPh>) are not part of the text. Feed it the events inside
// the item; `base` is the item's own depth.
class StringItem {
public:
    explicit StringItem(std::size_t base) : base_(base) {}
    void onEvent(const XmlPullReader& x, Event e) {
        const std::size_t d = x.depth();
        if (e == Event::Start) {
            if (d == base_ + 1) {
                inT_ = x.name() == "t";
                inR_ = x.name() == "r";
                rTaken_ = false;
            } else if (d == base_ + 2 && inR_ && x.name() == "t" && !rTaken_) {
                inRunT_ = true;
                rTaken_ = true;
            }
        } else if (e == Event::End) {
            if (d == base_) inT_ = inR_ = false;
            if (d == base_ + 1) inRunT_ = false;
        } else if (e == Event::Text) {
            if ((inT_ && d == base_ + 1) || (inRunT_ && d == base_ + 2)) appendElementText(text_, x.text());
        }
    }
    std::string text() const { return unescapeXstring(text_); }

private:
    std::size_t base_;
    bool inT_ = false, inR_ = false, inRunT_ = false, rTaken_ = false;
    std::string text_;
};

// Joins a relationship target to the folder of its source part.
std::string resolveTarget(const std::string& baseDir, std::string_view target) {
    if (!target.empty() && target.front() == '/') return std::string(target.substr(1));
    std::vector<std::string> parts;
    std::string full = baseDir + std::string(target);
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

bool endsWith(std::string_view s, std::string_view tail) {
    return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}

// Relationship id -> (type, resolved target) of a part's .rels.
std::map<std::string, std::pair<std::string, std::string>> readRels(zip_t* z, const std::string& part) {
    std::map<std::string, std::pair<std::string, std::string>> rels;
    std::string dir = folderOf(part);
    std::string relsName = dir + "_rels/" + part.substr(dir.size()) + ".rels";
    bool rootOk = false;
    parsePart(z, relsName, [&](XmlPullReader& x, Event e) {
        if (e != Event::Start) return;
        if (x.depth() == 1) rootOk = x.name() == "Relationships";
        if (x.depth() != 2 || !rootOk || x.name() != "Relationship") return;
        if (x.attr("TargetMode") == "External") return;
        if (rels.size() >= 100000) throw std::string("part " + relsName + " holds too many relationships");
        rels[std::string(x.attr("Id"))] = {std::string(x.attr("Type")), resolveTarget(dir, x.attr("Target"))};
    });
    return rels;
}

// Decimal places of the simple fixed-decimal number formats ("0", "0.00"),
// per cell style; -1 for every other format (shown as the plain number).
std::vector<int> readStyleDecimals(zip_t* z, const std::string& stylesPart) {
    std::vector<int> decimals;
    if (stylesPart.empty()) return decimals;
    std::map<unsigned, int> fmtDecimals = {{1, 0}, {2, 2}};
    std::vector<unsigned> xfFormats;
    bool rootOk = false;
    int section = 0;  // 1 numFmts, 2 cellXfs (their first occurrence only)
    bool numFmtsSeen = false, cellXfsSeen = false;
    parsePart(z, stylesPart, [&](XmlPullReader& x, Event e) {
        if (e == Event::End) {
            if (x.depth() == 1) section = 0;
            return;
        }
        if (e != Event::Start) return;
        const std::size_t d = x.depth();
        if (d == 1) rootOk = x.name() == "styleSheet";
        if (!rootOk) return;
        if (d == 2) {
            section = 0;
            if (x.name() == "numFmts" && !numFmtsSeen) section = 1, numFmtsSeen = true;
            if (x.name() == "cellXfs" && !cellXfsSeen) section = 2, cellXfsSeen = true;
        } else if (d == 3 && section == 1 && x.name() == "numFmt") {
            std::string code(x.attr("formatCode"));
            unsigned id = static_cast<unsigned>(std::strtoul(std::string(x.attr("numFmtId")).c_str(), nullptr, 10));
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
        } else if (d == 3 && section == 2 && x.name() == "xf") {
            if (xfFormats.size() >= 1'000'000) throw std::string("part " + stylesPart + " holds too many styles");
            xfFormats.push_back(
                static_cast<unsigned>(std::strtoul(std::string(x.attr("numFmtId")).c_str(), nullptr, 10)));
        }
    });
    // Formats apply by id whatever their order in the part.
    for (unsigned id : xfFormats) {
        auto it = fmtDecimals.find(id);
        decimals.push_back(it == fmtDecimals.end() ? -1 : it->second);
    }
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

// The shared strings, converted to Windows-1252.
std::vector<std::string> readSharedStrings(zip_t* z, const std::string& part, ReadBudget& budget, ProblemLog& log) {
    std::vector<std::string> sst;
    TextConverter conv;
    bool rootOk = false;
    std::optional<StringItem> item;
    parsePart(z, part, [&](XmlPullReader& x, Event e) {
        const std::size_t d = x.depth();
        if (e == Event::Start && d == 1) rootOk = x.name() == "sst";
        if (!rootOk) return;
        if (e == Event::Start && d == 2 && x.name() == "si") {
            item.emplace(2);
            return;
        }
        if (!item) return;
        if (e == Event::End && d == 1) {  // the <si> closed
            std::string text = conv(item->text());
            item.reset();
            if (!budget.takeText(text.size() + sizeof(std::string))) throw OverBudget{budget.reason()};
            sst.push_back(std::move(text));
            return;
        }
        item->onEvent(x, e);
    });
    if (conv.lost > 0)
        log.add(std::to_string(conv.lost) + " character(s) outside the Windows character set were read as \"?\"");
    return sst;
}

// Reads one worksheet part into `sh`, cell by cell as the part inflates.
void readSheetPart(zip_t* z, const std::string& part, SheetData& sh, const std::vector<std::string>& sst,
                   const std::vector<int>& styleDecimals, ReadBudget& budget, ProblemLog& log) {
    if (!partExists(z, part)) throw std::string("the part of sheet \"" + sh.name + "\" is missing");
    TextConverter conv;
    int beyond = 0;
    int problems = 0;
    auto cellProblem = [&](std::int64_t row, std::int64_t col, const std::string& what) {
        if (++problems <= 50)
            log.add("sheet \"" + sh.name + "\" " +
                    columnLetters(static_cast<int>(std::min<std::int64_t>(col, workbook_limits::kMaxCols + 1))) +
                    std::to_string(row) + ": " + what);
    };

    // Where the events stand.
    bool rootOk = false, sheetDataSeen = false, inSheetData = false, inRow = false, inCell = false;
    std::int64_t rowNo = 0, colNo = 0;
    // The cell being read.
    std::string t, s;
    std::string vText;
    bool inV = false, vSeen = false, hasF = false, isSeen = false;
    std::optional<StringItem> inlineItem;
    std::string inlineText;

    auto finishCell = [&] {
        std::string text;
        if (t == "s") {
            unsigned long idx = 0;
            auto res = std::from_chars(vText.data(), vText.data() + vText.size(), idx);
            if (res.ec != std::errc() || idx >= sst.size())
                cellProblem(rowNo, colNo, "shared string " + vText + " does not exist");
            else
                text = sst[idx];  // converted already
        } else if (t == "inlineStr") {
            text = conv(inlineText);
        } else if (t == "b") {
            if (!vText.empty()) text = vText == "0" ? "FALSE" : "TRUE";
        } else if (t == "str" || t == "e" || t == "d") {
            text = conv(unescapeXstring(vText));
        } else {  // "n" or none: a number
            if (vText.empty()) {
                if (hasF) cellProblem(rowNo, colNo, "formula without a computed value");
            } else {
                double d = 0;
                auto res = std::from_chars(vText.data(), vText.data() + vText.size(), d);
                if (res.ec != std::errc() || res.ptr != vText.data() + vText.size()) {
                    cellProblem(rowNo, colNo, "\"" + vText + "\" is not a number; read as text");
                    text = conv(vText);
                } else {
                    unsigned long st = std::strtoul(s.c_str(), nullptr, 10);
                    int places = st < styleDecimals.size() ? styleDecimals[st] : -1;
                    text = places >= 0 ? fixedDecimalText(d, places) : workbookNumberText(d);
                }
            }
        }
        if (text.empty()) return;
        if (rowNo > workbook_limits::kMaxRows || colNo > workbook_limits::kMaxCols) {
            ++beyond;  // not kept: costs nothing
            return;
        }
        if (!budget.take(text.size())) throw OverBudget{budget.reason()};
        addCell(sh, static_cast<std::int32_t>(rowNo), static_cast<std::int32_t>(colNo), std::move(text), beyond);
    };

    parsePart(z, part, [&](XmlPullReader& x, Event e) {
        const std::size_t d = x.depth();
        if (e == Event::Start) {
            if (d == 1) rootOk = x.name() == "worksheet";
            if (!rootOk) return;
            if (d == 2 && x.name() == "sheetData" && !sheetDataSeen) {
                sheetDataSeen = inSheetData = true;
            } else if (d == 3 && inSheetData && x.name() == "row") {
                inRow = true;
                std::string_view r = x.attr("r");
                std::int64_t rn = 0;
                if (!r.empty() && std::from_chars(r.data(), r.data() + r.size(), rn).ec == std::errc() && rn >= 1)
                    rowNo = rn;
                else if (rowNo < kBeyond)
                    ++rowNo;
                colNo = 0;
            } else if (d == 4 && inRow && x.name() == "c") {
                inCell = true;
                std::int64_t cc = 0, cr = 0;
                // A cell belongs to the row it stands in, whatever its reference says.
                if (parseCellRef(x.attr("r"), cc, cr)) colNo = cc;
                else if (colNo < kBeyond) ++colNo;
                t = x.attr("t");
                s = x.attr("s");
                vText.clear();
                inlineText.clear();
                inV = vSeen = hasF = isSeen = false;
            } else if (d == 5 && inCell) {
                if (x.name() == "v" && !vSeen) inV = vSeen = true;
                else if (x.name() == "f") hasF = true;
                else if (x.name() == "is" && !isSeen) {
                    isSeen = true;
                    inlineItem.emplace(5);
                }
            } else if (inlineItem) {
                inlineItem->onEvent(x, e);
            }
            return;
        }
        if (e == Event::End) {
            if (d == 4 && inlineItem) {  // </is>
                inlineText = inlineItem->text();
                inlineItem.reset();
            } else if (inlineItem) {
                inlineItem->onEvent(x, e);
            }
            if (d == 4) inV = false;
            if (d == 3 && inCell) {
                inCell = false;
                finishCell();
            }
            if (d == 2) inRow = false;
            if (d == 1) inSheetData = false;
            return;
        }
        if (e == Event::Text) {
            if (inV && d == 5) {
                appendElementText(vText, x.text());
            } else if (inlineItem) {
                inlineItem->onEvent(x, e);
            }
        }
    });
    if (problems > 50) log.add("sheet \"" + sh.name + "\": " + std::to_string(problems - 50) + " more problem(s)");
    reportSheetProblems(sh, conv.lost, beyond, log);
}

std::uint64_t fileSizeWorkbookXlsx(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && st.st_size > 0 ? static_cast<std::uint64_t>(st.st_size) : 0;
}

}  // namespace

ReadOutcome xlsxPackageFault(const std::string& path) {
    int code = 0;
    ZipArchiveWorkbookXlsx za;
    za.z = zip_open(path.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
    if (!za.z) return "it does not open as a package: " + zipErrorText(code);
    const zip_int64_t count = zip_get_num_entries(za.z, 0);
    if (count <= 0) return std::string("it holds no part");
    for (zip_uint64_t i = 0; i < static_cast<zip_uint64_t>(count); ++i) {
        const char* raw = zip_get_name(za.z, i, 0);
        const std::string name = raw ? raw : "number " + std::to_string(i + 1);
        if (!raw) return "part " + name + " has no readable name: " + zip_strerror(za.z);
        struct Open {
            zip_file_t* f;
            ~Open() {
                if (f) zip_fclose(f);
            }
        } part{zip_fopen_index(za.z, i, 0)};
        if (!part.f) return "part " + name + " cannot be opened: " + zip_strerror(za.z);
        auto read = [&](char* buf, std::size_t cap) -> std::size_t {
            const zip_int64_t n = zip_fread(part.f, buf, cap);
            if (n < 0) throw std::string("part " + name + " is damaged: " + zip_file_strerror(part.f));
            return static_cast<std::size_t>(n);
        };
        try {
            if (endsWith(name, ".xml") || endsWith(name, ".rels")) {
                XmlPullReader xml(read);
                while (xml.next() != Event::Done) {
                }
            } else {
                std::string buf(64 * 1024, '\0');
                while (read(buf.data(), buf.size()) > 0) {
                }
            }
        } catch (const std::string& why) {
            if (why.rfind("part ", 0) == 0) return why;
            return "part " + name + " is " + why;
        } catch (const std::bad_alloc&) {
            return std::string("not enough memory to check it");
        }
    }
    return std::nullopt;
}

ReadOutcome readXlsx(const std::string& path, const SheetChoice& choice, bool namesOnly, std::vector<SheetData>& out,
                     ProblemLog& log) {
    int code = 0;
    ZipArchiveWorkbookXlsx za;
    za.z = zip_open(path.c_str(), ZIP_RDONLY, &code);
    if (!za.z) return "the file could not be opened as a workbook: " + zipErrorText(code);
    ReadBudget budget(fileSizeWorkbookXlsx(path));
    try {
        // The workbook part, as the package names it.
        std::string wbPart = "xl/workbook.xml";
        for (const auto& [id, rel] : readRels(za.z, ""))
            if (endsWith(rel.first, "/officeDocument")) wbPart = rel.second;
        if (!partExists(za.z, wbPart)) return std::string("it holds no workbook part");
        auto rels = readRels(za.z, wbPart);
        std::string sstPart, stylesPart;
        for (const auto& [id, rel] : rels) {
            if (endsWith(rel.first, "/sharedStrings")) sstPart = rel.second;
            if (endsWith(rel.first, "/styles")) stylesPart = rel.second;
        }
        // A shared strings part the workbook names must be there: without it
        // every text cell would read as empty.
        if (!sstPart.empty() && !partExists(za.z, sstPart))
            return "its shared strings part (" + sstPart + ") is missing";
        if (sstPart.empty() && !rels.size()) sstPart = "xl/sharedStrings.xml";

        struct Entry {
            std::string name, part;
        };
        std::vector<Entry> entries;
        TextConverter nameConv;
        bool rootOk = false, inSheets = false, sheetsSeen = false;
        parsePart(za.z, wbPart, [&](XmlPullReader& x, Event e) {
            const std::size_t d = x.depth();
            if (e == Event::End && d == 1) inSheets = false;
            if (e != Event::Start) return;
            if (d == 1) rootOk = x.name() == "workbook";
            if (!rootOk) return;
            if (d == 2 && x.name() == "sheets" && !sheetsSeen) sheetsSeen = inSheets = true;
            if (d == 3 && inSheets && x.name() == "sheet") {
                if (entries.size() >= 65535) throw std::string("the workbook lists too many sheets");
                auto it = rels.find(std::string(x.prefixedAttr("id")));
                std::string part = it != rels.end() ? it->second.second
                                                    : "xl/worksheets/sheet" + std::string(x.attr("sheetId")) + ".xml";
                entries.push_back({nameConv(x.attr("name")), part});
            }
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
        if (!sstPart.empty()) sst = readSharedStrings(za.z, sstPart, budget, log);
        std::vector<int> styleDecimals = readStyleDecimals(za.z, stylesPart);
        std::vector<SheetData> sheets;
        for (auto i : wanted) {
            SheetData sh;
            sh.name = entries[i].name;
            readSheetPart(za.z, entries[i].part, sh, sst, styleDecimals, budget, log);
            sheets.push_back(std::move(sh));
        }
        for (auto& s : sheets) out.push_back(std::move(s));
    } catch (const std::string& why) {
        return why;
    } catch (const OverBudget& over) {
        return over.why;
    } catch (const std::bad_alloc&) {
        return std::string("not enough memory to read it");
    }
    return std::nullopt;
}

}  // namespace fluvanta::workbook_detail
