#include "network/calc/AutoCalcRange.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "common/document/DocumentState.h"
#include "network/calc/CalcCells.h"
#include "network/calc/Recalc.h"
#include "network/worksheets/WorksheetColumns.h"
#include "network/worksheets/Worksheets.h"
#include "platform/runtime/Numbers.h"

namespace fluvanta {

using namespace calc;

namespace {

// A ring that fits to the last millimetre fits: the height left over is the
// make-up less whole rings, and taking them away in binary arithmetic leaves
// it a hair short (2.900 less two of 1.000 and one of 0.750 is 0.14999...).
constexpr double kHeightSlack = 1e-9;

struct Block {
    std::int32_t c1 = 0, c2 = 0, r1 = 0, r2 = 0;
};

Block SelectedBlock(const Grid& g, int sheet) {
    const CellRange s = g.selection(sheet).normalised();
    Block b;
    if (s.allCols()) {
        b.c1 = 1;
        b.c2 = g.maxCols(sheet);
    } else {
        b.c1 = s.col;
        b.c2 = s.col2;
    }
    if (s.allRows()) {
        b.r1 = 1;
        b.r2 = g.dataRowCnt(sheet);
    } else {
        b.r1 = s.row;
        b.r2 = s.row2;
    }
    return b;
}

// The measure of a column: the number in its second header row.
double Measure(const Grid& g, int sheet, std::int32_t col) { return LeadingNumber(g.text(sheet, col, grid::kHeaderRow2)); }

// Whether a height or length has few enough hundredths for a whole number
// to hold them; one beyond (a make-up typed as 1e300) cannot be counted out.
bool Countable(double v) { return std::fabs(v) < 9e16; }

// Hundredths, rounded half to even, as whole numbers for the division; 0 (no
// divisor) for a measure too large to count in them.
long long Hundredths(double v) { return Countable(v) ? static_cast<long long>(RoundHalfEven(v * 100)) : 0; }

std::string CountText(long long n) { return n == 0 ? std::string() : std::to_string(n); }

std::string LengthText(double v) {
    std::string t = FormatNumber(v);
    return Val(t) == 0 ? std::string() : t;
}

}  // namespace

void AutoCalcNodeCompRange(Grid& g) {
    const int s = kNodeCompSheet;
    Block b = SelectedBlock(g, s);
    const std::int32_t fra = gColNodeCompFirstRingAdjust, taper = gColNodeCompTaperDepth,
                       slab = gColNodeCompSlabDepth;
    const std::int32_t landing = gColsNodeCompLandings.empty() ? taper : gColsNodeCompLandings.front();
    if (fra < 1 || taper < 1 || slab < 1 || b.r1 < 1) return;

    bool chamber = false;
    if (b.c1 <= fra) {
        b.c1 = fra + 1;
        chamber = true;
    } else if (b.c1 < landing) {
        chamber = true;
    }
    if (chamber) {
        if (b.c2 >= landing) b.c2 = landing - 1;
    } else {
        if (b.c2 >= slab) b.c2 = slab - 1;
        if (b.c2 <= taper) return;
        if (b.c1 <= taper) b.c1 = taper + 1;
    }
    if (b.c2 < b.c1) return;

    std::vector<std::int32_t> cols;
    std::vector<double> h;
    for (std::int32_t c = b.c1; c <= b.c2; ++c) {
        cols.push_back(c);
        h.push_back(Measure(g, s, c));
    }
    for (std::int32_t r = b.r1; r <= b.r2; ++r) {
        double H = CellNumber(g, s, gColNodeCompMakeUp, r);
        for (std::size_t i = 0; i < cols.size(); ++i) H += CellNumber(g, s, cols[i], r) * h[i];
        // A row too high to count in rings is left as it stands, as one of
        // no height is.
        if (H <= 0 || !Countable(H)) continue;
        std::vector<long long> n(cols.size(), 0);
        for (std::size_t k = cols.size(); k-- > 0;) {
            const long long hh = Hundredths(h[k]);
            if (hh <= 0 || h[k] > H + kHeightSlack) continue;  // no divisor, or too tall for what is left
            n[k] = Hundredths(H) / hh;
            H -= static_cast<double>(n[k]) * h[k];
        }
        for (std::size_t i = 0; i < cols.size(); ++i) g.setText(s, cols[i], r, CountText(n[i]));
        g.setText(s, gColNodeCompMakeUp, r, FormatNumber(H));
        RecalcRow(g, s, r);
        gNetworkModified = true;
    }
}

void AutoCalcPipeCompRange(Grid& g) {
    const int s = kPipeCompSheet;
    Block b = SelectedBlock(g, s);
    const std::int32_t guidRef = gColPipeCompGuidRef, makeUp = gColPipeCompMakeUp;
    if (guidRef < 1 || makeUp < 1 || b.r1 < 1) return;
    if (b.c1 <= guidRef) b.c1 = guidRef + 1;
    if (b.c1 >= makeUp) return;
    if (b.c2 >= makeUp) b.c2 = makeUp - 1;
    if (b.c2 <= guidRef || b.c2 < b.c1) return;

    std::vector<std::int32_t> cols;
    std::vector<double> L;
    for (std::int32_t c = b.c1; c <= b.c2; ++c) {
        // The Type column names the pipe; the recalculation writes it back.
        if (c == gColPipeCompType) continue;
        cols.push_back(c);
        L.push_back(Measure(g, s, c));
    }
    if (cols.empty()) return;

    for (std::int32_t r = b.r1; r <= b.r2; ++r) {
        double T = CellNumber(g, s, makeUp, r);
        for (std::size_t i = 0; i < cols.size(); ++i) {
            const double v = CellNumber(g, s, cols[i], r);
            T += L[i] != 0 ? v * L[i] : v;
        }
        if (T <= 0 || !Countable(T)) continue;

        // Standard lengths, longest first, each length once.
        std::vector<long long> count(cols.size(), 0);
        std::vector<bool> taken(cols.size(), false);
        double R = T, P = 9999;
        std::size_t takenCount = 0;
        for (;;) {
            std::size_t best = cols.size();
            for (std::size_t i = 0; i < cols.size(); ++i)
                if (L[i] > 0 && L[i] < P && (best == cols.size() || L[i] > L[best])) best = i;
            if (best == cols.size()) break;
            const long long ll = Hundredths(L[best]);
            const long long n = ll > 0 ? Hundredths(R) / ll : 0;
            R -= static_cast<double>(n) * L[best];
            count[best] = n;
            taken[best] = true;
            ++takenCount;
            P = L[best];
        }

        // The rest shared among the other columns.
        std::vector<double> share(cols.size(), 0);
        const auto m = static_cast<long long>(cols.size() - takenCount);
        if (m != 0) {
            if (static_cast<long long>(RoundHalfEven(R)) % m != 0) R -= static_cast<double>(m) * 0.001;
            const double S = Val(FormatNumber(R / static_cast<double>(m)));
            T = R;
            for (std::size_t i = 0; i < cols.size(); ++i) {
                if (L[i] != 0) continue;
                share[i] = S;
                T -= S;
                if (T < 0) T = 0;
            }
        } else {
            T = R;
        }

        for (std::size_t i = 0; i < cols.size(); ++i)
            g.setText(s, cols[i], r, L[i] != 0 ? CountText(count[i]) : LengthText(share[i]));
        g.setText(s, makeUp, r, FormatNumber(T));
        RecalcRow(g, s, r);
        gNetworkModified = true;
    }
}

}  // namespace fluvanta
