#include "network/file/NetworkFileReaders.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "common/document/DocumentState.h"
#include "common/AngleText.h"
#include "network/file/ComponentLayouts.h"
#include "network/file/NetworkFileScan.h"
#include "network/file/NetworkFileText.h"
#include "network/library/DefinitionCollections.h"
#include "network/worksheets/Lookups.h"
#include "network/worksheets/RowFormats.h"
#include "network/worksheets/WorksheetColumns.h"
#include "network/worksheets/Worksheets.h"
#include "platform/grid/Grid.h"
#include "platform/profile/IniDocument.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/runtime/Text.h"
#include "platform/runtime/TextFile.h"
#include "platform/ui/UiService.h"

namespace fluvanta {

using netfile::FileTitle;
using netfile::FileTitles;
using netfile::LineField;
using V = NetworkFileVersion;

namespace {

enum class Section { None, Nodes, Pipes, NodeComp, PipeComp };

int SheetOf(Section s) {
    switch (s) {
        case Section::Nodes: return kNodesSheet;
        case Section::Pipes: return kPipesSheet;
        case Section::NodeComp: return kNodeCompSheet;
        case Section::PipeComp: return kPipeCompSheet;
        default: return 0;
    }
}

// How a value is written into its cell.
enum class Form : std::uint8_t {
    Text,          // unchanged
    TextBlank0,    // unchanged; emptied when its leading number is 0
    NumText,       // the text formatted with gNumberFormat (numbers only)
    NumValue,      // a coordinate or length: as NumText (see NumValue)
    Level,         // a level or depth: as NumValue
    NumValueBlank0,
    WholeBlank0,   // the text formatted with "0", emptied when 0
    Angle,         // radians shown as an angle text of the bearing mode
    Item0,         // a make-up item of 0 decimals: the text formatted with "0"
};

// The leading number, or "not zero" for a number beyond a Double (such a
// cell is kept as it stands rather than ending the read).
bool LeadsWithZero(std::string_view text) {
    const std::optional<double> v = TryVal(text);
    return v && *v == 0.0;
}

// Whether a text in a fixed-decimal format (IsFixedDecimalText) shows 0: it
// does when all its digits are 0 (such a text has no sign then).
bool FixedTextIsZero(std::string_view text) {
    bool zero = true;
    for (const char c : text) zero &= c == '0' || c == '.';
    return zero;
}

// The number of a text "formatted with F": a number reads as one, any other
// text is not. A text with a comma is not taken for a number with a thousands
// separator: "2,1" in a cell is a list, and must not come back as 21. A number
// beyond a Double is no number.
std::optional<double> NumberToFormat(std::string_view v) {
    if (v.find(',') != std::string_view::npos) return std::nullopt;
    return TryParseNumber(v);
}

// "The text formatted with F": a number is formatted, any other text stays as
// it is.
std::string FormatText(std::string_view v, std::string_view pattern) {
    if (IsFixedDecimalText(v, pattern)) return std::string(v);  // shown as it stands
    const std::optional<double> n = NumberToFormat(v);
    return n ? Format(*n, pattern) : std::string(v);
}

// A coordinate, level, depth or length: a number shows in gNumberFormat; a
// text that is no number as a whole ("abc", "-", "12,5", "1.5m", "1e400")
// stays as it stands, as it stood in the worksheet when it was typed there.
// Read by its leading number it would become a real value (0.000 for "abc",
// 12.000 for "12,5": a node at the origin, a cover at datum), and a network
// saved and opened again would not be the network saved.
std::string NumValue(std::string_view text) { return FormatText(text, gNumberFormat); }

std::string Apply(Form form, std::string_view v) {
    switch (form) {
        case Form::Text: return std::string(v);
        case Form::TextBlank0: return LeadsWithZero(v) ? std::string() : std::string(v);
        case Form::NumText: return FormatText(v, gNumberFormat);
        // Likewise a coordinate, a length or a cover depth: read as 0.000 it
        // would put the node at the origin, and a network saved and opened
        // again would not be the network saved.
        case Form::NumValue: return v.empty() ? std::string() : NumValue(v);
        // A level the file leaves empty is a level nobody has given: read as
        // 0.000 it would become a real level (a cover at datum, a negative
        // depth) and change every pipe drawn from the node.
        case Form::Level: return v.empty() ? std::string() : NumValue(v);
        case Form::NumValueBlank0: {
            std::string t = NumValue(v);
            return LeadsWithZero(t) ? std::string() : t;
        }
        case Form::WholeBlank0: {
            std::string t = FormatText(v, "0");
            return LeadsWithZero(t) ? std::string() : t;
        }
        case Form::Angle:
            // An angle that is no number stays as it was read.
            if (v.empty() || !IsNumeric(v)) return std::string(v);
            return FormatAngle(CDbl(v), true, false, "00.0");
        case Form::Item0: return FormatText(v, "0");
    }
    return std::string(v);
}

// Where one position of a section's rows goes.
struct Target {
    enum Kind : std::uint8_t { Skip, Cell, List, Entry, CoverId } kind = Skip;
    std::int32_t col = 0;
    Form form = Form::Text;
    ColumnList cols;  // List: the group's columns; Entry: the list holding the column
    int index = 0;    // Entry: 1-based place in cols
};

Target Cell(std::int32_t col, Form f) {
    Target t;
    t.kind = col > 0 ? Target::Cell : Target::Skip;
    t.col = col;
    t.form = f;
    return t;
}
Target ListOf(const ColumnList& cols, Form f) {
    Target t;
    t.kind = Target::List;
    t.cols = cols;
    t.form = f;
    return t;
}
Target EntryOf(const ColumnList& cols, int index, Form f) {
    Target t;
    if (index < 1 || index > static_cast<int>(cols.size())) return t;  // no such column: not read
    t.kind = Target::Cell;
    t.col = cols[static_cast<std::size_t>(index - 1)];
    t.form = f;
    return t;
}

bool Is(std::string_view a, std::string_view b) { return EqualsNoCase(a, b); }

// A line of spaces only (or none) is passed over.
bool IsBlankLine(std::string_view line) {
    for (char c : line)
        if (c != ' ') return false;
    return true;
}

// Only a line that does not begin with a double quote can end a section (a
// bracket line) or be passed over (a blank line, a line that is no row):
// these are marked so that a section's rows are counted without reading
// every line.
bool MayEndSectionOrBeBlank(std::string_view line) { return line.empty() || line[0] != '"'; }

// The cells of the row being read. Its room grows to the most cells a row
// has given and stays, so that adding a cell is a store.
class RowCells {
public:
    [[gnu::always_inline]] void push(std::int32_t col, std::string_view text) {
        if (n_ == buf_.size()) [[unlikely]]
            grow();
        buf_[n_++] = {col, text};
    }
    std::size_t size() const { return n_; }
    Grid::CellText& operator[](std::size_t i) { return buf_[i]; }
    void clear() { n_ = 0; }
    // Room for n cells in all, so that a reader may add cells through
    // data() + size() and then say how many it holds (resize).
    void reserve(std::size_t n) {
        if (buf_.size() < n) buf_.resize(n);
    }
    Grid::CellText* data() { return buf_.data(); }
    void resize(std::size_t n) { n_ = n; }
    std::span<const Grid::CellText> view() const { return {buf_.data(), n_}; }

private:
    [[gnu::noinline]] void grow() { buf_.resize(buf_.size() * 2 + 64); }
    std::vector<Grid::CellText> buf_;
    std::size_t n_ = 0;
};

class Reader {
public:
    // `readable`: the end of the text the lines lie in (null: each line stands alone).
    Reader(Grid& g, V v, const char* readable = nullptr) : g_(g), v_(v), readable_(readable) {}

    // lines[0] is the header; `marks`: the index of every line
    // MayEndSectionOrBeBlank holds for, ascending.
    void read(const std::vector<std::string_view>& lines, const std::vector<std::size_t>& marks) {
        lines_ = &lines;
        marks_ = &marks;
        for (std::size_t i = 1; i < lines.size(); ++i) {
            const std::string_view line = lines[i];
            if (IsBlankLine(line)) continue;
            lineNumber_ = i + 1;
            try {
                handle(line, i);
            } catch (...) {
                // A row that fails ends the read with the rows read so far,
                // the failing row holding the cells read before it failed.
                formatReadRows();
                if (inRow_) {
                    writeRow(SheetOf(section_), row_);
                    g_.setMaxRows(SheetOf(section_), row_);
                }
                throw;
            }
        }
        formatReadRows();
    }

private:
    bool knows(Section s) const {
        switch (s) {
            case Section::Nodes:
            case Section::Pipes: return true;
            case Section::NodeComp: return v_ != V::V1_0;
            case Section::PipeComp: return v_ != V::V1_0 && v_ != V::V1_3;
            default: return false;
        }
    }
    bool anglesInRadians() const {
        return v_ == V::V1_3 || v_ == V::V1_4 || v_ == V::V1_5 || v_ == V::V1_55 || v_ == V::V1_6 ||
               v_ == V::V1_65;
    }
    bool oldPipes() const { return v_ <= V::V1_55; }
    bool ringColumns() const { return v_ == V::V1_3 || v_ == V::V1_4 || v_ == V::V1_5; }

    void handle(std::string_view line, std::size_t index) {
        using namespace netfile;
        // Every marker and every other bracket line begins with "[" (blanks
        // before it allowed); any other line is a row.
        std::size_t b = 0;
        while (b < line.size() && (line[b] == ' ' || line[b] == '\t')) ++b;
        if (b == line.size() || line[b] != '[') {
            if (section_ != Section::None && IsRowLine(line)) dataRow(line);
            return;
        }
        // The rows of the section read so far get their formats at once.
        formatReadRows();
        const std::pair<std::string_view, Section> titleMarkers[] = {{kNodeTitles, Section::Nodes},
                                                                     {kPipeTitles, Section::Pipes},
                                                                     {kBuilderTitles, Section::NodeComp},
                                                                     {kBuildPipeTitles, Section::PipeComp}};
        for (const auto& [marker, s] : titleMarkers)
            if (knows(s) && StartsWithMarker(line, marker)) return titleLine(line, s);
        const std::pair<std::string_view, Section> sectionMarkers[] = {{kNodesMarker, Section::Nodes},
                                                                       {kPipesMarker, Section::Pipes},
                                                                       {kBuilderMarker, Section::NodeComp},
                                                                       {kBuildPipeMarker, Section::PipeComp}};
        for (const auto& [marker, s] : sectionMarkers)
            if (knows(s) && StartsWithMarker(line, marker)) return startSection(s, index);
        // Any other line beginning with "[" and holding "]" starts a section
        // of settings; one without "]" is no row, and is passed over.
        if (IsBracketLine(line)) section_ = Section::None;
    }

    void titleLine(std::string_view line, Section s) {
        titles_ = netfile::ParseTitles(line);
        section_ = Section::None;
        const bool older = v_ != V::V1_85;
        switch (s) {
            case Section::Pipes:
                if (older) g_.setActiveSheet(kPipesSheet);
                break;
            case Section::NodeComp:
                if (v_ == V::V1_85) LoadNodeComponents_ver1_85(g_, titles_);
                else if (v_ == V::V1_8) LoadNodeComponents_ver1_8(g_, titles_);
                else if (ringColumns()) ConvertNodeCompLayout(g_, titles_, v_ != V::V1_3);
                else LoadNodeComponents_ver1_55(g_, titles_);
                if (older) g_.setActiveSheet(kNodeCompSheet);
                break;
            case Section::PipeComp:
                ConvertPipeCompLayout(g_, titles_);
                if (older) g_.setActiveSheet(kPipeCompSheet);
                break;
            default: break;
        }
    }

    // The rows of the section read since the last call get the sheet's row
    // format, as each would have got it when it was read.
    void formatReadRows() {
        if (formatter_ && row_ > formatted_) formatter_->formatRows(formatted_ + 1, row_);
        formatted_ = row_;
    }

    void startSection(Section s, std::size_t index) {
        formatReadRows();
        section_ = s;
        row_ = 0;
        formatted_ = 0;
        plan_.clear();
        idPos_ = 0;
        // The section's rows are the lines up to the next bracket line; the
        // sheet is sized for them once, when the first is read.
        const auto& lines = *lines_;
        // Only the marked lines need looking at: the rest are rows.
        std::size_t end = lines.size(), passed = 0;
        for (auto m = std::upper_bound(marks_->begin(), marks_->end(), index); m != marks_->end(); ++m) {
            if (netfile::IsBracketLine(lines[*m])) {
                end = *m;
                break;
            }
            if (!netfile::IsRowLine(lines[*m])) ++passed;
        }
        sectionRows_ = static_cast<std::int32_t>(end - index - 1 - passed);
        formatter_.emplace(g_, SheetOf(s));
        switch (s) {
            case Section::Nodes: planNodes(); break;
            case Section::Pipes: planPipes(); break;
            case Section::NodeComp: planNodeComp(); break;
            case Section::PipeComp: planPipeComp(); break;
            default: break;
        }
        studyPlan();
    }

    // What the plan lets a row skip: the first pass of each position worked
    // out once, and whether a row may leave out its empty cells (a row
    // starts empty, so an empty text changes a cell only when another
    // position of the row wrote that column before).
    void studyPlan() {
        firstPassOf_.assign(plan_.size() + 1, FirstPass::None);
        // A column that keeps its text (an ID, a type, an angle text) is not
        // shown as a number where the layout has a number column: the export
        // of a selection writes a current file's columns in the sheet's own
        // order, so a pipe type 150 may stand where the layout has a level.
        if (section_ == Section::Nodes || section_ == Section::Pipes)
            for (std::size_t k = 1; k <= plan_.size(); ++k) {
                const FirstPass f = firstPassKind(k);
                firstPassOf_[k] = f == FirstPass::Number && plan_[k - 1].form == Form::Text ? FirstPass::None : f;
            }
        std::vector<std::int32_t> cols;
        bool coverId = false;
        for (const Target& t : plan_) {
            if (t.kind == Target::Cell) cols.push_back(t.col);
            if (t.kind == Target::CoverId) coverId = true;
            if (t.kind == Target::List) cols.insert(cols.end(), t.cols.begin(), t.cols.end());
        }
        std::sort(cols.begin(), cols.end());
        skipEmpty_ = std::adjacent_find(cols.begin(), cols.end()) == cols.end();
        // A cover looked up in the library reads the row by the splitter.
        quick_ = !coverId;
        // What quickRow reads of each position, in a few bytes, and the most
        // cells a row read that way may give (one a cell, a group's columns).
        quickPlan_.assign(plan_.size(), QuickPos{});
        quickCells_ = 0;
        for (std::size_t k = 1; k <= plan_.size(); ++k) {
            const Target& t = plan_[k - 1];
            QuickPos& q = quickPlan_[k - 1];
            q.col = t.col;
            q.form = t.form;
            q.kind = t.kind;
            q.first = firstPassOf_[k];
            quickCells_ += t.kind == Target::List ? t.cols.size() : 1;
        }
    }

    // The title at position k (1-based), "" beyond the titles.
    const std::string& title(std::size_t k) const {
        static const std::string kNone;
        return k >= 1 && k <= titles_.size() ? titles_[k - 1].text : kNone;
    }

    // ---- plans ------------------------------------------------------------------

    std::size_t nodeRange() const {
        switch (v_) {
            case V::V1_0: return 7;
            case V::V1_3: return 8;
            case V::V1_4: return 9;
            default: return 12;
        }
    }

    void planNodes() {
        const std::size_t n = nodeRange();
        const Form angle = anglesInRadians() ? Form::Angle : Form::Text;
        plan_.resize(n);
        for (std::size_t k = 1; k <= n; ++k) {
            const std::string& t = title(k);
            Target& p = plan_[k - 1];
            if (Is(t, "ID")) p = Cell(gColNodeId, Form::Text);
            else if (Is(t, "Easting")) p = Cell(gColNodeEasting, Form::NumValue);
            else if (Is(t, "Northing")) p = Cell(gColNodeNorthing, Form::NumValue);
            else if (Is(t, "Cover Level")) p = Cell(gColNodeCoverLevel, Form::Level);
            else if (Is(t, "Invert Level")) p = Cell(gColNodeInvertLevel, Form::Level);
            else if (Is(t, "Depth")) p = Cell(gColNodeDepth, Form::Level);
            else if (Is(t, "Type")) p = Cell(gColNodeType, Form::Text);
            else if (Is(t, "Rotation") && v_ != V::V1_0) p = Cell(gColNodeRotation, angle);
            else if (Is(t, "Cover Angle") && v_ != V::V1_0 && v_ != V::V1_3) p = Cell(gColNodeCoverAngle, angle);
            else if (n == 12 && Is(t, "Cover Type")) p = Cell(gColNodeCoverType, Form::Text);
            else if (n == 12 && Is(t, "CoverSlab")) p = Cell(gColNodeCoverSlab, Form::Text);
            else if (n == 12 && Is(t, "ReduceSlab")) p = Cell(gColNodeReduceSlab, Form::Text);
        }
    }

    // The first pass of the Nodes and Pipes rows: by position, as each
    // version's layout stores its columns.
    // Sets shownByNumberFormat_ when the text came out of the worksheet
    // number format (a number shown by gNumberFormat).
    enum class FirstPass : std::uint8_t { None, Number, Radians };
    // How the first pass shows position k of a Nodes or Pipes row.
    FirstPass firstPassKind(std::size_t k) const {
        if (section_ == Section::Nodes) {
            if (k >= 2 && k <= 6) return FirstPass::Number;
            if ((k == 8 || k == 9) && anglesInRadians()) return FirstPass::Radians;
            return FirstPass::None;
        }
        const bool number = oldPipes() ? (k == 2 || k == 3 || k == 5 || k == 7 || k == 9)
                                       : (k == 2 || k == 3 || k == 4 || k == 6 || k == 7 || k == 9 || k == 11);
        return number ? FirstPass::Number : FirstPass::None;
    }
    std::string_view firstPass(std::size_t k, std::string_view v) {
        shownByNumberFormat_ = false;
        if (v.empty()) return v;  // no number, in any format
        switch (firstPassOf_[k]) {
            case FirstPass::None: return v;
            case FirstPass::Radians: return formatted(v, gRadFormat);
            case FirstPass::Number: break;
        }
        // A number already in the worksheet format shows as itself.
        if (numberFormatFixed_ && numberFormat_.matches(v)) {
            shownByNumberFormat_ = true;
            return v;
        }
        const std::string_view t = formatted(v, gNumberFormat);
        shownByNumberFormat_ = formattedNumber_ && numberFormatFixed_;
        return t;
    }

    // FormatText, the result held by the reader: the text itself when it is
    // no number (or holds a comma), else the number in the pattern.
    // Sets formattedNumber_ when the text is a number in the pattern.
    std::string_view formatted(std::string_view v, std::string_view pattern) {
        formattedNumber_ = true;
        if (IsFixedDecimalText(v, pattern)) return v;  // shown as it stands
        const std::optional<double> n = NumberToFormat(v);
        if (!n) {
            formattedNumber_ = false;
            return v;
        }
        firstPass_ = Format(*n, pattern);
        return firstPass_;
    }

    // The titles the Pipes sheet holds twice ("ID", "Outlet Level", "Hz
    // Offset") are the down node's where they first stand in the row and the
    // up node's after that: the places the program's own layout gives them
    // (1 and 5, 2 and 6, 4 and 7; before 1.6 "ID" 1 and 4, "Outlet Level" 2
    // and 5), and the order in which the export of a selection writes them
    // from a sheet laid out in another order.
    void planPipes() {
        const std::size_t n = oldPipes() ? 11 : 15;
        plan_.resize(n);
        bool id = false, outlet = false, offset = false;  // the down node's column taken
        for (std::size_t k = 1; k <= n; ++k) {
            const std::string& t = title(k);
            Target& p = plan_[k - 1];
            if (Is(t, "ID")) {
                p = Cell(!id ? gColPipeDownId : gColPipeUpId, Form::Text);
                id = true;
            } else if (Is(t, "Outlet Level")) {
                p = Cell(!outlet ? gColPipeDownOutlet : gColPipeUpOutlet, Form::NumValueBlank0);
                outlet = true;
            } else if (Is(t, "Inlet Level")) p = Cell(gColPipeDownInlet, Form::NumValueBlank0);
            else if (!oldPipes() && (Is(t, "Hz Offset") || Is(t, "Offset"))) {
                p = Cell(!offset ? gColPipeDownOffset : gColPipeUpOffset, Form::NumValueBlank0);
                offset = true;
            } else if (Is(t, "Type")) p = Cell(gColPipeType, Form::Text);
            else if (Is(t, "Radius")) p = Cell(gColPipeRadius, Form::NumValueBlank0);
            else if (Is(t, "Gradient 1:n")) p = Cell(gColPipeGradient, Form::Text);
            else if (Is(t, "Length")) p = Cell(gColPipeLength, Form::NumValue);
            else if (Is(t, "J Node")) p = Cell(gColPipeJNode, Form::Text);
            else if (Is(t, "Junction SIO") || (v_ == V::V1_85 && Is(t, "SIO")))
                p = Cell(gColPipeJunctionSio, Form::Text);
            else if (!oldPipes() && Is(t, "GUID")) p = Cell(gColPipeGuid, Form::Text);
            else if (!oldPipes() && Is(t, "Connects To")) p = Cell(gColPipeConnectsTo, Form::Text);
        }
    }

    void planNodeComp() {
        plan_.resize(titles_.size());
        if (ringColumns()) return planNodeCompRings();
        if (v_ == V::V1_85 && HasCurrentNodeCompLayout(titles_)) return planNodeCompByPlace();
        const bool current = v_ == V::V1_8 || v_ == V::V1_85;
        bool chamberUsed = false, landingsUsed = false, shaftUsed = false, later = false;  // later: Make Up / Cover Depth met
        for (std::size_t k = 1; k <= titles_.size(); ++k) {
            const std::string& t = title(k);
            Target& p = plan_[k - 1];
            if (Is(t, "ID")) p = Cell(gColNodeCompId, Form::Text);
            else if (Is(t, "Type")) p = Cell(gColNodeCompType, Form::Text);
            else if (Is(t, "Outlet Dia.")) p = Cell(gColNodeCompOutletDia, Form::NumText);
            else if (Is(t, "Base Depth")) p = Cell(gColNodeCompBaseDepth, Form::NumText);
            else if (Is(t, "Cover")) p = Cell(gColNodeCompCover, Form::NumText);
            else if (Is(t, "Excavation")) p = Cell(gColNodeCompExcavation, Form::NumText);
            else if (Is(t, "First ring")) p = Cell(gColNodeCompFirstRing, Form::NumText);
            else if (v_ == V::V1_85 && Is(t, "Base to First Ring")) p = Cell(gColNodeCompBaseToFirstRing, Form::NumText);
            else if (Is(t, "First Ring Adjust")) p = Cell(gColNodeCompFirstRingAdjust, Form::NumText);
            else if (Is(t, "Taper Depth")) {
                p = Cell(gColNodeCompTaperDepth, Form::NumText);
                chamberUsed = landingsUsed = true;
            } else if (Is(t, "Slab Depth")) p = Cell(gColNodeCompSlabDepth, Form::NumText);
            else if (current && Is(t, "Make Up")) {
                p = Cell(gColNodeCompMakeUp, Form::Text);
                later = true;
            } else if (current && Is(t, "Cover Depth")) p = Cell(gColNodeCompCoverDepth, Form::NumText);
            else if (current && Is(t, "Ring Layout")) p = Cell(gColNodeCompRingLayout, Form::NumText);
            else if (!current && Is(t, "Brickwork Depth")) p = Cell(gColNodeCompMakeUp, Form::Text);
            else if (!current && Is(t, "Cover Depth")) {
                // The file's cover depth, read as a number.
                p = Cell(gColNodeCompCoverDepth, Form::NumValue);
                later = true;
            } else if (!chamberUsed) {
                p = ListOf(gColsNodeCompChamberRings, Form::TextBlank0);
                chamberUsed = true;
            } else if (!landingsUsed) {
                p = ListOf(gColsNodeCompLandings, Form::TextBlank0);
                landingsUsed = true;
            } else if (!shaftUsed) {
                p = ListOf(gColsNodeCompShaftRings, Form::TextBlank0);
                shaftUsed = true;
            } else if (later) {
                p = ListOf(gColsNodeCompCustom, Form::Text);
            } else {
                // Others keep their zeros: a 0 there is a value, not "none".
                p = ListOf(gColsNodeCompOthers, Form::Text);
            }
        }
    }

    // A current file's titles in the writer's layout, by place (the same
    // targets the walk by name gives them).
    void planNodeCompByPlace() {
        const Target byPlace[] = {
            Cell(gColNodeCompId, Form::Text),          Cell(gColNodeCompType, Form::Text),
            Cell(gColNodeCompOutletDia, Form::NumText), Cell(gColNodeCompBaseDepth, Form::NumText),
            Cell(gColNodeCompCover, Form::NumText),    Cell(gColNodeCompExcavation, Form::NumText),
            Cell(gColNodeCompFirstRing, Form::NumText), Cell(gColNodeCompBaseToFirstRing, Form::NumText),
            Cell(gColNodeCompFirstRingAdjust, Form::NumText),
            ListOf(gColsNodeCompChamberRings, Form::TextBlank0), ListOf(gColsNodeCompLandings, Form::TextBlank0),
            Cell(gColNodeCompTaperDepth, Form::NumText), ListOf(gColsNodeCompShaftRings, Form::TextBlank0),
            Cell(gColNodeCompSlabDepth, Form::NumText), ListOf(gColsNodeCompOthers, Form::Text),
            Cell(gColNodeCompMakeUp, Form::Text),      Cell(gColNodeCompCoverDepth, Form::NumText),
            Cell(gColNodeCompRingLayout, Form::NumText), ListOf(gColsNodeCompCustom, Form::Text)};
        for (std::size_t k = 0; k < plan_.size(); ++k) plan_[k] = byPlace[k];
    }

    // Versions 1.3 to 1.5: one column per ring size.
    void planNodeCompRings() {
        const auto kinds = ClassifyOldNodeCompTitles(titles_);
        const ColumnList& trailing = v_ == V::V1_3 ? gColsNodeCompCustom : gColsNodeCompOthers;
        for (std::size_t k = 1; k <= titles_.size(); ++k) {
            const std::string& t = title(k);
            Target& p = plan_[k - 1];
            if (Is(t, "ID")) {
                p = Cell(gColNodeCompId, Form::Text);
                if (idPos_ == 0) idPos_ = k;
            } else if (Is(t, "Type")) p = Cell(gColNodeCompType, Form::Text);
            else if (Is(t, "Outlet Dia.")) p = Cell(gColNodeCompOutletDia, Form::NumText);
            else if (Is(t, "Base Depth")) p = Cell(gColNodeCompBaseDepth, Form::NumText);
            else if (Is(t, "Cover")) p = Cell(gColNodeCompCover, Form::NumText);
            else if (Is(t, "Excavation")) p = Cell(gColNodeCompExcavation, Form::NumText);
            else if (Is(t, "First ring") || Is(t, "First Ring Adjust"))
                p = Cell(gColNodeCompFirstRingAdjust, Form::NumText);
            else if (Is(t, "Taper Depth")) p = Cell(gColNodeCompTaperDepth, Form::NumText);
            else if (Is(t, "Slab Depth")) p = Cell(gColNodeCompSlabDepth, Form::NumText);
            else if (Is(t, "Brickwork Depth")) p = Cell(gColNodeCompMakeUp, Form::NumText);
            else if (Is(t, "Cover Depth") || Is(t, "COVER TYPE")) {
                if (v_ == V::V1_5) {
                    p = Cell(gColNodeCompCoverDepth, Form::NumValue);
                } else {
                    // Versions 1.3 and 1.4 name the node's cover here.
                    p = Cell(gColNodeCompCoverDepth, Form::Text);
                    p.kind = Target::CoverId;
                }
            } else {
                const OldNodeCompTitle& o = kinds[k - 1];
                const bool number = IsNumeric(t);
                switch (o.kind) {
                    case OldNodeCompTitle::ChamberRing:
                        p = EntryOf(gColsNodeCompChamberRings, o.index, Form::WholeBlank0);
                        break;
                    case OldNodeCompTitle::ShaftRing:
                        p = EntryOf(gColsNodeCompShaftRings, o.index, Form::WholeBlank0);
                        break;
                    case OldNodeCompTitle::Trailing:
                        p = EntryOf(trailing, o.index, number ? Form::TextBlank0 : Form::Text);
                        break;
                    default: break;
                }
            }
        }
    }

    void planPipeComp() {
        plan_.resize(titles_.size());
        std::size_t typePos = 0, makeUpPos = 0;
        const PipeCompTitleMarks marks = MarkPipeCompTitles(titles_);
        for (std::size_t k = 1; k <= titles_.size(); ++k) {
            const std::string& t = title(k);
            Target& p = plan_[k - 1];
            if (marks.byPlace) {
                // The writer's layout: the lead, the items, Make Up, the Others.
                if (k == 1) {
                    p = Cell(gColPipeCompDownUp, Form::Text);
                } else if (k == 2) {
                    p = Cell(gColPipeCompGuidRef, Form::Text);
                } else if (k == 3) {
                    p = Cell(gColPipeCompType, Form::Text);
                    typePos = k;
                } else if (k == marks.makeUp) {
                    p = Cell(gColPipeCompMakeUp, Form::NumText);
                    makeUpPos = k;
                } else if (makeUpPos > 0) {
                    p = EntryOf(gColsPipeCompOthers, static_cast<int>(k - makeUpPos), Form::Text);
                } else {
                    p = itemTarget(static_cast<int>(k - typePos));
                }
                continue;
            }
            if (Is(t, "Down~Up;-1")) p = Cell(gColPipeCompDownUp, Form::Text);
            else if (Is(t, "Guid Ref;-1")) p = Cell(gColPipeCompGuidRef, Form::Text);
            else if (Is(t, "Type;-1")) {
                p = Cell(gColPipeCompType, Form::Text);
                typePos = k;
            } else if (Is(t, "Make Up;-1") || Is(t, "length;-1")) {
                p = Cell(gColPipeCompMakeUp, Form::NumText);
                makeUpPos = k;
            } else if (makeUpPos > 0) {
                p = EntryOf(gColsPipeCompOthers, static_cast<int>(k - makeUpPos), Form::Text);
            } else if (typePos > 0) {
                p = itemTarget(static_cast<int>(k - typePos));
            }
        }
    }

    // Make-up item i (from 1): a whole number when its code is 0.
    Target itemTarget(int i) const {
        const bool whole = i >= 1 && i <= static_cast<int>(gPipeCompItemCodes.size()) &&
                           gPipeCompItemCodes[static_cast<std::size_t>(i - 1)] == 0;
        return EntryOf(gColsPipeCompItems, i, whole ? Form::Item0 : Form::NumText);
    }

    // ---- rows -----------------------------------------------------------------

    // The cell (col, value in its form) goes into the row being read; the
    // row's cells are written together when the row is done.
    [[gnu::always_inline]] void put(std::int32_t col, Form form, std::string_view value) {
        // Every form leaves an empty text empty; most cells of a row are.
        if (value.empty()) {
            if (!skipEmpty_) cells_.push(col, value);
            return;
        }
        // The usual cells, kept as they stand in the line (see putCell).
        const bool asRead = form == Form::Text || (shownByNumberFormat_ && (form == Form::NumValue || form == Form::Level));
        if (asRead && inLine(value)) {
            cells_.push(col, value);
            return;
        }
        putCell(col, form, value);
    }
    bool inLine(std::string_view text) const {
        return text.data() >= line_.data() && text.data() <= line_.data() + line_.size();
    }
    [[gnu::noinline]] void putCell(std::int32_t col, Form form, std::string_view value) {
        if (value.empty() || form == Form::Text) return keep(col, value);
        // A number the first pass has shown in a fixed-decimal worksheet
        // format is what reading it and showing it again would give.
        if (shownByNumberFormat_) {
            if (form == Form::NumValue || form == Form::Level) return keep(col, value);
            if (form == Form::NumValueBlank0) return keep(col, FixedTextIsZero(value) ? std::string_view() : value);
        }
        // Likewise a number the file holds in that format already: Apply
        // would give it back as it stands.
        const bool numberForm = form == Form::NumText || form == Form::NumValue || form == Form::Level ||
                                form == Form::NumValueBlank0;
        if (numberForm && numberFormat_.matches(value))
            return keep(col, form == Form::NumValueBlank0 && FixedTextIsZero(value) ? std::string_view() : value);
        own(col, Apply(form, value));
    }
    // A text that lasts until the row is written (a view into the line or
    // the splitter).
    void keep(std::int32_t col, std::string_view text) {
        // Only views into the line itself last; others are copied.
        if (!text.empty() && !inLine(text)) return own(col, std::string(text));
        cells_.push(col, text);
    }
    // A text made for the row.
    void own(std::int32_t col, std::string text) {
        if (owned_.size() <= ownedUsed_) owned_.emplace_back();
        owned_[ownedUsed_] = std::move(text);
        cells_.push(col, std::string_view());
        ownedAt_.push_back({cells_.size() - 1, ownedUsed_++});
    }
    void writeRow(int sheet, std::int32_t r) {
        for (const auto& [cell, k] : ownedAt_) cells_[cell].text = owned_[k];
        g_.setRowTexts(sheet, r, cells_.view());
        dropRow();
    }
    // The row being read starts again with no cells.
    void dropRow() {
        cells_.clear();
        ownedAt_.clear();
        ownedUsed_ = 0;
    }

    void dataRow(std::string_view line) {
        const int sheet = SheetOf(section_);
        line_ = line;
        const std::int32_t r = ++row_;
        inRow_ = true;
        if (r == 1) {
            // The count follows the rows read: every row after the first
            // is a new one, so the row count is set once for them all.
            g_.setMaxRows(sheet, 1);
            g_.setMaxRows(sheet, sectionRows_);
            // The row is the file's from now on: nothing of what stood there before stays.
            g_.clearRange(sheet, CellRange::rowOf(r), true);
        }
        // Every row read before was written, and left no cells behind.
        if (quick_ && quickRow(line)) {
            writeRow(sheet, r);
            inRow_ = false;
            return;
        }
        dropRow();  // what the quick path took before it gave up
        split_.split(line, section_ == Section::NodeComp);
        const bool byPosition = section_ == Section::Nodes || section_ == Section::Pipes;
        const std::size_t fields = split_.fieldCount();
        for (std::size_t k = 1; k <= plan_.size(); ++k) {
            const Target& p = plan_[k - 1];
            if (p.kind == Target::Skip) continue;
            const bool has = k <= fields;
            if (!byPosition && !has) continue;  // the component rows place only the cells they hold
            shownByNumberFormat_ = false;
            if (p.kind == Target::List) {
                // Surplus entries have no column.
                const std::size_t n = has ? std::min(split_.itemCount(k - 1), p.cols.size()) : 0;
                for (std::size_t j = 0; j < n; ++j) put(p.cols[j], p.form, split_.item(k - 1, j));
                continue;
            }
            std::string_view value = has ? split_.text(k - 1) : std::string_view();
            if (byPosition) value = firstPass(k, value);
            switch (p.kind) {
                case Target::Cell: put(p.col, p.form, value); break;
                case Target::CoverId:
                    // Looks the node up and writes into the sheets: the row so far goes first.
                    writeRow(sheet, r);
                    coverId(p, std::string(value), r);
                    break;
                default: break;
            }
        }
        writeRow(sheet, r);
        inRow_ = false;
    }

    // The row's cells straight from the line, when every field the plan
    // reads stands as the program writes it: a quoted cell ("..." without a
    // quote inside) ended by a comma or the line's end, and on the Node
    // Components sheet a group of such cells joined by ";" where the plan
    // reads a group. These are the cells the splitter gives such a line,
    // put the same way, without splitting the line first. False for any
    // other line, with nothing written (the row is read the long way).
    // A function of its own, so that its loop keeps its state in registers.
    [[gnu::noinline]] bool quickRow(std::string_view line) {
        const char* s = line.data();
        const std::size_t n = line.size();
        const bool groups = section_ == Section::NodeComp;
        const bool byPosition = section_ == Section::Nodes || section_ == Section::Pipes;
        const bool skipEmpty = skipEmpty_;
        netfile::QuoteCursor quotes(line, readable_);
        // The plan and the row's cells held in locals: the cells are stored
        // straight after those before them, room for them all made first.
        const QuickPos* const plan = quickPlan_.data();
        const std::size_t planSize = quickPlan_.size();
        cells_.reserve(quickCells_);  // the row starts with no cells (dataRow)
        Grid::CellText* out = cells_.data();
        std::size_t p = 0, k = 1;
        // One quoted item from p: its text and the delimiter after it (','
        // at the line's end); false when no such item stands at p. Every
        // quote before p is taken, so the next one is the item's opening
        // quote when one stands at p, and the one after it the closing quote.
        std::string_view item;
        char next = ',';
        const auto quoted = [&]() __attribute__((always_inline)) {
            if (p >= n || quotes.next() != p) return false;
            const std::size_t close = quotes.next();
            if (close >= n) return false;
            const char after = close + 1 < n ? s[close + 1] : ',';
            if (after != ',' && !(groups && after == ';')) return false;
            next = after;
            item = std::string_view(s + p + 1, close - p - 1);
            p = close + 2;
            return true;
        };
        // The cell (col, value in its form), as put() puts it: the usual
        // cells stored here, the others by putCell. `inLine`: the value is
        // the line's own text; `shown`: it came out of the first pass shown
        // by the worksheet number format.
        const auto store = [&](std::int32_t col, Form form, std::string_view value, bool inLine,
                               bool shown) __attribute__((always_inline)) {
            if (value.empty()) {
                if (!skipEmpty) *out++ = {col, value};
                return;
            }
            if (inLine) {
                if (form == Form::Text || (shown && (form == Form::NumValue || form == Form::Level))) {
                    *out++ = {col, value};
                    return;
                }
                // A level the first pass showed, emptied when it shows 0.
                if (shown && form == Form::NumValueBlank0) {
                    *out++ = {col, FixedTextIsZero(value) ? std::string_view() : value};
                    return;
                }
                // A number the file holds in the worksheet format already
                // (the first pass did not show it): Apply would give it back.
                if (!shown &&
                    (form == Form::NumText || form == Form::NumValue || form == Form::Level ||
                     form == Form::NumValueBlank0) &&
                    numberFormat_.matches(value)) {
                    *out++ = {col, form == Form::NumValueBlank0 && FixedTextIsZero(value) ? std::string_view() : value};
                    return;
                }
                // A ring count: kept as it stands, or emptied when it leads with 0.
                if (form == Form::TextBlank0) {
                    *out++ = {col, LeadsWithZero(value) ? std::string_view() : value};
                    return;
                }
            }
            cells_.resize(static_cast<std::size_t>(out - cells_.data()));
            shownByNumberFormat_ = shown;
            putCell(col, form, value);
            out = cells_.data() + cells_.size();
        };
        for (; k <= planSize && p < n; ++k) {
            const QuickPos t = plan[k - 1];
            if (t.kind == Target::List) {
                const ColumnList& cols = plan_[k - 1].cols;
                for (std::size_t j = 0;; ++j) {
                    if (!quoted()) return keepRow(out);
                    if (j < cols.size()) store(cols[j], t.form, item, true, false);
                    if (next == ',') break;
                }
                continue;
            }
            // A cell: one item (a group read as one cell is read the long way).
            if (!quoted() || next == ';') return keepRow(out);
            if (t.kind != Target::Cell) continue;
            // Most positions have no first pass: told apart here, without the call.
            if (byPosition && t.first != FirstPass::None && !item.empty()) {
                // The usual level: already in the worksheet format, shown as itself.
                if (t.first == FirstPass::Number && numberFormatFixed_ && numberFormat_.matches(item)) {
                    store(t.col, t.form, item, true, true);
                    continue;
                }
                const std::string_view v = firstPass(k, item);
                store(t.col, t.form, v, v.data() == item.data(), shownByNumberFormat_);
            } else {
                store(t.col, t.form, item, true, false);
            }
        }
        cells_.resize(static_cast<std::size_t>(out - cells_.data()));
        // Positions past the line's last field read as empty cells.
        if (byPosition && !skipEmpty)
            for (; k <= planSize; ++k)
                if (plan[k - 1].kind == Target::Cell) keep(plan[k - 1].col, std::string_view());
        return true;
    }
    // The cells quickRow stored, counted before it gives up on a line.
    bool keepRow(const Grid::CellText* out) {
        cells_.resize(static_cast<std::size_t>(out - cells_.data()));
        return false;
    }

    // A cover named in the Node Components row of a 1.3 or 1.4 file: its depth
    // from the library goes into Cover Depth, the cover itself to the node.
    void coverId(const Target& p, const std::string& cover, std::int32_t r) {
        double depth = 0.0;
        if (!cover.empty()) {
            depth = GetCoverDepth(cover);
            const std::string id(idPos_ >= 1 && idPos_ <= split_.fieldCount() ? split_.text(idPos_ - 1)
                                                                              : std::string_view());
            const std::int32_t node = FindNodeRow(g_, id);
            if (node > 0 && gColNodeCoverType > 0) {
                g_.setText(kNodesSheet, gColNodeCoverType, node, UCase(cover));
                gNetworkModified = true;
            }
        }
        g_.setText(kNodeCompSheet, p.col, r, Format(depth, gNumberFormat));
    }

    Grid& g_;
    V v_;
    const char* readable_;
    FileTitles titles_;
    Section section_ = Section::None;
    std::int32_t row_ = 0;
    std::size_t lineNumber_ = 0;
    std::string_view line_;  // the row being read
    std::vector<Target> plan_;
    netfile::LineSplitter split_;
    std::string firstPass_;
    bool shownByNumberFormat_ = false, formattedNumber_ = false;
    const bool numberFormatFixed_ = IsFixedDecimalPattern(gNumberFormat);
    const FixedDecimalPattern numberFormat_{gNumberFormat};
    std::vector<FirstPass> firstPassOf_;  // by position (from 1)
    // A position as quickRow reads it.
    struct QuickPos {
        std::int32_t col = 0;
        Form form = Form::Text;
        Target::Kind kind = Target::Skip;
        FirstPass first = FirstPass::None;
    };
    std::vector<QuickPos> quickPlan_;  // by position (from 0)
    std::size_t quickCells_ = 0;       // the most cells quickRow puts for a row
    bool skipEmpty_ = false;              // no column is read twice
    bool quick_ = false;                  // rows may be read by quickRow
    std::size_t idPos_ = 0;
    const std::vector<std::string_view>* lines_ = nullptr;
    const std::vector<std::size_t>* marks_ = nullptr;
    std::int32_t sectionRows_ = 0;
    bool inRow_ = false;
    std::optional<SheetRowFormatter> formatter_;
    std::int32_t formatted_ = 0;  // rows of the section given their formats
    // The cells of the row being read, and the texts made for them.
    RowCells cells_;
    std::vector<std::string> owned_;
    std::vector<std::pair<std::size_t, std::size_t>> ownedAt_;  // (cell, owned text)
    std::size_t ownedUsed_ = 0;
};

}  // namespace

bool ReaderForVersion(double version, NetworkFileVersion& reader) {
    const std::pair<double, V> table[] = {{1.0, V::V1_0},  {1.1, V::V1_0},   {1.2, V::V1_0}, {1.3, V::V1_3},
                                          {1.4, V::V1_4},  {1.5, V::V1_5},   {1.55, V::V1_55}, {1.6, V::V1_6},
                                          {1.65, V::V1_65}, {1.7, V::V1_7},  {1.8, V::V1_8},  {1.85, V::V1_85}};
    for (const auto& [number, r] : table)
        if (version == number) {
            reader = r;
            return true;
        }
    return false;
}

void ReadNetworkLines(Grid& grid, const std::vector<std::string>& lines, NetworkFileVersion version) {
    const std::vector<std::string_view> views(lines.begin(), lines.end());
    std::vector<std::size_t> marks;
    for (std::size_t i = 0; i < views.size(); ++i)
        if (MayEndSectionOrBeBlank(views[i])) marks.push_back(i);
    Reader(grid, version).read(views, marks);
}

void ReadScannedNetworkText(Grid& grid, const NetworkTextScan& scan, std::string_view text,
                            NetworkFileVersion version) {
    Reader(grid, version, text.data() + text.size()).read(scan.lines, scan.marks);
}

std::size_t ReadNetworkText(Grid& grid, std::string_view text, NetworkFileVersion version) {
    const NetworkTextScan scan = ScanNetworkText(text, version);
    if (!scan.tooLarge.empty()) throw RuntimeError(err::Overflow, "The network file is too large: " + scan.tooLarge + ".");
    ReadScannedNetworkText(grid, scan, text, version);
    return scan.settings;
}

void LoadNetworkVersion(Grid& grid, const std::string& path, NetworkFileVersion version) {
    if (path.empty()) {
        ui().msgBox("Missing filename.", vbExclamation, "Missing File Name");
        return;
    }
    FileBytes bytes;
    if (!ReadFileBytes(path, bytes)) raiseError(err::FileNotFound, path);
    ReadNetworkText(grid, bytes.view(), version);
}

void LoadNetwork_ver1_0(Grid& g, const std::string& p) { LoadNetworkVersion(g, p, V::V1_0); }
void LoadNetwork_ver1_3(Grid& g, const std::string& p) { LoadNetworkVersion(g, p, V::V1_3); }
void LoadNetwork_ver1_4(Grid& g, const std::string& p) { LoadNetworkVersion(g, p, V::V1_4); }
void LoadNetwork_ver1_5(Grid& g, const std::string& p) { LoadNetworkVersion(g, p, V::V1_5); }
void LoadNetwork_ver1_55(Grid& g, const std::string& p) { LoadNetworkVersion(g, p, V::V1_55); }
void LoadNetwork_ver1_6(Grid& g, const std::string& p) { LoadNetworkVersion(g, p, V::V1_6); }
void LoadNetwork_ver1_65(Grid& g, const std::string& p) { LoadNetworkVersion(g, p, V::V1_65); }
void LoadNetwork_ver1_7(Grid& g, const std::string& p) { LoadNetworkVersion(g, p, V::V1_7); }
void LoadNetwork_ver1_8(Grid& g, const std::string& p) { LoadNetworkVersion(g, p, V::V1_8); }
void LoadNetwork_ver1_85(Grid& g, const std::string& p) { LoadNetworkVersion(g, p, V::V1_85); }

}  // namespace fluvanta
