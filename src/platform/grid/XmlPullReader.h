#pragma once
// A small streaming XML reader for the parts of .xlsx packages: the text is
// read piece by piece from a source and handed on as start tags, end tags
// and text, so that a part of any size is read in a fixed amount of memory
// (a DOM of a sheet part costs several times the part itself). Internal to
// platform/grid.
//
// What it reads: an optional UTF-8 byte order mark, elements with
// attributes (names given without their namespace prefix), character data
// with the five predefined entities and character references (turned into
// UTF-8), CDATA sections, comments,
// processing instructions and a document type declaration (skipped; no
// entity it declares is ever expanded). Line ends in text become "\n", and
// tabs and line ends in attribute values blanks, as XML parsers do.
//
// Malformed text (a tag that does not close, an end tag that does not match,
// a second root element, text outside the root) throws std::string with the
// reason. So does anything larger than a workbook part holds: a name longer
// than kMaxName, a tag or a run of text longer than kMaxToken, elements
// nested deeper than kMaxDepth.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace fluvanta::workbook_detail {

class XmlPullReader {
public:
    static constexpr std::size_t kMaxName = 512;
    static constexpr std::size_t kMaxToken = 4u << 20;
    static constexpr std::size_t kMaxDepth = 256;

    // Fills buf with up to cap bytes; 0 at the end. May throw std::string.
    using Source = std::function<std::size_t(char* buf, std::size_t cap)>;

    enum class Event { Start, End, Text, Done };

    explicit XmlPullReader(Source source);

    // The next event. An empty element (<a/>) gives Start then End. Text is
    // never empty; CDATA sections are Text events of their own.
    Event next();

    // Of the last Start or End event: the element's local name.
    std::string_view name() const { return name_; }
    // Of the last Start event: the value of the attribute with this local
    // name ("" when absent). `prefixed` asks for one written with a prefix
    // ("r:id"), as relationship ids are.
    std::string_view attr(std::string_view local) const;
    std::string_view prefixedAttr(std::string_view local) const;
    // Of the last Text event.
    const std::string& text() const { return text_; }
    // Elements open after the last event (a Start counts itself).
    std::size_t depth() const { return stack_.size(); }

private:
    struct Attr {
        std::string local;
        std::string value;
        bool prefixed = false;
    };

    bool fill();           // more bytes into buf_; false at the end of the source
    int peek(std::size_t ahead = 0);  // -1 at the end
    void skip(std::size_t n);
    [[noreturn]] void fail(const std::string& why) const;
    void readUntil(std::string_view terminator, std::string* keep);
    void readTag();
    void readEndTag();
    void readText();
    void readMarkup();
    std::string readName();
    void appendReference(std::string& out);
    void skipBlanks();

    Source source_;
    std::string buf_;
    std::size_t pos_ = 0;
    bool eof_ = false;
    std::vector<std::string> stack_;
    std::string name_;
    std::vector<Attr> attrs_;
    std::string text_;
    bool started_ = false;     // the first event was asked for
    bool pendingEnd_ = false;  // an empty element's End still to give
    bool rootSeen_ = false;
    bool rootClosed_ = false;
    std::size_t consumed_ = 0;  // bytes taken from the source (for messages)
};

}  // namespace fluvanta::workbook_detail
