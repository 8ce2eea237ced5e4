#include "platform/runtime/Text.h"

#include <array>

#include "platform/runtime/RuntimeError.h"

namespace fluvanta {
namespace {

struct CaseTables {
    std::array<unsigned char, 256> upper{};
    std::array<unsigned char, 256> lower{};
    constexpr CaseTables() {
        for (int i = 0; i < 256; ++i) upper[i] = lower[i] = static_cast<unsigned char>(i);
        auto pair = [&](int lo, int up) {
            upper[lo] = static_cast<unsigned char>(up);
            lower[up] = static_cast<unsigned char>(lo);
        };
        for (int c = 'a'; c <= 'z'; ++c) pair(c, c - 32);
        // Windows-1252: š/Š, œ/Œ, ž/Ž, ÿ/Ÿ and the Latin-1 letters.
        pair(0x9A, 0x8A);
        pair(0x9C, 0x8C);
        pair(0x9E, 0x8E);
        pair(0xFF, 0x9F);
        for (int c = 0xE0; c <= 0xFE; ++c)
            if (c != 0xF7) pair(c, c - 32);
    }
};

// Made at compile time: no guard to check on every character.
constexpr CaseTables kCaseTables;

constexpr const CaseTables& tables() { return kCaseTables; }

}  // namespace

char ToUpperAnsi(char c) {
    return static_cast<char>(tables().upper[static_cast<unsigned char>(c)]);
}

char ToLowerAnsi(char c) {
    return static_cast<char>(tables().lower[static_cast<unsigned char>(c)]);
}

std::string UCase(std::string_view s) {
    std::string out(s);
    UCaseInPlace(out);
    return out;
}

void UCaseInPlace(std::string& s) {
    const auto& up = tables().upper;
    for (char& c : s) c = static_cast<char>(up[static_cast<unsigned char>(c)]);
}

std::string LCase(std::string_view s) {
    std::string out(s);
    const auto& low = tables().lower;
    for (char& c : out) c = static_cast<char>(low[static_cast<unsigned char>(c)]);
    return out;
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    if (SameBytes(a, b)) return true;  // mostly the same bytes: no folding needed
    const auto& up = tables().upper;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (up[static_cast<unsigned char>(a[i])] != up[static_cast<unsigned char>(b[i])]) return false;
    return true;
}

int CompareNoCase(std::string_view a, std::string_view b) {
    const auto& up = tables().upper;
    std::size_t n = a.size() < b.size() ? a.size() : b.size();
    for (std::size_t i = 0; i < n; ++i) {
        int ca = up[static_cast<unsigned char>(a[i])];
        int cb = up[static_cast<unsigned char>(b[i])];
        if (ca != cb) return ca < cb ? -1 : 1;
    }
    if (a.size() == b.size()) return 0;
    return a.size() < b.size() ? -1 : 1;
}

std::size_t InStr(std::size_t start, std::string_view s, std::string_view what, bool noCase) {
    if (start < 1) start = 1;
    if (start > s.size() + 1) return 0;
    if (what.empty()) return start;
    if (what.size() > s.size()) return 0;
    for (std::size_t i = start - 1; i + what.size() <= s.size(); ++i) {
        std::string_view part = s.substr(i, what.size());
        if (noCase ? EqualsNoCase(part, what) : part == what) return i + 1;
    }
    return 0;
}

std::string LTrim(std::string_view s) {
    std::size_t b = 0;
    while (b < s.size() && s[b] == ' ') ++b;
    return std::string(s.substr(b));
}

std::string RTrim(std::string_view s) {
    std::size_t e = s.size();
    while (e > 0 && s[e - 1] == ' ') --e;
    return std::string(s.substr(0, e));
}

std::string Trim(std::string_view s) {
    std::size_t b = 0, e = s.size();
    while (b < e && s[b] == ' ') ++b;
    while (e > b && s[e - 1] == ' ') --e;
    return std::string(s.substr(b, e - b));
}

std::size_t NoCaseHash::operator()(std::string_view s) const {
    const auto& up = tables().upper;
    std::size_t h = 1469598103934665603ull;
    for (char c : s) {
        h ^= up[static_cast<unsigned char>(c)];
        h *= 1099511628211ull;
    }
    return h;
}

}  // namespace fluvanta

// ---- Split, Join, Replace, Left, Right, Mid --------------------------------

namespace fluvanta {
namespace {


// 0-based index of `what` in `s` from `from`, npos when absent.
std::size_t findFrom(std::string_view s, std::string_view what, std::size_t from, CompareMethod compare) {
    if (compare == CompareMethod::Binary) return s.find(what, from);
    std::size_t pos = InStr(from + 1, s, what, true);
    return pos == 0 ? std::string_view::npos : pos - 1;
}

}  // namespace

std::vector<std::string> Split(std::string_view text, std::string_view delimiter, int limit, CompareMethod compare) {
    std::vector<std::string> parts;
    if (text.empty() || limit == 0) return parts;
    if (delimiter.empty() || limit == 1) {
        parts.emplace_back(text);
        return parts;
    }
    std::size_t from = 0;
    for (;;) {
        if (limit > 0 && static_cast<int>(parts.size()) == limit - 1) break;
        std::size_t at = findFrom(text, delimiter, from, compare);
        if (at == std::string_view::npos) break;
        parts.emplace_back(text.substr(from, at - from));
        from = at + delimiter.size();
    }
    parts.emplace_back(text.substr(from));
    return parts;
}

std::string Join(const std::vector<std::string>& parts, std::string_view delimiter) {
    std::string out;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i > 0) out += delimiter;
        out += parts[i];
    }
    return out;
}

std::string Replace(std::string_view text, std::string_view find, std::string_view replacement, std::size_t start,
                    long count, CompareMethod compare) {
    if (start < 1 || count < -1) raiseError(err::InvalidProcedureCall);
    if (start > text.size()) return {};
    std::string_view rest = text.substr(start - 1);
    if (find.empty() || count == 0) return std::string(rest);
    std::string out;
    std::size_t from = 0;
    long done = 0;
    while (count < 0 || done < count) {
        std::size_t at = findFrom(rest, find, from, compare);
        if (at == std::string_view::npos) break;
        out.append(rest.substr(from, at - from));
        out.append(replacement);
        from = at + find.size();
        ++done;
    }
    out.append(rest.substr(from));
    return out;
}

std::size_t InStrRev(std::string_view s, std::string_view what, std::size_t start, CompareMethod compare) {
    if (start == 0) start = s.size();
    if (start > s.size()) return 0;
    if (what.empty()) return start;
    if (what.size() > start) return 0;
    for (std::size_t i = start - what.size() + 1; i-- > 0;) {
        std::string_view part = s.substr(i, what.size());
        if (compare == CompareMethod::Text ? EqualsNoCase(part, what) : part == what) return i + 1;
    }
    return 0;
}

std::string Left(std::string_view s, long count) {
    if (count < 0) raiseError(err::InvalidProcedureCall);
    return std::string(s.substr(0, static_cast<std::size_t>(count)));
}

std::string Right(std::string_view s, long count) {
    if (count < 0) raiseError(err::InvalidProcedureCall);
    std::size_t n = static_cast<std::size_t>(count);
    return n >= s.size() ? std::string(s) : std::string(s.substr(s.size() - n));
}

std::string Mid(std::string_view s, long start, long count) {
    if (start < 1 || count < -1) raiseError(err::InvalidProcedureCall);
    std::size_t b = static_cast<std::size_t>(start) - 1;
    if (b >= s.size()) return {};
    return std::string(s.substr(b, count < 0 ? std::string_view::npos : static_cast<std::size_t>(count)));
}

}  // namespace fluvanta
