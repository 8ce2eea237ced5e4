#pragma once
#include <string>
#include <string_view>
#include <utility>

namespace fluvanta {

// A cell's text as the grid holds it, read in place: valid until the next
// change of the grid (a write to its row may move it). It reads as a
// std::string_view, and becomes an owned std::string wherever one is asked
// for (a copy), so that a text kept past a change is kept as a copy.
class CellView : public std::string_view {
public:
    constexpr CellView() noexcept = default;
    constexpr explicit CellView(std::string_view v) noexcept : std::string_view(v) {}
    operator std::string() const { return std::string(data(), size()); }
    std::string str() const { return std::string(data(), size()); }
};
// Joined with other texts, as std::string is.
inline std::string operator+(const CellView& a, std::string_view b) {
    std::string s;
    s.reserve(a.size() + b.size());
    return s.append(a).append(b);
}
inline std::string operator+(const CellView& a, const char* b) { return a + std::string_view(b); }
inline std::string operator+(const CellView& a, const std::string& b) { return a + std::string_view(b); }
inline std::string operator+(const CellView& a, const CellView& b) { return a + std::string_view(b); }
inline std::string operator+(const CellView& a, char b) { return a + std::string_view(&b, 1); }
inline std::string operator+(const char* a, const CellView& b) { return CellView(a) + std::string_view(b); }
inline std::string operator+(const std::string& a, const CellView& b) { return CellView(a) + std::string_view(b); }
inline std::string operator+(std::string&& a, const CellView& b) { return std::move(a.append(b)); }
inline std::string operator+(char a, const CellView& b) { return CellView(std::string_view(&a, 1)) + std::string_view(b); }

}  // namespace fluvanta
