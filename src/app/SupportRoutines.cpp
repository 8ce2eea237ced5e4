#include "app/SupportRoutines.h"

#include <algorithm>

#include "platform/runtime/Text.h"

namespace fluvanta {

int FindInStringArray(std::string_view text, const std::vector<std::string>& names, int last, int first) {
    const int top = std::min(last, static_cast<int>(names.size()) - 1);
    for (int i = std::max(first, 0); i <= top; ++i)
        if (EqualsNoCase(names[static_cast<std::size_t>(i)], text)) return i;
    return -1;
}

void SortStringArray(std::vector<std::string>& names) {
    const std::size_t upper = names.empty() ? 0 : names.size() - 1;
    for (std::size_t i = 1; i < upper; ++i)
        for (std::size_t j = i + 1; j <= upper; ++j)
            if (CompareNoCase(names[i], names[j]) > 0) std::swap(names[i], names[j]);
}

}  // namespace fluvanta
