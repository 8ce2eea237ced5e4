#pragma once
// Text helpers over byte strings held as the files hold them (Windows-1252).
// "Without regard to case" always means: ASCII letters and the Windows-1252
// accented letters fold to upper case through one table (ToUpperAnsi).
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace fluvanta {

// Upper case of one Windows-1252 byte (a-z, and the accented lower-case letters
// such as 0xE0..0xFE except 0xF7, 0x9A, 0x9C, 0x9E, 0xFF).
char ToUpperAnsi(char c);
char ToLowerAnsi(char c);
std::string UCase(std::string_view s);
// UCase of a text in its own room.
void UCaseInPlace(std::string& s);
std::string LCase(std::string_view s);

// Whether two texts hold the same bytes (as a == b). Cell texts are mostly
// short: a text of up to 16 bytes is compared in place, with two
// overlapping loads of its length at most, no call.
inline bool SameBytes(std::string_view a, std::string_view b) noexcept {
    const std::size_t n = a.size();
    if (n != b.size()) return false;
    const char* p = a.data();
    const char* q = b.data();
    if (n > 16) return std::memcmp(p, q, n) == 0;
    if (n >= 8) {
        std::uint64_t p1, p2, q1, q2;
        std::memcpy(&p1, p, 8);
        std::memcpy(&p2, p + n - 8, 8);
        std::memcpy(&q1, q, 8);
        std::memcpy(&q2, q + n - 8, 8);
        return ((p1 ^ q1) | (p2 ^ q2)) == 0;
    }
    if (n >= 4) {
        std::uint32_t p1, p2, q1, q2;
        std::memcpy(&p1, p, 4);
        std::memcpy(&p2, p + n - 4, 4);
        std::memcpy(&q1, q, 4);
        std::memcpy(&q2, q + n - 4, 4);
        return ((p1 ^ q1) | (p2 ^ q2)) == 0;
    }
    // 0 to 3 bytes: the first, middle and last hold them all.
    return n == 0 || (p[0] == q[0] && p[n / 2] == q[n / 2] && p[n - 1] == q[n - 1]);
}

// Equality and ordering without regard to case.
bool EqualsNoCase(std::string_view a, std::string_view b);
int CompareNoCase(std::string_view a, std::string_view b);  // <0, 0, >0

// 1-based position of `what` in `s` at or after `start` (1-based), 0 when
// absent; `noCase` compares without regard to case (InStr).
std::size_t InStr(std::size_t start, std::string_view s, std::string_view what, bool noCase = false);

// Trimming of spaces only, as the run time's Trim does (not tabs).
std::string Trim(std::string_view s);
std::string LTrim(std::string_view s);
std::string RTrim(std::string_view s);

// Hash and equality functors for unordered containers keyed without case.
// Both are transparent, so a map keyed by std::string can be searched with a
// std::string_view without building a string.
struct NoCaseHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const;
};
struct NoCaseEqual {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const { return EqualsNoCase(a, b); }
};

// How Split, Replace and InStrRev compare: exact bytes, or without regard to
// case.
enum class CompareMethod { Binary = 0, Text = 1 };

// Split as the run time does it: the parts between the delimiters, empty
// parts kept ("a,,b" gives "a", "", "b"). An empty text gives no parts at all;
// an empty delimiter gives the whole text as the one part. `limit` > 0 stops
// after that many parts, the last holding the rest of the text unsplit.
std::vector<std::string> Split(std::string_view text, std::string_view delimiter = " ", int limit = -1,
                               CompareMethod compare = CompareMethod::Binary);
// The parts joined with the delimiter between them.
std::string Join(const std::vector<std::string>& parts, std::string_view delimiter = " ");

// Replace as the run time does it: every occurrence of `find` (left to right,
// not overlapping) replaced, at most `count` of them when count >= 0. The
// result starts at the 1-based position `start` (the text before it is
// dropped, as the run time does). An empty `find` leaves the text as it is.
// Raises error 5 when start < 1 or count < -1.
std::string Replace(std::string_view text, std::string_view find, std::string_view replacement,
                    std::size_t start = 1, long count = -1, CompareMethod compare = CompareMethod::Binary);

// 1-based position of the last `what` in `s` that starts at or before
// `start` (start = 0 means from the end), 0 when absent (InStrRev).
std::size_t InStrRev(std::string_view s, std::string_view what, std::size_t start = 0,
                     CompareMethod compare = CompareMethod::Binary);

// Left, Right and Mid with 1-based positions. Counts beyond the text give as
// much as there is; Mid from beyond the end gives "", and Mid's count -1 (the
// default) means to the end. Other negative counts and a start below 1 raise
// error 5.
std::string Left(std::string_view s, long count);
std::string Right(std::string_view s, long count);
std::string Mid(std::string_view s, long start, long count = -1);

}  // namespace fluvanta
