#include "network/file/NetworkFileWriter.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <span>
#include <vector>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

// A group column without a title is written with this one, so that the group
// keeps its place and its cells (an empty group title marks a group without
// columns).
constexpr std::string_view kUntitledGroupColumn = "...";

// The file's text as it is made, written straight into a buffer of a
// piece's size, which goes on to the sink whenever a whole line fills it:
// the disc writes each piece while the next is made, and a large network is
// never held whole.
class TextOut {
public:
    static constexpr std::size_t kPiece = std::size_t{1} << 18;
    // Bytes past those asked for that a writer may overwrite (a short cell
    // is copied in one 16-byte move).
    static constexpr std::size_t kSlack = 16;

    explicit TextOut(ByteSink& sink) : sink_(sink) { buf_.resize(kPiece + (kPiece >> 2)); }
    // Room for n bytes after the text; the address holds until the next call.
    char* room(std::size_t n) {
        if (buf_.size() - used_ < n + kSlack) buf_.resize(std::max(used_ + n + kSlack, 2 * buf_.size()));
        return buf_.data() + used_;
    }
    // The text now ends at p, an address room() gave or one past it; a line
    // ends there.
    void endLineAt(const char* p) {
        used_ = static_cast<std::size_t>(p - buf_.data());
        if (used_ >= kPiece) spill();
    }
    void line(std::string_view s) {
        char* p = room(s.size() + 2);
        if (!s.empty()) std::memcpy(p, s.data(), s.size());
        p += s.size();
        *p++ = '\r';
        *p++ = '\n';
        endLineAt(p);
    }
    // Hands on what is still held (the end of the text).
    void finish() {
        if (used_ > 0) spill();
    }

private:
    void spill() {
        sink_.put(std::string_view(buf_.data(), used_));
        used_ = 0;
    }
    std::vector<char> buf_;
    std::size_t used_ = 0;
    ByteSink& sink_;
};

// The pieces of the text gathered whole.
class WholeText final : public ByteSink {
public:
    explicit WholeText(std::size_t expected) { text_.reserve(expected); }
    void put(std::string_view bytes) override { text_ += bytes; }
    std::string take() { return std::move(text_); }

private:
    std::string text_;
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

// A Rotation or Cover Angle cell as written: empty for an angle of 0.
std::string_view AngleCell(std::string_view text) {
    if (text.empty()) return text;
    double angle = 1.0;
    if (ParseAngleText(text, angle) && angle == 0.0) return {};
    return text;
}

// One field of a row line: the cell of a column (none for a column the
// layout does not have: written empty) and the character after it; or, for
// a group without columns, that character alone.
struct RowField {
    enum Kind : std::uint8_t { Cell, Angle, Empty, Bare };
    std::int32_t col = 0;
    char after = ',';
    Kind kind = Cell;  // Angle: a Rotation or Cover Angle (AngleCell); Empty: a column the layout lacks;
                       // Bare: the character alone
};
using RowFields = std::vector<RowField>;

RowField ColumnField(std::int32_t col, char after) {
    return {col, after, col > 0 ? RowField::Cell : RowField::Empty};
}

RowFields PlainFields(std::span<const std::int32_t> cols) {
    RowFields f;
    for (std::int32_t c : cols) f.push_back(ColumnField(c, ','));
    return f;
}

// A cell's text held in the cell itself: its 16 bytes hold the text at their
// start, which can then be copied in one move.
inline bool HeldInPlace(const StoredText& t, std::string_view v) {
    return v.size() < sizeof(StoredText) && v.data() == reinterpret_cast<const char*>(&t);
}

// True when the first n (< 16) of the 16 bytes at p hold no double quote and
// no line break, so that the text is written as it stands.
inline bool PlainInPlace(const void* p, std::size_t n) {
#if defined(__SSE2__)
    const __m128i b = _mm_loadu_si128(static_cast<const __m128i*>(p));
    const __m128i hit = _mm_or_si128(_mm_cmpeq_epi8(b, _mm_set1_epi8('"')),
                                     _mm_or_si128(_mm_cmpeq_epi8(b, _mm_set1_epi8('\r')),
                                                  _mm_cmpeq_epi8(b, _mm_set1_epi8('\n'))));
    return (static_cast<unsigned>(_mm_movemask_epi8(hit)) & ((1u << n) - 1)) == 0;
#else
    const char* c = static_cast<const char*>(p);
    for (std::size_t i = 0; i < n; ++i)
        if (c[i] == '"' || c[i] == '\r' || c[i] == '\n') return false;
    return true;
#endif
}

// True when the n (>= 16) characters at p hold no double quote and no line
// break: sixteen compared at once, the last sixteen overlapping those before.
inline bool PlainText(const char* p, std::size_t n) {
#if defined(__SSE2__)
    const __m128i quote = _mm_set1_epi8('"'), cr = _mm_set1_epi8('\r'), lf = _mm_set1_epi8('\n');
    auto hits = [&](const char* at) {
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
        return _mm_movemask_epi8(
            _mm_or_si128(_mm_cmpeq_epi8(b, quote), _mm_or_si128(_mm_cmpeq_epi8(b, cr), _mm_cmpeq_epi8(b, lf))));
    };
    int found = hits(p + n - 16);
    for (std::size_t i = 0; i + 16 < n; i += 16) found |= hits(p + i);
    return found == 0;
#else
    for (std::size_t i = 0; i < n; ++i)
        if (p[i] == '"' || p[i] == '\r' || p[i] == '\n') return false;
    return true;
#endif
}

// A row line written in place at the end of the text; taken into it when
// the row holds anything, else given back. Room for the line as short cells
// make it is asked for once; a longer cell asks for its own.
class RowLine {
public:
    // The most a field takes as a short or empty cell: quotes, text, the
    // character after.
    static constexpr std::size_t kInPlaceField = sizeof(StoredText) + 2;

    RowLine(TextOut& out, std::span<const StoredText> texts, std::size_t shortRoom)
        : out_(out), texts_(texts), shortRoom_(shortRoom) {
        more(shortRoom_);
    }
    void field(const RowField& f) {
        if (f.kind == RowField::Cell) {
            if (static_cast<std::size_t>(f.col) < texts_.size()) cell(texts_[static_cast<std::size_t>(f.col)], f.after);
            else empty(f.after);
        } else if (f.kind == RowField::Angle) {
            text(static_cast<std::size_t>(f.col) < texts_.size() ? AngleCell(texts_[static_cast<std::size_t>(f.col)].view())
                                                                 : std::string_view(),
                 f.after);
        } else if (f.kind == RowField::Empty) {
            empty(f.after);
        } else {
            *p_++ = f.after;
        }
    }
    void end() {
        if (!holds_) return;
        p_[0] = '\r';
        p_[1] = '\n';
        out_.endLineAt(p_ + 2);
    }

private:
    void more(std::size_t n) {
        const std::size_t have = p_ ? static_cast<std::size_t>(p_ - line_) : 0;
        line_ = out_.room(have + n);
        p_ = line_ + have;
    }
    void empty(char after) {
        p_[0] = '"';
        p_[1] = '"';
        p_[2] = after;
        p_ += 3;
    }
    void cell(const StoredText& t, char after) {
        const CellView v = t.view();
        const std::size_t n = v.size();
        if (HeldInPlace(t, v) && PlainInPlace(&t, n)) {
            std::memcpy(p_ + 1, &t, sizeof(StoredText));  // the bytes after the text are written over below
            p_[0] = '"';
            p_[n + 1] = '"';
            p_[n + 2] = after;
            p_ += n + 3;
            holds_ |= n != 0;
            return;
        }
        text(v, after);
    }
    void text(std::string_view v, char after) {
        const std::size_t n = v.size();
        // Room for this cell, its quotes doubled, and after it every other
        // field as a short one.
        if (2 * n + 3 > kInPlaceField) more(2 * n + 3 + shortRoom_);
        if (n >= 16 && PlainText(v.data(), n)) {  // a GUID, a longer name
            p_[0] = '"';
            std::memcpy(p_ + 1, v.data(), n);
            p_[n + 1] = '"';
            p_[n + 2] = after;
            p_ += n + 3;
            holds_ = true;
            return;
        }
        p_ = WriteQuotedCell(p_, v);
        *p_++ = after;
        holds_ |= !v.empty();
    }

    TextOut& out_;
    std::span<const StoredText> texts_;
    std::size_t shortRoom_;
    char* line_ = nullptr;  // the line's start
    char* p_ = nullptr;     // where the next byte goes
    bool holds_ = false;
};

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

// Asks for a row's cells ahead of their use: on a large network each row's
// cells lie apart from the last one's, and waiting for them is most of the
// time of writing it.
void Prefetch(std::span<const StoredText> texts) {
    constexpr std::size_t kPerLine = std::max<std::size_t>(1, 64 / sizeof(StoredText));  // cells a cache line holds
    for (std::size_t c = 0; c < texts.size(); c += kPerLine) __builtin_prefetch(&texts[c]);
}

// The rows of a sheet that hold anything, from row 1 to the last row holding
// text, each as the given fields in turn.
void WriteRows(TextOut& out, const Grid& g, int s, const RowFields& fields) {
    const std::int32_t last = g.dataRowCnt(s);
    const std::size_t shortRoom = fields.size() * RowLine::kInPlaceField + 2;  // and the line end
    // The cells of the rows up to kAhead rows ahead of the one written, asked for.
    constexpr std::int32_t kAhead = 8;
    std::array<std::span<const StoredText>, kAhead> ahead;
    for (std::int32_t k = 0; k < kAhead; ++k) {
        if (k + 1 <= last) ahead[static_cast<std::size_t>(k)] = g.rowTexts(s, k + 1);
        Prefetch(ahead[static_cast<std::size_t>(k)]);
    }
    for (std::int32_t r = 1; r <= last; ++r) {
        std::span<const StoredText>& slot = ahead[static_cast<std::size_t>((r - 1) % kAhead)];
        const std::span<const StoredText> texts = slot;
        slot = r + kAhead <= last ? g.rowTexts(s, r + kAhead) : std::span<const StoredText>();
        Prefetch(slot);
        RowLine row(out, texts, shortRoom);
        for (const RowField& f : fields) row.field(f);
        row.end();
    }
}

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
    RowFields fields = PlainFields(cols);
    for (RowField& f : fields)
        if (f.kind == RowField::Cell && (f.col == gColNodeRotation || f.col == gColNodeCoverAngle)) f.kind = RowField::Angle;
    WriteRows(out, g, s, fields);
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
    WriteRows(out, g, s, PlainFields(cols));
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
    // A group's cells stand in one field, ";" between them.
    RowFields row;
    for (const NodeCompField& f : fields) {
        if (!f.group) {
            row.push_back(ColumnField(f.col, ','));
        } else if (f.group->empty()) {
            row.push_back({0, ',', RowField::Bare});
        } else {
            for (std::size_t i = 0; i < f.group->size(); ++i)
                row.push_back(ColumnField((*f.group)[i], i + 1 < f.group->size() ? ';' : ','));
        }
    }
    WriteRows(out, g, s, row);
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
    WriteRows(out, g, s, PlainFields(cols));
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
        // A copy cut short ends inside its last line (every writer ends every
        // line), which could read as another value: it is not carried over.
        // Only the last piece of a file can end so.
        if (!text.empty() && text.back() != '\n' && text.back() != '\r') {
            const std::size_t end = text.find_last_of("\r\n");
            text = end == std::string_view::npos ? std::string_view() : text.substr(0, end + 1);
        }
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
// The header and the four worksheets.
void WriteSheets(TextOut& out, const Grid& g) {
    out.line(kNetworkFileHeader);
    WriteNodes(out, g);
    WritePipes(out, g);
    WriteNodeComponents(out, g);
    WritePipeComponents(out, g);
}

// The settings sections after the worksheets, the carried ones at the end.
void WriteSettings(TextOut& out, const Grid& g, const CarriedSettings& carried) {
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
    // Room for the whole text at once: as much as the file it replaces and a
    // little more, or an estimate from the rows when there is none.
    const auto rows = static_cast<std::size_t>(g.dataRowCnt(kNodesSheet) + g.dataRowCnt(kPipesSheet) +
                                               g.dataRowCnt(kNodeCompSheet) + g.dataRowCnt(kPipeCompSheet));
    WholeText whole(std::max(previousFile.size() + previousFile.size() / 8, rows * 128) + 4096);
    TextOut out(whole);
    WriteSheets(out, g);
    WriteSettings(out, g, carried);
    out.finish();
    return whole.take();
}

void SaveNetworkFile(const Grid& grid, const std::string& path) {
    if (path.empty()) {
        ui().msgBox("Missing filename.", vbExclamation, "Missing File Name");
        return;
    }
    BusyCursor busy;
    // The text goes to the disc as it is made. The settings to carry over
    // stand at its end: the copy it replaces is read for them once the
    // worksheets are on their way, while the disc writes them.
    struct Text final : BytesProducer {
        const Grid& g;
        const std::string& path;
        Text(const Grid& grid, const std::string& p) : g(grid), path(p) {}
        void produce(ByteSink& sink) override {
            TextOut out(sink);
            WriteSheets(out, g);
            out.finish();
            sink.sendOn();
            WriteSettings(out, g, CarryOverFile(path));
            out.finish();
        }
    } text(grid, path);
    WriteFileAtomic(path, text);
}

}  // namespace fluvanta
