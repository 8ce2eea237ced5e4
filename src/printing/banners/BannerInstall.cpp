#include "printing/banners/BannerInstall.h"

#include <memory>

#include "common/commands/CommandRegistry.h"
#include "common/files/PathHelpers.h"
#include "common/Folders.h"
#include "common/drawing/DrawingTarget.h"
#include "common/geometry/GeometryLibrary.h"
#include "common/printing/PageMetrics.h"
#include "common/printing/PrinterDrawing.h"
#include "common/printing/PrintingState.h"
#include "ground/models/ModelLayers.h"
#include "platform/canvas/Canvas.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/runtime/TextFile.h"
#include "platform/ui/UiService.h"
#include "common/printing/PlotState.h"
#include "printing/banners/BannerDefinition.h"
#include "printing/banners/BannerNotes.h"
#include "printing/banners/BannerTexts.h"
#include "printing/banners/CustomBanner.h"
#include "printing/plan/PlanPage.h"
#include "printing/plot_dialog/PlotDialog.h"

namespace fluvanta {

namespace {
constexpr const char* kStripFont = "Arial";
}  // namespace

CustomBannerLayout BannerLayoutOf(const BannerDefinition& definition) {
    CustomBannerLayout out;
    out.paperWidth = definition.paperWidth;
    out.paperHeight = definition.paperHeight;
    out.rotated = definition.rotated;
    out.hasPlotArea = definition.plotSpaceIsDefined(0);
    for (const BannerShape& s : definition.plotSpaces) out.plotSpaces.push_back({s.x1, s.y1, s.x2, s.y2});
    if (definition.hasPlotKey) {
        const BannerShape& k = definition.plotKey;
        out.plotKey = std::array<double, 4>{k.x1, k.y1, k.x2, k.y2};
    }
    out.definition = std::make_shared<const BannerDefinition>(definition);
    return out;
}

std::vector<std::string> ListBannerFiles(const std::string& folder) {
    std::vector<std::string> names;
    if (folder.empty()) return names;
    std::int16_t count = 0;
    try {
        count = ListFilesInFolder(folder, "*.ban", names);
    } catch (const RuntimeError&) {
        return {};
    }
    names.resize(static_cast<std::size_t>(std::max<std::int16_t>(count, 0)));
    return names;
}

void PrintSimpleBanner(Canvas& page, const PlanPageSetting& s) {
    if (s.bannerPosition < 0 || s.bannerPosition > 3) return;
    const double W = s.pageWidth > 0 ? s.pageWidth : page.Width();
    const double H = s.pageHeight > 0 ? s.pageHeight : page.Height();
    const double left = s.leftMargin, top = s.topMargin, right = W - s.rightMargin, bottom = H - s.bottomMargin;
    const double S = kBannerStripShort, L = kBannerStripLong;
    // The strip on the page.
    double x1 = left, y1 = top, x2 = right, y2 = bottom;
    bool turned = false;  // the strip's texts run up the page
    switch (s.bannerPosition + (s.rotateBanner ? 4 : 0)) {
        case 0: y1 = bottom - S; break;
        case 1: y2 = top + S; break;
        case 2: x2 = left + L; break;
        case 3: x1 = right - L; break;
        case 4: x1 = right - S; turned = true; break;
        case 5: x2 = left + S; turned = true; break;
        case 6: y1 = bottom - L; break;
        case 7: y2 = top + L; break;
    }
    // The strip in the coordinates its texts are laid out in (turned: the
    // banner's x runs up the page, as a rotated custom banner's does).
    const double bx1 = turned ? H - y2 : x1, by1 = turned ? x1 : y1;
    const double bx2 = turned ? H - y1 : x2, by2 = turned ? x2 : y2;
    const BannerDefinition none;
    const BannerPrintTexts texts = CurrentBannerTexts();
    auto value = [&](int index) {
        BannerVariable v;
        v.variable = index;
        int notes = 0;
        return BannerVariableValue(v, false, none, texts, notes);
    };
    page.Scale();
    const double tppX = page.TwipsPerPixelX(), tppY = page.TwipsPerPixelY();
    SavedDC keep(page);
    page.selectPen(MakePrinterPen(0, 0, BannerPenPixels(0.25, tppX)));
    auto line = [&](double ax, double ay, double bx, double by) {
        const PointD a = PlaceBannerPoint(ax, ay, turned, H), b = PlaceBannerPoint(bx, by, turned, H);
        PrinterLineOn(page, tppX, tppY, a.x, a.y, b.x, b.y);
    };
    line(bx1, by1, bx2, by1);
    line(bx2, by1, bx2, by2);
    line(bx2, by2, bx1, by2);
    line(bx1, by2, bx1, by1);
    const BannerPage target{page, W, H, turned};
    const double pad = 80;
    auto text = [&](const std::string& t, double cx1, double cy1, double cx2, double cy2, bool bold, float size) {
        BannerShape box;
        box.x1 = float(cx1 + pad);
        box.y1 = float(cy1);
        box.x2 = float(cx2 - pad);
        box.y2 = float(cy2);
        DrawBannerText(target, t, box, kStripFont, bold, false, false, size, false);
    };
    const double w = bx2 - bx1, h = by2 - by1;
    const double rh = std::min(S, h) / 4;  // one line of the strip
    // Three blocks: the titles; project and client; number, scale and date.
    struct Block {
        std::vector<std::pair<std::string, bool>> lines;
    };
    const Block blocks[3] = {
        {{{texts.titleLines[0], true}, {texts.titleLines[1], false}, {texts.titleLines[2], false}}},
        {{{"Project: " + value(bvProjectName), false}, {"Client: " + texts.client, false}}},
        {{{"Drawing No.: " + texts.drawingNumber, false}, {"Scale: " + value(bvScale), false},
          {"Date: " + value(bvDate), false}}},
    };
    if (w >= h) {
        // Side by side across a wide strip, the titles taking half.
        const double edges[4] = {bx1, bx1 + 0.5 * w, bx1 + 0.75 * w, bx2};
        for (int b = 0; b < 3; ++b) {
            if (b > 0) line(edges[b], by1, edges[b], by2);
            for (std::size_t r = 0; r < blocks[b].lines.size(); ++r) {
                const double top = by1 + rh * (0.5 + double(r));
                text(blocks[b].lines[r].first, edges[b], top, edges[b + 1], top + rh, blocks[b].lines[r].second,
                     blocks[b].lines[r].second ? 11.0f : 9.0f);
            }
        }
    } else {
        // Stacked at the foot of a tall strip.
        double top = by2 - rh * 9.5;
        line(bx1, top - rh * 0.5, bx2, top - rh * 0.5);
        for (const Block& b : blocks)
            for (const auto& [t, bold] : b.lines) {
                text(t, bx1, top, bx2, top + rh, bold, bold ? 11.0f : 9.0f);
                top += rh;
            }
    }
    page.Scale();
}

void InstallBanners() {
    gReadCustomBanner = [](const std::string& file) -> std::optional<CustomBannerLayout> {
        BannerDefinition def;
        if (ReadBannerFile(file, def)) return BannerLayoutOf(def);
        // The reader is silent about a missing file; a page that was to
        // carry it says so.
        if (!file.empty() && file != kNoBannerName && !FileExists(ResolvePath(file)))
            ui().msgBox("The banner file " + file + " cannot be found.", vbExclamation | vbOKOnly,
                        kReadCustomBannerTitle);
        return std::nullopt;
    };
    gPrintCustomBanner = [](Canvas& page, const CustomBannerLayout& banner, const PlotWindowRecord& window0) {
        BannerDefinition read;
        const BannerDefinition* def = banner.definition.get();
        if (!def) {
            if (!ReadBannerFile(gBannerFile, read)) return;
            def = &read;
        }
        PrintCustomBanner(page, *def, window0.Rotation, CurrentBannerTexts(), ground::gLayerNames);
    };
    gPrintSimpleBanner = [](Canvas& page, const PlanPageSetting& setting) { PrintSimpleBanner(page, setting); };
    gListBannerFiles = [](const std::string& folder) { return ListBannerFiles(folder); };
    gEditBannerNotes = [](const std::string& path, BannerNoteTexts& t) {
        BannerPrintTexts texts;
        texts.drawingNumber = t.DrawingNum;
        texts.titleLines = t.Title;
        texts.client = t.ClientData;
        texts.noteLines = t.NotesData;
        texts.datum = t.BannerDatum;
        texts.grid = t.Bannergrid;
        texts.issue = t.BannerIssue;
        texts.surveyor = t.BannerSurveyor;
        if (!EditBannerNotes(path, texts)) return false;
        t.DrawingNum = texts.drawingNumber;
        t.Title = texts.titleLines;
        t.ClientData = texts.client;
        t.NotesData = texts.noteLines;
        t.BannerDatum = texts.datum;
        t.Bannergrid = texts.grid;
        t.BannerIssue = texts.issue;
        t.BannerSurveyor = texts.surveyor;
        return true;
    };
    gCommands.readBannerFile = [](const std::string& file, BannerFileInfo& info) {
        BannerDefinition def;
        if (!ReadBannerFile(file, def)) return false;
        info.width = def.paperWidth;
        info.height = def.paperHeight;
        info.rotated = def.rotated;
        info.firstPlotSpaceSet = def.plotSpaceIsDefined(0);
        const BannerShape s = def.plotSpace(0);
        info.firstPlotSpace = {s.x1, s.y1, s.x2, s.y2, s.penWidth, float(s.colour), float(s.penStyle), 0, 0};
        return true;
    };
}

void RemoveBanners() {
    gReadCustomBanner = nullptr;
    gPrintCustomBanner = nullptr;
    gPrintSimpleBanner = nullptr;
    gListBannerFiles = nullptr;
    gEditBannerNotes = nullptr;
    gCommands.readBannerFile = nullptr;
}

}  // namespace fluvanta
