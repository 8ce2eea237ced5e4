#include "common/dialogs/DialogMetrics.h"

#include <algorithm>
#include <string>
#include <vector>

namespace fluvanta {
namespace {

std::vector<std::string_view> lines(std::string_view text) {
    std::vector<std::string_view> out;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == '\n') {
            std::string_view line = text.substr(start, i - start);
            if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
            out.push_back(line);
            start = i + 1;
        }
    }
    return out;
}

}  // namespace

double FixedDialogMetrics::textWidth(std::string_view text) const {
    std::size_t widest = 0;
    for (auto line : lines(text)) widest = std::max(widest, line.size());
    return static_cast<double>(widest) * charWidth_;
}

double FixedDialogMetrics::textHeight(std::string_view text) const {
    return static_cast<double>(lines(text).size()) * lineHeight_;
}

double FixedDialogMetrics::wrappedHeight(std::string_view text, double width) const {
    const std::size_t perLine = std::max<std::size_t>(1, static_cast<std::size_t>(width / charWidth_));
    std::size_t count = 0;
    for (auto line : lines(text)) {
        // Greedy word wrap; a word longer than a line is broken.
        std::size_t used = 0;
        std::size_t rows = 1;
        std::size_t i = 0;
        while (i < line.size()) {
            std::size_t j = line.find(' ', i);
            if (j == std::string_view::npos) j = line.size();
            std::size_t word = j - i;
            std::size_t need = used == 0 ? word : used + 1 + word;
            if (need <= perLine) {
                used = need;
            } else if (used == 0) {
                rows += (word - 1) / perLine;
                used = word % perLine == 0 ? perLine : word % perLine;
            } else {
                ++rows;
                used = 0;
                continue;
            }
            i = j + 1;
        }
        count += rows;
    }
    return static_cast<double>(count) * lineHeight_;
}

}  // namespace fluvanta
