#include "reports/series/DepthBandEditor.h"
#include "common/Folders.h"

#include "common/IniSettings.h"
#include "common/TextHelpers.h"
#include "platform/profile/Profile.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/Text.h"
#include "platform/ui/UiService.h"

namespace fluvanta::reports {

namespace {
constexpr const char* kSectionDepthBandEditor = "DEPTH BANDS";

void Warn(const std::string& text) { ui().msgBox(text, vbOKOnly + vbExclamation, DepthBandEditor::kTitle); }

bool Blank(const std::string& s) { return Trim(s).empty(); }
}  // namespace

DepthBandEditor::DepthBandEditor(std::string iniFile) : ini_(std::move(iniFile)) {}

std::string DepthBandEditor::DepthText(double depth) { return CStr(depth); }

void DepthBandEditor::Form_Load() {
    ResetBandGrid();
    LoadBandTables();
    firstActivation_ = true;
}

void DepthBandEditor::Form_Activate() {
    if (!firstActivation_) return;
    firstActivation_ = false;
    if (!lvwAvail.empty()) lvwAvail_Click(0);
}

void DepthBandEditor::LoadBandTables() {
    lvwAvail.clear();
    selected = -1;
    std::vector<std::string> keys;
    std::int16_t count = 0;
    ReadIniKeyNames(kSectionDepthBandEditor, ini_, keys, count);
    if (count == 0) {
        WritePrivateProfileString(kSectionDepthBandEditor, "0", kDefaultSet, ini_);
        keys.clear();
        ReadIniKeyNames(kSectionDepthBandEditor, ini_, keys, count);
    }
    for (std::int16_t i = 0; i < count; ++i) {
        // Each set whole, however many bands it holds: a set cut at a fixed
        // read's size would be written back short by OK.
        const std::string value = ProfileString(ini_, kSectionDepthBandEditor, keys[static_cast<std::size_t>(i)], kAbsent);
        if (value.empty() || IsAbsent(value)) continue;
        const std::vector<std::string> fields = SplitFieldsList(value, ",", false, true);
        if (fields.empty()) continue;
        DepthBandSet set;
        set.name = Trim(fields.front());
        for (std::size_t f = 1; f < fields.size(); ++f) {
            if (f > 1) set.bands += ',';
            set.bands += Trim(fields[f]);
        }
        lvwAvail.push_back(std::move(set));
    }
}

void DepthBandEditor::lvwAvail_Click(int index) {
    if (index < 0 || index >= static_cast<int>(lvwAvail.size())) return;
    selected = index;
    const std::string& bands = lvwAvail[static_cast<std::size_t>(index)].bands;
    if (bands.empty()) return;
    ResetBandGrid();
    for (const std::string& field : SplitFieldsList(bands, ",", false, true)) {
        Row row;
        const std::size_t semi = field.find(';');
        row.text[0] = semi == std::string::npos ? field : field.substr(0, semi);
        // The second part only, as the measure report reads it: "0;1;5" is 0 to 1.
        row.text[1] = semi == std::string::npos ? "" : field.substr(semi + 1, field.find(';', semi + 1) - semi - 1);
        fpRange.push_back(row);
    }
}

void DepthBandEditor::mnuNewTable() {
    ResetBandGrid();
    Row row;
    row.editable = {true, true};
    fpRange.push_back(row);
    activeRow = 1;
    activeCol = 1;
    nameVisible = true;
    txtNewName = kNewName;
    btnOKCaption = "Save";
    tableMode = kCreating;
    selected = -1;
    listEnabled = false;
    focus = Focus::NameBox;
}

void DepthBandEditor::mnuEditTable() {
    if (selected < 0) return;
    for (Row& r : fpRange) r.editable = {true, true};
    nameVisible = true;
    txtNewName = lvwAvail[static_cast<std::size_t>(selected)].name;
    btnOKCaption = "Save";
    tableMode = kEditing;
    listEnabled = false;
    activeRow = fpRange.empty() ? 0 : 1;
    activeCol = 1;
    focus = Focus::Grid;
}

void DepthBandEditor::mnuDeleteTable() {
    if (selected < 0) return;
    const std::string name = lvwAvail[static_cast<std::size_t>(selected)].name;
    if (ui().msgBox("Are you sure you want to delete the selected Depth table (" + name + ")?",
                    vbYesNo + vbQuestion, kTitle) != vbYes)
        return;
    lvwAvail.erase(lvwAvail.begin() + selected);
    selected = -1;
    ResetBandGrid();
}

bool DepthBandEditor::fpRange_KeyDown(int keyCode) {
    if (activeRow < 1 || activeRow > static_cast<std::int32_t>(fpRange.size())) return false;
    Row& row = fpRange[static_cast<std::size_t>(activeRow - 1)];
    if (keyCode == 46) {
        row.text[static_cast<std::size_t>(activeCol - 1)].clear();
        return false;
    }
    if (keyCode != 40 || tableMode != kCreating) return false;
    const double from = LeadingNumber(row.text[0]), to = LeadingNumber(row.text[1]);
    if (!(to > from)) {
        Warn("The TO value must be larger than the FROM value.");
        activeCol = 2;
        return true;
    }
    if (row.text[1].empty() || to == 0) return false;
    const std::string toText = row.text[1];
    if (activeRow == static_cast<std::int32_t>(fpRange.size())) {
        Row next;
        next.text[0] = toText;
        next.editable = {false, true};
        fpRange.push_back(next);
        ++activeRow;
        activeCol = 2;
        return true;
    }
    fpRange[static_cast<std::size_t>(activeRow)].text[0] = toText;
    return false;
}

void DepthBandEditor::mnuClearRow() {
    if (tableMode == kBrowsing || activeRow < 1 || activeRow > static_cast<std::int32_t>(fpRange.size())) return;
    fpRange[static_cast<std::size_t>(activeRow - 1)].text = {"", ""};
}

void DepthBandEditor::mnuDeleteRow() {
    if (tableMode == kBrowsing || activeRow < 1 || activeRow > static_cast<std::int32_t>(fpRange.size())) return;
    fpRange.erase(fpRange.begin() + (activeRow - 1));
    if (activeRow > static_cast<std::int32_t>(fpRange.size())) activeRow = static_cast<std::int32_t>(fpRange.size());
}

std::string DepthBandEditor::GridBandText() const {
    std::string text;
    for (const Row& r : fpRange) {
        if (Blank(r.text[0]) || Blank(r.text[1])) continue;
        if (!text.empty()) text += ",";
        text += DepthText(LeadingNumber(r.text[0])) + ";" + DepthText(LeadingNumber(r.text[1]));
    }
    return text;
}

void DepthBandEditor::toBrowsing() {
    tableMode = kBrowsing;
    ResetBandGrid();
    btnOKCaption = "OK";
    nameVisible = false;
    listEnabled = true;
}

void DepthBandEditor::btnOK_Click() {
    if (tableMode == kBrowsing) {
        write();
        closed = true;
        return;
    }
    if (txtNewName.empty()) {
        Warn("Missing the table name for this data.");
        focus = Focus::NameBox;
        return;
    }
    if (txtNewName.find('"') != std::string::npos) {
        // The stored form quotes the name and cannot hold a quote inside it.
        Warn("A table name cannot hold a double quote (\").");
        focus = Focus::NameBox;
        return;
    }
    const std::string bands = GridBandText();
    if (bands.empty()) {
        Warn("No valid data in the data table.");
        activeRow = fpRange.empty() ? 0 : 1;
        activeCol = 1;
        focus = Focus::Grid;
        return;
    }
    if (tableMode == kCreating) {
        lvwAvail.push_back({txtNewName, bands});
    } else if (selected >= 0) {
        lvwAvail[static_cast<std::size_t>(selected)] = {txtNewName, bands};
    }
    toBrowsing();
}

void DepthBandEditor::btnCancel_Click() {
    if (tableMode == kBrowsing) {
        closed = true;
        return;
    }
    toBrowsing();
}

void DepthBandEditor::write() const {
    WriteSettingsTogether(ini_, [&](const SettingsKeyWriter& put) {
        std::vector<std::string> keys;
        std::int16_t count = 0;
        ReadIniKeyNames(kSectionDepthBandEditor, ini_, keys, count);
        for (std::int16_t i = 0; i < count; ++i) {
            const std::string& key = keys[static_cast<std::size_t>(i)];
            const std::string value = ReadIniString(kSectionDepthBandEditor, key, ini_, kAbsent, kIniSize);
            if (!value.empty() && !IsAbsent(value)) put(kSectionDepthBandEditor, key, "");
        }
        for (std::size_t i = 0; i < lvwAvail.size(); ++i)
            put(kSectionDepthBandEditor, std::to_string(i), "\"" + lvwAvail[i].name + "\"," + lvwAvail[i].bands);
    });
}

}  // namespace fluvanta::reports
