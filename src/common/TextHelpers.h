#pragma once
// Field splitting and small text helpers shared by every reader of delimited
// text: the network file, the definitions library, the command line,
// coordinate and feature files, imports, clipboard paste and report settings.
//
// Texts are byte strings as the files hold them (Windows-1252); positions in
// comments are 1-based, as the callers count fields. "Blanks" are spaces
// only: tabs and line feeds are never trimmed.
#include <string>
#include <string_view>
#include <vector>

namespace fluvanta {

// Splits one line into fields.
//
//  - The text is cut at its first NUL (a text that begins with NUL gives no
//    fields) and trimmed of blanks; an empty text gives count 0 and leaves
//    `fields` as it was.
//  - Fields are separated by `delimiter` (exact, case-sensitive). A delimiter
//    of several characters (CR LF) is skipped whole.
//  - With `honourQuotes`, a field that begins with `quoteChar` (one
//    character) runs to the next quote character and comes back without the
//    quotes, delimiters inside it kept. The one character after the closing
//    quote is taken to be the delimiter (so `"ab"c,d` gives ab, an empty
//    field, d). An unclosed quote makes the field an ordinary one, the quote
//    kept as its first character.
//  - Every field is trimmed of blanks. A field of blanks between two
//    delimiters is stored as an empty field even when empty fields are not
//    wanted: only a field with nothing at all between its delimiters counts
//    as empty. A trailing delimiter gives one last empty field.
//  - Empty fields are stored and counted only when `keepEmpty` is true.
//
// The fields are stored at the indexes 1 to `count` of `fields` (index 0 is
// never touched); the vector grows when it is too short and never shrinks,
// so elements above `count` keep what an earlier call left there. Callers
// read fields 1..count only.
//
// Lines of any length are split; there is no limit on positions (the
// limited list below stops at a given number of fields).
void SplitFields(std::string_view text, std::string_view delimiter, bool keepEmpty, bool honourQuotes,
                 std::vector<std::string>& fields, int& count, std::string_view quoteChar = "\"");

// The same split, returning just the fields, 0-based.
// The fields of the suite's command line, split at commas with quotes kept
// together (1-based in the comments that name them; 0-based here). A field
// between quotes keeps its blanks; the others are trimmed.
std::vector<std::string> CommandLineFields(const std::string& commandLine);

// A field as the command line carries it, so that CommandLineFields reads
// it back as given: between double quotes when `always`, or when it holds a
// comma or begins or ends with a blank; as it is otherwise. A field that
// holds a double quote goes as it is: the quotes have no escape.
std::string CommandLineField(std::string_view field, bool always = false);

std::vector<std::string> SplitFieldsList(std::string_view text, std::string_view delimiter, bool keepEmpty,
                                         bool honourQuotes, std::string_view quoteChar = "\"");

// How many pieces a ring or landing count stands for, where the pieces are
// laid out one by one (the manhole report's ring layout and elevation, the 3D
// drawing's chamber): the count rounded to the even neighbour at a half, at
// most kMostRings, the most a layout's 16-bit count holds. A count typed far
// beyond any chamber thus costs no more than that, instead of all the memory
// or time there is.
inline constexpr double kMostRings = 32767;
double RingCount(double count);

// Calls visit(first, second) for each field of `list` split at commas whose
// own split at bars ("|") has two parts or more, with its first two parts:
// the fields and parts SplitFieldsList(list, ",", true, true) and
// SplitFieldsList(field, "|", true, true) give, in order (the build strings
// of ring heights and counts, "0.300|2,0.150|1,"). A list without a quote
// or a NUL is read in place, without a copy.
template <class Visit>
void ForEachBarPair(std::string_view list, Visit&& visit) {
    if (list.find('"') != std::string_view::npos || list.find('\0') != std::string_view::npos) {
        for (const std::string& field : SplitFieldsList(list, ",", true, true)) {
            const std::vector<std::string> parts = SplitFieldsList(field, "|", true, true);
            if (parts.size() >= 2) visit(std::string_view(parts[0]), std::string_view(parts[1]));
        }
        return;
    }
    const auto trimmed = [](std::string_view s) {
        std::size_t b = 0, e = s.size();
        while (b < e && s[b] == ' ') ++b;
        while (e > b && s[e - 1] == ' ') --e;
        return s.substr(b, e - b);
    };
    if (list.empty()) return;
    const std::string_view t = trimmed(list);
    for (std::size_t start = 0;;) {
        const std::size_t at = t.find(',', start);
        const std::string_view field = trimmed(t.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        // A field of no parts or one part names no pair.
        const std::size_t bar = field.find('|');
        if (bar != std::string_view::npos) {
            const std::size_t next = field.find('|', bar + 1);
            visit(trimmed(field.substr(0, bar)),
                  trimmed(field.substr(bar + 1, next == std::string_view::npos ? std::string_view::npos : next - bar - 1)));
        }
        if (at == std::string_view::npos) return;
        start = at + 1;
    }
}

// The same split stopped at `maxFields` fields (no limit when 0 or less):
// the first maxFields fields come back, and `cut` tells whether the line held
// more. Nothing beyond the last field kept is split or stored, so a line of
// millions of fields costs no more than one of maxFields.
std::vector<std::string> SplitFieldsList(std::string_view text, std::string_view delimiter, bool keepEmpty,
                                         bool honourQuotes, std::string_view quoteChar, int maxFields, bool& cut);

// The text before its first NUL (all of it when it holds none), unchanged:
// used on fixed buffers filled by system calls.
std::string CutAtNull(std::string_view text);

// The text before its first NUL, trimmed of blanks at both ends.
std::string CutAtNullAndTrim(std::string_view text);

// Number of occurrences of `what` in `text` (exact comparison), overlapping
// ones included: "aa" occurs 3 times in "aaaa". An empty `what` occurs 0
// times.
int CountOccurrences(std::string_view text, std::string_view what);

// Whether a cell or box entry is acceptable where a number is expected: a
// number ("12.5", "-3", " 4 ", "1e3"; "." is the decimal point whatever the
// locale, no thousands separators) that a Double can hold ("1e400" and
// "-1e400" are none), the empty text, or a single blank.
bool IsValidNumberEntry(std::string_view value);

// Whether a number box that puts its remembered text back when it is left
// holding no number holds one: an entry IsValidNumberEntry takes, but not the
// empty text or blanks, which name no value (they would be read as 0).
bool IsNumberBoxText(std::string_view text);

// The warning shown for an entry that IsValidNumberEntry refuses:
// the value followed by " is not a valid number.".
std::string InvalidNumberMessage(std::string_view value);

}  // namespace fluvanta
