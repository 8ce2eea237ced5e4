#include "reports/series/SurfaceWaterDesign.h"

#include "common/ProjectSettings.h"
#include "network/library/DefinitionCollections.h"
#include "network/worksheets/Lookups.h"
#include "platform/grid/Grid.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Text.h"
#include "platform/runtime/Numbers.h"
#include "reports/framework/ReportPictures.h"
#include "common/resources/ProgramResources.h"
#include "reports/series/SeriesStrings.h"

namespace fluvanta::reports {

namespace {

constexpr int S = kDesignSheet;

struct Title {
    const char* text;
    double widthFactor;
};
// Titles of row 8; "\n" breaks a title in two lines.
constexpr Title kTitles[kDesignColumns] = {
    {"Down Stream", 2},     {"Up Stream", 2},
    {"Down Stream Invert", 1}, {"Length (m)", 1},
    {"Up Stream Invert", 1}, {"Grade \n(1 in n)", 1},
    {"Velocity \n(m/s)", 1}, {"Time of \nFlow (mins)", 1},
    {"Time of Concentration \n(mins)", 1.5}, {"Rainfall", 1},
    {"Impermeable \nSurface Area", 1.5}, {"Cumulative Area", 1},
    {"Peak Flow (L/s)", 1}, {"Pipe Full Discharge (L/s)", 1},
    {"Pipe Size (mm)", 1}, {"Comments", 3},
    {"guid", 0},
};

void HeaderLineSurfaceWaterDesign(Grid& g, std::int32_t col, std::int32_t row, const std::string& text) {
    g.addCellSpan(S, col, row, 7, 1);
    g.setFontBold(S, CellRange::cell(col, row), true);
    g.setHAlign(S, CellRange::cell(col, row), HAlign::Left);
    g.setText(S, col, row, text);
}

// The cell formats of a data row, shared by every row (one format id).
std::vector<RowFormatBlock> DataRowBlocks() {
    auto block = [](std::int32_t c, CellType t, std::optional<int> dec, std::optional<std::int32_t> back,
                    std::optional<HAlign> align = std::nullopt) {
        RowFormatBlock b;
        b.first = b.last = c;
        b.type = t;
        b.decimals = dec;
        b.backColor = back;
        b.align = align;
        return b;
    };
    return {block(kColDown, CellType::Static, std::nullopt, kDesignGrey),
            block(kColUp, CellType::Static, std::nullopt, kDesignGrey),
            block(kColDownInvert, CellType::Number, 3, kDesignGrey),
            block(kColLength, CellType::Number, 3, kDesignGrey),
            block(kColUpInvert, CellType::Number, 3, kDesignGrey),
            block(kColGrade, CellType::Static, std::nullopt, kDesignGrey, HAlign::Centre),
            block(kColVelocity, CellType::Number, 3, kDesignGrey),
            block(kColTimeOfFlow, CellType::Number, 3, kDesignGrey),
            block(kColTimeOfConcentration, CellType::Number, 3, kDesignGrey),
            block(kColRainfall, CellType::Number, 3, kDesignLightBlue),
            block(kColImpermeable, CellType::Number, 3, kDesignLightBlue),
            block(kColCumulativeArea, CellType::Number, 0, kDesignGrey),
            block(kColPeakFlow, CellType::Number, 3, kDesignGrey),
            block(kColDischarge, CellType::Number, 3, kDesignGrey),
            block(kColPipeSize, CellType::Number, 0, std::nullopt),
            block(kColComments, CellType::Edit, std::nullopt, std::nullopt),
            block(kColGuid, CellType::Static, std::nullopt, std::nullopt)};
}

// The n of a "1:n" gradient text: the number left once every "1:" is
// removed; 0 when there is none.
double GradientN(const std::string& gradient) { return Val(Replace(gradient, "1:", "")); }

}  // namespace

std::string VelocityFormula(double s, double k) {
    const std::string sv = CStr(s), kv = CStr(k);
    return "-2*(2*9.81*(RC[8]/1000)*" + sv + ")^0.5*LOG((" + kv +
           "/(3.7*RC[8])+(2.5*1.01E-06/((RC[8]/1000)*(2*9.81*(RC[8]/1000)*" + sv + ")^0.5))))";
}

void WriteSurfaceWaterDesignHeader(Grid& g, std::int32_t columnCount) {
    g.setSheetCount(1);
    g.setSheetName(S, "Pipe Series");
    g.setMaxCols(S, columnCount);
    if (g.maxRows(S) < 9) g.setMaxRows(S, 9);
    g.setCellType(S, CellRange::all(), CellType::Static);
    g.setRowsFrozen(S, 9);
    const double unit = g.colWidth(S, 1);
    g.addCellSpan(S, 1, 1, 1, 5);
    g.setCellType(S, CellRange::cell(1, 1), CellType::Picture);
    const auto logo = LoadResData(kSheetLogoResource, "CUSTOM");
    if (!logo.empty()) g.setCellPicture(S, 1, 1, std::make_shared<const std::vector<std::uint8_t>>(logo));
    HeaderLineSurfaceWaterDesign(g, 2, 2, "Project: " + gProjectTitle);
    HeaderLineSurfaceWaterDesign(g, 9, 2, "Rainfall Source: ");
    HeaderLineSurfaceWaterDesign(g, 2, 3, "Operator: " + gOperator);
    HeaderLineSurfaceWaterDesign(g, 9, 3, "Surface Model: ");
    HeaderLineSurfaceWaterDesign(g, 2, 4, "Date: " + FormatDate(Today(), "ddddd"));
    HeaderLineSurfaceWaterDesign(g, 2, 5, "Surface Water Design Report");
    const std::int32_t titled = std::min(columnCount, kDesignColumns);
    for (std::int32_t c = 1; c <= titled; ++c) {
        const Title& t = kTitles[c - 1];
        if (c == kColGuid) {
            g.setText(S, c, 8, t.text);
            g.setColWidth(S, c, 0);
            g.setColHidden(S, c, true);
            continue;
        }
        g.setText(S, c, 8, t.text);
        g.setFontBold(S, CellRange::cell(c, 8), true);
        g.setWrap(S, CellRange::cell(c, 8), true);
        g.setHAlign(S, CellRange::cell(c, 8), HAlign::Centre);
        g.setColWidth(S, c, unit * t.widthFactor);
    }
    g.addOutline(S, CellRange::block(1, 8, std::min(columnCount, kDesignSaveAsColumns), 8), 0);
    g.setRowHeight(S, 8, 3 * g.rowHeight(S, 7));  // titles of up to three lines
    g.setText(S, 1, 9, "(initial values)");
    g.setBackColor(S, CellRange::cell(1, 9), kDesignLightBlue);
    g.setCellType(S, CellRange::cell(kColTimeOfConcentration, 9), CellType::Number);
    g.setDecimals(S, CellRange::cell(kColTimeOfConcentration, 9), 3);
    g.setBackColor(S, CellRange::cell(kColTimeOfConcentration, 9), kDesignLightBlue);
    g.setText(S, kColTimeOfConcentration, 9, "0");
    g.setCellType(S, CellRange::cell(kColCumulativeArea, 9), CellType::Number);
    g.setDecimals(S, CellRange::cell(kColCumulativeArea, 9), 3);
    g.setForeColor(S, CellRange::cell(kColCumulativeArea, 9), 0xFFFFFF);
    g.setText(S, kColCumulativeArea, 9, "0");
}

void BuildSurfaceWaterDesignReport(const Grid& main, const std::vector<std::string>& runs, Grid& g, Grid& saveAs) {
    if (runs.empty()) return;
    WriteSurfaceWaterDesignHeader(g, kDesignColumns);
    WriteSurfaceWaterDesignHeader(saveAs, kDesignSaveAsColumns);
    const auto& pipes = DefsOrEmpty(gPipeDefs);
    const int rowFormat = g.rowFormatId(S, DataRowBlocks());
    std::int32_t row = 9;
    bool firstRun = true;
    for (const std::string& text : runs) {
        const SeriesRun run = ParseSeriesString(text);
        if (run.nodes.empty()) continue;
        for (std::size_t j = 0; j + 1 < run.nodes.size(); ++j) {
            ++row;
            if (row > g.maxRows(S)) g.setMaxRows(S, row + 64);
            g.formatRow(S, row, rowFormat);
            const std::string& up = run.nodes[j];
            const std::string& down = run.nodes[j + 1];
            const std::string guid = j < run.guids.size() ? run.guids[j] : std::string();
            g.setText(S, kColDown, row, down);
            g.setText(S, kColUp, row, up);
            double invert = 0;
            std::string type;
            if (GetNodeInvertAndType(down, main, invert, type)) g.setText(S, kColDownInvert, row, CStr(invert));
            if (GetNodeInvertAndType(up, main, invert, type)) g.setText(S, kColUpInvert, row, CStr(invert));
            std::string length, gradient, pipeType;
            GetPipeLengthGradientType(main, guid, length, gradient, pipeType);
            g.setText(S, kColLength, row, CStr(LeadingNumber(length)));
            g.setText(S, kColGrade, row, Replace(gradient, ":", " in "));
            const PipeDetails* def = pipes.find(pipeType);
            const double dia = def ? def->pInternalDia : 0;
            const double k = def ? def->pRoughCoeff : 0;
            const double n = GradientN(gradient);
            if (n != 0) g.setFormula(S, kColVelocity, row, VelocityFormula(1.0 / n, k));
            g.setFormula(S, kColTimeOfFlow, row, "RC[-4]/RC[-1]/60");
            const char* sumAbove = "SUMIF(R10C1:R[-1]C1,RC2,R10C:R[-1]C) + RC[-1]";
            if (j > 0 || firstRun) {
                g.setFormula(S, kColTimeOfConcentration, row, "RC[-1]+R[-1]C");
                g.setFormula(S, kColCumulativeArea, row, "RC[-1]+R[-1]C");
            } else {
                g.setFormula(S, kColTimeOfConcentration, row,
                             run.head ? "R9C+RC[-1]" : "MAX(R9C,MAXIFS(R10C:R[-1]C,R10C1:R[-1]C1,RC2))+RC[-1]");
                g.setFormula(S, kColCumulativeArea, row, sumAbove);
            }
            g.setFormula(S, kColPeakFlow, row, "RC[-1]*RC[-3]/3600");
            g.setFormula(S, kColDischarge, row, "RC[-7]*PI()*(RC[1]/1000)^2/4*1000");
            g.setText(S, kColPipeSize, row, PipeSizeText(dia));
            g.setText(S, kColGuid, row, guid);
        }
        ++row;  // a thin spacer between runs
        if (row > g.maxRows(S)) g.setMaxRows(S, row + 64);
        g.setRowHeight(S, row, g.rowHeight(S, row) / 4);
        firstRun = false;
    }
    g.setMaxRows(S, g.dataRowCnt(S));
    g.setMaxCols(S, kDesignColumns);
    g.recalc();
}

std::string PipeSizeText(double internalDiaMetres) { return CStr(internalDiaMetres * 1000); }

std::string BuildPipeSizeList() {
    std::string list = "*";
    for (const PipeDetails& p : DefsOrEmpty(gPipeDefs)) {
        const std::string size = PipeSizeText(p.pInternalDia);
        if (InStr(1, list, "*" + size + "*", true) == 0) list += size + "*";
    }
    return list;
}

std::vector<std::int32_t> DesignDataRows(const Grid& g) {
    std::vector<std::int32_t> rows;
    for (std::int32_t r = kDesignFirstRow; r <= g.dataRowCnt(S); ++r)
        if (!g.text(S, kColGuid, r).empty()) rows.push_back(r);
    return rows;
}

}  // namespace fluvanta::reports
