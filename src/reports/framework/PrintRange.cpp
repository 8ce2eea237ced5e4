#include "reports/framework/PrintRange.h"

#include <algorithm>
#include <cmath>

#include "common/TextHelpers.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/RuntimeError.h"

namespace fluvanta::reports {

void FillPrintRangeList(ListControl& cboPrintRange, PrintPagesBox& txtPrintPages) {
    cboPrintRange.clear();
    for (const char* item : {"All Pages", "Pages...", "Current Page", "Selected Pages"}) cboPrintRange.addItem(item);
    cboPrintRange.listIndex = kCurrentPage;
    PrintRangeClicked(cboPrintRange, txtPrintPages);
}

void PrintRangeClicked(const ListControl& cboPrintRange, PrintPagesBox& txtPrintPages) {
    if (cboPrintRange.listIndex == kTypedPages) {
        txtPrintPages.visible = true;
        txtPrintPages.enabled = true;
        // In black: the user's own pages stay, the hint is there to be
        // typed over.
        txtPrintPages.hint = false;
        return;
    }
    txtPrintPages.visible = false;
    txtPrintPages.enabled = false;
    txtPrintPages.text = kPrintPagesHint;
    txtPrintPages.hint = true;
}

namespace {

// A page number as typed: the whole field must read as a number; it is
// rounded to a whole page, halves to even.
std::optional<long long> PageNumber(std::string_view field) {
    const std::optional<double> v = TryParseNumber(field);
    if (!v || !std::isfinite(*v) || std::fabs(*v) > 1e9) return std::nullopt;
    return std::llrint(std::nearbyint(*v));
}

}  // namespace

std::optional<std::vector<int>> ParsePrintPages(std::string_view text, int pageCount) {
    std::string compact;
    for (char c : text)
        if (c != ' ' && c != '\t') compact += c;
    std::vector<int> pages;
    const auto accept = [&](long long p) {
        if (p < 1 || p > pageCount) return false;
        pages.push_back(static_cast<int>(p));
        return true;
    };
    for (const std::string& field : SplitFieldsList(compact, ",", false, false)) {
        const std::size_t dash = field.find('-');
        if (dash == std::string::npos) {
            auto p = PageNumber(field);
            if (!p || !accept(*p)) return std::nullopt;
            continue;
        }
        std::string first = field.substr(0, dash);
        std::string second = field.substr(dash + 1);
        if (const std::size_t more = second.find('-'); more != std::string::npos) second.resize(more);
        auto a = first.empty() ? std::optional<long long>(1) : PageNumber(first);
        auto b = second.empty() ? std::optional<long long>(pageCount) : PageNumber(second);
        if (!a || !b) return std::nullopt;
        if (*a > *b) std::swap(*a, *b);
        if (*a < 1 || *b > pageCount) return std::nullopt;
        for (long long p = *a; p <= *b; ++p) accept(p);
    }
    return pages;
}

std::optional<std::vector<int>> PagesToPrint(int choice, const PrintPagesBox& txtPrintPages, int pageCount,
                                             int currentPage, const std::vector<int>& selectedPages) {
    std::vector<int> pages;
    switch (choice) {
        case kAllPages:
            for (int p = 1; p <= pageCount; ++p) pages.push_back(p);
            return pages;
        case kCurrentPage:
            if (currentPage >= 1 && currentPage <= pageCount) pages.push_back(currentPage);
            return pages;
        case kSelectedPages:
            for (int p : selectedPages)
                if (p >= 1 && p <= pageCount) pages.push_back(p);
            return pages;
        default:
            return ParsePrintPages(txtPrintPages.text, pageCount);
    }
}

}  // namespace fluvanta::reports
