#include "exchange/terrain/TerrainExportOptions.h"
#include "common/Folders.h"

#include "common/files/PathHelpers.h"
#include "common/window/MainMenus.h"
#include "common/IniSettings.h"
#include "common/ProjectSettings.h"
#include "network/library/DefinitionCollections.h"
#include "network/worksheets/WorksheetCells.h"
#include "network/worksheets/WorksheetColumns.h"
#include "network/worksheets/Worksheets.h"
#include "platform/profile/Profile.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/Text.h"

namespace fluvanta::exchange {

namespace {

bool Present(const std::string& value) { return !value.empty() && value != "Not Found"; }

std::string Read(const char* key, const std::string& file) {
    return ReadIniString(kDtmSection, key, file, "Not Found", 1024);
}

// The leading number of a stored text, rounded; 0 when the text begins with
// none or with one beyond the range of a Double or of an int.
int WholeNumberTerrainExportOptions(const std::string& text) { return TryCLng(LeadingNumber(text)).value_or(0); }

std::string Example(int choice, const std::string& cls, const std::string& type, const std::string& layer) {
    switch (choice) {
        case 1: return UCase(type);
        case 2: return UCase(cls) + "_" + UCase(type);
        case 3: return UCase(layer);
        default: return UCase(cls);
    }
}

}  // namespace

std::string TerrainExportOptions::settingsFile() { return AddBackslash(gSysPath) + "fluvanta.ini"; }

void TerrainExportOptions::CopyShowMenuToggles(const MenuBarState& menus) {
    const std::pair<std::int16_t, int> map[] = {{gMnuShowNodes, 1}, {gMnuShowPipes, 2},  {gMnuShowTrenches, 3},
                                                {gMnuShowText, 4},  {gMnuShowArrows, 5}, {gMnuShowGeotagPins, 6}};
    for (const auto& [index, item] : map) {
        if (index <= gMnuShowRedraw || index >= gMnuShowClosestGeoPin) continue;
        chkItems[item] = menus.checked(Menu::Show, index);
        itemEnabled[item] = menus.enabled(Menu::Show, index);
    }
}

void TerrainExportOptions::LoadExportSettings() {
    const std::string file = settingsFile();
    // A stored index outside the list keeps "Class".
    cboLabelNodes = 0;
    if (const std::string v = Read("nodeLabel", file); Present(v)) {
        const int i = WholeNumberTerrainExportOptions(v);
        if (i >= 0 && i <= 3) cboLabelNodes = i;
    }
    cboLabelPipes = 0;
    if (const std::string v = Read("pipeLabel", file); Present(v)) {
        const int i = WholeNumberTerrainExportOptions(v);
        if (i >= 0 && i <= 3) cboLabelPipes = i;
    }
    txtLabelTrenches = "TRENCH";
    if (const std::string v = Read("trenchLabel", file); Present(v)) txtLabelTrenches = UCase(v);
    txtLabelArrows = "FLOW";
    if (const std::string v = Read("direcarrowLabel", file); Present(v)) txtLabelArrows = UCase(v);
    const std::pair<const char*, int> ticks[] = {{"nodeShow", 1},       {"pipeShow", 2}, {"trenchShow", 3},
                                                 {"direcarrowShow", 5}, {"textShow", 4}, {"geotagShow", 6}};
    for (const auto& [key, item] : ticks)
        if (const std::string v = Read(key, file); Present(v)) chkItems[item] = WholeNumberTerrainExportOptions(v) != 0;
}

void TerrainExportOptions::accept() {
    if (txtLabelTrenches.empty()) txtLabelTrenches = "TRENCH";
    if (txtLabelArrows.empty()) txtLabelArrows = "FLOW";
    const std::pair<const char*, int> ticks[] = {{"nodeShow", 1}, {"pipeShow", 2},       {"trenchShow", 3},
                                                 {"textShow", 4}, {"direcarrowShow", 5}, {"geotagShow", 6}};
    WriteSettingsTogether(settingsFile(), [&](const SettingsKeyWriter& put) {
        for (const auto& [key, item] : ticks) put(kDtmSection, key, chkItems[item] ? "1" : "0");
        put(kDtmSection, "nodeLabel", CStr(cboLabelNodes));
        put(kDtmSection, "pipeLabel", CStr(cboLabelPipes));
        put(kDtmSection, "trenchLabel", txtLabelTrenches);
        put(kDtmSection, "direcarrowLabel", txtLabelArrows);
    });
    OKpressed = true;
}

std::string TerrainExportOptions::nodeExample() const {
    return Example(cboLabelNodes, firstNodeClass, firstNodeType, firstNodeLayer);
}

std::string TerrainExportOptions::pipeExample() const {
    return Example(cboLabelPipes, firstPipeClass, firstPipeType, firstPipeLayer);
}

void FillTerrainExamples(const Grid& grid, TerrainExportOptions& o) {
    o.firstNodeClass = "NCLASS";
    o.firstNodeType = "NTYPE";
    o.firstNodeLayer = "NLAYER";
    for (std::int32_t row = 1, rows = grid.dataRowCnt(kNodesSheet); row <= rows; ++row) {
        const CellView type = worksheets::Cell(grid, kNodesSheet, gColNodeType, row);
        if (type.empty()) continue;
        const ManholeDetails* d = FindManholeDef(type);
        o.firstNodeType = UCase(type);
        o.firstNodeClass = d ? UCase(d->mhClassType) : std::string();
        o.firstNodeLayer = d ? UCase(d->mhCADlayer) : std::string();
        break;
    }
    o.firstPipeClass = "PCLASS";
    o.firstPipeType = "PTYPE";
    o.firstPipeLayer = "PLAYER";
    for (std::int32_t row = 1, rows = grid.dataRowCnt(kPipesSheet); row <= rows; ++row) {
        const CellView type = worksheets::Cell(grid, kPipesSheet, gColPipeType, row);
        if (type.empty()) continue;
        const PipeDetails* d = FindPipeDef(type);
        o.firstPipeType = UCase(type);
        o.firstPipeClass = d ? UCase(d->pClassType) : std::string();
        o.firstPipeLayer = d ? UCase(d->pCADlayer) : std::string();
        break;
    }
}

}  // namespace fluvanta::exchange
