#include "reports/manholes/ChamberPot.h"

#include <algorithm>

#include "platform/runtime/Format.h"
#include "platform/runtime/Numbers.h"

namespace fluvanta::reports {

void ChamberPot::addSize(double size) {
    sizes_.insert(sizes_.begin(), size);
    currentHeight += size;
}

void ChamberPot::delSize(double size) {
    for (auto it = sizes_.begin(); it != sizes_.end(); ++it) {
        // Held sizes are compared as the text they print as, so that 0.1 + 0.2
        // style sums written back into a pot still match.
        if (Val(CStr(*it)) == size) {
            sizes_.erase(it);
            currentHeight -= size;
            return;
        }
    }
}

double ChamberPot::itemSize(int index) const {
    if (index < 1 || index > Count()) return 0;
    return sizes_[static_cast<std::size_t>(index - 1)];
}

void ChamberPot::Sort(bool /*ascend*/) {
    std::stable_sort(sizes_.begin(), sizes_.end());
}

std::string ChamberPot::buildItemString() {
    Sort(true);
    std::string out;
    std::size_t i = 0;
    while (i < sizes_.size()) {
        std::size_t j = i;
        while (j < sizes_.size() && sizes_[j] == sizes_[i]) ++j;
        out += CStr(sizes_[i]) + "|" + CStrWhole(static_cast<long long>(j - i)) + ",";
        i = j;
    }
    return out;
}

}  // namespace fluvanta::reports
