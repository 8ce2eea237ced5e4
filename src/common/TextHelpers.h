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
// locale, no thousands separators), the empty text, or a single blank.
bool IsValidNumberEntry(std::string_view value);

// The warning shown for an entry that IsValidNumberEntry refuses:
// the value followed by " is not a valid number.".
std::string InvalidNumberMessage(std::string_view value);

}  // namespace fluvanta
