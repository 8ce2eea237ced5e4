#include "network/library/LibraryFileFormat.h"

#include <algorithm>
#include <array>

#include "network/library/DefaultLibrary.h"
#include "network/library/LibrarySheets.h"
#include "network/library/LibraryTables.h"
#include "platform/profile/IniDocument.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/runtime/Text.h"
#include "platform/runtime/TextFile.h"

namespace fluvanta {

namespace {

constexpr std::string_view kCrLfLibraryFileFormat = "\r\n";
constexpr std::string_view kTitleKey = "header list=";

bool isBlank(char c) { return c == ' '; }

std::string_view trimBlanks(std::string_view s) {
    std::size_t b = 0, e = s.size();
    while (b < e && isBlank(s[b])) ++b;
    while (e > b && isBlank(s[e - 1])) --e;
    return s.substr(b, e - b);
}

bool startsWithNoCase(std::string_view s, std::string_view prefix) {
    return s.size() >= prefix.size() && EqualsNoCase(s.substr(0, prefix.size()), prefix);
}

enum class SectionLibraryFileFormat { None, Manholes, Pipes, Covers, Slabs };

constexpr std::array<std::string_view, 4> kSectionMarkers{"[manholes]", "[pipes]", "[covers]", "[slabs]"};
constexpr std::array<std::string_view, 4> kSectionWords{"manholes", "pipes", "covers", "slabs"};

int targetSheet(SectionLibraryFileFormat s) { return static_cast<int>(s); }

// What happens to one field of a row.
enum class Conv : std::int8_t { Skip, Text, Colour, Measure, Feature, LineStyle, Rough };
struct Place {
    std::int8_t col;  // 0 with Skip
    Conv conv;
};

constexpr Place T(int c) { return {static_cast<std::int8_t>(c), Conv::Text}; }
constexpr Place C(int c) { return {static_cast<std::int8_t>(c), Conv::Colour}; }
constexpr Place M(int c) { return {static_cast<std::int8_t>(c), Conv::Measure}; }
constexpr Place F(int c) { return {static_cast<std::int8_t>(c), Conv::Feature}; }
constexpr Place S(int c) { return {static_cast<std::int8_t>(c), Conv::LineStyle}; }
constexpr Place R(int c) { return {static_cast<std::int8_t>(c), Conv::Rough}; }
constexpr Place X{0, Conv::Skip};

// Field k (from 1) of a manholes row goes to entry k - 1; fields beyond the
// table are dropped.
using NodeMap = std::array<Place, 13>;
constexpr NodeMap kNodes1_6{T(1), T(2), T(3), T(4), T(5), X, X, T(6), C(7), M(8), T(13), T(12), X};
constexpr NodeMap kNodes1_8{T(1), T(2), T(3), T(4), T(5), T(6), C(7), T(12), X, M(8), T(13), X, X};
constexpr NodeMap kNodes1_96{T(1), T(2), T(3), T(4), T(5), T(6), C(7), T(12), X, M(8), X, T(13), X};
constexpr NodeMap kNodes2_0{T(1), T(2), T(3), T(4), T(5), T(6), C(7), M(8), X, X, X, T(12), T(13)};
constexpr NodeMap kNodes2_1{T(1), T(2), T(3), T(4), T(5), T(6), C(7), M(8), F(9), T(10), T(11), T(12), T(13)};

using PipeMap = std::array<Place, 17>;
constexpr PipeMap kPipes1_6{T(1), T(2), T(3), T(4), T(5), T(6), T(11), T(10), T(7),
                            C(8), S(9), R(16), T(15), T(17), X, X, X};
constexpr PipeMap kPipes1_96{T(1), T(2), T(3), T(4), T(5), T(6), T(7), C(8), S(9),
                             T(10), T(11), T(12), T(13), T(14), T(15), R(16), T(17)};

struct LayoutSpec {
    const NodeMap* nodes;
    const PipeMap* pipes;
    bool older;           // writes the Nodes defaults after each row
    bool pipeExtras;      // pipes fields 18 on, and the pipes titles
    bool readsSlabs;
};

LayoutSpec layoutSpec(LibraryLayout layout) {
    switch (layout) {
        case LibraryLayout::ToVer1_6: return {&kNodes1_6, &kPipes1_6, true, false, false};
        case LibraryLayout::ToVer1_8: return {&kNodes1_8, &kPipes1_96, true, false, true};
        case LibraryLayout::ToVer1_96: return {&kNodes1_96, &kPipes1_96, true, false, true};
        case LibraryLayout::Ver2_0: return {&kNodes2_0, &kPipes1_96, true, true, true};
        case LibraryLayout::Ver2_1: break;
    }
    return {&kNodes2_1, &kPipes1_96, false, true, true};
}

// What the row reader makes of a line after the version line.
enum class LineRole { Skipped, Section, Stop, Title, Row };

// The role of a line while `section` is the current section; a section line
// makes its section the current one. An empty line, and any line before the
// first section, is passed by; a line that begins with "[" and holds a "]"
// and is no section line ("[Library]") ends the reading.
LineRole RoleOfLine(std::string_view line, SectionLibraryFileFormat& section) {
    if (line.empty()) return LineRole::Skipped;
    const std::string_view t = trimBlanks(line);
    for (std::size_t k = 0; k < kSectionMarkers.size(); ++k) {
        if (startsWithNoCase(t, kSectionMarkers[k])) {
            section = static_cast<SectionLibraryFileFormat>(k + 1);
            return LineRole::Section;
        }
    }
    if (!t.empty() && t.front() == '[' && t.find(']') != std::string_view::npos) return LineRole::Stop;
    if (section == SectionLibraryFileFormat::None) return LineRole::Skipped;
    if (startsWithNoCase(t, kTitleKey)) return LineRole::Title;
    return LineRole::Row;
}

// Reads the rows into the editor's grid or into the plain tables
// (LibraryTables), through the members both have.
template <class Sheets>
class RowLoader {
public:
    RowLoader(Sheets& g, LibraryLayout layout) : g_(g), spec_(layoutSpec(layout)) {}

    std::string run(const std::vector<std::string>& lines) {
        for (std::size_t i = 1; i < lines.size(); ++i) {
            const std::string& line = lines[i];
            const LineRole role = RoleOfLine(line, section_);
            if (role == LineRole::Stop) break;
            if (role == LineRole::Title) {
                const std::string_view t = trimBlanks(line);
                titleLine(t.substr(t.find('=') + 1));
            } else if (role == LineRole::Row) {
                rowLine(line);
            }
        }
        return std::move(errors_);
    }

private:
    void titleLine(std::string_view text) {
        row_ = 0;
        if (section_ != SectionLibraryFileFormat::Pipes || !spec_.pipeExtras) return;
        std::vector<std::string> titles = SplitLibraryTitles(text);
        const auto n = static_cast<std::int32_t>(titles.size());
        // A short title line never takes fixed columns away: their fields
        // would be dropped without a word and the next save would write the
        // loss. The line is reported instead.
        const std::int32_t fixed = LibraryFixedColumns(kSheetPipes);
        if (n < fixed) {
            errors_ += kCrLfLibraryFileFormat;
            errors_ += "Error reading pipes titles: " + CStr(n) + " titles for the " + CStr(fixed) +
                       " pipe columns; every column is kept";
        }
        g_.setMaxCols(kSheetPipes, std::max(n, fixed));
        for (std::int32_t k = 1; k <= n; ++k) {
            const std::string& title = titles[static_cast<std::size_t>(k - 1)];
            if (UCase(title) == "NOTES") notesPos_ = k;
            if (notesPos_ != 0 && k > notesPos_)
                g_.setText(kSheetPipes, colPipeNotes + k - notesPos_, grid::kTitleRow, title);
        }
    }

    void rowLine(std::string_view line) {
        if (section_ == SectionLibraryFileFormat::Slabs && !spec_.readsSlabs) return;
        std::vector<std::string> fields = SplitLibraryRow(line);
        std::size_t count = fields.size();
        if (section_ == SectionLibraryFileFormat::Pipes && count > 0) --count;  // the field after the last comma

        ++row_;
        const int sheet = targetSheet(section_);
        g_.setMaxRows(sheet, row_);
        InitNewRow(g_, sheet, row_);
        for (std::size_t k = 1; k <= count; ++k) place(sheet, k, fields[k - 1]);
        if (section_ == SectionLibraryFileFormat::Pipes) pipeDefaults();
        if (section_ == SectionLibraryFileFormat::Manholes && spec_.older) {
            g_.setText(sheet, colMhFeature, row_, kOlderLibraryFeature);
            g_.setText(sheet, colMhFirstRingDim, row_, "0.000");
            g_.setText(sheet, colMhTopBaseDim, row_, "0.000");
        }
    }

    // Where field k (from 1) of a row of the current section goes.
    Place placeOf(std::size_t k) const {
        Place p = X;
        switch (section_) {
            case SectionLibraryFileFormat::Manholes:
                if (k <= spec_.nodes->size()) p = (*spec_.nodes)[k - 1];
                break;
            case SectionLibraryFileFormat::Pipes:
                if (k <= spec_.pipes->size()) p = (*spec_.pipes)[k - 1];
                else if (spec_.pipeExtras) p = T(0);
                break;
            case SectionLibraryFileFormat::Covers:
                if (k <= 6) p = T(static_cast<int>(k));
                break;
            case SectionLibraryFileFormat::Slabs:
                if (k <= 5) p = T(static_cast<int>(k));
                break;
            case SectionLibraryFileFormat::None:
                break;
        }
        return p;
    }

    void place(int sheet, std::size_t k, const std::string& field) {
        const Place p = placeOf(k);
        const std::int32_t col = p.col == 0 ? static_cast<std::int32_t>(k) : p.col;
        switch (p.conv) {
            case Conv::Skip:
                return;
            case Conv::Text:
                g_.setText(sheet, col, row_, field);
                return;
            case Conv::Colour:
                placeColour(sheet, col, field);
                return;
            case Conv::Measure:
                g_.setText(sheet, col, row_, field);
                if (field.empty()) return;
                try {
                    if (CBool(field)) g_.setText(sheet, col, row_, "1");
                } catch (const RuntimeError&) {
                    addError();
                    g_.setText(sheet, col, row_, "1");
                }
                return;
            case Conv::Feature:
                g_.setText(sheet, col, row_, field == "Manhole1" ? std::string("Manhole") : field);
                return;
            case Conv::LineStyle:
            case Conv::Rough:
                g_.setText(sheet, col, row_, field);  // defaults: pipeDefaults
                return;
        }
    }

    // An empty line style reads "SOLID" and an empty roughness "0.600", the
    // usual 0.6 mm, in every version: a pipe's roughness goes into the flows
    // of the surface water design, where an empty one would count as a
    // perfectly smooth pipe. Only a row that holds a definition takes them,
    // judged by the row as it stands once its fields are placed: an empty row
    // (the writer writes one as a line of empty values) stays empty, a row
    // cut short takes them for the fields it does not reach, and a library
    // saved and opened again is the library saved.
    void pipeDefaults() {
        const int sheet = kSheetPipes;
        bool definition = false;
        for (std::int32_t c = 1; c <= g_.maxCols(sheet) && !definition; ++c)
            if (c != colPipeColour && c != colPipeLineStyle && c != colPipeRoughness)
                definition = !g_.text(sheet, c, row_).empty();
        if (!definition) return;
        // The Line Style cell is a combo cell: it shows its text.
        if (g_.text(sheet, colPipeLineStyle, row_).empty()) g_.setText(sheet, colPipeLineStyle, row_, "SOLID");
        if (g_.text(sheet, colPipeRoughness, row_).empty())
            g_.setText(sheet, colPipeRoughness, row_, "0.600");
    }

    // The colour goes into the background and the text colour, each step on
    // its own so that a field that is no number still lands as text.
    void placeColour(int sheet, std::int32_t col, const std::string& raw) {
        const std::string field = raw.empty() ? std::string("1") : raw;
        const CellRange cell = CellRange::cell(col, row_);
        std::optional<std::int32_t> colour;
        try {
            colour = CLng(field);
        } catch (const RuntimeError&) {
        }
        auto setColour = [&](bool back) {
            if (!colour) {
                addError();
                return;
            }
            if (back) g_.setBackColor(sheet, cell, *colour);
            else g_.setForeColor(sheet, cell, *colour);
        };
        setColour(true);
        if (sheet == kSheetNodes) {
            setColour(false);
            g_.setText(sheet, col, row_, field);
        } else {
            g_.setText(sheet, col, row_, field);
            setColour(false);
        }
    }

    void addError() {
        if (section_ == SectionLibraryFileFormat::None) return;
        errors_ += kCrLfLibraryFileFormat;
        errors_ += "Error reading ";
        errors_ += kSectionWords[static_cast<std::size_t>(section_) - 1];
        errors_ += " row: ";
        errors_ += CStr(row_);
    }

    Sheets& g_;
    LayoutSpec spec_;
    SectionLibraryFileFormat section_ = SectionLibraryFileFormat::None;
    std::int32_t row_ = 0;
    std::int32_t notesPos_ = 0;
    std::string errors_;
};

// Whether a value must be quoted to read back as it stands.
bool needsQuotes(std::string_view v) {
    if (v.empty()) return false;
    if (v.find_first_of(",\"") != std::string_view::npos) return true;
    if (isBlank(v.front()) || isBlank(v.back())) return true;
    if (v.front() == '[') return true;
    return startsWithNoCase(v, kTitleKey);
}

// Which columns of a sheet's row lines are written in quotes.
bool quotedColumn(int sheet, std::int32_t col) {
    switch (sheet) {
        case kSheetNodes:
            return col == colMhName || col == colMhClass || col == colMhCadLayer || col == colMhNotes;
        case kSheetPipes:
            return col == colPipeClass || col == colPipeCadLayer || col == colPipeBedding ||
                   col == colPipeSideFill || col == colPipeSelectedFill || col >= colPipeNotes;
        case kSheetCovers:
            return col >= 6;
        case kSheetSlabs:
            return col >= 5;
        default:
            return false;
    }
}

void appendTitleLine(std::string& out, const Grid& g, int sheet) {
    out += kTitleKey;
    for (std::int32_t c = 1; c <= g.maxCols(sheet); ++c) {
        if (c > 1) out += ',';
        // An empty title stands in quotes: bare, a last one would read as the
        // line's closing comma and its column would be lost with its values.
        const CellView title = g.text(sheet, c, grid::kTitleRow);
        out += title.empty() ? std::string("\"\"") : EncodeLibraryValue(title, false);
    }
    out += kCrLfLibraryFileFormat;
}

void appendRowLines(std::string& out, const Grid& g, int sheet) {
    const std::int32_t cols = sheet == kSheetNodes ? LibraryFixedColumns(kSheetNodes) : g.maxCols(sheet);
    const std::int32_t rows = LibraryLastDataRow(g, sheet);
    for (std::int32_t r = 1; r <= rows; ++r) {
        for (std::int32_t c = 1; c <= cols; ++c) {
            if (IsLibraryColourColumn(sheet, c)) out += CStr(g.backColor(sheet, c, r));
            else out += EncodeLibraryValue(ShownLibraryText(g, sheet, c, r), quotedColumn(sheet, c));
            out += ',';
        }
        out += kCrLfLibraryFileFormat;
    }
}

// Line breaks cannot stand inside a line: they become blanks.
std::string singleLine(std::string_view v) {
    std::string out;
    out.reserve(v.size());
    for (std::size_t i = 0; i < v.size(); ++i) {
        if (v[i] == '\r' || v[i] == '\n') {
            if (v[i] == '\r' && i + 1 < v.size() && v[i + 1] == '\n') ++i;
            out += ' ';
        } else {
            out += v[i];
        }
    }
    return out;
}

constexpr std::array<std::string_view, 4> kWidthKeys{"sheetNodes", "sheetPipes", "sheetCovers", "sheetSlabs"};
constexpr std::array<std::string_view, 4> kDefaultWidths{
    "1995,960,960,960,960,960,960,960,1200,960,960,960,960,1995",
    "1995,960,960,960,960,960,960,960,960,960,960,960,960,960,960,960,1995",
    "1500,960,960,960,960,1995",
    "1995,960,960,960,1995",
};

}  // namespace

double LibraryVersionNumber(std::string_view firstLine) {
    std::string rest = Replace(firstLine, kLibraryVersionText, "", 1, -1, CompareMethod::Text);
    try {
        return Val(Trim(rest));
    } catch (const RuntimeError&) {
        return 0;
    }
}

int LibraryFileAge(std::string_view firstLine) {
    if (firstLine.empty() || InStr(1, UCase(firstLine), "PVX DEFINITION") == 0) return 1;
    return LibraryVersionNumber(firstLine) < LibraryVersionNumber(kLibraryVersionLine) ? 2 : 3;
}

std::optional<LibraryLayout> LibraryLayoutForVersion(double v) {
    if (v >= 1.0 && v <= 1.6) return LibraryLayout::ToVer1_6;
    if (v >= 1.61 && v <= 1.8) return LibraryLayout::ToVer1_8;
    if (v >= 1.81 && v <= 1.96) return LibraryLayout::ToVer1_96;
    if (v == 2.0) return LibraryLayout::Ver2_0;
    if (v == 2.1) return LibraryLayout::Ver2_1;
    return std::nullopt;
}

bool LibraryTextEndsInsideARow(std::string_view text) {
    if (text.empty() || text.back() == '\n' || text.back() == '\r') return false;
    LineCursor cursor(text);
    std::string_view line;
    if (!cursor.next(line)) return false;  // the version line
    const bool current = LibraryLayoutForVersion(LibraryVersionNumber(line)) == LibraryLayout::Ver2_1;
    SectionLibraryFileFormat section = SectionLibraryFileFormat::None;
    LineRole role = LineRole::Skipped;
    std::size_t titles = 0;  // of the current section's title line; 0 before it
    while (cursor.next(line)) {
        role = RoleOfLine(line, section);
        if (role == LineRole::Stop) return false;
        if (role == LineRole::Section) titles = 0;
        if (role == LineRole::Title) {
            const std::string_view t = trimBlanks(line);
            titles = SplitLibraryTitles(t.substr(t.find('=') + 1)).size();
        }
    }
    const std::string_view t = trimBlanks(line);
    if (role != LineRole::Row || t.empty()) return false;
    if (t.back() != ',') return true;
    // A comma inside a quoted value, the value's closing quote lost with
    // the rest of the row: no whole row leaves a quote open.
    if (LibraryRowHasUnclosedQuote(t)) return true;
    // Cut right after a comma: the current writer gives every row a value
    // for each title of its section (a Nodes row for the 13 fixed columns
    // only), so a last row with fewer has lost the values after the cut.
    if (!current || titles == 0) return false;
    const std::size_t values = SplitLibraryRow(t).size() - 1;  // the field after the last comma
    const std::size_t written =
        section == SectionLibraryFileFormat::Manholes
            ? std::min(titles, static_cast<std::size_t>(LibraryFixedColumns(kSheetNodes)))
            : titles;
    return values < written;
}

bool LibraryTextEndsBeforeItsSlabs(std::string_view text) {
    LineCursor cursor(text);
    std::string_view line;
    if (!cursor.next(line)) return false;  // the version line
    if (LibraryLayoutForVersion(LibraryVersionNumber(line)) != LibraryLayout::Ver2_1) return false;
    SectionLibraryFileFormat section = SectionLibraryFileFormat::None;
    bool sections = false;
    while (cursor.next(line)) {
        const LineRole role = RoleOfLine(line, section);
        if (role == LineRole::Stop) return false;
        if (role == LineRole::Section) {
            if (section == SectionLibraryFileFormat::Slabs) return false;
            sections = true;
        }
    }
    return sections;
}

bool LibraryTextEndsInsideItsDepth(std::string_view text) {
    LineCursor cursor(text);
    std::string_view line;
    if (!cursor.next(line)) return false;  // the version line
    if (LibraryLayoutForVersion(LibraryVersionNumber(line)) != LibraryLayout::Ver2_1) return false;
    bool inLibrary = false;   // the last section line read heads "[Library]"
    bool depthWhole = false;  // a "wide trench" line of it has been read with its line end
    while (cursor.next(line)) {
        if (const auto name = IniDocument::SectionHeaderName(line)) {
            inLibrary = EqualsNoCase(*name, "Library");
            continue;
        }
        if (!inLibrary || depthWhole) continue;
        const std::size_t eq = line.find('=');
        const bool ended = cursor.position() > static_cast<std::size_t>(line.data() - text.data()) + line.size();
        if (eq != std::string_view::npos && EqualsNoCase(TrimProfileBlanks(line.substr(0, eq)), "wide trench"))
            depthWhole = ended;
    }
    return inLibrary && !depthWhole;
}

bool LibraryLinesHoldASection(const std::vector<std::string>& lines) {
    SectionLibraryFileFormat section = SectionLibraryFileFormat::None;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const LineRole role = RoleOfLine(lines[i], section);
        if (role == LineRole::Section) return true;
        if (role == LineRole::Stop) return false;
    }
    return false;
}

LibraryFileFault FirstLibraryFileFault(std::string_view text, const std::vector<std::string>& lines) {
    if (lines.empty()) return LibraryFileFault::Empty;
    if (LibraryFileAge(lines.front()) == 1) return LibraryFileFault::Headerless;
    if (!LibraryLayoutForVersion(LibraryVersionNumber(lines.front()))) return LibraryFileFault::UnknownVersion;
    if (!LibraryLinesHoldASection(lines)) return LibraryFileFault::NoSection;
    if (LibraryTextEndsInsideARow(text)) return LibraryFileFault::EndsInsideARow;
    if (text.find('\0') != std::string_view::npos) return LibraryFileFault::HoldsNul;
    if (LibraryTextEndsBeforeItsSlabs(text)) return LibraryFileFault::EndsBeforeItsSlabs;
    if (LibraryTextEndsInsideItsDepth(text)) return LibraryFileFault::EndsInsideItsDepth;
    return LibraryFileFault::None;
}

bool LibraryFileFaultLeavesRowsToRead(LibraryFileFault fault) {
    switch (fault) {
        case LibraryFileFault::EndsInsideARow:
        case LibraryFileFault::HoldsNul:
        case LibraryFileFault::EndsBeforeItsSlabs:
        case LibraryFileFault::EndsInsideItsDepth:
            return true;
        case LibraryFileFault::None:
        case LibraryFileFault::Empty:
        case LibraryFileFault::Headerless:
        case LibraryFileFault::UnknownVersion:
        case LibraryFileFault::NoSection:
            break;
    }
    return false;
}

std::string LoadLibraryLines(Grid& g, const std::vector<std::string>& lines, LibraryLayout layout) {
    g.setReDraw(false);
    RowLoader<Grid> loader(g, layout);
    std::string errors = loader.run(lines);
    g.setReDraw(true);
    return errors;
}

std::string LoadLibraryLines(LibraryTables& t, const std::vector<std::string>& lines, LibraryLayout layout) {
    RowLoader<LibraryTables> loader(t, layout);
    return loader.run(lines);
}

void LoadLibraryColumnWidths(Grid& g, const IniDocument& ini) {
    for (int sheet = 1; sheet <= kLibrarySheetCount; ++sheet) {
        const std::string_view key = kWidthKeys[static_cast<std::size_t>(sheet - 1)];
        std::string list;
        if (auto v = ini.value("ColWidths", key)) list = *v;
        if (list.empty() || list == "Not Found") list = kDefaultWidths[static_cast<std::size_t>(sheet - 1)];
        std::vector<std::string> entries = SplitLibraryRow(list);
        if (entries.empty()) continue;
        entries[0] = Replace(entries[0], std::string(key) + "=", "", 1, -1, CompareMethod::Text);
        for (std::size_t j = 1; j <= entries.size(); ++j) {
            if (static_cast<std::int32_t>(j) > g.maxCols(sheet)) break;
            if (auto w = TryParseNumber(entries[j - 1])) g.setColWidth(sheet, static_cast<std::int32_t>(j), *w);
        }
    }
}

std::string LibraryFileText(const Grid& g, std::string_view depthText) {
    std::string out;
    out.reserve(64 * 1024);
    out += kLibraryVersionLine;
    out += kCrLfLibraryFileFormat;
    for (int sheet = 1; sheet <= kLibrarySheetCount; ++sheet) {
        out += kSectionMarkers[static_cast<std::size_t>(sheet - 1)];
        out += kCrLfLibraryFileFormat;
        appendTitleLine(out, g, sheet);
        appendRowLines(out, g, sheet);
    }
    out += kCrLfLibraryFileFormat;
    out += "[Library]";
    out += kCrLfLibraryFileFormat;
    out += "wide trench=";
    out += singleLine(depthText);
    out += kCrLfLibraryFileFormat;
    out += "[ColWidths]";
    out += kCrLfLibraryFileFormat;
    for (int sheet = 1; sheet <= kLibrarySheetCount; ++sheet) {
        out += kWidthKeys[static_cast<std::size_t>(sheet - 1)];
        out += '=';
        for (std::int32_t c = 1; c <= g.maxCols(sheet); ++c) {
            if (c > 1) out += ',';
            out += CStr(g.colWidth(sheet, c));
        }
        out += kCrLfLibraryFileFormat;
    }
    out += kCrLfLibraryFileFormat;
    out += kCrLfLibraryFileFormat;
    return out;
}

std::string EncodeLibraryValue(std::string_view value, bool quoted) {
    std::string v = singleLine(value);
    if (!quoted && !needsQuotes(v)) return v;
    std::string out;
    out.reserve(v.size() + 2);
    out += '"';
    for (char c : v) {
        if (c == '"') out += '"';
        out += c;
    }
    out += '"';
    return out;
}

namespace {

// Splits fields; `quoted` (when given) tells which fields were quoted, and
// `unclosed` (when given) is set when a quote opens a field and the line
// ends before any quote closes it.
std::vector<std::string> splitFields(std::string_view line, std::vector<bool>* quoted, bool* unclosed = nullptr) {
    std::vector<std::string> fields;
    std::string_view t = trimBlanks(line.substr(0, line.find('\0')));
    // Room for a field at every comma (a quoted one may hold commas: fewer).
    fields.reserve(static_cast<std::size_t>(std::count(t.begin(), t.end(), ',')) + 1);
    std::size_t pos = 0;
    const std::size_t n = t.size();
    while (true) {
        std::size_t start = pos;
        while (start < n && isBlank(t[start])) ++start;
        if (start < n && t[start] == '"') {
            std::string value;
            std::size_t i = start + 1;
            bool closed = false;
            while (i < n) {
                // The text up to the next quote as it stands; a doubled
                // quote is one quote of the value.
                const std::size_t quote = std::min(t.find('"', i), n);
                value.append(t.substr(i, quote - i));
                i = quote;
                if (i >= n) break;
                if (i + 1 < n && t[i + 1] == '"') {
                    value += '"';
                    i += 2;
                    continue;
                }
                closed = true;
                break;
            }
            if (closed) {
                fields.push_back(std::move(value));
                if (quoted) quoted->push_back(true);
                // The one character after the closing quote is the delimiter.
                if (i + 1 >= n) return fields;
                pos = i + 2;
                if (pos >= n) {
                    fields.emplace_back();
                    if (quoted) quoted->push_back(false);
                    return fields;
                }
                continue;
            }
            // Unclosed: an ordinary field that keeps its quote.
            if (unclosed) *unclosed = true;
        }
        const std::size_t comma = t.find(',', pos);
        if (comma == std::string_view::npos) {
            fields.emplace_back(trimBlanks(t.substr(pos)));
            if (quoted) quoted->push_back(false);
            return fields;
        }
        fields.emplace_back(trimBlanks(t.substr(pos, comma - pos)));
        if (quoted) quoted->push_back(false);
        pos = comma + 1;
    }
}

}  // namespace

std::vector<std::string> SplitLibraryRow(std::string_view line) { return splitFields(line, nullptr); }

bool LibraryRowHasUnclosedQuote(std::string_view line) {
    bool unclosed = false;
    splitFields(line, nullptr, &unclosed);
    return unclosed;
}

std::vector<std::string> SplitLibraryTitles(std::string_view text) {
    std::vector<bool> quoted;
    std::vector<std::string> titles = splitFields(text, &quoted);
    if (!titles.empty() && titles.back().empty() && !quoted.back()) titles.pop_back();
    return titles;
}

}  // namespace fluvanta
