#pragma once
// One INI-shaped text held as the file's bytes (Windows-1252), read and edited
// with the rules of the Windows profile functions. No file input or output
// here: see Profile.h for files, caching and the Windows-shaped calls.
//
// Reading rules
//  * Lines end with CR LF, LF or a lone CR; a last line without an end counts.
//    Blanks (space, tab, vertical tab) around a line are ignored.
//  * A section header is a line whose first non-blank character is "[";
//    the name is the text up to the first "]" (or to the end of the line when
//    there is none), blanks trimmed. Text after the "]" is ignored, so
//    "[node_titles]=ID,Easting," of the network file starts the section
//    "node_titles".
//  * Lines before the first header belong to no section and are never read.
//  * Inside a section: a line holding "=" is a key line (name = text before
//    the first "=", value = text after it, both trimmed); any other non-blank
//    line is a plain line - in the network and library files these are the
//    worksheet rows. Plain lines are not keys: reading one by name gives the
//    default. A line starting with ";" is a comment: the key and section
//    listings pass it by, but when it holds "=" a look-up by its name finds
//    it (";old=1" is the key ";old"), as the Windows functions find it.
//  * Names of sections and keys compare without regard to case (EqualsNoCase)
//    after trimming the same blanks from the caller's name as from the file's
//    lines (space, tab, vertical tab); an empty key name is never found. Names
//    are written with those blanks trimmed, so every name that is accepted
//    for writing is found again.
//  * Duplicate sections: every read uses the first occurrence only, a key that
//    stands only in a later duplicate is not found (as Windows does). Section
//    listings still name every header, duplicates included, in file order.
//  * Duplicate keys within the section: the first wins.
//  * A value loses one pair of enclosing quotes (" or ' alike, the same at
//    both ends, value at least two characters long).
//
// Editing rules (every edit touches only the lines named here; every other
// byte of the text, line ends included, stays exactly as it was)
//  * Changing a key rewrites its line only: the text before the old value
//    (key as spelled in the file, "=", blanks) is kept as it stands and the
//    new value replaces the rest of the line. An unchanged value changes
//    nothing.
//  * A new key goes into the first occurrence of its section, directly after
//    the last key line of the section's leading run of key, comment and blank
//    lines - so before the blank lines that close the section, and never
//    among plain lines (worksheet rows) that follow it. A section without
//    key lines there gets the key directly after its header.
//  * A new section is appended at the end of the text: its header, then the
//    key.
//  * Deleting a key removes every key line of that name in the first
//    occurrence of the section (so a later duplicate can not show through).
//  * Deleting a section removes, for every occurrence of it, the header and
//    every line up to the next header (plain lines included), as the Windows
//    functions do; lines left behind would otherwise be read as keys of the
//    section above. No caller deletes a section that holds worksheet rows.
//  * New lines end with the text's own line end (the first one in the text;
//    CR LF when it has none). A last line without an end gets one before a
//    line is added after it.
//  * Names and values holding what their line cannot hold (a line break or
//    a NUL; in a section name "]", in a key "=" or a leading "[") are refused
//    with run-time error 5 (see IsWritableSectionName and friends). A value
//    with blanks at its ends, or in one pair of enclosing quotes, is written
//    as given and read back without them, as the Windows functions do.
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/runtime/Text.h"

namespace fluvanta {

class IniDocument {
public:
    IniDocument();
    explicit IniDocument(std::string bytes);
    // A copy shares the text and its tables with the document it was taken
    // from until one of the two changes them (a changed value changes
    // neither until the text is settled), so taking one of a 5 MB network
    // file to edit a few keys costs no copy of the file. (A move copies as
    // well: the document moved from stays as it was.)
    IniDocument(const IniDocument&) = default;
    IniDocument& operator=(const IniDocument&) = default;
    ~IniDocument() = default;

    // The text with every edit made so far.
    const std::string& bytes() const {
        settle();
        return *text_;
    }
    // The text with every edit made so far as the pieces it is made of, in
    // order (views into the document, good until it next changes): what
    // bytes() gives, joined, without moving the text. For a writer that hands
    // them on as they are.
    std::vector<std::string_view> pieces() const;
    // The line end new lines are given: the text's first, CR LF when none.
    std::string_view lineEnding() const { return lineEnding_; }

    // The name of the section a line heads by the rules above (blanks
    // trimmed), nullopt for a line that heads none. For readers that find
    // where the settings of a long file begin before parsing them.
    static std::optional<std::string_view> SectionHeaderName(std::string_view line);

    // ---- reading ----
    bool hasSection(std::string_view section) const;
    // The value as the file holds it, blanks trimmed, quotes kept; nullopt
    // when the section or key is absent (or the line has no "=").
    std::optional<std::string_view> rawValue(std::string_view section, std::string_view key) const;
    // The value with one pair of enclosing quotes removed.
    std::optional<std::string> value(std::string_view section, std::string_view key) const;
    // Every section header's name in file order (duplicates included; empty
    // names left out).
    std::vector<std::string> sectionNames() const;
    // Names of the key lines of the section's first occurrence, in file
    // order; empty when the section is absent.
    std::vector<std::string> keyNames(std::string_view section) const;
    // Every non-blank, non-comment line of the section's first occurrence, as
    // the Windows functions list a section: a key line as name "=" value
    // without the blanks around "=" (quotes kept), a plain line trimmed.
    std::vector<std::string> sectionLines(std::string_view section) const;

    // ---- editing: each returns true when the text changed ----
    bool setValue(std::string_view section, std::string_view key, std::string_view value);
    bool deleteKey(std::string_view section, std::string_view key);
    bool deleteSection(std::string_view section);

private:
    enum class Kind : std::uint8_t { Outside, Blank, Header, Comment, Key, Plain };
    struct Line {
        std::size_t begin = 0;   // offset of the line's first byte
        std::size_t length = 0;  // without the line end
        std::uint8_t eol = 0;    // 0, 1 or 2 bytes of line end
        Kind kind = Kind::Outside;
        std::uint32_t nameBegin = 0, nameLength = 0;    // relative to begin
        std::uint32_t valueBegin = 0, valueLength = 0;  // relative to begin
    };
    struct Section {
        std::size_t header = 0;   // line index of the header
        std::size_t end = 0;      // one past its last body line
        std::unordered_map<std::string, std::size_t, NoCaseHash, NoCaseEqual> keys;  // first line of each key
    };

    // A key line whose value was changed: its new text (without line end)
    // and that text's scan (offsets relative to the text).
    struct ChangedLine {
        std::string text;
        Line scan;
    };

    void parse();
    // Classifies one line of `text` and finds its name and value (offsets
    // relative to the line's begin).
    static void scanText(std::string_view text, Line& l, bool inSection);
    void scanLine(Line& l, bool inSection) const;
    // Writes the changed key lines into the text, all in one pass.
    void settle() const;
    // Inserts a key line after line `after`, inside section `section`.
    void insertKeyLine(std::size_t section, std::size_t after, std::string_view keyLine);
    std::string_view lineText(const Line& l) const { return {text_->data() + l.begin, l.length}; }
    std::string_view name(const Line& l) const { return {text_->data() + l.begin + l.nameBegin, l.nameLength}; }
    // A line that a look-up by name finds: a key line, or a comment holding "=".
    static bool holdsKey(const Line& l) { return l.kind == Kind::Key || (l.kind == Kind::Comment && l.nameLength > 0); }
    const Section* findSection(std::string_view section) const;
    std::size_t leadingRunEnd(const Section& s) const;  // first plain line or s.end
    // Replaces bytes [from, to) with `text` and parses again.
    void splice(std::size_t from, std::size_t to, std::string_view text);

    struct Sections {
        std::vector<Section> list;
        std::unordered_map<std::string, std::size_t, NoCaseHash, NoCaseEqual> first;  // by name
    };
    // The parts for a change, copied first while another document shares them.
    std::vector<Line>& ownLines() const;
    Sections& ownSections();
    // Makes `next` the text (the line table then still to be brought up to date).
    void setText(std::string next) const;
    const std::vector<Line>& lines() const { return *lines_; }
    const std::vector<Section>& sections() const { return sections_->list; }

    // A changed value waits in changed_ (by line index) until the text is
    // wanted whole (bytes(), a listing, an edit that adds or removes lines):
    // a dialog's OK that sets a thousand keys of a 5 MB network file then
    // moves the text once, not once per key. Reads of a value look there
    // first. The text and line table are settled by const readers, so a
    // document with changes waiting is read from one thread at a time; one
    // that was written out (bytes()) has none. The text, the line table and
    // the sections are each shared with the copies of the document until
    // changed; none is ever null. A text held by this document alone takes
    // changed values of the old lengths in place, without being moved.
    mutable std::shared_ptr<std::string> text_;
    std::string lineEnding_ = "\r\n";
    mutable std::shared_ptr<std::vector<Line>> lines_;
    mutable std::map<std::size_t, ChangedLine> changed_;
    std::shared_ptr<Sections> sections_;
};

// Names and values that read back as written. A section name must not be
// blank, nor hold "]", CR, LF or NUL. A key name must not be blank, start with
// "[" (after blanks), nor hold "=", CR, LF or NUL. A value must not hold CR,
// LF or NUL. "Blank" is TrimProfileBlanks's, the rule of every look-up.
bool IsWritableSectionName(std::string_view section);
bool IsWritableKeyName(std::string_view key);
bool IsWritableValue(std::string_view value);
// A key name a listing of its section gives back: a writable one that does not
// start with ";" (after blanks). Such a line is a comment: found by its whole
// name, as Windows finds it, but never listed, so a name kept only as a listed
// key (a template, a history list's entry) must be refused instead.
bool IsListableKeyName(std::string_view key);

// Blanks as the profile functions trim them from the file's lines: space,
// tab, vertical tab.
std::string_view TrimProfileBlanks(std::string_view s);

// Removes one pair of enclosing quotes (" or ') from a value.
std::string_view StripProfileQuotes(std::string_view v);

// The integer of a profile value, read as GetPrivateProfileInt reads it:
// optional blanks, an optional sign, then the leading digits, hexadecimal
// after "0x", octal after "0o", binary after "0b", else decimal (wrapping
// like the 32-bit original on overflow); 0 when there are no digits.
int ProfileTextToInt(std::string_view text);

}  // namespace fluvanta
