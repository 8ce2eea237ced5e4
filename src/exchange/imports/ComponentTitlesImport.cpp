#include "exchange/imports/ComponentTitlesImport.h"

#include <cstdlib>

#include "common/document/DocumentState.h"
#include "common/files/FileDialogWrappers.h"
#include "common/files/PathHelpers.h"
#include "common/ProjectSettings.h"
#include "common/TextHelpers.h"
#include "network/file/ComponentLayouts.h"
#include "network/file/NetworkFileText.h"
#include "network/worksheets/CellLocks.h"
#include "network/worksheets/WorksheetColumns.h"
#include "network/worksheets/Worksheets.h"
#include "platform/grid/Grid.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/runtime/Text.h"
#include "platform/runtime/TextFile.h"
#include "platform/ui/UiService.h"

namespace fluvanta {

namespace {

constexpr const char* kNodeMarker = "[builder_titles]=";
constexpr const char* kPipeMarker = "[buildpipe_titles]=";

std::string removeNoCase(const std::string& text, const std::string& what) {
    std::string out;
    std::size_t pos = 0;
    for (;;) {
        const std::size_t at = InStr(pos + 1, text, what, true);
        if (at == 0) break;
        out += text.substr(pos, at - 1 - pos);
        pos = at - 1 + what.size();
    }
    return out + text.substr(pos);
}

// The fields of a titles line in the network file's own grammar: split at
// the commas outside quotes, each field the titles it holds (a group's
// titles joined by ";" outside quotes; a quoted title, one that holds a
// comma or a semicolon, read without its quotes). A field with nothing in it
// holds no title. A line that ends with a comma has an empty last field, as
// a plain split at commas gives it, so the fields are numbered and counted
// alike whether or not a title needed quotes.
std::vector<std::vector<std::string>> titleFields(std::string_view line) {
    std::vector<std::vector<std::string>> fields;
    for (netfile::LineField& f : netfile::SplitLine(line, true)) fields.push_back(std::move(f.items));
    const std::string trimmed = Trim(line);
    if (!trimmed.empty() && trimmed.back() == ',') fields.emplace_back();
    return fields;
}

// A field's titles as a list keeps them: joined by ";", each as the network
// file writes it (quoted when it needs quotes), so that the list is split
// back into the same titles. A field of one empty title (a group without
// columns, written "") stays "".
std::string listText(const std::vector<std::string>& titles) {
    if (titles.size() == 1 && titles.front().empty()) return netfile::TitleText("");
    std::string s;
    for (std::size_t i = 0; i < titles.size(); ++i) {
        if (i) s += ';';
        if (!titles[i].empty()) s += netfile::TitleText(titles[i]);
    }
    return s;
}

// The titles of a field as one text, for comparing with the fixed titles.
std::string fieldText(const std::vector<std::string>& titles) {
    std::string s;
    for (std::size_t i = 0; i < titles.size(); ++i) s += (i ? ";" : "") + titles[i];
    return s;
}

// The entries of a list, each as its titles: the default when the list is
// empty, one trailing separator dropped, split keeping empty entries, a
// quoted title read whole. The Node Components lists (separator ";") give
// one entry per title; a list of one empty title ("") gives none. The Pipe
// Components lists (separator ",") give one entry per make-up item or
// Other, its title and code.
std::vector<std::vector<std::string>> entries(std::string list, const char* fallback, char separator) {
    if (list.empty()) list = fallback;
    if (!list.empty() && list.back() == separator) list.pop_back();
    std::vector<std::vector<std::string>> out;
    if (list.empty()) return out;
    if (separator == ',') {
        for (netfile::LineField& f : netfile::SplitLine(list, true)) out.push_back(std::move(f.items));
        if (list.back() == ',') out.emplace_back();
        return out;
    }
    std::vector<std::string> titles;
    for (netfile::LineField& f : netfile::SplitLine(list, true))
        for (std::string& t : f.items) titles.push_back(std::move(t));
    if (Trim(list) == netfile::TitleText("")) titles.clear();
    for (std::string& t : titles) out.push_back({std::move(t)});
    return out;
}

// The titles of a Node Components list, one per column.
std::vector<std::string> groupTitles(const std::string& list, const char* fallback) {
    std::vector<std::string> titles;
    for (std::vector<std::string>& e : entries(list, fallback, ';')) titles.push_back(e.empty() ? "" : e.front());
    return titles;
}

bool wholeNumber(const std::string& text) {
    const std::string t = Trim(text);
    if (t.empty()) return false;
    std::size_t i = t[0] == '-' || t[0] == '+' ? 1 : 0;
    if (i >= t.size()) return false;
    for (; i < t.size(); ++i)
        if (t[i] < '0' || t[i] > '9') return false;
    return true;
}

// The leading cells of every row, to be put back after the layout.
struct KeptCells {
    std::int32_t rows = 0, cols = 0;
    std::vector<std::string> cells;
};
KeptCells keep(const Grid& g, int sheet, std::int32_t lastCol) {
    KeptCells k;
    k.rows = g.dataRowCnt(sheet);
    k.cols = lastCol;
    for (std::int32_t r = 1; r <= k.rows; ++r)
        for (std::int32_t c = 1; c <= lastCol; ++c) k.cells.push_back(g.text(sheet, c, r));
    return k;
}
void restore(Grid& g, int sheet, const KeptCells& k) {
    if (k.rows == 0) return;
    if (g.maxRows(sheet) < k.rows) g.setMaxRows(sheet, k.rows);
    std::size_t i = 0;
    for (std::int32_t r = 1; r <= k.rows; ++r)
        for (std::int32_t c = 1; c <= k.cols; ++c) g.setText(sheet, c, r, k.cells[i++]);
}

bool ask(const std::string& sheetName) {
    return ui().msgBox("You are about to replace the contents of the '" + sheetName +
                           "' tab.  All existing data will be lost.\n\nDo you still wish to proceed with importing "
                           "the new titles?",
                       vbYesNo + vbExclamation, "Import " + sheetName + " Titles") == vbYes;
}

}  // namespace

bool ComponentTitlesImport::pickAndRead() {
    finishEnabled_ = false;
    const std::string start =
        gComponentTitlesState.sourceFolder.empty() ? AddBackslash(gProjectFolder) : gComponentTitlesState.sourceFolder;
    const std::string file = Open_File_DLL("Fluvanta Files (*.pvx)|*.pvx", start,
                                           "File Import - Node Components Titles", "",
                                           !gComponentTitlesState.sourceFolder.empty());
    if (file.empty()) return false;
    return readFile(file);
}

bool ComponentTitlesImport::readFile(const std::string& path) {
    finishEnabled_ = false;
    ComponentTitlesState& st = gComponentTitlesState;
    sourcePath_ = path;
    st.sourceFolder = path.substr(0, path.size() - FileNameFromPath(path).size());
    sample_.clear();
    st.sourceVersion = 0;
    if (builderSection_ == 1) {
        st.chamberRingList.clear();
        st.landingList.clear();
        st.shaftRingList.clear();
    } else {
        st.pipeItemList.clear();
    }
    st.othersList.clear();
    std::string bytes;
    try {
        if (!ReadFileBytes(ResolvePath(path), bytes)) return false;
    } catch (const RuntimeError&) {
        return false;
    }
    const std::vector<std::string> lines = SplitLines(bytes);
    // The writer ends every line, the titles lines among them, with a line
    // break: a file whose last line has none was cut short inside it.
    const bool lastLineEnded = !bytes.empty() && (bytes.back() == '\n' || bytes.back() == '\r');
    const std::string marker = builderSection_ == 1 ? kNodeMarker : kPipeMarker;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        if (InStr(1, line, "Pvx file version", true) > 0) {
            // A version beyond a number's range is no version the file can have.
            try {
                st.sourceVersion = Val(Trim(removeNoCase(line, "Pvx file version")));
            } catch (const RuntimeError&) {
                st.sourceVersion = 0;
            }
        } else if (InStr(1, line, marker, true) > 0) {
            // What is left of a cut titles line would lay out columns the
            // network never had.
            if (i + 1 == lines.size() && !lastLineEnded) {
                ui().msgBox(FileNameFromPath(path) +
                                " ends inside its titles line: the file has been cut short, so no titles were "
                                "taken from it.",
                            vbOKOnly + vbExclamation,
                            builderSection_ == 1 ? "Import Node Components Titles" : "Import Pipe Components Titles");
                return false;
            }
            const std::string rest = removeNoCase(line, marker);
            if (builderSection_ == 1) {
                if (!evaluateNodeTitles(rest)) return false;
            } else {
                evaluatePipeTitles(rest);
            }
            break;
        }
    }
    finishEnabled_ = true;
    return true;
}

bool ComponentTitlesImport::evaluateNodeTitles(const std::string& line) {
    ComponentTitlesState& st = gComponentTitlesState;
    const std::vector<std::vector<std::string>> fields = titleFields(line);
    std::vector<std::string> f;
    for (const auto& titles : fields) f.push_back(listText(titles));
    const int n = static_cast<int>(f.size());
    int A = 0, T = 0, S = 0, C = 0;
    for (int i = 1; i <= n; ++i) {
        const std::string t = fieldText(fields[static_cast<std::size_t>(i - 1)]);
        for (const char* fixed : {"ID", "Type", "Outlet Dia.", "Base Depth", "Cover", "Excavation", "First ring",
                                  "First Ring Adjust"})
            if (EqualsNoCase(t, fixed)) A = i;
        if (EqualsNoCase(t, "Taper Depth")) T = i;
        if (EqualsNoCase(t, "Slab Depth")) S = i;
        for (const char* cover : {"Brickwork Depth", "Cover Depth", "COVER TYPE", "Ring Layout"})
            if (EqualsNoCase(t, cover)) C = i;
    }
    auto range = [&](int from, int to) {
        std::string s;
        for (int i = from; i <= to && i <= n; ++i) s += f[static_cast<std::size_t>(i - 1)] + ";";
        return s;
    };
    // Each group's line goes into the summary as it is taken; a group whose
    // field lies beyond the end of the titles line ends the reading there.
    auto take = [&](const char* group, std::string& list, int i) {
        if (i > n) return false;
        list = f[static_cast<std::size_t>(i - 1)];
        sample_ += std::string(group) + ": " + list + "\r\n";
        return true;
    };
    if (st.sourceVersion >= 1.55)
        return take("Rings in Chamber", st.chamberRingList, A + 1) && take("Landings", st.landingList, A + 2) &&
               take("Rings in Shaft", st.shaftRingList, T + 1) && take("Others", st.othersList, C + 1);
    st.chamberRingList = range(A + 1, T - 1);
    st.shaftRingList = range(T + 1, S - 1);
    st.othersList = range(C + 1, n - 1);
    sample_ = "Rings in Chamber: " + st.chamberRingList + "\r\n";
    sample_ += "Rings in Shaft: " + st.shaftRingList + "\r\n";
    sample_ += "Others: " + st.othersList + "\r\n";
    return true;
}

void ComponentTitlesImport::evaluatePipeTitles(const std::string& line) {
    ComponentTitlesState& st = gComponentTitlesState;
    const std::vector<std::vector<std::string>> fields = titleFields(line);
    std::vector<std::string> f;
    for (const auto& titles : fields) f.push_back(listText(titles));
    const int n = static_cast<int>(f.size());
    int K = 0, M = 0;
    for (int i = 1; i <= n; ++i) {
        const std::string t = fieldText(fields[static_cast<std::size_t>(i - 1)]);
        for (const char* lead : {"Down~Up;-1", "Guid Ref;-1", "Type;-1"})
            if (EqualsNoCase(t, lead)) K = i;
        if (EqualsNoCase(t, "Make Up;-1")) M = i;
    }
    for (int i = K + 1; i <= M - 1; ++i) st.pipeItemList += f[static_cast<std::size_t>(i - 1)] + ",";
    for (int i = M + 1; i <= n - 1; ++i) st.othersList += f[static_cast<std::size_t>(i - 1)] + ",";
    sample_ = "Down Node to Up Node: " + st.pipeItemList + "\r\n" + "Others: " + st.othersList + "\r\n";
}

void ApplyNodeComponentTitles(Grid& grid, const ComponentTitlesState& lists) {
    const int s = kNodeCompSheet;
    const KeptCells kept = keep(grid, s, gColNodeCompFirstRingAdjust);
    NodeCompGroupTitles groups;
    groups.chamberRings = groupTitles(lists.chamberRingList, kDefaultChamberRings);
    groups.landings = groupTitles(lists.landingList, kDefaultLandings);
    groups.shaftRings = groupTitles(lists.shaftRingList, kDefaultShaftRings);
    groups.others = groupTitles(lists.othersList, kDefaultNodeOthers);
    // No Custom columns: the column globals (gColsNodeCompCustom with them)
    // are set from the new header rows.
    LayOutNodeComponents(grid, groups);
    restore(grid, s, kept);
    SetNodeCompCellTypes(grid);
    gNetworkModified = true;
}

bool ApplyPipeComponentTitles(Grid& grid, const ComponentTitlesState& lists) {
    const int s = kPipeCompSheet;
    const std::vector<std::vector<std::string>> items = entries(lists.pipeItemList, kDefaultPipeItems, ',');
    const std::vector<std::vector<std::string>> others = entries(lists.othersList, kDefaultPipeOthers, ',');
    // An item's title, and its code: what follows its first ";" ("" for none).
    const auto title = [](const std::vector<std::string>& e) { return e.empty() ? std::string() : e.front(); };
    const auto code = [](const std::vector<std::string>& e) {
        std::string c;
        for (std::size_t i = 1; i < e.size(); ++i) c += (i > 1 ? ";" : "") + e[i];
        return c;
    };
    for (const std::vector<std::string>& item : items) {
        if (item.size() >= 2 && !wholeNumber(code(item))) {
            ui().msgBox("The make-up item \"" + title(item) + ";" + code(item) + "\" has no whole number after its " +
                            "\";\".\n\nThe Pipe Components tab has not been changed.",
                        vbExclamation, "Import Pipe Components Titles");
            return false;
        }
    }
    const KeptCells kept = keep(grid, s, gColPipeCompType);
    // A titles line as a network file holds it, every entry "title;code".
    std::string line = std::string(kPipeMarker) + "Down~Up;-1,Guid Ref;-1,Type;-1";
    for (const std::vector<std::string>& item : items) {
        const std::string t = title(item);
        line += "," + netfile::TitleText(t) + ";" + (item.size() >= 2 ? Trim(code(item)) : IsNumeric(t) ? "0" : "3");
    }
    line += ",Make Up;-1";
    for (const std::vector<std::string>& other : others) line += "," + netfile::TitleText(title(other)) + ";-1";
    ConvertPipeCompLayout(grid, netfile::ParseTitles(line));
    restore(grid, s, kept);
    SetPipeCompCellTypes(grid);
    gNetworkModified = true;
    return true;
}

bool ComponentTitlesImport::finish(Grid& grid) {
    if (sample_.empty()) return false;
    const std::string sheetName = builderSection_ == 1 ? "Node Components" : "Pipe Components";
    if (!ask(sheetName)) return false;
    if (builderSection_ == 1) {
        ApplyNodeComponentTitles(grid, gComponentTitlesState);
        return true;
    }
    return ApplyPipeComponentTitles(grid, gComponentTitlesState);
}

}  // namespace fluvanta
