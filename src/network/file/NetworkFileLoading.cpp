#include "network/file/NetworkFileLoading.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "common/document/DocumentState.h"
#include "common/document/FileVersion.h"
#include "common/Globals.h"
#include "common/IniSettings.h"
#include "common/TextHelpers.h"
#include "network/worksheets/WorksheetColumns.h"
#include "network/worksheets/Worksheets.h"
#include "platform/grid/Grid.h"
#include "platform/profile/IniDocument.h"
#include "platform/profile/Profile.h"
#include "platform/runtime/Encoding.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/runtime/Text.h"
#include "platform/runtime/TextFile.h"
#include "platform/ui/UiService.h"

namespace fluvanta {

namespace {

// The grid's drawing off and gGridLoading set for the life of a read; both
// are put back whatever way the read ends.
class LoadingState {
public:
    explicit LoadingState(Grid& g) : g_(g), redraw_(g.reDraw()), loading_(gGridLoading) {
        gGridLoading = true;
        g_.setReDraw(false);
    }
    ~LoadingState() {
        g_.setReDraw(redraw_);
        gGridLoading = loading_;
    }
    LoadingState(const LoadingState&) = delete;
    LoadingState& operator=(const LoadingState&) = delete;

private:
    Grid& g_;
    bool redraw_;
    bool loading_;
};

std::string FileName(const std::string& path) {
    const std::size_t at = path.find_last_of("/\\");
    return at == std::string::npos ? path : path.substr(at + 1);
}

// What the first line of a file says; `empty` for a file without any line.
NetworkFileProbe ProbeFirstLine(const std::string& path, bool empty, const std::string& firstLine) {
    NetworkFileProbe p;
    if (empty) {
        p.title = "Empty File";
        p.message = "The network file " + FileName(path) + " is empty. Nothing was loaded.";
        return p;
    }
    p.headerClass = CheckFileVersion(firstLine, false);
    if (p.headerClass == kHeaderMissing) {
        p.title = "Missing header";
        p.message = "Missing header line, unable to determine correct format.";
        return p;
    }
    p.version = HeaderVersion(firstLine, false);
    if (!ReaderForVersion(p.version, p.reader)) {
        p.title = "Unknown File Version";
        p.message = "The network file " + FileName(path) + " is of version " + CStr(p.version) +
                    ", which this version of the program cannot read. Nothing was loaded.";
        return p;
    }
    p.readable = true;
    return p;
}

// The probe of a file's text (as ReadFileBytes gives it).
NetworkFileProbe ProbeText(const std::string& path, std::string_view text) {
    LineCursor cursor(text);
    std::string_view first;
    const bool any = cursor.next(first);
    return ProbeFirstLine(path, !any, std::string(first));
}

}  // namespace

NetworkFileProbe ProbeNetworkFile(const std::string& path) {
    // The first line is all the probe reads: the start of the file, or the
    // whole file when its first line is longer than that.
    constexpr std::size_t kStart = 1 << 16;
    std::string bytes;
    if (!ReadFileStart(path, kStart, bytes)) raiseError(err::FileNotFound, path);
    if (bytes.size() == kStart && bytes.find_first_of("\r\n") == std::string::npos && !ReadFileBytes(path, bytes))
        raiseError(err::FileNotFound, path);
    return ProbeText(path, TextOfFileBytes(std::move(bytes)));
}

OpenedNetworkFile::OpenedNetworkFile(const std::string& path) : path_(path) {
    if (!ReadFileBytes(path, bytes_)) raiseError(err::FileNotFound, path);
    if (HasUtf8ByteOrderMark(bytes_.view())) {
        fromUtf8_ = true;
        utf8Text_ = TextOfFileBytes(std::string(bytes_.view()), &lost_);
    }
    probe_ = ProbeText(path, text());
    if (probe_.readable) scan_ = ScanNetworkText(text(), probe_.reader);
}

namespace {

std::string Rows(std::int64_t n, const char* one, const char* many) {
    return Format(static_cast<double>(n), "#,##0") + " " + (n == 1 ? one : many);
}

}  // namespace

bool AcceptNetworkFile(const OpenedNetworkFile& file) {
    const NetworkFileProbe& probe = file.probe();
    if (!probe.readable) {
        ui().msgBox(probe.message, vbExclamation, probe.title);
        return false;
    }
    const NetworkTextScan& scan = file.scan();
    if (scan.whole()) return true;
    const std::string name = FileName(file.path());
    if (!scan.tooLarge.empty()) {
        ui().msgBox("The network file " + name + " cannot be opened: " + scan.tooLarge + ". Nothing was loaded.",
                    vbExclamation, "File Too Large");
        return false;
    }
    std::vector<std::string> faults = scan.missing;
    if (scan.notFormatLine != 0) {
        const std::string line = "line " + Format(static_cast<double>(scan.notFormatLine), "#,##0");
        faults.insert(faults.begin(), scan.nul ? line + " holds a NUL character, which no network file holds"
                                               : line + " is neither a row, a section nor a setting of a network file");
    }
    std::string why;
    for (std::size_t i = 0; i < faults.size(); ++i) why += (i ? "; " : "") + faults[i];
    const bool damaged = scan.notFormatLine != 0;
    const std::string head = "The network file " + name +
                             (damaged ? " is not a network file as the program writes one: " : " is not whole: ") +
                             why + ".";
    const char* title = damaged ? "Damaged File" : "Incomplete File";
    if (!scan.anyRows()) {
        ui().msgBox(head + gCrLf + gCrLf + "Nothing in it could be read. Nothing was loaded.", vbExclamation, title);
        return false;
    }
    const auto& r = scan.rows;
    const std::string could = "What could be read is " + Rows(r[0], "node", "nodes") + ", " +
                              Rows(r[1], "pipe", "pipes") + ", " +
                              Rows(r[2], "node component row", "node component rows") + " and " +
                              Rows(r[3], "pipe component row", "pipe component rows") + ".";
    const std::string question = "Open what could be read? The network is then marked as changed, and it is not "
                                 "saved over " +
                                 name + " without asking.";
    return ui().msgBox(head + gCrLf + gCrLf + could + gCrLf + gCrLf + question,
                       vbYesNo + vbExclamation + vbDefaultButton2, title) == vbYes;
}

void ReadOpenedNetworkFile(Grid& grid, const OpenedNetworkFile& file) {
    LoadingState loading(grid);
    ReadScannedNetworkText(grid, file.scan(), file.text(), file.probe().reader);
    grid.setReDraw(true);
    if (file.probe().headerClass == kHeaderCurrent)
        LoadNetworkSettings(grid, IniDocument(std::string(file.text().substr(file.scan().settings))));
}

bool LoadNetworkFile(Grid& grid, const std::string& path) {
    if (path.empty()) {
        ui().msgBox("Missing filename.", vbExclamation, "Missing File Name");
        return false;
    }
    // The file is read once: looked over, then its rows, then its settings
    // from where they begin, parsed by the settings files' rules.
    const OpenedNetworkFile file(path);
    if (!AcceptNetworkFile(file)) return false;
    ReadOpenedNetworkFile(grid, file);
    return true;
}

void LoadNetworkSettings(Grid& grid, const std::string& path) { LoadNetworkSettings(grid, IniFile(path).document()); }

void LoadNetworkSettings(Grid& grid, const IniDocument& ini) {
    struct Run {
        int sheet;
        const char* key;
        std::int32_t first, last;
        double fallback;  // width of each column when the key is missing or empty
        double zero;      // width of a column whose entry is 0 or no number
    };
    const auto lastOf = [](std::int32_t single, const ColumnList& list) {
        return list.empty() ? single : std::max(single, list.back());
    };
    const std::int32_t nodeCompLast =
        lastOf(std::max({gColNodeCompRingLayout, gColNodeCompCoverDepth, gColNodeCompMakeUp}), gColsNodeCompCustom);
    const Run runs[] = {
        {kNodesSheet, "sheetNode", gColNodeId, gColNodeReduceSlab, 1000, 1000},
        {kPipesSheet, "sheetPipe", gColPipeDownId, gColPipeConnectsTo, 1000, 0},
        {kNodeCompSheet, "sheetBuilder", gColNodeCompId, nodeCompLast, 1050, 0},
        {kPipeCompSheet, "sheetBuildPipe", gColPipeCompDownUp, lastOf(gColPipeCompMakeUp, gColsPipeCompOthers), 1050,
         0},
    };
    for (const Run& run : runs) {
        if (run.first < 1) continue;
        grid.pointers().sheet = run.sheet;
        const std::string list = ini.value("ColWidths", run.key).value_or(std::string());
        std::vector<std::string> entries;
        if (list.empty() || IsAbsent(list)) {
            for (std::int32_t c = run.first; c <= run.last; ++c) entries.push_back(CStr(run.fallback));
        } else {
            entries = SplitFieldsList(list, ",", true, true);
        }
        for (std::size_t k = 0; k < entries.size(); ++k) {
            const std::int32_t col = run.first + static_cast<std::int32_t>(k);
            if (col > grid.maxCols(run.sheet)) break;
            double width = LeadingNumber(entries[k]);
            if (!(width > 0.0) || !std::isfinite(width)) width = run.zero;
            grid.setColWidth(run.sheet, col, width);
        }
        grid.refresh();
    }
    grid.pointers().sheet = kNodesSheet;
    grid.pointers().col = 1;
    grid.pointers().row = 1;

    // The trench colour; a file without one keeps the present colour (the
    // file is not written here: reading never changes the user's file).
    const std::string colour = ini.value("Trenches", "color").value_or(std::string());
    if (!colour.empty() && !IsAbsent(colour)) {
        const std::optional<double> n = TryParseNumber(colour);
        if (n && *n == std::floor(*n) && *n >= -2147483648.0 && *n <= 2147483647.0)
            gTrenchColour = static_cast<std::int32_t>(*n);
    }
}

}  // namespace fluvanta
