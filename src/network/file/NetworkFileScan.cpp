#include "network/file/NetworkFileScan.h"

#include <algorithm>
#include <cstring>

#include "network/file/NetworkFileText.h"
#include "platform/grid/Workbook.h"
#include "platform/profile/IniDocument.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Text.h"
#include "platform/runtime/TextFile.h"

namespace fluvanta {

namespace {

using V = NetworkFileVersion;

const char* const kSheetNames[4] = {"Nodes", "Pipes", "Node Components", "Pipe Components"};

// The worksheet sections of the file, as the settings files' rules name them.
bool IsWorksheetSectionName(std::string_view name) {
    for (std::string_view w : {"node_titles", "nodes", "pipe_titles", "pipes", "builder_titles", "builder_types",
                               "builder", "buildpipe_titles", "buildpipe"})
        if (EqualsNoCase(name, w)) return true;
    return false;
}

// The settings of a current file that stand after the worksheets, each with
// every key its writer writes: the network file's writer writes its four
// sections first, with all their keys, in every current file; the save and
// the export of a selection then write the keys of "STYLES" and
// "Pipe_lengths" all together. A file cut short at a line end among them
// lacks a key (or a section) of them: cut between "STYLES" and
// "Pipe_lengths", it has the one without the other. "GEOTAG LIB" is not
// among them: a whole file may hold it without its "lib" (the save takes the
// key away once the network has no pins, and the geotag manager keeps its
// pin colour there with no library named).
struct OwnSettings {
    std::string_view section;
    std::vector<std::string_view> keys;
    bool always;  // in every current file; else whole where it is there
    std::string_view with = {};  // the section always written with it ("" none)
};

const std::vector<OwnSettings>& CurrentFileSettings() {
    static const std::vector<OwnSettings> kOwn = {
        {"Library", {"data file", "wide trench"}, true},
        {"ColWidths", {"sheetNode", "sheetPipe", "sheetBuilder", "sheetBuildPipe"}, true},
        {"Manhole_sizes", {"coverWidth", "coverLength", "coverDiameter", "shaftDiameter"}, true},
        {"Trenches", {"color"}, true},
        {"STYLES", {"Title", "Heading", "Report", "Caption"}, false, "Pipe_lengths"},
        {"Pipe_lengths", {"default pelf", "local pelf", "usersLengthChoice"}, false, "STYLES"},
    };
    return kOwn;
}

// What a current file's settings (the text from where they begin) lack of
// those.
void MissingSettings(std::string_view settings, std::vector<std::string>& missing) {
    const IniDocument ini{std::string(settings)};
    for (const OwnSettings& own : CurrentFileSettings()) {
        if (!ini.hasSection(own.section)) {
            if (!own.always && (own.with.empty() || !ini.hasSection(own.with))) continue;
            missing.push_back("it has no \"" + std::string(own.section) + "\" settings");
            // The first of them gone, the file ends before its settings:
            // that alone is told.
            if (&own == &CurrentFileSettings().front()) return;
            continue;
        }
        for (std::string_view key : own.keys)
            if (!ini.rawValue(own.section, key))
                missing.push_back("its \"" + std::string(own.section) + "\" settings have no \"" +
                                  std::string(key) + "\"");
    }
}

bool IsBlank(std::string_view line) {
    for (const char c : line)
        if (c != ' ' && c != '\t') return false;
    return true;
}

// A number with thousands separators: 1,048,576.
std::string Count(std::int64_t n) { return Format(static_cast<double>(n), "#,##0"); }

}  // namespace

bool VersionHoldsSheet(NetworkFileVersion v, int sheet) {
    switch (sheet) {
        case 1:
        case 2: return true;
        case 3: return v != V::V1_0;
        case 4: return v != V::V1_0 && v != V::V1_3;
        default: return false;
    }
}

NetworkTextScan ScanNetworkText(std::string_view text, NetworkFileVersion version) {
    using namespace netfile;
    using workbook_limits::kMaxCellText;
    using workbook_limits::kMaxRows;
    NetworkTextScan s;
    s.settings = text.size();
    s.lines.reserve(text.size() / 64 + 16);

    // Where the line stands: before the first bracket line, below a
    // worksheet's section line (`sheet` 1 to 4), or anywhere else (below a
    // titles line or a settings section).
    enum class Part { Start, Rows, Other } part = Part::Start;
    int sheet = 0;
    std::int64_t sectionRows = 0;
    bool titles[4] = {}, sections[4] = {};
    const std::pair<std::string_view, int> titleMarkers[] = {
        {kNodeTitles, 1}, {kPipeTitles, 2}, {kBuilderTitles, 3}, {kBuildPipeTitles, 4}};
    const std::pair<std::string_view, int> sectionMarkers[] = {
        {kNodesMarker, 1}, {kPipesMarker, 2}, {kBuilderMarker, 3}, {kBuildPipeMarker, 4}};

    LineCursor cursor(text);
    std::string_view line;
    std::size_t number = 0;  // of the line, from 1
    const auto notFormat = [&](bool nul) {
        if (s.notFormatLine == 0) {
            s.notFormatLine = number;
            s.nul = nul;
        }
    };
    const auto keep = [&](std::string_view l) {
        if (l.empty() || l.front() != '"') s.marks.push_back(s.lines.size());
        s.lines.push_back(l);
    };
    // The last line of a file cut short: never read (a number cut in two
    // would read as another number), and no more than what it was.
    const bool ended = text.empty() || text.back() == '\n' || text.back() == '\r';
    bool nul = false;  // the line holds a NUL
    while (cursor.next(line, nul)) {
        ++number;
        const bool cut = !ended && cursor.atEnd();
        // The settings begin at the first line that heads a section of its
        // own by the settings files' rules (a worksheet section does not count).
        if (s.settings == text.size()) {
            std::size_t b = 0;
            while (b < line.size() && (line[b] == ' ' || line[b] == '\t' || line[b] == '\v')) ++b;
            if (b < line.size() && line[b] == '[') {
                const auto name = IniDocument::SectionHeaderName(line);
                if (name && !IsWorksheetSectionName(*name))
                    s.settings = static_cast<std::size_t>(line.data() - text.data());
            }
        }
        if (number == 1) {
            keep(line);
            continue;
        }
        if (nul) {
            notFormat(true);
            continue;
        }
        if (IsBlank(line)) continue;
        const bool bracket = IsBracketLine(line);
        if (cut && !IsRowLine(line)) continue;
        if (IsRowLine(line)) {
            if (part != Part::Rows) {
                notFormat(false);
                continue;
            }
            if (++sectionRows > kMaxRows) {
                s.tooLarge = "its " + std::string(kSheetNames[sheet - 1]) + " section holds more than " +
                             Count(kMaxRows) + " rows, more than a worksheet shows";
                return s;
            }
            if (line.size() > kMaxCellText && LongestItem(line) > kMaxCellText) {
                s.tooLarge = "line " + Count(static_cast<std::int64_t>(number)) + " holds a cell of " +
                             Count(static_cast<std::int64_t>(LongestItem(line))) +
                             " characters, longer than the " + Count(kMaxCellText) + " a worksheet cell keeps";
                return s;
            }
            if (cut) continue;
            if (VersionHoldsSheet(version, sheet)) s.rows[static_cast<std::size_t>(sheet - 1)] = sectionRows;
            keep(line);
            continue;
        }
        if (!bracket) {
            // A setting, below a settings section.
            const std::string_view t = line.substr(line.find_first_not_of(" \t"));
            if (part == Part::Other && sheet == 0 && (t.front() == ';' || t.find('=') != std::string_view::npos)) {
                keep(line);
            } else {
                notFormat(false);
            }
            continue;
        }
        keep(line);
        part = Part::Other;
        sheet = 0;
        bool marker = false;
        for (const auto& [m, k] : titleMarkers) {
            if (!StartsWithMarker(line, m)) continue;
            titles[k - 1] = marker = true;
            if (line.size() > kMaxCellText && LongestItem(AfterTitleMarker(line)) > kMaxCellText) {
                s.tooLarge = "line " + Count(static_cast<std::int64_t>(number)) + " holds a title of " +
                             Count(static_cast<std::int64_t>(LongestItem(AfterTitleMarker(line)))) +
                             " characters, longer than the " + Count(kMaxCellText) + " a worksheet cell keeps";
                return s;
            }
            break;
        }
        for (const auto& [m, k] : sectionMarkers) {
            if (marker || !StartsWithMarker(line, m)) continue;
            sections[k - 1] = marker = true;
            part = Part::Rows;
            sheet = k;
            sectionRows = 0;
            if (VersionHoldsSheet(version, k)) s.rows[static_cast<std::size_t>(k - 1)] = 0;
        }
    }

    // Whole: the last line ended, and every section there.
    if (!ended)
        s.missing.push_back("it ends in the middle of line " + Count(static_cast<std::int64_t>(number)));
    for (int k = 1; k <= 4; ++k) {
        if (!VersionHoldsSheet(version, k)) continue;
        if (!sections[k - 1])
            s.missing.push_back("it has no " + std::string(kSheetNames[k - 1]) + " section");
        else if (!titles[k - 1])
            s.missing.push_back("its " + std::string(kSheetNames[k - 1]) + " section has no titles");
    }
    if (version == V::V1_85) {
        // The settings as far as the last line end: a cut line never counts.
        const std::size_t wholeLines = ended ? text.size() : text.find_last_of("\r\n") + 1;
        MissingSettings(s.settings < wholeLines ? text.substr(s.settings, wholeLines - s.settings) : std::string_view(),
                        s.missing);
    }
    return s;
}

}  // namespace fluvanta
