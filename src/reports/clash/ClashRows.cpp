#include "reports/clash/ClashRows.h"

#include "platform/runtime/Numbers.h"

namespace fluvanta::reports {

const std::vector<std::string>& PipeClashColumnTitles() {
    static const std::vector<std::string> titles{" ",          "Rows",       "Primary Up", "Primary Down",
                                                 "Second Up",  "Second Down", "intersect", "pup coords",
                                                 "pdn coords", "sup coords", "sdn coords", "prad",
                                                 "srad",       "pcolr",      "scolr"};
    return titles;
}

const std::vector<std::string>& BackgroundClashColumnTitles() {
    static const std::vector<std::string> titles{" ",          "Rows",       "Primary Up", "Primary Down",
                                                 "Second B",   "Second A",   "intersect",  "pup coords",
                                                 "pdn coords", "sup coords", "sdn coords", "prad",
                                                 "srad",       "pcolr",      "scolr",      "sup level",
                                                 "sdn level"};
    return titles;
}

const std::string& ClashRow::cell(int column) const {
    static const std::string empty;
    return column >= 0 && column < static_cast<int>(cells.size()) ? cells[static_cast<std::size_t>(column)] : empty;
}

std::string ClashRow::first(int column) const {
    std::string a, b;
    SplitPair(cell(column), a, b);
    return a;
}

std::string ClashRow::second(int column) const {
    std::string a, b;
    SplitPair(cell(column), a, b);
    return b;
}

void SplitPair(std::string_view text, std::string& a, std::string& b) {
    const auto tilde = text.find('~');
    if (tilde == std::string_view::npos) {
        a.assign(text);
        b.clear();
        return;
    }
    a.assign(text.substr(0, tilde));
    const auto rest = text.substr(tilde + 1);
    b.assign(rest.substr(0, rest.find('~')));
}

std::optional<std::pair<double, double>> PairNumbers(std::string_view text) {
    std::string a, b;
    SplitPair(text, a, b);
    if (!IsNumeric(a) || !IsNumeric(b)) return std::nullopt;
    return std::make_pair(CDbl(a), CDbl(b));
}

}  // namespace fluvanta::reports
