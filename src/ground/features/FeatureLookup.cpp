#include "ground/features/FeatureLookup.h"

#include <algorithm>
#include <cmath>

#include "ground/cad/CadFeatures.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/Text.h"

namespace fluvanta::ground {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view trimmed(std::string_view s) {
    std::size_t a = 0, b = s.size();
    while (a < b && s[a] == ' ') ++a;
    while (b > a && s[b - 1] == ' ') --b;
    return s.substr(a, b - a);
}

// Length of the number the text begins with at `i` (after blanks were
// skipped): sign, digits with one point (at least one digit), exponent.
std::size_t numberLength(std::string_view s, std::size_t i) {
    const std::size_t start = i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    std::size_t digits = 0;
    while (i < s.size() && isDigit(s[i])) ++i, ++digits;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && isDigit(s[i])) ++i, ++digits;
    }
    if (digits == 0) return 0;
    if (i < s.size() && (s[i] == 'E' || s[i] == 'e' || s[i] == 'D' || s[i] == 'd')) {
        std::size_t j = i + 1;
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) ++j;
        if (j < s.size() && isDigit(s[j])) {
            while (j < s.size() && isDigit(s[j])) ++j;
            i = j;
        }
    }
    return i - start;
}

// The definitions of one table seen through their codes: element j is
// definition j (1..count).
template <class Def>
struct Codes {
    const std::vector<Def>& defs;
    std::int16_t count;
    std::string_view key(std::int32_t j) const { return defs[static_cast<std::size_t>(j)].code; }
    // The first index whose code is not less than c (count + 1 when none).
    std::int32_t lowerBound(std::string_view c) const {
        std::int32_t lo = 1, hi = count + 1;
        while (lo < hi) {
            const std::int32_t mid = lo + (hi - lo) / 2;
            if (CompareFeatureCodes(key(mid), c) < 0) lo = mid + 1;
            else hi = mid;
        }
        return lo;
    }
    // Definitions whose code equals c: [first, last).
    void equalRange(std::string_view c, std::int32_t& first, std::int32_t& last) const {
        first = lowerBound(c);
        last = first;
        while (last <= count && CompareFeatureCodes(key(last), c) == 0) ++last;
    }
};

// The prefix scans: definitions whose code is a proper prefix of c, the
// longest first and, of equal codes, the later one first (the order in which
// the definitions stand below c, read downwards). `accept` decides on each
// (its code length); true stops the scan.
template <class Def, class Accept>
bool scanPrefixes(const Codes<Def>& codes, std::string_view c, Accept&& accept) {
    for (std::size_t len = c.size(); len-- > 0;) {
        std::int32_t first = 0, last = 0;
        codes.equalRange(c.substr(0, len), first, last);
        for (std::int32_t j = last - 1; j >= first; --j)
            if (accept(j, len)) return true;
    }
    return false;
}

std::int16_t stringNumberOf(std::string_view tail) {
    const double v = ValOfText(tail);
    return CInt(v);
}

// Number scan then text scan for one table; true on a match.
template <class Def>
bool prefixMatch(const Codes<Def>& codes, std::string_view c, std::int16_t& index, std::int16_t& stringNumber,
                 std::string& suffix) {
    if (c.size() < 2) return false;
    const bool byNumber = scanPrefixes(codes, c, [&](std::int32_t j, std::size_t len) {
        const Def& d = codes.defs[static_cast<std::size_t>(j)];
        const std::size_t e = c.size() - len;
        const std::string_view tail = c.substr(len);
        if (static_cast<std::int64_t>(e) == static_cast<std::int64_t>(d.hashDigits) && IsNumericText(tail)) {
            stringNumber = stringNumberOf(tail);
            index = static_cast<std::int16_t>(j);
            return true;
        }
        return false;
    });
    if (byNumber) return true;
    return scanPrefixes(codes, c, [&](std::int32_t j, std::size_t len) {
        const Def& d = codes.defs[static_cast<std::size_t>(j)];
        const std::size_t e = c.size() - len;
        if (d.queryChars == -1 || static_cast<std::int64_t>(e) == static_cast<std::int64_t>(d.queryChars)) {
            suffix = std::string(c.substr(len));
            index = static_cast<std::int16_t>(j);
            return true;
        }
        return false;
    });
}

}  // namespace

int CompareFeatureCodes(std::string_view a, std::string_view b) {
    // Trimmed and compared in one pass: the definitions' codes are 32
    // blank-padded characters, and trimming them whole for every comparison
    // was most of the time spent examining a survey.
    std::size_t i = 0, j = 0;
    while (i < a.size() && a[i] == ' ') ++i;
    while (j < b.size() && b[j] == ' ') ++j;
    const auto blankFrom = [](std::string_view s, std::size_t k) {
        for (; k < s.size(); ++k)
            if (s[k] != ' ') return false;
        return true;
    };
    for (; i < a.size() && j < b.size(); ++i, ++j) {
        const auto x = static_cast<unsigned char>(ToUpperAnsi(a[i]));
        const auto y = static_cast<unsigned char>(ToUpperAnsi(b[j]));
        if (x == y) continue;
        // A blank that only trailing blanks follow ends its code there.
        const bool aEnds = x == ' ' && blankFrom(a, i);
        const bool bEnds = y == ' ' && blankFrom(b, j);
        if (aEnds != bEnds) return aEnds ? -1 : 1;
        return x < y ? -1 : 1;
    }
    const bool aDone = blankFrom(a, i), bDone = blankFrom(b, j);
    if (aDone && bDone) return 0;
    return aDone ? -1 : 1;
}

std::string FeatureCodeKey(std::string_view code) { return UCase(trimmed(code)); }

bool IsNumericText(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size() && isBlank(s[i])) ++i;
    const std::size_t n = numberLength(s, i);
    if (n == 0) return false;
    i += n;
    // An exponent letter that numberLength left unread makes it no number.
    while (i < s.size() && isBlank(s[i])) ++i;
    return i == s.size();
}

double ValOfText(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size() && isBlank(s[i])) ++i;
    const std::size_t n = numberLength(s, i);
    if (n == 0) return 0;
    return Val(s.substr(i, n));
}

void LookUpFeatureCode(std::string_view code, std::vector<LineFeatureDef>& lineDefs, std::int16_t lineDefCount,
                       const std::vector<PointFeatureDef>& pointDefs, std::int16_t pointDefCount,
                       FeatureCodeMatch& m, const CadBlocks* cadBlocks, const CadLineTypesDictionary* cadLineTypes,
                       const CadEntityData* cadEntities) {
    m = FeatureCodeMatch{};
    const std::string c = FeatureCodeKey(code);
    lineDefCount = static_cast<std::int16_t>(std::clamp<std::int32_t>(lineDefCount, 0, static_cast<std::int32_t>(lineDefs.size()) - 1));
    pointDefCount = static_cast<std::int16_t>(std::clamp<std::int32_t>(pointDefCount, 0, static_cast<std::int32_t>(pointDefs.size()) - 1));

    if (c.size() > 4 && c.compare(0, 4, "CAD_") == 0) {
        bool isBlock = false;
        std::string name;
        const std::int16_t index = CheckCADFeat(c, lineDefs, lineDefCount, pointDefs, pointDefCount, isBlock, name,
                                                cadBlocks, cadLineTypes, cadEntities);
        if (index > 0) {
            if (isBlock) m.pointIndex = index;
            else m.lineIndex = -999;
            m.codeSuffix = c;
            return;
        }
    }

    if (lineDefCount >= 1) {
        const Codes<LineFeatureDef> codes{lineDefs, lineDefCount};
        std::int32_t first = 0, last = 0;
        codes.equalRange(c, first, last);
        bool found = false;
        // The code itself: of equal codes, the first that needs no number
        // (FENCE# and FENCE both defined: a bare FENCE is FENCE, wherever the
        // two stand).
        for (std::int32_t j = first; j < last && !found; ++j)
            if (lineDefs[static_cast<std::size_t>(j)].hashDigits == 0) {
                m.lineIndex = static_cast<std::int16_t>(j);
                found = true;
            }
        if (!found) found = prefixMatch(codes, c, m.lineIndex, m.stringNumber, m.codeSuffix);
        if (m.lineIndex == 0 && c == "SQR") m.lineIndex = -2;
        if (m.lineIndex == 0 && c == "REC") m.lineIndex = -1;
    }

    bool pointFound = false;
    if (pointDefCount >= 1) {
        const Codes<PointFeatureDef> codes{pointDefs, pointDefCount};
        std::int32_t first = 0, last = 0;
        codes.equalRange(c, first, last);
        if (first < last) {
            m.pointIndex = static_cast<std::int16_t>(first);
            m.codeSuffix.clear();
            pointFound = true;
        } else {
            std::int16_t number = m.stringNumber;
            std::string suffix = m.codeSuffix;
            std::int16_t index = 0;
            if (prefixMatch(codes, c, index, number, suffix)) {
                m.pointIndex = index;
                m.stringNumber = number;
                m.codeSuffix = suffix;
                pointFound = true;
            }
        }
    }
    if (m.pointIndex == 0) {
        if (c == "DUM") m.pointIndex = -3;
        else if (c == "CIRCLE") m.pointIndex = -4;
    }
    if (pointFound && m.codeSuffix.empty() && m.lineIndex > 0) m.lineIndex = 0;
}

void SortFeatureDefs(std::vector<LineFeatureDef>& lineDefs, std::int16_t lineDefCount,
                     std::vector<PointFeatureDef>& pointDefs, std::int16_t pointDefCount) {
    const auto byCode = [](const auto& a, const auto& b) { return CompareFeatureCodes(a.code, b.code) < 0; };
    const auto lines = std::clamp<std::int32_t>(lineDefCount, 0, static_cast<std::int32_t>(lineDefs.size()) - 1);
    const auto points = std::clamp<std::int32_t>(pointDefCount, 0, static_cast<std::int32_t>(pointDefs.size()) - 1);
    if (lines > 1) std::stable_sort(lineDefs.begin() + 1, lineDefs.begin() + 1 + lines, byCode);
    if (points > 1) std::stable_sort(pointDefs.begin() + 1, pointDefs.begin() + 1 + points, byCode);
}

}  // namespace fluvanta::ground
