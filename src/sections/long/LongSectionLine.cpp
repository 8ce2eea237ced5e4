#include "sections/long/LongSectionLine.h"

#include <algorithm>
#include <cmath>

#include "common/drawing/PictureScaling.h"
#include "common/printing/PrinterDrawing.h"
#include "sections/long/GridLines.h"

namespace fluvanta::sections {

bool longSectionLine::Init(const LsBandArrays& a, std::int32_t num, const std::string& code, Colour colour) {
    if (num <= 0) return initialised_;
    const auto need = static_cast<std::size_t>(num) + 1;
    for (const auto* v : {&a.lsX, &a.lsY, &a.lsZ, &a.lsRadi, &a.lsWidth, &a.lsLength, &a.lsRotn, &a.lsDepth, &a.lsDia,
                          &a.lsInvT, &a.lsInvB})
        if (v->size() < need) return initialised_ = false;
    if (a.lsID.size() < need || a.lsTypeM.size() < need || a.lsTypeP.size() < need) return initialised_ = false;
    points_.clear();
    Label = code;
    SectionColour = colour;
    for (std::int32_t i = 1; i <= num; ++i) {
        Coordinate c;
        c.CoordEasting = a.lsX[i];
        c.CoordNorthing = a.lsY[i];
        c.CoordLevel = a.lsZ[i];
        c.mCoordName = a.lsID[i];
        c.mCoordRadi = a.lsRadi[i];
        c.mCoordType = a.lsTypeM[i];
        c.mCoordWidth = a.lsWidth[i];
        c.mCoordLength = a.lsLength[i];
        c.mCoordRotn = a.lsRotn[i];
        c.mCoordDepth = a.lsDepth[i];
        c.pCoordType = a.lsTypeP[i];
        c.pCoordDia = a.lsDia[i];
        c.pCoordInvT = a.lsInvT[i];
        c.pCoordInvB = a.lsInvB[i];
        points_.push_back(std::move(c));
    }
    return initialised_ = true;
}

const Coordinate* longSectionLine::GetPoint(std::int32_t i) const {
    if (i < 1 || i > NumberOfPoints()) return nullptr;
    return &points_[static_cast<std::size_t>(i - 1)];
}

void longSectionClass::Init() {
    if (initialised_) return;
    lines_.clear();
    primary_ = 0;
    initialised_ = true;
}

bool longSectionClass::AddLine(const LsBandArrays& a, std::int32_t num, const std::string& code, Colour colour) {
    if (!initialised_) Init();
    longSectionLine l;
    if (!l.Init(a, num, code, colour)) return false;
    lines_.push_back(std::move(l));
    if (primary_ == 0) primary_ = 1;
    return true;
}

void longSectionClass::setPrimaryLongSectionLine(std::int32_t v) {
    if (initialised_ && v >= 1 && v <= LineCount()) primary_ = v;
}

void longSectionClass::RemoveLongSection(std::int32_t n) {
    if (n < 1 || !initialised_ || n > LineCount()) return;
    lines_.erase(lines_.begin() + (n - 1));
    if (LineCount() < primary_) primary_ = 1;
}

const longSectionLine* longSectionClass::line(std::int32_t n) const {
    if (n < 1 || n > LineCount()) return nullptr;
    return &lines_[static_cast<std::size_t>(n - 1)];
}

std::vector<double> NodeChainages(const std::vector<double>& x, const std::vector<double>& y,
                                  const std::vector<double>& radius, std::int32_t n) {
    std::vector<double> ch(static_cast<std::size_t>(std::max(n, 0)) + 1, 0.0);
    for (std::int32_t i = 2; i <= n; ++i)
        ch[i] = ch[i - 1] + SeriesStepLength(x[i - 1], y[i - 1], x[i], y[i], radius[i - 1]);
    return ch;
}

void longSectionClass::DrawLongSection_Pvx(Canvas* pic, double vertE, std::vector<double>& ch32, double& minx,
                                           double& miny, double& maxx, double& maxy, bool PrintIt) const {
    if (!PrintIt && pic) pic->Cls();
    if (!(vertE > 0)) vertE = 1;
    const bool automatic = minx == 1e38;
    const longSectionLine* l = line(primary_);
    if (!l) return;
    const std::int32_t n = l->NumberOfPoints();
    if (n < 2) return;
    std::vector<double> x(n + 1), y(n + 1), z(n + 1), radi(n + 1), lngth(n + 1), depth(n + 1), dia(n + 1),
        invT(n + 1), invB(n + 1);
    std::vector<std::string> id(n + 1);
    for (std::int32_t i = 1; i <= n; ++i) {
        const Coordinate& c = *l->GetPoint(i);
        x[i] = c.CoordEasting;
        y[i] = c.CoordNorthing;
        z[i] = c.CoordLevel;
        radi[i] = c.mCoordRadi;
        lngth[i] = c.mCoordLength;
        depth[i] = c.mCoordDepth;
        dia[i] = c.pCoordDia;
        invT[i] = c.pCoordInvT;
        invB[i] = c.pCoordInvB;
        id[i] = c.mCoordName;
    }
    ch32 = NodeChainages(x, y, radi, n);
    if (automatic) {
        for (std::int32_t i = 1; i <= n; ++i) {
            const double drawn = vertE * z[i];
            minx = std::min(minx, ch32[i] - lngth[i] / 2);
            maxx = std::max(maxx, ch32[i] + lngth[i] / 2);
            miny = std::min(miny, drawn - depth[i]);
            maxy = std::max(maxy, drawn);
        }
    }
    if (minx > maxx) std::swap(minx, maxx);
    if (miny > maxy) std::swap(miny, maxy);
    if (PrintIt || !pic) return;

    Canvas& c = *pic;
    FitPictureToExtents(c, minx, maxx, miny, maxy, 3);
    DrawGridLines(c, 1, true, 0, true, "m", 2, 0, 0, true, 0, vertE);
    c.setDrawWidth(1);
    const Colour colour = l->SectionColour;
    for (std::int32_t i = 1; i <= n; ++i) {
        const double drawn = vertE * z[i];
        const double lx = ch32[i] - c.TextWidth("X");
        const double ly = drawn - 1.25 * c.TextHeight(id[i]);
        DrawTextAtAngle(&c, lx, ly, id[i], 60, false, 1.0, 0, 0, false);
        c.Line(ch32[i] - lngth[i] / 2, drawn, ch32[i] + lngth[i] / 2, drawn - vertE * depth[i], colour, LineKind::Box);
    }
    for (std::int32_t i = 1; i < n; ++i) {
        const double xa = ch32[i] + lngth[i] / 2, xb = ch32[i + 1] - lngth[i + 1] / 2;
        c.Line(xa, vertE * (invT[i] + dia[i]), xb, vertE * (invB[i] + dia[i]), colour);
        c.Line(xa, vertE * invT[i], xb, vertE * invB[i], colour);
    }
}

}  // namespace fluvanta::sections
