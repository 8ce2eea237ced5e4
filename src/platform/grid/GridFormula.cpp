// Formulas of the report grids, in R1C1 notation.
//
// Supported: numbers (1.01E-06), cell references R1C1, R[-1]C, RC[2], RC2,
// R9C, ranges REF:REF (in SUMIF), + - * / ^ with unary minus, parentheses,
// and the functions PI(), LOG(x) and LOG10(x) (base 10), LN(x), SQRT(x),
// ABS(x), EXP(x), SUM(range...), MAX(range...) (0 when no cell holds a
// number), SUMIF(range, criterion, sum range), MAXIFS(max range, criteria
// range, criterion) (0 when no cell matches).
// Precedence as in spreadsheets: unary minus, then ^ (left to right), then
// * and /, then + and -.
//
// A referenced cell counts as its number: an empty cell as 0, a formula cell
// as its result, a text that is not a number makes the formula's result
// "#VALUE!". Other errors show as "#DIV/0!", "#NUM!", "#REF!" (also a
// circular reference) and "#NAME?". Results are written as the cell's text:
// a Number cell with its decimal places, any other with up to 15
// significant digits. That text is what the cell shows; formulas that refer
// to the cell work with the result's full precision.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <limits>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/grid/Grid.h"
#include "platform/runtime/Format.h"
#include "platform/grid/GridInternal.h"
#include "platform/runtime/Text.h"

namespace fluvanta {

using namespace gridimpl;

namespace {

constexpr double kPiGridFormula = 3.14159265358979323846;

struct FormulaError {
    const char* text;
};

struct Ref {
    std::int32_t row, col;
};

class Evaluator;

// One parse-and-evaluate pass over a formula text (formulas are short).
class Parser {
public:
    Parser(Evaluator& ev, std::string_view text, std::int32_t row, std::int32_t col)
        : ev_(ev), t_(text), row_(row), col_(col) {}
    double run() {
        double v = expr();
        skip();
        if (i_ != t_.size()) throw FormulaError{"#NAME?"};
        return v;
    }

private:
    void skip() {
        while (i_ < t_.size() && t_[i_] == ' ') ++i_;
    }
    bool eat(char c) {
        skip();
        if (i_ < t_.size() && t_[i_] == c) {
            ++i_;
            return true;
        }
        return false;
    }
    double expr();
    double term();
    double power();
    double unary();
    double primary();
    bool tryRef(Ref& r);
    // A reference or range argument: the cells it covers.
    void rangeArg(Ref& a, Ref& b);
    // The criterion of SUMIF and MAXIFS: a cell's text, or a number.
    std::string criterionArg();
    // Whether a cell's text meets a criterion as SUMIF and MAXIFS match.
    static bool meetsCriterion(const std::string& text, const std::string& criterion);
    double call(const std::string& name);

    Evaluator& ev_;
    std::string_view t_;
    std::size_t i_ = 0;
    std::int32_t row_, col_;
};

class Evaluator {
public:
    using Writer = std::function<void(std::int32_t col, std::int32_t row, const std::string& text)>;
    Evaluator(Grid& g, Writer write, int sheet) : g_(g), write_(std::move(write)), sheet_(sheet) {}

    // The number of a cell, evaluating its formula first when it has one.
    // A formula cell counts with its result's full precision, not with the
    // text rounded to the cell's decimal places that it shows.
    double number(std::int32_t col, std::int32_t row) {
        evaluate(col, row);
        if (const auto it = values_.find(keyOf(col, row)); it != values_.end()) return it->second;
        const CellView t = g_.text(sheet_, col, row);
        if (t.empty()) return 0.0;
        double v = 0;
        if (wholeNumber(t, v)) return v;
        throw FormulaError{t.size() > 1 && t[0] == '#' ? errorText(t) : "#VALUE!"};
    }
    // The number a range function adds or compares: a formula's full result,
    // else the number the cell's text holds; false for an empty cell or a
    // text. A formula that has no result throws its error.
    bool rangeNumber(std::int32_t col, std::int32_t row, double& v) {
        evaluate(col, row);
        if (const auto it = values_.find(keyOf(col, row)); it != values_.end()) {
            v = it->second;
            return true;
        }
        const CellView t = g_.text(sheet_, col, row);
        // A formula without a result shows its error, and that error is the
        // result of what adds or compares it, as in a spreadsheet: a sum or
        // a largest value made without it would pass for a whole one.
        if (!g_.formula(sheet_, col, row).empty()) throw FormulaError{errorText(t)};
        return wholeNumber(t, v);
    }
    CellView text(std::int32_t col, std::int32_t row) {
        evaluate(col, row);
        return g_.text(sheet_, col, row);
    }
    bool inside(std::int32_t col, std::int32_t row) const {
        return col >= 1 && row >= 1 && col <= g_.maxCols(sheet_) && row <= g_.maxRows(sheet_);
    }
    // The part of the range a:b that lies in the sheet, the only cells a
    // walk over it finds: a range may run far past the sheet's edge
    // (R1C1:R2147483647C1), and is walked only to the edge.
    void clip(const Ref& a, const Ref& b, Ref& from, Ref& to) const {
        from = {std::max(a.row, 1), std::max(a.col, 1)};
        to = {std::min(b.row, g_.maxRows(sheet_)), std::min(b.col, g_.maxCols(sheet_))};
    }
    // The cell of a second range (from `origin`) at the offset of (col, row)
    // from `a`, the first range's corner; false when it lies outside the
    // sheet. Worked in 64 bits: a corner far above the sheet (R[-2147483646])
    // puts the offset beyond 32 bits.
    bool offsetCell(const Ref& origin, const Ref& a, std::int32_t col, std::int32_t row, std::int32_t& outCol,
                    std::int32_t& outRow) const {
        const std::int64_t r = std::int64_t{origin.row} + (std::int64_t{row} - a.row);
        const std::int64_t c = std::int64_t{origin.col} + (std::int64_t{col} - a.col);
        constexpr std::int64_t lo = std::numeric_limits<std::int32_t>::min(), hi = std::numeric_limits<std::int32_t>::max();
        if (r < lo || r > hi || c < lo || c > hi) return false;
        outRow = static_cast<std::int32_t>(r);
        outCol = static_cast<std::int32_t>(c);
        return inside(outCol, outRow);
    }

    // Computes a formula cell once per pass.
    void evaluate(std::int32_t col, std::int32_t row) {
        const std::string& f = g_.formula(sheet_, col, row);
        if (f.empty()) return;
        const std::uint64_t key = keyOf(col, row);
        if (done_.count(key)) return;
        for (std::uint64_t k : busy_)
            if (k == key) throw FormulaError{"#REF!"};  // circular
        busy_.push_back(key);
        std::string result;
        try {
            std::string copy = f;  // the text may move while other cells are written
            double v = Parser(*this, copy, row, col).run();
            if (!std::isfinite(v)) throw FormulaError{"#NUM!"};
            result = format(v, col, row);
            values_[key] = v;
        } catch (const FormulaError& e) {
            result = e.text;
        }
        busy_.pop_back();
        done_.insert(key);
        write_(col, row, result);
    }

private:
    static std::uint64_t keyOf(std::int32_t col, std::int32_t row) {
        return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(row)) << 32) | static_cast<std::uint32_t>(col);
    }
    static const char* errorText(const std::string& t) {
        for (const char* e : {"#DIV/0!", "#NUM!", "#REF!", "#NAME?", "#VALUE!"})
            if (t == e) return e;
        return "#VALUE!";
    }
    std::string format(double v, std::int32_t col, std::int32_t row) const {
        std::string s;
        if (g_.cellType(sheet_, col, row) == CellType::Number) {
            const int places = g_.decimals(sheet_, col, row);
            s = Format(v, places > 0 ? "0." + std::string(static_cast<std::size_t>(places), '0') : std::string("0"));
        } else {
            s = CStr(v);
        }
        if (s == "-0" || s.find_first_not_of("-0.") == std::string::npos) {
            if (s[0] == '-') s.erase(0, 1);  // no "-0.000"
        }
        return s;
    }

    Grid& g_;
    Writer write_;
    int sheet_;
    std::unordered_set<std::uint64_t> done_;
    std::unordered_map<std::uint64_t, double> values_;  // full results of this pass
    std::vector<std::uint64_t> busy_;
};

double Parser::expr() {
    double v = term();
    for (;;) {
        if (eat('+'))
            v += term();
        else if (eat('-'))
            v -= term();
        else
            return v;
    }
}

double Parser::term() {
    double v = power();
    for (;;) {
        if (eat('*')) {
            v *= power();
        } else if (eat('/')) {
            double d = power();
            if (d == 0.0) throw FormulaError{"#DIV/0!"};
            v /= d;
        } else {
            return v;
        }
    }
}

double Parser::power() {
    double v = unary();
    while (eat('^')) {
        double e = unary();
        double r = std::pow(v, e);
        if (std::isnan(r)) throw FormulaError{"#NUM!"};
        v = r;
    }
    return v;
}

double Parser::unary() {
    if (eat('-')) return -unary();
    if (eat('+')) return unary();
    return primary();
}

bool Parser::tryRef(Ref& r) {
    skip();
    std::size_t j = i_;
    // The digits from k on, as far as they go. A row or column beyond any
    // sheet's is no cell of it: it does not wrap round to a cell that is.
    const auto digits = [&](std::size_t& k) {
        std::int64_t n = 0;
        while (k < t_.size() && std::isdigit(static_cast<unsigned char>(t_[k]))) {
            n = n * 10 + (t_[k++] - '0');
            if (n > std::numeric_limits<std::int32_t>::max()) throw FormulaError{"#REF!"};
        }
        return n;
    };
    auto part = [&](char letter, std::int32_t base, std::int32_t& out) -> bool {
        if (j >= t_.size() || ToUpperAnsi(t_[j]) != letter) return false;
        ++j;
        out = base;
        if (j < t_.size() && t_[j] == '[') {
            std::size_t k = j + 1;
            bool neg = k < t_.size() && t_[k] == '-';
            if (neg || (k < t_.size() && t_[k] == '+')) ++k;
            std::size_t d0 = k;
            const std::int64_t n = digits(k);
            if (k == d0 || k >= t_.size() || t_[k] != ']') return false;
            // The base is a cell's own row or column (1 or more), so only an
            // offset forward can run past 32 bits.
            const std::int64_t at = base + (neg ? -n : n);
            if (at > std::numeric_limits<std::int32_t>::max()) throw FormulaError{"#REF!"};
            out = static_cast<std::int32_t>(at);
            j = k + 1;
        } else if (j < t_.size() && std::isdigit(static_cast<unsigned char>(t_[j]))) {
            out = static_cast<std::int32_t>(digits(j));
        }
        return true;
    };
    Ref out{};
    if (!part('R', row_, out.row)) return false;
    if (!part('C', col_, out.col)) return false;
    // A reference must not run on into a name (such as "RCX").
    if (j < t_.size() && std::isalpha(static_cast<unsigned char>(t_[j]))) return false;
    i_ = j;
    r = out;
    return true;
}

void Parser::rangeArg(Ref& a, Ref& b) {
    if (!tryRef(a)) throw FormulaError{"#VALUE!"};
    b = a;
    if (eat(':') && !tryRef(b)) throw FormulaError{"#REF!"};
    if (a.row > b.row) std::swap(a.row, b.row);
    if (a.col > b.col) std::swap(a.col, b.col);
}

std::string Parser::criterionArg() {
    Ref cr{};
    skip();
    std::size_t save = i_;
    if (tryRef(cr)) {
        if (!ev_.inside(cr.col, cr.row)) throw FormulaError{"#REF!"};
        return ev_.text(cr.col, cr.row);
    }
    i_ = save;
    return CStr(expr());
}

bool Parser::meetsCriterion(const std::string& t, const std::string& criterion) {
    double cv = 0, v = 0;
    if (wholeNumber(criterion, cv)) return wholeNumber(t, v) && v == cv;
    return !t.empty() && EqualsNoCase(t, criterion);
}

double Parser::call(const std::string& name) {
    if (name == "PI") {
        if (!eat(')')) throw FormulaError{"#NAME?"};
        return kPiGridFormula;
    }
    if (name == "SUM" || name == "MAX") {
        // Each argument a number, or a range whose number cells count (empty
        // and text cells do not). MAX of no number at all is 0.
        const bool sum = name == "SUM";
        double result = 0;
        bool any = false;
        const auto take = [&](double v) {
            if (sum) result += v;
            else if (!any || v > result) result = v;
            any = true;
        };
        do {
            Ref a{}, b{};
            skip();
            std::size_t save = i_;
            if (tryRef(a)) {
                i_ = save;
                rangeArg(a, b);
                for (std::int32_t r = a.row; r <= b.row; ++r)
                    for (std::int32_t c = a.col; c <= b.col; ++c) {
                        if (!ev_.inside(c, r)) throw FormulaError{"#REF!"};
                        double v = 0;
                        if (ev_.rangeNumber(c, r, v)) take(v);
                    }
            } else {
                take(expr());
            }
        } while (eat(','));
        if (!eat(')')) throw FormulaError{"#NAME?"};
        return result;
    }
    if (name == "MAXIFS") {
        // The largest value of the max range whose criteria cell matches,
        // as SUMIF matches; 0 when none does.
        Ref ma{}, mb{}, a{}, b{};
        rangeArg(ma, mb);
        if (!eat(',')) throw FormulaError{"#NAME?"};
        rangeArg(a, b);
        if (!eat(',')) throw FormulaError{"#NAME?"};
        const std::string criterion = criterionArg();
        if (!eat(')')) throw FormulaError{"#NAME?"};
        bool any = false;
        double best = 0;
        Ref from{}, to{};
        ev_.clip(a, b, from, to);
        for (std::int32_t r = from.row; r <= to.row; ++r)
            for (std::int32_t c = from.col; c <= to.col; ++c) {
                if (!meetsCriterion(ev_.text(c, r), criterion)) continue;
                std::int32_t mr = 0, mc = 0;
                if (!ev_.offsetCell(ma, a, c, r, mc, mr)) continue;
                double mv = 0;
                if (!ev_.rangeNumber(mc, mr, mv)) continue;
                if (!any || mv > best) best = mv;
                any = true;
            }
        return best;
    }
    if (name == "SUMIF") {
        Ref a{}, b{}, sa{}, sb{};
        rangeArg(a, b);
        if (!eat(',')) throw FormulaError{"#NAME?"};
        const std::string criterion = criterionArg();
        bool sumOwn = true;
        if (eat(',')) {
            rangeArg(sa, sb);
            sumOwn = false;
        }
        if (!eat(')')) throw FormulaError{"#NAME?"};
        if (sumOwn) {
            sa = a;
            sb = b;
        }
        double total = 0;
        Ref from{}, to{};
        ev_.clip(a, b, from, to);
        for (std::int32_t r = from.row; r <= to.row; ++r)
            for (std::int32_t c = from.col; c <= to.col; ++c) {
                if (!meetsCriterion(ev_.text(c, r), criterion)) continue;
                // The cell of the sum range at the same offset.
                std::int32_t sr = 0, sc = 0;
                if (!ev_.offsetCell(sa, a, c, r, sc, sr)) continue;
                double sv = 0;
                if (ev_.rangeNumber(sc, sr, sv)) total += sv;
            }
        return total;
    }
    double x = expr();
    if (!eat(')')) throw FormulaError{"#NAME?"};
    if (name == "LOG" || name == "LOG10") {
        if (x <= 0) throw FormulaError{"#NUM!"};
        return std::log10(x);
    }
    if (name == "LN") {
        if (x <= 0) throw FormulaError{"#NUM!"};
        return std::log(x);
    }
    if (name == "SQRT") {
        if (x < 0) throw FormulaError{"#NUM!"};
        return std::sqrt(x);
    }
    if (name == "ABS") return std::fabs(x);
    if (name == "EXP") return std::exp(x);
    throw FormulaError{"#NAME?"};
}

double Parser::primary() {
    skip();
    if (i_ >= t_.size()) throw FormulaError{"#NAME?"};
    if (eat('(')) {
        double v = expr();
        if (!eat(')')) throw FormulaError{"#NAME?"};
        return v;
    }
    char ch = t_[i_];
    if (std::isdigit(static_cast<unsigned char>(ch)) || ch == '.') {
        std::size_t j = i_;
        while (j < t_.size() && (std::isdigit(static_cast<unsigned char>(t_[j])) || t_[j] == '.')) ++j;
        if (j < t_.size() && (t_[j] == 'E' || t_[j] == 'e')) {
            std::size_t k = j + 1;
            if (k < t_.size() && (t_[k] == '+' || t_[k] == '-')) ++k;
            if (k < t_.size() && std::isdigit(static_cast<unsigned char>(t_[k]))) {
                j = k;
                while (j < t_.size() && std::isdigit(static_cast<unsigned char>(t_[j]))) ++j;
            }
        }
        std::string num(t_.substr(i_, j - i_));
        i_ = j;
        double v = 0;
        if (!wholeNumber(num, v)) throw FormulaError{"#NAME?"};
        return v;
    }
    Ref r{};
    if (tryRef(r)) {
        if (!ev_.inside(r.col, r.row)) throw FormulaError{"#REF!"};
        return ev_.number(r.col, r.row);
    }
    if (std::isalpha(static_cast<unsigned char>(ch))) {
        std::size_t j = i_;
        while (j < t_.size() && std::isalnum(static_cast<unsigned char>(t_[j]))) ++j;
        std::string name = UCase(t_.substr(i_, j - i_));
        i_ = j;
        if (!eat('(')) throw FormulaError{"#NAME?"};
        return call(name);
    }
    throw FormulaError{"#NAME?"};
}

}  // namespace

bool Grid::recalc() {
    for (int s = 1; s <= sheetCount(); ++s) {
        Sheet* sh = d_->sheet(s);
        std::vector<std::pair<std::int32_t, std::int32_t>> cells;
        for (std::size_t i = 0; i < sh->rows.size(); ++i) {
            const Row& r = sh->rows[i];
            if (!r.extra) continue;
            for (const auto& f : r.extra->formulas) cells.emplace_back(f.first, static_cast<std::int32_t>(i) + 1);
        }
        if (cells.empty()) continue;
        Evaluator ev(
            *this, [this, sh](std::int32_t c, std::int32_t r, const std::string& t) { d_->writeText(*sh, c, r, t); }, s);
        for (const auto& [c, r] : cells) ev.evaluate(c, r);
        d_->notify(GridChange::Text, s, CellRange::all());
    }
    return true;
}

}  // namespace fluvanta
