#include "sections/long/GridLines.h"

#include <cmath>

#include "platform/runtime/Format.h"
#include "platform/runtime/Numbers.h"
#include "platform/ui/UiService.h"

namespace fluvanta::sections {

namespace {
int Dir(double v) { return v > 0 ? 1 : (v < 0 ? -1 : 0); }

// A plain decimal without a leading zero before the mark (0.1 gives ".1").
std::string PlainNumber(double v) {
    std::string s = Format(v);
    if (s.rfind("0.", 0) == 0) s.erase(0, 1);
    return s;
}
}  // namespace

double AutoGridInterval(double extent) {
    double e = std::fabs(extent);
    int counter = 0;
    while (e >= 10) {
        e /= 10;
        ++counter;
    }
    double r = RoundHalfEven(e) * std::pow(10.0, counter - 1);
    return r < 1 ? 1 : r;
}

std::string DatumLabel(double bottom, double datumScale) {
    const double level = (datumScale == 0 || bottom == 0) ? bottom : bottom / datumScale;
    return "Datum: " + Format(level, "##0.000");
}

void DrawGridLines(Canvas& pic, int xBarPosition, bool sameInterval, int yBarPosition, bool showDatum,
                   const std::string& units, int gridStyle, double xInterval, double yInterval, bool snapToInterval,
                   Colour gridColour, double datumScale) {
    const int savedWidth = pic.DrawWidth();
    const int savedMode = pic.DrawMode();
    const Colour savedColour = pic.ForeColor();
    auto restore = [&] {
        pic.setDrawWidth(savedWidth);
        pic.setDrawMode(savedMode);
        pic.setForeColor(savedColour);
    };
    pic.setDrawWidth(1);
    pic.setDrawMode(vbCopyPen);
    pic.setForeColor(gridColour);

    const double left = pic.ScaleLeft(), right = pic.ScaleLeft() + pic.ScaleWidth();
    const double top = pic.ScaleTop(), bottom = pic.ScaleTop() + pic.ScaleHeight();
    const int xd = Dir(right - left), yd = Dir(top - bottom);
    const double longV = -pic.ScaleHeight() / 20, shortV = -pic.ScaleHeight() / 30;
    const double longH = sameInterval ? longV : pic.ScaleWidth() / 40;
    const double shortH = sameInterval ? shortV : pic.ScaleWidth() / 50;

    double xi = xInterval, yi = yInterval;
    if (xi == 0 && yi == 0) {
        xi = AutoGridInterval(right - left);
        yi = sameInterval ? xi : AutoGridInterval(top - bottom);
        xi *= xd;
        yi *= yd;
    } else {
        const double xc = xi > 0 ? RoundHalfEven((right - left) / xi) : 0;
        const double yc = yi > 0 ? RoundHalfEven(std::fabs(top - bottom) / yi) : 0;
        if (xc >= 100 || yc >= 100) {
            std::string t = "Scaling and grid interval are such that";
            if (xc >= 100) t += " " + Format(xc) + " grid lines are required in the x direction";
            if (xc >= 100 && yc >= 100) t += " and";
            if (yc >= 100) t += " " + Format(yc) + " grid lines are required in the y direction";
            t += ".\r\nCheck grid interval and all coordinates.\r\n\r\nAre you sure that you want to draw the grid?";
            if (ui().messageBox(MessageBoxRequest::fromStyle(t, vbYesNo + vbExclamation + vbDefaultButton2,
                                                             "Draw Grid")) == vbNo) {
                restore();
                return;
            }
        }
    }
    if (xi == 0 || yi == 0) {  // nothing sensible to step by
        restore();
        return;
    }

    double firstX = left + xi, firstY = bottom + yi;
    if (snapToInterval) {
        firstX = (std::floor(static_cast<float>(left / xi)) + 1) * xi;
        firstY = (std::floor(static_cast<float>(bottom / yi)) + 1) * yi;
    }
    auto xInside = [&](double x) { return xd > 0 ? x <= right : (xd < 0 ? x >= right : false); };
    auto yInside = [&](double y) { return yd > 0 ? y <= top : (yd < 0 ? y >= top : false); };
    auto vTick = [&](double x) { return x == 0 ? longV : shortV; };
    auto hTick = [&](double y) { return y == 0 ? longH : shortH; };

    double lastX = firstX - xi, lastY = firstY - yi;
    if (gridStyle >= 1 && gridStyle <= 3) {
        double x = firstX;
        for (int guard = 0; xInside(x) && guard < 100000; ++guard, x += xi) {
            const double t = vTick(x);
            if (gridStyle == 1) {
                // Bounded as the lines are: an interval too small to move
                // the level it is added to would never reach the top.
                double y = firstY;
                for (int dots = 0; y <= top && yi > 0 && dots < 100000; ++dots, y += yi)
                    pic.Line(x, y - t / 2, x, y + t / 2);
            } else if (gridStyle == 2) {
                pic.Line(x, bottom, x, bottom + t);
                pic.Line(x, top, x, top - t);
            } else {
                pic.Line(x, bottom, x, top);
            }
        }
        lastX = x - xi;
        double y = firstY;
        for (int guard = 0; yInside(y) && guard < 100000; ++guard, y += yi) {
            const double t = hTick(y);
            if (gridStyle == 1) {
                double xx = firstX;
                for (int dots = 0; xx <= right && xi > 0 && dots < 100000; ++dots, xx += xi)
                    pic.Line(xx - t / 2, y, xx + t / 2, y);
            } else if (gridStyle == 2) {
                pic.Line(left, y, left + t, y);
                pic.Line(right, y, right - t, y);
            } else {
                pic.Line(left, y, right, y);
            }
        }
        lastY = y - yi;
    }

    auto barLabel = [&](double interval) { return " " + PlainNumber(std::fabs(interval)) + " " + units; };
    if (xBarPosition > 0 && xBarPosition <= 4) {
        if ((xi > 0 && firstX < right && firstX + xi > right) || (xi < 0 && firstX > right && firstX + xi < right)) {
            xi /= 10;
            while (std::fabs(right - left) <= std::fabs(xi)) xi /= 10;
            firstX = left + longH;
            lastX = right - longH;
        }
        const std::string label = barLabel(xi);
        const double lh = std::fabs(pic.TextHeight(label));
        pic.setDrawWidth(4);
        const bool atTop = xBarPosition >= 3;
        const bool fromLast = xBarPosition == 2 || xBarPosition == 4;
        const double y = atTop ? top : bottom;
        const double x0 = fromLast ? lastX : firstX;
        pic.Line(x0, y, fromLast ? x0 - xi : x0 + xi, y);
        pic.setDrawWidth(1);
        pic.setCurrentX(x0);
        pic.setCurrentY(atTop ? top - shortV : bottom + lh + shortV);
        pic.Print(label);
    }
    if (yBarPosition > 0 && yBarPosition <= 4) {
        if ((yi > 0 && firstY < top && firstY + yi > top) || (yi < 0 && firstY > top && firstY + yi < top)) {
            yi /= 10;
            while (std::fabs(top - bottom) <= std::fabs(yi)) yi /= 10;
            firstY = bottom + longV;
            lastY = top - longV;
        }
        const std::string label = barLabel(yi);
        const double lw = pic.TextWidth(label);
        pic.setDrawWidth(4);
        const bool atRight = yBarPosition == 2 || yBarPosition == 4;
        const bool fromLast = yBarPosition >= 3;
        const double x = atRight ? right : left;
        const double y0 = fromLast ? lastY : firstY;
        pic.Line(x, y0, x, fromLast ? y0 - yi : y0 + yi);
        pic.setDrawWidth(1);
        pic.setCurrentX(atRight ? right - lw - shortH : left + shortH);
        pic.setCurrentY(yBarPosition == 1 ? firstY + yi / 2 : (yBarPosition == 2 ? bottom + yi / 2 : top - yi / 2));
        pic.Print(label);
    }
    if (showDatum) {
        const std::string text = DatumLabel(bottom, datumScale);
        pic.setCurrentX(right - pic.TextWidth(text) - longH);
        pic.setCurrentY(bottom + shortV + std::fabs(pic.TextHeight(text)));
        pic.Print(text);
    }
    restore();
}

}  // namespace fluvanta::sections
