// The furniture of every report page: the heading block and the footer
// line, the logo with the page-edge band, and the compass.
#include <cmath>
#include <exception>
#include <functional>

#include "common/drawing/DrawingTarget.h"
#include "common/printing/PrintingState.h"
#include "platform/canvas/Canvas.h"
#include "platform/runtime/RuntimeError.h"
#include "reports/framework/ReportWindow.h"

namespace fluvanta::reports {

namespace {


void SetLabelFont(Canvas& s, const ReportLabel& label, double scale, bool bold) {
    IgnoringErrors([&] { s.setFontName(label.fontName); });
    IgnoringErrors([&] { s.setFontSize(label.fontSize * scale); });
    IgnoringErrors([&] { s.setFontBold(bold); });
    IgnoringErrors([&] { s.setFontItalic(label.fontItalic); });
    IgnoringErrors([&] { s.setFontUnderline(false); });
}

constexpr Colour kWhite = 0xFFFFFF;
constexpr Colour kBlackReportPageFurniture = 0;

}  // namespace

void ReportWindow::PrintPageHeading(Canvas& s) {
    // Heading block: project and file at the left, date and operator at the
    // right, in the font of the file line.
    const ReportLabel& headFont = lblHead[2];
    SetLabelFont(s, headFont, previewScaleY, headFont.fontBold);
    IgnoringErrors([&] { headingTextHeight = static_cast<float>(s.TextHeight("X")); });
    IgnoringErrors([&] {
        s.setCurrentX(pageLeft);
        s.setCurrentY(pageTop);
    });
    IgnoringErrors([&] { s.Print(lblHead[1].caption); });
    float rightColumn = pageRight;
    IgnoringErrors([&] { rightColumn = static_cast<float>(pageRight - s.TextWidth(lblHead[3].caption)); });
    IgnoringErrors([&] {
        s.setCurrentX(rightColumn);
        s.setCurrentY(pageTop);
    });
    IgnoringErrors([&] { s.Print(lblHead[3].caption); });
    IgnoringErrors([&] { s.setCurrentX(pageLeft); });
    IgnoringErrors([&] { s.Print(lblHead[2].caption); });
    IgnoringErrors([&] {
        s.setCurrentX(rightColumn);
        s.setCurrentY(pageTop + headingTextHeight);
    });
    IgnoringErrors([&] { s.Print(lblHead[4].caption); });
    for (int i = 0; i < traits_.headingBlankLines; ++i) IgnoringErrors([&] { s.Print(""); });
    IgnoringErrors([&] { headingBottom = static_cast<float>(s.CurrentY()); });

    // Footer line: the credit and the boxed letters centred together, the
    // product text ending at the right edge.
    SetLabelFont(s, lblFooter, previewScaleY, lblFooter.fontBold);
    IgnoringErrors([&] { footerTextHeight = static_cast<float>(s.TextHeight("X")); });
    const double yf = pageBottom - footerTextHeight;
    double blockWidth = 0;
    IgnoringErrors([&] { blockWidth = s.TextWidth(lblFooter.caption + "XX"); });
    const auto letterFont = [&] {
        IgnoringErrors([&] { s.setFontName(lblFooter.fontName); });
        IgnoringErrors([&] { s.setFontSize((lblFooter.fontSize + 1) * previewScaleY); });
        IgnoringErrors([&] { s.setFontBold(true); });
        IgnoringErrors([&] { s.setFontItalic(lblFooter.fontItalic); });
        IgnoringErrors([&] { s.setFontUnderline(false); });
    };
    letterFont();
    IgnoringErrors([&] { blockWidth += s.TextWidth("KK") + s.TextWidth("yy") + s.TextWidth("rr"); });
    SetLabelFont(s, lblFooter, previewScaleY, false);
    IgnoringErrors([&] {
        s.setCurrentX(pageCentreX - blockWidth / 2);
        s.setCurrentY(yf);
    });
    IgnoringErrors([&] { s.Print(lblFooter.caption + "  ", false); });
    const double x0 = s.CurrentX();
    letterFont();
    // One box size for the three letters, measured on "K" whatever the
    // surface, so that the preview shows the boxes the paper gets.
    double w = 0, h = 0;
    IgnoringErrors([&] {
        w = s.TextWidth("K");
        h = s.TextHeight("K");
    });
    const char* letters[] = {"K", "y", "r"};
    for (int i = 0; i < 3; ++i) {
        const double xi = x0 + 2.25 * i * w;
        IgnoringErrors([&] {
            s.setCurrentX(xi);
            s.setCurrentY(yf);
            s.Print(letters[i], false);
        });
        IgnoringErrors([&] { s.Line(xi - 0.25 * w, yf - 0.5 * h, xi + 1.25 * w, yf + 1.5 * h, kBlackReportPageFurniture, LineKind::Box); });
    }
    SetLabelFont(s, lblFooter, previewScaleY, false);
    IgnoringErrors([&] {
        s.setCurrentX(pageRight - s.TextWidth(lblFooter2.caption));
        s.setCurrentY(yf);
    });
    IgnoringErrors([&] { s.Print(lblFooter2.caption); });
}

void ReportWindow::DrawPageLogos(Canvas& s) {
    const ReportPicture& logo = bgPic[0];
    const ReportPicture& edge = bgPic[1];
    // The pictures' sizes on paper: their pixels at the screen's resolution.
    const double logoW = s.ScaleX(logo.pixelWidth() * kScreenTwipsPerPixel, vbTwips, vbPixels) * previewScaleX;
    const double logoH = s.ScaleY(logo.pixelHeight() * kScreenTwipsPerPixel, vbTwips, vbPixels) * previewScaleY;
    const double left = RoundToPixel(s.toDeviceX(0.75 * pageLeft));
    const double top = RoundToPixel(s.toDeviceY(pageTop));
    if (logo.picture) {
        s.stretchPicture(logo.picture, left, top, left + RoundToPixel(logoW), top + RoundToPixel(logoH), true);
    }
    if (edge.picture) {
        const double edgeW = RoundToPixel(s.ScaleX(edge.pixelWidth() * kScreenTwipsPerPixel, vbUser, vbPixels));
        const double edgeTop = RoundToPixel(s.toDeviceY(pageTop) + logoH);
        const double edgeH = RoundToPixel(s.toDeviceY(pageHeight) - s.toDeviceY(pageTop) - 2 * logoH);
        // A page too short for the band under the logo gets no band.
        if (edgeH > 0 && edgeW > 0) s.stretchPicture(edge.picture, left, edgeTop, left + edgeW, edgeTop + edgeH, true);
    }
}

void ReportWindow::DrawCompass(Canvas& target, double /*planScaleY*/, double /*planScaleX*/, double angle,
                               int frameIndex) {
    const int index = traits_.compassFrame > 0 ? traits_.compassFrame : frameIndex;
    if (index < 1 || index >= static_cast<int>(pageFrames.size())) raiseError(err::SubscriptOutOfRange, "DrawCompass");
    PageFrame& frame = pageFrames[static_cast<std::size_t>(index)];

    // A page surface is paper: the compass keeps the size its picture has on
    // the screen. A screen picture shrinks it with the preview.
    const bool paper = target.device().printer;
    const double ratio = paper ? kScreenTwipsPerPixel / target.TwipsPerPixelX() : 1.0;
    const double fx = paper ? ratio : previewScaleX;
    const double fy = paper ? ratio : previewScaleY;
    target.setDrawWidth(paper ? traits_.compassOutlineWidth : 1);

    // The reduced compass (a third of the picture) turned on a square canvas
    // whose side is the reduced picture's height.
    const double reducedW = std::nearbyint(compassPic1Width / kScreenTwipsPerPixel);
    const double reducedH = std::nearbyint(compassPic1Height / kScreenTwipsPerPixel);
    const double side = reducedH;  // canvas pixels, w = h

    const double box = traits_.compassFramed ? side * 1.1 : side;
    frame.bottom = frame.top + target.ScaleY(box, vbPixels, vbUser) * fy;
    frame.right = frame.left + target.ScaleX(box, vbPixels, vbUser) * fx;

    target.Line(frame.left, frame.top, frame.right, frame.bottom, kWhite, LineKind::FilledBox);
    if (compassPic0.picture && side > 0) {
        const double x0 = RoundToPixel(target.toDeviceX(frame.left));
        const double y0 = RoundToPixel(target.toDeviceY(frame.top));
        const double cw = RoundToPixel(side * fx);
        const double ch = RoundToPixel(side * fy);
        const int saved = target.saveDC();
        Region square;
        square.kind = Region::Rectangle;
        square.points = {{x0, y0}, {x0 + cw, y0 + ch}};
        target.setClip(square);
        target.rotatedPicture(compassPic0.picture, x0 + cw / 2, y0 + ch / 2, reducedW * fx, reducedH * fy, angle,
                              true);
        target.restoreDC(saved);
    }
    if (traits_.compassFramed)
        target.Line(frame.left, frame.top, frame.right, frame.bottom, kBlackReportPageFurniture, LineKind::Box);
    target.setDrawWidth(1);
}

}  // namespace fluvanta::reports
