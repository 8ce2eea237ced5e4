#include "common/dialogs/PelfHelp.h"

#include <cmath>

#include "platform/canvas/Canvas.h"

namespace fluvanta {

void DrawPelfHelpDiagram(Canvas& t, int width, int height) {
    const double W = width, H = height;
    t.Scale(0, 0, W, H);
    t.Cls();
    const Colour fore = t.ForeColor();
    const Colour blue = RGB(0, 0, 255);
    auto R = [](double v) { return std::nearbyint(v); };
    const double a = R(W / 4), b = R(H / 2), c = R(H / 4);

    // The chamber wall and its centre.
    t.setFillStyle(1);
    t.Circle(a, b, c, fore);
    t.Circle(a, b, c - 10, fore);
    t.Line(a - 3, b, a + 3, b, fore);
    t.Line(a, b - 3, a, b + 3, fore);

    // The pipe's centre line and its walls; its end lies inside the chamber.
    t.setDrawStyle(3);
    t.Line(a + 10, b, 5 * c, b, blue);
    t.setDrawStyle(0);
    const double m = R(a + c / 2), r = R(b - H / 8), tt = R(b + H / 8);
    t.Line(m, r, m + 3 * c, r, fore);
    t.Line(m, tt, m + 3 * c, tt, fore);
    t.Line(m, r + 5, m + 3 * c, r + 5, fore);
    t.Line(m, tt - 5, m + 3 * c, tt - 5, fore);
    t.Line(m, r, m, tt, fore);

    // The effective length, from the pipe's end.
    t.Line(m, r - 5, m, r - c - 5, blue);
    const double dy = r - c - 2;
    t.Line(m, dy, m + 3 * c, dy, blue);
    t.Line(m, dy, m + 8, r - c - 6, blue);
    t.Line(m + 8, r - c - 6, m + 8, dy, blue);
    t.setCurrentX(m + c);
    t.setCurrentY(dy - t.TextHeight("X"));
    t.setForeColor(blue);
    t.Print("Pipe Effective Length");

    // The protrusion: from the pipe's outer wall on the chamber's inner wall
    // to the pipe's end.
    const double inner = (c - 10) * (c - 10) - (r - b) * (r - b);
    const double x = a + (inner > 0 ? std::sqrt(inner) : 0);
    t.Line(x, r - 5, x, r - 5 - 0.75 * c, blue);
    const double q = R(r - 5 - 0.75 * c + 3);
    t.Line(m, q, m - c / 4, q, blue);
    t.Line(m, q, m - 8, q - 4, blue);
    t.Line(m - 8, q - 4, m - 8, q, blue);
    t.Line(x, q, x + c / 4, q, blue);
    t.Line(x, q, x + 8, q - 4, blue);
    t.Line(x + 8, q - 4, x + 8, q, blue);
    t.setCurrentX(x + c / 4);
    t.setCurrentY(q - t.TextHeight("X") / 2);
    t.Print(" protrusion");
    t.setForeColor(fore);

    const double th = t.TextHeight("X");
    t.setCurrentX(30);
    t.setCurrentY(H - 3 * th);
    t.Print("The protrusion is a minimum required distance.");
    t.setCurrentX(30);
    t.Print("The protrusion starts from where the pipe outer wall intersects chamber inner wall.");
}

}  // namespace fluvanta
