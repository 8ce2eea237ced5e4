#include "plan/drawing/DisplaySettingsDialog.h"
#include "common/Folders.h"

#include <algorithm>
#include <cmath>

#include "common/document/DocumentState.h"
#include "common/Globals.h"
#include "common/IniSettings.h"
#include "common/ProjectSettings.h"
#include "common/SuiteSettings.h"
#include "common/TextHelpers.h"
#include "common/geometry/GeometryConstants.h"
#include "common/geometry/PlaneGeometry.h"
#include "common/printing/PrintingState.h"
#include "network/worksheets/Worksheets.h"
#include "common/display/PlanDisplayState.h"
#include "platform/profile/Profile.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/runtime/Text.h"

namespace fluvanta {

namespace {
constexpr const char* kPurposes[4] = {"Used for titles of reports, etc.", "Used for table headings, subheadings, etc.",
                                      "Used for the body of reports and printouts",
                                      "Used for annotations and picture captions"};
constexpr const char* kStyleNames[4] = {"Title", "Heading", "Report", "Caption"};
// The decimals a format can sensibly carry.
constexpr int kMostDecimals = 15;

int SliderValue(const std::string& text, int lo, int hi) {
    return std::clamp(int(RoundHalfEven(LeadingNumber(text))), lo, hi);
}

double ConvertedDouble(const std::string& text, double keep) {
    try {
        return CDbl(text);
    } catch (const RuntimeError&) {
        return keep;
    }
}
template <class Int, class Conv>
Int ConvertedWhole(const std::string& text, Int keep, Conv conv) {
    try {
        return conv(text);
    } catch (const RuntimeError&) {
        return keep;
    }
}

std::vector<std::string> Fields(const std::string& value) { return SplitFieldsList(value, ",", true, false); }
}  // namespace

std::string DisplaySettingsDialog::FormatFromDecimals(const std::string& box) {
    const double n = RoundHalfEven(LeadingNumber(box));
    if (!(n > 0)) return "0";
    return "0." + std::string(std::size_t(std::min<double>(n, kMostDecimals)), '0');
}

std::string DisplaySettingsDialog::DecimalsOfFormat(const std::string& format) {
    return CStr(double(std::max<std::int64_t>(0, std::int64_t(format.size()) - 2)));
}

std::string DisplaySettingsDialog::StyleDescription(const ReportTextStyle& s) {
    std::string text = s.name + " (" + Format(s.size, "##0") + " pt)" + gCrLf;
    if (s.bold) text += "Bold" + gCrLf;
    if (s.italic) text += "Italic" + gCrLf;
    return text;
}

void DisplaySettingsDialog::Form_Load(const std::string& fluvantaIni, const std::string& kyrIni) {
    defTextHeight[0] = Format(gTextHeightWorld, gNumberFormat);
    defTextHeight[1] = CStr(gTextHeightPoints);
    // The drawer sizes labels in points only for 1: every other value is
    // shown as world units.
    annoFontPoints = gTextSizeInPoints == 1;
    annoWorldUnits = !annoFontPoints;
    arrowBox[0] = CStr(gArrowSize);
    arrowSlider[0] = SliderValue(arrowBox[0], 1, 50);
    arrowBox[1] = CStr(double(gArrowThickness));
    arrowSlider[1] = SliderValue(arrowBox[1], 1, 10);
    arrowBox[2] = CStr(gArrowSpacing);
    selpointsBox[0] = CStr(gSelPointSize);
    selpoints[0] = SliderValue(selpointsBox[0], 1, 50);
    selpointsBox[1] = CStr(double(gSelPointThickness));
    selpoints[1] = SliderValue(selpointsBox[1], 1, 10);
    selpointsBox[2] = CStr(double(gSelPointColour));
    selpointsBox[3] = CStr(double(gTrenchColour));
    fontLabel = gPlanFontName;
    fontOffset[0] = CStr(gTextOffsetX);
    fontOffset[1] = CStr(gTextOffsetY);
    precisionBox[0] = DecimalsOfFormat(gCoordFormat);
    precisionBox[1] = DecimalsOfFormat(gRadFormat);
    precisionBox[2] = DecimalsOfFormat(gGradFormat);
    extentsGrid = gPrimaryExtents == gExtentsNetwork;
    extentsModel = !extentsGrid;
    for (int i = 0; i < 4; ++i) {
        styles[std::size_t(i)] = {gReportFontNames[std::size_t(i)], gReportFontSizes[std::size_t(i)],
                                  gReportFontBold[std::size_t(i)], gReportFontItalic[std::size_t(i)], kPurposes[i]};
    }
    StylesList_Click(0);
    international = !gNorthEast && !gNonMetricDistances ? 0 : gNorthEast && gNonMetricDistances ? 1 : 2;
    angularInput = -1;
    const std::string mode = UCase(ReadIniString("Edit Obs", "angular input", kyrIni));
    if (mode != "NOT FOUND") {
        if (mode.find("DEGREES") != std::string::npos) {
            gBearingMode = 0;
            angularInput = 0;
        } else if (mode.find("RADIANS") != std::string::npos) {
            gBearingMode = 1;
            angularInput = 1;
        } else if (mode.find("GRADS") != std::string::npos) {
            gBearingMode = 2;
            angularInput = 2;
        }
    }
    mhcLength = Format(gCoverLength, gNumberFormat);
    mhcWidth = Format(gCoverWidth, gNumberFormat);
    mhcDiameter = Format(gCoverDiameter, gNumberFormat);
    mhShaft = Format(gShaftDiameter, gNumberFormat);
    txtPelf = Format(gDefaultPelf, gNumberFormat);
    txtPelfProj = Format(gLocalPelf, gNumberFormat);
    calcLengths = gUsersLengthChoice >= 1 && gUsersLengthChoice <= 4 ? gUsersLengthChoice : 0;
    FillWindowPositions(dialogs, fluvantaIni);
    tab = 0;
    hidden = okPressed = false;
    show();
}

void DisplaySettingsDialog::guardedLostFocus(std::string& text) {
    if (!IsNumeric(text)) {
        text = savedBoxText_;
        show();
    }
}

void DisplaySettingsDialog::sizeLostFocus(std::string& text) {
    if (!IsNumeric(text)) return;
    text = Format(CDbl(text), gNumberFormat);
    show();
}

void DisplaySettingsDialog::arrowSlider_Scroll(int index, int value) {
    if (index < 0 || index > 1) return;
    arrowSlider[std::size_t(index)] = value;
    arrowBox[std::size_t(index)] = CStr(double(value));
    show();
}

void DisplaySettingsDialog::selpoints_Scroll(int index, int value) {
    if (index < 0 || index > 1) return;
    selpoints[std::size_t(index)] = value;
    selpointsBox[std::size_t(index)] = CStr(double(value));
    show();
}

void DisplaySettingsDialog::selPointColourChosen(std::int32_t colour) {
    selpointsBox[2] = CStr(double(colour));
    show();
}

void DisplaySettingsDialog::trenchColourChosen(std::int32_t colour) {
    selpointsBox[3] = CStr(double(colour));
    show();
}

void DisplaySettingsDialog::planFontChosen(const std::string& name) {
    fontLabel = name;
    show();
}

void DisplaySettingsDialog::StylesList_Click(int index) {
    if (index < 0 || index > 3) return;
    selectedStyle = index;
    styleFrame = kStyleNames[index];
    purposeLabel = styles[std::size_t(index)].purpose;
    fontLabel2 = StyleDescription(styles[std::size_t(index)]);
    show();
}

void DisplaySettingsDialog::reportStyleChosen(int index, const std::string& name, float size, bool bold,
                                              bool italic) {
    if (index < 0 || index > 3) return;
    ReportTextStyle& s = styles[std::size_t(index)];
    s.name = name;
    s.size = std::max(size, 1.0f);
    s.bold = bold;
    s.italic = italic;
    StylesList_Click(index);
}

void DisplaySettingsDialog::dialogsEditBegins(int row, int col) {
    if (row >= 0 && row < 5 && col >= 0 && col < 5) cellTextBeforeEdit_ = dialogs[std::size_t(row)][std::size_t(col)];
}

void DisplaySettingsDialog::dialogsEditEnds(int row, int col) {
    if (row < 0 || row >= 5 || col < 0 || col >= 5) return;
    std::string& cell = dialogs[std::size_t(row)][std::size_t(col)];
    if (cell.empty() || !IsNumeric(cell)) cell = cellTextBeforeEdit_;
    show();
}

void DisplaySettingsDialog::dialogsDeleteKey(int row, int col) {
    if (row < 0 || row >= 5 || col < 0 || col >= 5) return;
    dialogs[std::size_t(row)][std::size_t(col)].clear();
    show();
}

void DisplaySettingsDialog::OKButton_Click(const std::string& fluvantaIni) {
    // The size boxes are checked before anything is stored, so a refused OK
    // leaves every setting as it was.
    const std::pair<const char*, const std::string*> sizes[] = {{"mhcWidth", &mhcWidth},   {"mhcLength", &mhcLength},
                                                                {"mhcDiameter", &mhcDiameter},
                                                                {"mhShaft", &mhShaft},     {"txtPelf", &txtPelf},
                                                                {"txtPelfProj", &txtPelfProj}};
    for (const auto& [name, text] : sizes) {
        if (!IsNumeric(*text)) {
            if (focusTo) focusTo(name);
            return;
        }
    }
    gTextHeightWorld = LeadingNumber(defTextHeight[0]);
    gTextHeightPoints = LeadingNumber(defTextHeight[1]);
    gTextSizeInPoints = annoWorldUnits ? 0 : 1;
    gArrowSize = ConvertedDouble(arrowBox[0], gArrowSize);
    gArrowThickness = ConvertedWhole<std::int16_t>(arrowBox[1], gArrowThickness,
                                                   [](const std::string& t) { return CInt(t); });
    gArrowSpacing = LeadingNumber(arrowBox[2]);
    gPlanFontName = fontLabel;
    gTextOffsetX = ConvertedDouble(fontOffset[0], gTextOffsetX);
    gTextOffsetY = ConvertedDouble(fontOffset[1], gTextOffsetY);
    gCoordFormat = FormatFromDecimals(precisionBox[0]);
    gRadFormat = FormatFromDecimals(precisionBox[1]);
    gGradFormat = FormatFromDecimals(precisionBox[2]);
    gSelPointSize = ConvertedDouble(selpointsBox[0], gSelPointSize);
    gSelPointThickness = ConvertedWhole<std::int16_t>(selpointsBox[1], gSelPointThickness,
                                                      [](const std::string& t) { return CInt(t); });
    gSelPointColour = ConvertedWhole<std::int32_t>(selpointsBox[2], gSelPointColour,
                                                   [](const std::string& t) { return CLng(t); });
    gTrenchColour = ConvertedWhole<std::int32_t>(selpointsBox[3], gTrenchColour,
                                                 [](const std::string& t) { return CLng(t); });
    gPrimaryExtents = extentsGrid ? gExtentsNetwork : gExtentsBackground;
    for (int i = 0; i < 4; ++i) {
        const ReportTextStyle& s = styles[std::size_t(i)];
        gReportFontNames[std::size_t(i)] = s.name;
        gReportFontSizes[std::size_t(i)] = s.size;
        gReportFontBold[std::size_t(i)] = s.bold;
        gReportFontItalic[std::size_t(i)] = s.italic;
    }
    gCoverLength = LeadingNumber(mhcLength);
    gCoverWidth = LeadingNumber(mhcWidth);
    gCoverDiameter = LeadingNumber(mhcDiameter);
    gShaftDiameter = LeadingNumber(mhShaft);
    gDefaultPelf = LeadingNumber(txtPelf);
    gLocalPelf = LeadingNumber(txtPelfProj);
    if (calcLengths >= 1 && calcLengths <= 4) gUsersLengthChoice = std::int16_t(calcLengths);
    WriteWindowPositions(dialogs, fluvantaIni);
    okPressed = true;
    hidden = true;
    show();
}

void DisplaySettingsDialog::CancelButton_Click() {
    hidden = true;
    show();
}

// ---- previews ---------------------------------------------------------------------------

void DisplaySettingsDialog::DrawArrowPreview(Canvas& p) const {
    p.Cls();
    const int size = int(RoundHalfEven(LeadingNumber(arrowBox[0])));
    const int thickness = int(RoundHalfEven(LeadingNumber(arrowBox[1])));
    p.setDrawWidth(std::max(thickness, 1));
    const double apexX = 26;
    const double apexY = RoundHalfEven(p.ScaleTop() + p.ScaleHeight() / 2 - std::max<double>(RoundHalfEven(size / 2.0), 1));
    for (double b : {-PI / 8, PI / 8}) {
        const double x = RoundHalfEven(apexX - size * std::sin(b));
        const double y = RoundHalfEven(apexY + size * std::cos(b));
        p.Line(apexX, apexY, x, y, 0);
    }
    p.setDrawWidth(1);
}

void DisplaySettingsDialog::DrawSelPointPreview(Canvas& p) const {
    const double size = selpoints[0];
    p.Cls();
    p.setDrawWidth(std::max(selpoints[1], 1));
    const Colour colour = ConvertedWhole<std::int32_t>(selpointsBox[2], 0, [](const std::string& t) { return CLng(t); });
    p.Line(26 - size / 2, 26 - size / 2, 26 + size / 2, 26 + size / 2, colour, LineKind::FilledBox);
    p.setDrawWidth(1);
}

void DisplaySettingsDialog::DrawTrenchPreview(Canvas& p) const {
    p.setBackColor(0xFFFFFF);
    const Colour colour = p.ForeColor();
    p.setFillStyle(5);
    p.setFillColor(colour);
    p.setDrawWidth(1);
    p.Line(p.ScaleLeft(), p.ScaleTop(), p.ScaleLeft() + p.ScaleWidth(), p.ScaleTop() + p.ScaleHeight(), colour,
           LineKind::Box);
}

// ---- window places ------------------------------------------------------------------------

void FillWindowPositions(std::array<std::array<std::string, 5>, 5>& grid, const std::string& file) {
    grid = {{{"Cross Section", "", "", "", ""},
             {"Fluvanta", "", "", "", ""},
             {"Junction Wizard", "", "", "", ""},
             {"Node/Pipe Info", "", "", "", ""},
             {"Shift Node Info", "", "", "", ""}}};
    const char* infoSections[] = {"INFODLG", "SHIFT INFODLG"};
    for (int k = 0; k < 2; ++k) {
        auto& row = grid[std::size_t(3 + k)];
        const std::string v = ReadIniString(infoSections[k], "initial position", file);
        if (!IsAbsent(v)) {
            const std::vector<std::string> f = Fields(v);
            for (std::size_t c = 0; c < 4; ++c) row[c + 1] = c < f.size() ? f[c] : "";
        } else {
            row[1] = row[2] = "1000";
            row[3] = row[4] = "2000";
        }
    }
    {
        auto& row = grid[2];
        const std::string v = ReadIniString("JUNC_WIZ", "initial position", file);
        if (!IsAbsent(v)) {
            const std::vector<std::string> f = Fields(v);
            row[1] = !f.empty() ? f[0] : "";
            row[2] = f.size() > 1 ? f[1] : "";
        } else {
            row[1] = row[2] = "1000";
        }
        row[3] = row[4] = "2000";
    }
    {
        auto& row = grid[0];
        const auto key = [&](const char* k, const char* absent) {
            const std::string v = ReadIniString("live sections", k, file);
            return IsAbsent(v) ? std::string(absent) : v;
        };
        row[1] = key("form left", "0");
        row[2] = key("form top", "0");
        row[3] = key("form width", "2000");
        row[4] = key("form height", "2000");
    }
    {
        auto& row = grid[1];
        const std::string v = ReadIniString("FLUVANTA", "initial position", file);
        if (!IsAbsent(v)) {
            const std::vector<std::string> f = Fields(v);
            row[1] = !f.empty() ? f[0] : "";
            row[2] = f.size() > 1 ? f[1] : "";
        } else {
            row[1] = row[2] = "0";
        }
        const std::string w = ReadIniString("FLUVANTA", "width", file);
        const std::string h = ReadIniString("FLUVANTA", "height", file);
        row[3] = IsAbsent(w) ? "2000" : w;
        row[4] = IsAbsent(h) ? "2000" : h;
    }
}

void WriteWindowPositions(const std::array<std::array<std::string, 5>, 5>& g, const std::string& file) {
    WriteSettingsTogether(file, [&](const SettingsKeyWriter& put) {
        put("live sections", "form left", g[0][1]);
        put("live sections", "form top", g[0][2]);
        put("live sections", "form width", g[0][3]);
        put("live sections", "form height", g[0][4]);
        put("FLUVANTA", "initial position", g[1][1] + "," + g[1][2] + ",0");
        put("FLUVANTA", "width", g[1][3]);
        put("FLUVANTA", "height", g[1][4]);
        put("JUNC_WIZ", "initial position", g[2][1] + "," + g[2][2]);
        put("INFODLG", "initial position", g[3][1] + "," + g[3][2] + "," + g[3][3] + "," + g[3][4]);
        put("SHIFT INFODLG", "initial position", g[4][1] + "," + g[4][2] + "," + g[4][3] + "," + g[4][4]);
    });
}

}  // namespace fluvanta
