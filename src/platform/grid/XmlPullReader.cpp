#include "platform/grid/XmlPullReader.h"

#include "platform/runtime/Encoding.h"

#include <charconv>

namespace fluvanta::workbook_detail {
namespace {

constexpr std::size_t kChunk = 1 << 16;

bool isBlank(int c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

bool isNameChar(int c) {
    if (c < 0) return false;
    if (c >= 0x80) return true;
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == ':' ||
           c == '-' || c == '.';
}

std::string_view localOf(std::string_view qname) {
    auto colon = qname.find(':');
    return colon == std::string_view::npos ? qname : qname.substr(colon + 1);
}

}  // namespace

XmlPullReader::XmlPullReader(Source source) : source_(std::move(source)) {}

void XmlPullReader::fail(const std::string& why) const {
    throw "not well-formed XML (" + why + ", near byte " + std::to_string(consumed_ - (buf_.size() - pos_)) + ")";
}

bool XmlPullReader::fill() {
    if (eof_) return false;
    if (pos_ > 0 && pos_ * 2 >= buf_.size()) {
        buf_.erase(0, pos_);
        pos_ = 0;
    }
    const std::size_t old = buf_.size();
    buf_.resize(old + kChunk);
    std::size_t n = source_(buf_.data() + old, kChunk);
    buf_.resize(old + n);
    consumed_ += n;
    if (n == 0) eof_ = true;
    return n > 0;
}

int XmlPullReader::peek(std::size_t ahead) {
    while (buf_.size() - pos_ <= ahead)
        if (!fill()) return -1;
    return static_cast<unsigned char>(buf_[pos_ + ahead]);
}

void XmlPullReader::skip(std::size_t n) { pos_ += n; }

void XmlPullReader::skipBlanks() {
    while (isBlank(peek())) skip(1);
}

std::string XmlPullReader::readName() {
    std::string n;
    int c = peek();
    if (!isNameChar(c) || (c >= '0' && c <= '9') || c == '-' || c == '.') return n;
    while (isNameChar(c = peek())) {
        if (n.size() >= kMaxName) fail("a name is too long");
        n.push_back(static_cast<char>(c));
        skip(1);
    }
    return n;
}

// Reads up to and past `terminator`; the text before it goes to `keep`.
void XmlPullReader::readUntil(std::string_view terminator, std::string* keep) {
    for (;;) {
        if (peek(terminator.size() - 1) < 0) fail("a section does not end");
        std::string_view rest(buf_.data() + pos_, buf_.size() - pos_);
        auto at = rest.find(terminator);
        std::size_t take = at == std::string_view::npos ? rest.size() - (terminator.size() - 1) : at;
        if (keep) {
            if (keep->size() + take > kMaxToken) fail("a section is too long");
            keep->append(rest.substr(0, take));
        }
        skip(take);
        if (at != std::string_view::npos) {
            skip(terminator.size());
            return;
        }
    }
}

// At "&": a predefined entity or a character reference, in UTF-8. Anything
// else keeps the "&" as text.
void XmlPullReader::appendReference(std::string& out) {
    std::string ref;
    std::size_t k = 1;
    int c;
    while (k <= 12 && (c = peek(k)) >= 0 && c != ';' && c != '<' && c != '&') {
        ref.push_back(static_cast<char>(c));
        ++k;
    }
    if (peek(k) != ';') {
        out.push_back('&');
        skip(1);
        return;
    }
    char32_t code = 0;
    bool known = true;
    if (ref == "lt") code = '<';
    else if (ref == "gt") code = '>';
    else if (ref == "amp") code = '&';
    else if (ref == "quot") code = '"';
    else if (ref == "apos") code = '\'';
    else if (ref.size() > 1 && ref[0] == '#') {
        const bool hex = ref[1] == 'x';
        std::string_view digits = std::string_view(ref).substr(hex ? 2 : 1);
        std::uint32_t v = 0;
        auto r = std::from_chars(digits.data(), digits.data() + digits.size(), v, hex ? 16 : 10);
        known = !digits.empty() && r.ec == std::errc() && r.ptr == digits.data() + digits.size() && v > 0 &&
                v <= 0x10FFFF && !(v >= 0xD800 && v <= 0xDFFF);
        code = v;
    } else {
        known = false;
    }
    if (!known) {
        out.push_back('&');
        skip(1);
        return;
    }
    if (code > 0xFFFF) {  // four bytes of UTF-8
        out.push_back(static_cast<char>(0xF0 | (code >> 18)));
        out.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else {
        AppendUtf8(out, code);
    }
    skip(k + 1);
}

void XmlPullReader::readText() {
    text_.clear();
    for (;;) {
        if (buf_.size() == pos_ && !fill()) return;
        const char* p = buf_.data() + pos_;
        const char* end = buf_.data() + buf_.size();
        const char* q = p;
        while (q < end && *q != '<' && *q != '&' && *q != '\r') ++q;
        if (text_.size() + static_cast<std::size_t>(q - p) > kMaxToken) fail("a text is too long");
        text_.append(p, q);
        skip(static_cast<std::size_t>(q - p));
        if (q == end) continue;
        if (*q == '<') return;
        if (*q == '&') {
            appendReference(text_);
        } else {  // CR LF and a lone CR become LF
            skip(1);
            if (peek() == '\n') skip(1);
            text_.push_back('\n');
        }
    }
}

void XmlPullReader::readTag() {
    skip(1);  // "<"
    std::string qname = readName();
    if (qname.empty()) fail("a tag has no name");
    if (stack_.empty()) {
        if (rootClosed_) fail("a second root element");
        rootSeen_ = true;
    }
    if (stack_.size() >= kMaxDepth) fail("elements are nested too deeply");
    attrs_.clear();
    std::size_t tagBytes = qname.size();
    bool empty = false;
    for (;;) {
        const bool blank = isBlank(peek());
        skipBlanks();
        int c = peek();
        if (c == '/' && peek(1) == '>') {
            skip(2);
            empty = true;
            break;
        }
        if (c == '>') {
            skip(1);
            break;
        }
        if (c < 0) fail("a tag does not close");
        if (!blank) fail("attributes must be separated by blanks");
        std::string an = readName();
        if (an.empty()) fail("a malformed attribute");
        skipBlanks();
        if (peek() != '=') fail("an attribute without \"=\"");
        skip(1);
        skipBlanks();
        const int quote = peek();
        if (quote != '"' && quote != '\'') fail("an attribute value without quotes");
        skip(1);
        std::string value;
        for (;;) {
            c = peek();
            if (c < 0) fail("an attribute value does not end");
            if (c == quote) {
                skip(1);
                break;
            }
            if (c == '<') fail("\"<\" in an attribute value");
            if (c == '&') {
                appendReference(value);
            } else if (c == '\r') {
                skip(1);
                if (peek() == '\n') skip(1);
                value.push_back(' ');
            } else {
                value.push_back(c == '\t' || c == '\n' ? ' ' : static_cast<char>(c));
                skip(1);
            }
            if (value.size() > kMaxToken) fail("an attribute value is too long");
        }
        tagBytes += an.size() + value.size();
        if (tagBytes > kMaxToken) fail("a tag is too long");
        const bool prefixed = an.find(':') != std::string::npos;
        attrs_.push_back({std::string(localOf(an)), std::move(value), prefixed});
    }
    name_ = std::string(localOf(qname));
    stack_.push_back(std::move(qname));
    pendingEnd_ = empty;
}

void XmlPullReader::readEndTag() {
    skip(2);  // "</"
    std::string qname = readName();
    skipBlanks();
    if (peek() != '>') fail("an end tag does not close");
    skip(1);
    if (stack_.empty() || stack_.back() != qname) fail("an end tag does not match its start tag");
    stack_.pop_back();
    name_ = std::string(localOf(qname));
    if (stack_.empty()) rootClosed_ = true;
}

// "<!": a comment, a CDATA section (text) or a document type declaration.
void XmlPullReader::readMarkup() {
    text_.clear();
    auto startsWith = [&](std::string_view s) {
        for (std::size_t i = 0; i < s.size(); ++i)
            if (peek(i) != static_cast<unsigned char>(s[i])) return false;
        return true;
    };
    if (startsWith("<!--")) {
        skip(4);
        readUntil("-->", nullptr);
    } else if (startsWith("<![CDATA[")) {
        if (stack_.empty()) fail("a CDATA section outside the root element");
        skip(9);
        readUntil("]]>", &text_);
    } else if (startsWith("<!DOCTYPE")) {
        if (rootSeen_) fail("a document type inside the document");
        skip(9);
        int brackets = 0;
        int quote = 0;
        for (;;) {
            int c = peek();
            if (c < 0) fail("the document type does not end");
            skip(1);
            if (quote) {
                if (c == quote) quote = 0;
            } else if (c == '"' || c == '\'') {
                quote = c;
            } else if (c == '[') {
                ++brackets;
            } else if (c == ']') {
                --brackets;
            } else if (c == '>' && brackets <= 0) {
                break;
            }
        }
    } else {
        fail("unknown markup after \"<!\"");
    }
}

XmlPullReader::Event XmlPullReader::next() {
    // A UTF-8 byte order mark may open the text; it is no part of it.
    if (!started_) {
        started_ = true;
        if (peek(0) == 0xEF && peek(1) == 0xBB && peek(2) == 0xBF) skip(3);
    }
    if (pendingEnd_) {
        pendingEnd_ = false;
        stack_.pop_back();
        if (stack_.empty()) rootClosed_ = true;
        return Event::End;  // name_ still holds the element's name
    }
    for (;;) {
        int c = peek();
        if (c < 0) {
            if (!stack_.empty()) fail("the text ends inside an element");
            if (!rootSeen_) fail("no root element");
            return Event::Done;
        }
        if (c == '<') {
            int c1 = peek(1);
            if (c1 == '/') {
                readEndTag();
                return Event::End;
            }
            if (c1 == '?') {
                skip(2);
                readUntil("?>", nullptr);
                continue;
            }
            if (c1 == '!') {
                readMarkup();
                if (text_.empty()) continue;
                return Event::Text;
            }
            readTag();
            return Event::Start;
        }
        readText();
        if (stack_.empty()) {
            if (text_.find_first_not_of(" \t\n") != std::string::npos) fail("text outside the root element");
            continue;
        }
        if (!text_.empty()) return Event::Text;
    }
}

std::string_view XmlPullReader::attr(std::string_view local) const {
    for (const auto& a : attrs_)
        if (a.local == local) return a.value;
    return {};
}

std::string_view XmlPullReader::prefixedAttr(std::string_view local) const {
    for (const auto& a : attrs_)
        if (a.prefixed && a.local == local) return a.value;
    return {};
}

}  // namespace fluvanta::workbook_detail
