#include "network/file/NetworkFileWriter.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <span>
#include <vector>

#include "common/document/DocumentState.h"
#include "common/document/FileVersion.h"
#include "common/AngleText.h"
#include "network/file/NetworkFileText.h"
#include "network/worksheets/WorksheetColumns.h"
#include "network/worksheets/Worksheets.h"
#include "platform/grid/Grid.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/runtime/Text.h"
#include "platform/runtime/TextFile.h"
#include "platform/ui/UiService.h"

namespace fluvanta {

using namespace netfile;
using grid::kHeaderRow1;
using grid::kHeaderRow2;

namespace {

constexpr std::string_view kCrLfNetworkFileWriter = "\r\n";
// A group column without a title is written with this one, so that the group
// keeps its place and its cells (an empty group title marks a group without
// columns).
constexpr std::string_view kUntitledGroupColumn = "...";

// The file's text as it is made. With a sink, what is written goes on to it a
// piece at a time (after a whole line), so a large network is never held
// whole; without one the text is kept whole in str().
class TextOut {
public:
    static constexpr std::size_t kPiece = std::size_t{1} << 18;
    explicit TextOut(ByteSink* sink = nullptr) : sink_(sink) {
        if (sink_) out_.reserve(kPiece + (kPiece >> 2));
    }
    void line(std::string_view s) { line(s.data(), s.size()); }
    void line(const char* s, std::size_t n) {
        out_.append(s, n);
        out_ += kCrLfNetworkFileWriter;
        if (sink_ && out_.size() >= kPiece) spill();
    }
    std::string& str() { return out_; }
    // Hands on what is still held (the end of the text).
    void finish() {
        if (sink_ && !out_.empty()) spill();
    }

private:
    void spill() {
        sink_->put(out_);
        out_.clear();
    }
    std::string out_;
    ByteSink* sink_;
};
// The title of a single column of a two-header-row sheet: the second header
// row's text (Cover, Excavation, First ring stand there) or the first's.
std::string GroupTitle(const Grid& g, int s, const ColumnList& cols) {
    if (cols.empty()) return TitleText("");
    std::string t;
    for (std::size_t i = 0; i < cols.size(); ++i) {
        if (i) t += ';';
        const CellView title = Text(g, s, cols[i], kHeaderRow2);
        t += TitleText(title.empty() ? kUntitledGroupColumn : std::string_view(title));
    }
    return t;
}

// Asks for a row's cells ahead of their use: on a large network each row's
// cells lie apart from the last one's, and waiting for them is most of the
// time of writing it.
void PrefetchRow(const Grid& g, int s, std::int32_t row) {
    const std::span<const StoredText> texts = g.rowTexts(s, row);
    constexpr std::size_t kPerLine = std::max<std::size_t>(1, 64 / sizeof(StoredText));  // cells a cache line holds
    for (std::size_t c = 0; c < texts.size(); c += kPerLine) __builtin_prefetch(&texts[c]);
}

// A row line put together in a buffer of its own, then added to the text in
// one piece when it holds anything.
class RowLine {
public:
    RowLine(TextOut& out, const Grid& g, int s, std::int32_t row)
        : out_(out), texts_(g.rowTexts(s, row)), buf_(Buffer()), base_(buf_.data()), cap_(buf_.size()) {
        PrefetchRow(g, s, row + kAhead);
    }
    static constexpr std::int32_t kAhead = 2;  // rows
    // The row's text in a column; "" for a column the layout does not have.
    std::string_view text(std::int32_t col) const {
        return col > 0 && static_cast<std::size_t>(col) < texts_.size() ? texts_[static_cast<std::size_t>(col)].view()
                                                                        : std::string_view();
    }
    void column(std::int32_t col) { cell(text(col)); }
    void cell(std::string_view v) {
        quoted(v, ',');
        if (!v.empty()) empty_ = false;
    }
    void group(const ColumnList& cols) {
        for (std::size_t i = 0; i < cols.size(); ++i) {
            const std::string_view v = text(cols[i]);
            quoted(v, i + 1 < cols.size() ? ';' : ',');
            if (!v.empty()) empty_ = false;
        }
        if (cols.empty()) quotedNothing(',');
    }
    void end() {
        if (!empty_) out_.line(base_, used_);
    }

private:
    char* room(std::size_t n) {
        if (cap_ < used_ + n) grow(used_ + n);
        return base_ + used_;
    }
    void grow(std::size_t n) {
        buf_.resize(std::max(2 * buf_.size(), n));
        base_ = buf_.data();
        cap_ = buf_.size();
    }
    // The quoted cell and the character after it.
    void quoted(std::string_view v, char after) {
        char* p = room(2 * v.size() + 3);
        char* end = WriteQuotedCell(p, v);
        *end++ = after;
        used_ += static_cast<std::size_t>(end - p);
    }
    void quotedNothing(char after) {
        *room(1) = after;
        ++used_;
    }

    // The thread's line buffer: it grows to the longest row and stays. Held
    // here with its room, so that no cell asks for the thread's copy again.
    static std::vector<char>& Buffer() {
        static thread_local std::vector<char> buf;
        return buf;
    }

    TextOut& out_;
    std::span<const StoredText> texts_;
    std::vector<char>& buf_;
    char* base_;
    std::size_t cap_;
    std::size_t used_ = 0;
    bool empty_ = true;
};

// A Rotation or Cover Angle cell as written: empty for an angle of 0.
std::string_view AngleCell(std::string_view text) {
    if (text.empty()) return text;
    double angle = 1.0;
    if (ParseAngleText(text, angle) && angle == 0.0) return {};
    return text;
}
std::int32_t LastNodeCompColumn() {
    std::int32_t last = std::max({gColNodeCompRingLayout, gColNodeCompCoverDepth, gColNodeCompMakeUp,
                                  gColNodeCompSlabDepth, gColNodeCompTaperDepth, gColNodeCompFirstRingAdjust});
    for (const ColumnList* l : {&gColsNodeCompChamberRings, &gColsNodeCompLandings, &gColsNodeCompShaftRings,
                                &gColsNodeCompOthers, &gColsNodeCompCustom})
        if (!l->empty()) last = std::max(last, l->back());
    return last;
}

std::int32_t LastPipeCompColumn() {
    std::int32_t last = std::max({gColPipeCompMakeUp, gColPipeCompType, gColPipeCompGuidRef, gColPipeCompDownUp});
    for (const ColumnList* l : {&gColsPipeCompItems, &gColsPipeCompOthers})
        if (!l->empty()) last = std::max(last, l->back());
    return last;
}

// ---- the four sheets ---------------------------------------------------------------

void WriteNodes(TextOut& out, const Grid& g) {
    const int s = kNodesSheet;
    const std::array<std::int32_t, 12> cols = {gColNodeId,          gColNodeEasting,   gColNodeNorthing,
                                               gColNodeCoverLevel,  gColNodeInvertLevel, gColNodeDepth,
                                               gColNodeType,        gColNodeRotation,  gColNodeCoverAngle,
                                               gColNodeCoverType,   gColNodeCoverSlab, gColNodeReduceSlab};
    std::string titles(kNodeTitles);
    for (std::int32_t c : cols) titles += TitleText(Text(g, s, c, kHeaderRow1)) + ",";
    out.line(titles);
    out.line(kNodesMarker);
    const std::int32_t last = g.dataRowCnt(s);
    for (std::int32_t r = 1; r <= last; ++r) {
        RowLine row(out, g, s, r);
        for (std::int32_t c : cols) {
            const std::string_view v = row.text(c);
            row.cell((c == gColNodeRotation || c == gColNodeCoverAngle) && c > 0 ? AngleCell(v) : v);
        }
        row.end();
    }
}

// The rows of a sheet that hold anything, the given columns in turn.
template <class Columns>
void WritePlainRows(TextOut& out, const Grid& g, int s, const Columns& cols) {
    const std::int32_t last = g.dataRowCnt(s);
    for (std::int32_t r = 1; r <= last; ++r) {
        RowLine row(out, g, s, r);
        for (std::int32_t c : cols) row.column(c);
        row.end();
    }
}

void WritePipes(TextOut& out, const Grid& g) {
    const int s = kPipesSheet;
    const std::array<std::int32_t, 15> cols = {
        gColPipeDownId, gColPipeDownOutlet, gColPipeDownInlet, gColPipeDownOffset, gColPipeUpId,
        gColPipeUpOutlet, gColPipeUpOffset, gColPipeType,      gColPipeRadius,     gColPipeGradient,
        gColPipeLength,  gColPipeJNode,     gColPipeJunctionSio, gColPipeGuid,     gColPipeConnectsTo};
    std::string titles(kPipeTitles);
    for (std::int32_t c : cols) titles += TitleText(Text(g, s, c, kHeaderRow2)) + ",";
    out.line(titles);
    out.line(kPipesMarker);
    WritePlainRows(out, g, s, cols);
}

// The Node Components fields: the lead columns one by one, then the groups
// and single columns in the order of the layout.
struct NodeCompField {
    std::int32_t col = 0;           // a single column
    const ColumnList* group = nullptr;
};

std::vector<NodeCompField> NodeCompFields() {
    std::vector<NodeCompField> f;
    if (gColNodeCompId > 0 && gColNodeCompFirstRingAdjust >= gColNodeCompId)
        for (std::int32_t c = gColNodeCompId; c <= gColNodeCompFirstRingAdjust; ++c) f.push_back({c, nullptr});
    f.push_back({0, &gColsNodeCompChamberRings});
    f.push_back({0, &gColsNodeCompLandings});
    f.push_back({gColNodeCompTaperDepth, nullptr});
    f.push_back({0, &gColsNodeCompShaftRings});
    f.push_back({gColNodeCompSlabDepth, nullptr});
    f.push_back({0, &gColsNodeCompOthers});
    f.push_back({gColNodeCompMakeUp, nullptr});
    f.push_back({gColNodeCompCoverDepth, nullptr});
    f.push_back({gColNodeCompRingLayout, nullptr});
    f.push_back({0, &gColsNodeCompCustom});
    return f;
}

void WriteNodeComponents(TextOut& out, const Grid& g) {
    const int s = kNodeCompSheet;
    const auto fields = NodeCompFields();
    std::string titles(kBuilderTitles);
    for (const NodeCompField& f : fields)
        titles += (f.group ? GroupTitle(g, s, *f.group) : TitleText(HeaderTitle(g, s, f.col))) + ",";
    out.line(titles);
    out.line(kBuilderTypes);
    out.line(kBuilderMarker);
    const std::int32_t last = g.dataRowCnt(s);
    for (std::int32_t r = 1; r <= last; ++r) {
        RowLine row(out, g, s, r);
        for (const NodeCompField& f : fields) {
            if (f.group) row.group(*f.group);
            else row.column(f.col);
        }
        row.end();
    }
}

void WritePipeComponents(TextOut& out, const Grid& g) {
    const int s = kPipeCompSheet;
    std::vector<std::int32_t> cols;
    std::string titles(kBuildPipeTitles);
    auto fixed = [&](std::int32_t c) {
        titles += TitleText(Text(g, s, c, kHeaderRow1)) + ";-1,";
        cols.push_back(c);
    };
    fixed(gColPipeCompDownUp);
    fixed(gColPipeCompGuidRef);
    fixed(gColPipeCompType);
    for (std::size_t k = 0; k < gColsPipeCompItems.size(); ++k) {
        const std::int32_t c = gColsPipeCompItems[k];
        const int code = k < gPipeCompItemCodes.size() ? gPipeCompItemCodes[k] : 3;
        titles += TitleText(Text(g, s, c, kHeaderRow2)) + ";" + CStr(code) + ",";
        cols.push_back(c);
    }
    fixed(gColPipeCompMakeUp);
    for (std::int32_t c : gColsPipeCompOthers) {
        titles += TitleText(Text(g, s, c, kHeaderRow2)) + ";-1,";
        cols.push_back(c);
    }
    out.line(titles);
    out.line(kBuildPipeMarker);
    WritePlainRows(out, g, s, cols);
}

// ---- settings sections --------------------------------------------------------------

// The sections and keys this writer writes; other keys of these sections in
// an earlier copy of the file are carried over after them.
struct OwnSection {
    std::string_view name;
    std::vector<std::string_view> keys;
};

const std::vector<OwnSection>& OwnSections() {
    static const std::vector<OwnSection> kOwn = {
        {"Library", {"data file", "wide trench"}},
        {"ColWidths", {"sheetNode", "sheetPipe", "sheetBuilder", "sheetBuildPipe"}},
        {"Manhole_sizes", {"coverWidth", "coverLength", "coverDiameter", "shaftDiameter"}},
        {"Trenches", {"color"}},
    };
    return kOwn;
}

bool IsWorksheetSection(std::string_view name) {
    for (std::string_view s : {"node_titles", "nodes", "pipe_titles", "pipes", "builder_titles", "builder_types",
                               "builder", "buildpipe_titles", "buildpipe"})
        if (EqualsNoCase(name, s)) return true;
    return false;
}

// The settings of an earlier copy: lines of its own sections' other keys, by
// section, and every other section's lines as they stand.
struct CarriedSettings {
    std::vector<std::vector<std::string>> ownExtra;  // parallel to OwnSections()
    std::vector<std::string> foreign;
};

// Picks the settings to carry over out of an earlier copy's text, given
// whole or in pieces of whole lines.
class SettingsCarrier {
public:
    SettingsCarrier() { c_.ownExtra.resize(OwnSections().size()); }
    void text(std::string_view text) {
        const auto& own = OwnSections();
        LineCursor cursor(text);
        std::string_view line;
        for (;;) {
            // The worksheet rows are most of the file and carry nothing over:
            // only a line with a bracket can end their section.
            if (mode_ == Mode::Skip && !cursor.skipToLineWith('[')) break;
            if (!cursor.next(line)) break;
            if (IsBracketLine(line)) {
                const std::string_view trimmed = trim(line);
                const std::size_t open = trimmed.find('[');
                const std::string_view name = trim(trimmed.substr(open + 1, trimmed.find(']') - open - 1));
                mode_ = Mode::Foreign;
                if (IsWorksheetSection(name)) mode_ = Mode::Skip;
                for (std::size_t i = 0; i < own.size(); ++i)
                    if (EqualsNoCase(name, own[i].name)) {
                        mode_ = Mode::Own;
                        ownIndex_ = i;
                    }
                if (mode_ == Mode::Foreign) c_.foreign.emplace_back(line);
                continue;
            }
            if (mode_ == Mode::Foreign) {
                c_.foreign.emplace_back(line);
            } else if (mode_ == Mode::Own) {
                const std::string_view trimmed = trim(line);
                const std::size_t eq = trimmed.find('=');
                if (eq == std::string_view::npos || trimmed.empty() || trimmed.front() == ';') continue;
                const std::string_view key = trim(trimmed.substr(0, eq));
                const auto& keys = own[ownIndex_].keys;
                const bool written =
                    std::any_of(keys.begin(), keys.end(), [&](std::string_view k) { return EqualsNoCase(k, key); });
                auto& extra = c_.ownExtra[ownIndex_];
                const bool seen = std::any_of(extra.begin(), extra.end(), [&](const std::string& l) {
                    return EqualsNoCase(trim(std::string_view(l).substr(0, l.find('='))), key);
                });
                if (!written && !seen) extra.emplace_back(trimmed);
            }
        }
    }
    CarriedSettings take() { return std::move(c_); }

private:
    static std::string_view trim(std::string_view t) {
        std::size_t b = 0, e = t.size();
        while (b < e && t[b] == ' ') ++b;
        while (e > b && t[e - 1] == ' ') --e;
        return t.substr(b, e - b);
    }
    enum class Mode { Skip, Own, Foreign } mode_ = Mode::Skip;
    std::size_t ownIndex_ = 0;
    CarriedSettings c_;
};

CarriedSettings CarryOver(std::string_view previous) {
    SettingsCarrier carrier;
    carrier.text(previous);
    return carrier.take();
}

// The settings of the file at `path` to carry over; none when there is no
// such file. The file is read a piece at a time.
CarriedSettings CarryOverFile(const std::string& path) {
    struct Pieces final : TextPieces {
        SettingsCarrier carrier;
        void text(std::string_view lines) override { carrier.text(lines); }
    } pieces;
    ReadFileInLines(path, pieces);
    return pieces.carrier.take();
}

// The whole text of the file, the carried settings at its end.
void WriteNetworkText(TextOut& out, const Grid& g, const CarriedSettings& carried) {
    out.line(kNetworkFileHeader);
    WriteNodes(out, g);
    WritePipes(out, g);
    WriteNodeComponents(out, g);
    WritePipeComponents(out, g);
    const auto& own = OwnSections();
    auto extra = [&](std::size_t i) {
        for (const std::string& l : carried.ownExtra[i]) out.line(l);
    };
    out.line("[Library]");
    out.line("data file=");
    out.line("wide trench=");
    extra(0);
    out.line("[ColWidths]");
    out.line("sheetNode=" + Widths(g, kNodesSheet, gColNodeId, gColNodeReduceSlab));
    out.line("sheetPipe=" + Widths(g, kPipesSheet, gColPipeDownId, gColPipeConnectsTo));
    out.line("sheetBuilder=" + Widths(g, kNodeCompSheet, gColNodeCompId, LastNodeCompColumn()));
    out.line("sheetBuildPipe=" + Widths(g, kPipeCompSheet, gColPipeCompDownUp, LastPipeCompColumn()));
    extra(1);
    out.line("[Manhole_sizes]");
    for (std::string_view k : own[2].keys) out.line(std::string(k) + "=");
    extra(2);
    out.line("[Trenches]");
    out.line("color=" + CStr(gTrenchColour));
    extra(3);
    for (const std::string& l : carried.foreign) out.line(l);
}

}  // namespace

std::string BuildNetworkFileText(const Grid& g, std::string_view previousFile) {
    const CarriedSettings carried = CarryOver(previousFile);
    TextOut out;
    // Room for the whole text at once: as much as the file it replaces and a
    // little more, or an estimate from the rows when there is none.
    const auto rows = static_cast<std::size_t>(g.dataRowCnt(kNodesSheet) + g.dataRowCnt(kPipesSheet) +
                                               g.dataRowCnt(kNodeCompSheet) + g.dataRowCnt(kPipeCompSheet));
    out.str().reserve(std::max(previousFile.size() + previousFile.size() / 8, rows * 128) + 4096);
    WriteNetworkText(out, g, carried);
    return std::move(out.str());
}

void SaveNetworkFile(const Grid& grid, const std::string& path) {
    if (path.empty()) {
        ui().msgBox("Missing filename.", vbExclamation, "Missing File Name");
        return;
    }
    BusyCursor busy;
    // The settings of the copy it replaces first; then the text goes to the
    // disc as it is made.
    struct Text final : BytesProducer {
        const Grid& g;
        CarriedSettings carried;
        Text(const Grid& grid, CarriedSettings c) : g(grid), carried(std::move(c)) {}
        void produce(ByteSink& sink) override {
            TextOut out(&sink);
            WriteNetworkText(out, g, carried);
            out.finish();
        }
    } text(grid, CarryOverFile(path));
    WriteFileAtomic(path, text);
}

}  // namespace fluvanta
