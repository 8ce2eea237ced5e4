#include "printing/plot_dialog/forms/PagePreview.h"

#include <QPainter>

#include <memory>

#include "common/drawing/PictureScaling.h"
#include "common/printing/PageMetrics.h"
#include "common/printing/PrintingState.h"
#include "common/display/PlanDisplayState.h"
#include "platform/canvas/RecordingCanvas.h"
#include "platform/qt/QtCanvas.h"
#include "common/printing/PlotState.h"
#include "printing/plan/PlanPage.h"
#include "printing/plan/PlotRun.h"
#include "printing/plot_dialog/PlotDialog.h"
#include "printing/plot_dialog/PlotWindowOutlines.h"

namespace fluvanta {

namespace {

constexpr Colour kPaperBack = 0x808080;
constexpr Colour kWhite = 0xFFFFFF;
// Resolution at which a banner is recorded before it is played back small.
constexpr double kBannerRecordDpi = 300;

class WindowPictures : public PlanPagePreview {
public:
    std::vector<std::unique_ptr<QtCanvas>> canvases;
    std::optional<std::array<double, 4>> view0;
    std::array<double, 4> drawn0{};
    Canvas* previewPicture(int i) override {
        return i >= 0 && static_cast<std::size_t>(i) < canvases.size() ? canvases[i].get() : nullptr;
    }
    bool previewView(int i, std::array<double, 4>& v) override {
        if (i != 0 || !view0) return false;
        v = *view0;
        return true;
    }
    void previewDrawn(int i) override {
        if (i != 0 || canvases.empty()) return;
        const Canvas& c = *canvases[0];
        drawn0 = {c.ScaleLeft(), c.ScaleTop() + c.ScaleHeight(), c.ScaleLeft() + c.ScaleWidth(), c.ScaleTop()};
    }
};

// The dialog's texts where the banner drawing reads them, for one drawing.
class BannerTextScope {
public:
    explicit BannerTextScope(const BannerNoteTexts& t)
        : titles_(gDrawingTitleLines), number_(gDrawingNumber), client_(gBannerClient), datum_(gBannerDatum),
          grid_(gBannerGrid), issue_(gBannerIssue), surveyor_(gBannerSurveyor), notes_(gBannerNotes) {
        gDrawingTitleLines = t.Title;
        gDrawingNumber = t.DrawingNum;
        gBannerClient = t.ClientData;
        gBannerDatum = t.BannerDatum;
        gBannerGrid = t.Bannergrid;
        gBannerIssue = t.BannerIssue;
        gBannerSurveyor = t.BannerSurveyor;
        gBannerNotes = t.NotesData;
    }
    ~BannerTextScope() {
        gDrawingTitleLines = titles_;
        gDrawingNumber = number_;
        gBannerClient = client_;
        gBannerDatum = datum_;
        gBannerGrid = grid_;
        gBannerIssue = issue_;
        gBannerSurveyor = surveyor_;
        gBannerNotes = notes_;
    }
    BannerTextScope(const BannerTextScope&) = delete;
    BannerTextScope& operator=(const BannerTextScope&) = delete;

private:
    std::array<std::string, 3> titles_;
    std::string number_, client_, datum_, grid_, issue_, surveyor_;
    std::array<std::string, 10> notes_;
};

// The page's banner position and banner switch for one preview drawing.
class PageBannerScope {
public:
    explicit PageBannerScope(bool custom) : position_(gBannerPosition), option2_(gPlotOption2) {
        gBannerPosition = custom ? 5 : 4;
        gPlotOption2 = -1;
    }
    ~PageBannerScope() {
        gBannerPosition = position_;
        gPlotOption2 = option2_;
    }
    PageBannerScope(const PageBannerScope&) = delete;
    PageBannerScope& operator=(const PageBannerScope&) = delete;

private:
    std::int16_t position_;
    std::int16_t option2_;
};

QRect DeviceRect(const Canvas& c, double x1, double y1, double x2, double y2) {
    const double l = std::min(c.toDeviceX(x1), c.toDeviceX(x2)), r = std::max(c.toDeviceX(x1), c.toDeviceX(x2));
    const double t = std::min(c.toDeviceY(y1), c.toDeviceY(y2)), b = std::max(c.toDeviceY(y1), c.toDeviceY(y2));
    return QRect(QPoint(int(std::lround(l)), int(std::lround(t))), QPoint(int(std::lround(r)), int(std::lround(b))));
}

}  // namespace

PagePreviewPicture DrawPagePreviewImage(PlotDialog& d, QSize room, const Grid* grid, const PlanLayerSwitches& show,
                                        const BannerNoteTexts& texts, bool drawPlan,
                                        const std::optional<std::array<double, 4>>& view0) {
    PagePreviewPicture out;
    QtCanvas paper(std::max(1, room.width()), std::max(1, room.height()));
    paper.setBackColor(kPaperBack);
    paper.Cls();
    const double pw = d.mPageWidth, ph = d.mPageHeight;
    if (pw <= 0 || ph <= 0) {
        out.image = paper.image();
        return out;
    }
    FitPictureToExtents(paper, 0, pw, 0, ph, 2);
    out.scaleLeft = paper.ScaleLeft();
    out.scaleTop = paper.ScaleTop();
    out.scaleWidth = paper.ScaleWidth();
    out.scaleHeight = paper.ScaleHeight();
    paper.Line(0, 0, pw, ph, kWhite, LineKind::FilledBox);
    const QRect pageRect = DeviceRect(paper, 0, 0, pw, ph);
    QImage image = paper.image().copy();
    QPainter painter(&image);

    const bool custom = d.mBanner.has_value() && !d.mPlotSpaces.empty();
    const bool turned = custom && d.mBanner->rotated;
    // The banner, drawn as it prints.
    if (custom && gPrintCustomBanner && pageRect.width() > 1 && pageRect.height() > 1) {
        DeviceInfo dev;
        dev.dpiX = dev.dpiY = kBannerRecordDpi;
        dev.pixelWidth = std::max(1, int(gPageWidth / 1440.0 * kBannerRecordDpi));
        dev.pixelHeight = std::max(1, int(gPageHeight / 1440.0 * kBannerRecordDpi));
        dev.printer = true;
        RecordingCanvas record(dev);
        {
            const BannerTextScope scope(texts);
            EnsurePlotWindow(0);
            gPrintCustomBanner(record, *d.mBanner, gPlotWindows[0]);
        }
        QtCanvas page(pageRect.width(), pageRect.height());
        page.setBackColor(kWhite);
        page.Cls();
        record.replayOnto(page);
        painter.drawImage(pageRect.topLeft(), page.image());
    }

    // One picture per plot window.
    const int count = custom ? static_cast<int>(d.mPlotSpaces.size()) : 1;
    WindowPictures pictures;
    pictures.view0 = view0;
    for (int i = 0; i < count; ++i) {
        QRect r = pageRect;
        if (custom) {
            const auto& s = d.mPlotSpaces[i];
            const PointD a = BannerToPage(s[0], s[1], gTwipsPerUnit, ph, turned);
            const PointD b = BannerToPage(s[2], s[3], gTwipsPerUnit, ph, turned);
            r = DeviceRect(paper, a.x, a.y, b.x, b.y);
        }
        out.windows.push_back(r);
        auto c = std::make_unique<QtCanvas>(std::max(1, r.width()), std::max(1, r.height()));
        c->setBackColor(kWhite);
        c->Cls();
        pictures.canvases.push_back(std::move(c));
    }
    if (drawPlan && grid) {
        const PageBannerScope scope(custom);
        DrawPlanPage(&pictures, *grid, gShowOrder, show, -1, custom ? d.CustomBannerLabel() : std::string());
    }
    out.window0Extents = pictures.drawn0;
    for (int i = 0; i < count; ++i) {
        const QRect& r = out.windows[i];
        if (custom || drawPlan) painter.drawImage(r.topLeft(), pictures.canvases[i]->image());
        painter.setPen(QPen(QColor(192, 192, 192), 1));
        painter.drawRect(r.adjusted(0, 0, -1, -1));
    }

    // The key plan: the windows over the network's extents.
    if (custom && d.mBanner->plotKey) {
        const auto& k = *d.mBanner->plotKey;
        const PointD a = BannerToPage(k[0], k[1], gTwipsPerUnit, ph, turned);
        const PointD b = BannerToPage(k[2], k[3], gTwipsPerUnit, ph, turned);
        const QRect r = DeviceRect(paper, a.x, a.y, b.x, b.y);
        if (r.width() > 2 && r.height() > 2) {
            QtCanvas key(r.width(), r.height());
            key.setBackColor(kWhite);
            key.Cls();
            DrawPlotWindowOutlines(key, d.mNodeExtents, d.mPlotSpaces, gPlotWindows, gTwipsPerUnit, turned);
            painter.drawImage(r.topLeft(), key.image());
        }
    }
    painter.setPen(QPen(Qt::black, 1));
    painter.drawRect(pageRect.adjusted(0, 0, -1, -1));
    painter.end();
    out.image = image;
    return out;
}

QImage MarkCurrentWindow(const PagePreviewPicture& picture, int window) {
    QImage image = picture.image.copy();
    if (window < 0 || static_cast<std::size_t>(window) >= picture.windows.size()) return image;
    QPainter painter(&image);
    painter.setPen(QPen(QColor(0, 0, 255), 1));
    painter.drawRect(picture.windows[window].adjusted(0, 0, -1, -1));
    return image;
}

}  // namespace fluvanta
