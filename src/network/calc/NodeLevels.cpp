#include "network/calc/NodeLevels.h"

#include <cctype>
#include <string>

#include "network/calc/CalcCells.h"
#include "network/worksheets/Worksheets.h"
#include "platform/runtime/Numbers.h"

namespace fluvanta {

std::optional<double> KnownNodeLevel(const Grid& g, std::int32_t col, std::int32_t row) {
    const CellView t = calc::Cell(g, kNodesSheet, col, row);
    std::size_t i = 0;
    while (i < t.size() && (t[i] == ' ' || t[i] == '\t')) ++i;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
    if (i < t.size() && t[i] == '.') ++i;
    if (i >= t.size() || !std::isdigit(static_cast<unsigned char>(t[i]))) return std::nullopt;
    const std::optional<double> v = TryVal(t);
    if (!v || calc::IsMissingLevel(*v)) return std::nullopt;
    return v;
}

}  // namespace fluvanta
