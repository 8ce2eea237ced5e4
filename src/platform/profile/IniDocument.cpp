#include "platform/profile/IniDocument.h"

#include "platform/runtime/RuntimeError.h"
#include "platform/runtime/TextFile.h"

#include <algorithm>
#include <atomic>
#include <cstring>

namespace fluvanta {
namespace {

constexpr int kInvalidCall = 5;  // "Invalid procedure call or argument"

bool isBlankIniDocument(char c) { return c == ' ' || c == '\t' || c == '\v'; }

bool holdsAny(std::string_view s, std::string_view chars) {
    return s.find_first_of(chars) != std::string_view::npos;
}

}  // namespace

std::string_view TrimProfileBlanks(std::string_view s) {
    std::size_t b = 0, e = s.size();
    while (b < e && isBlankIniDocument(s[b])) ++b;
    while (e > b && isBlankIniDocument(s[e - 1])) --e;
    return s.substr(b, e - b);
}

std::string_view StripProfileQuotes(std::string_view v) {
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        return v.substr(1, v.size() - 2);
    return v;
}

int ProfileTextToInt(std::string_view text) {
    text = TrimProfileBlanks(text);
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    std::uint32_t base = 10;
    if (i + 1 < text.size() && text[i] == '0') {
        switch (text[i + 1]) {
            case 'x': base = 16; break;
            case 'o': base = 8; break;
            case 'b': base = 2; break;
            default: break;
        }
        if (base != 10) i += 2;
    }
    std::uint32_t n = 0;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        const std::uint32_t digit = c >= '0' && c <= '9'   ? std::uint32_t(c - '0')
                                    : c >= 'a' && c <= 'z' ? std::uint32_t(c - 'a' + 10)
                                    : c >= 'A' && c <= 'Z' ? std::uint32_t(c - 'A' + 10)
                                                           : 36u;
        if (digit >= base) break;
        n = n * base + digit;
    }
    if (negative) n = 0u - n;
    return static_cast<int>(n);
}

bool IsWritableSectionName(std::string_view section) {
    return !TrimProfileBlanks(section).empty() && !holdsAny(section, std::string_view("]\r\n\0", 4));
}

bool IsWritableKeyName(std::string_view key) {
    auto t = TrimProfileBlanks(key);  // a "[" after tabs still starts a header
    return !t.empty() && t.front() != '[' && !holdsAny(key, std::string_view("=\r\n\0", 4));
}

bool IsListableKeyName(std::string_view key) {
    return IsWritableKeyName(key) && TrimProfileBlanks(key).front() != ';';
}

bool IsWritableValue(std::string_view value) {
    return !holdsAny(value, std::string_view("\r\n\0", 3));
}

IniDocument::IniDocument()
    : text_(std::make_shared<std::string>()), lines_(std::make_shared<std::vector<Line>>()),
      sections_(std::make_shared<Sections>()) {}

IniDocument::IniDocument(std::string bytes) : text_(std::make_shared<std::string>(std::move(bytes))) { parse(); }

std::vector<IniDocument::Line>& IniDocument::ownLines() const {
    if (lines_.use_count() > 1) lines_ = std::make_shared<std::vector<Line>>(*lines_);
    return *lines_;
}

IniDocument::Sections& IniDocument::ownSections() {
    if (sections_.use_count() > 1) sections_ = std::make_shared<Sections>(*sections_);
    return *sections_;
}

void IniDocument::setText(std::string next) const {
    if (text_.use_count() > 1)
        text_ = std::make_shared<std::string>(std::move(next));
    else
        *text_ = std::move(next);
}

std::optional<std::string_view> IniDocument::SectionHeaderName(std::string_view line) {
    std::size_t tb = 0, te = line.size();
    while (tb < te && isBlankIniDocument(line[tb])) ++tb;
    while (te > tb && isBlankIniDocument(line[te - 1])) --te;
    if (tb == te || line[tb] != '[') return std::nullopt;
    const std::size_t close = std::min(line.find(']', tb + 1), te);
    return TrimProfileBlanks(line.substr(tb + 1, close - tb - 1));
}

void IniDocument::scanLine(Line& l, bool inSection) const {
    scanText(std::string_view(text_->data() + l.begin, l.length), l, inSection);
}

void IniDocument::scanText(std::string_view text, Line& l, bool inSection) {
    std::size_t tb = 0, te = text.size();
    while (tb < te && isBlankIniDocument(text[tb])) ++tb;
    while (te > tb && isBlankIniDocument(text[te - 1])) --te;
    l.nameBegin = l.nameLength = l.valueBegin = l.valueLength = 0;

    if (tb == te) {
        l.kind = Kind::Blank;
    } else if (text[tb] == '[') {
        auto nm = *SectionHeaderName(text);
        l.kind = Kind::Header;
        l.nameBegin = static_cast<std::uint32_t>(nm.data() - text.data());
        l.nameLength = static_cast<std::uint32_t>(nm.size());
    } else if (!inSection) {
        l.kind = Kind::Outside;
    } else if (auto eq = text.find('=', tb); eq < te) {
        // A comment holding "=" is still found by its name (";old=1" is the
        // key ";old"), as the Windows functions find it; listings pass it by.
        auto nm = TrimProfileBlanks(text.substr(tb, eq - tb));
        auto val = TrimProfileBlanks(text.substr(eq + 1, te - eq - 1));
        l.kind = text[tb] == ';' ? Kind::Comment : Kind::Key;
        l.nameBegin = static_cast<std::uint32_t>(nm.data() - text.data());
        l.nameLength = static_cast<std::uint32_t>(nm.size());
        l.valueBegin = static_cast<std::uint32_t>(val.data() - text.data());
        l.valueLength = static_cast<std::uint32_t>(val.size());
    } else {
        l.kind = text[tb] == ';' ? Kind::Comment : Kind::Plain;
    }
}

void IniDocument::parse() {
    // Tables of its own: a copy may still share the old ones.
    lines_ = std::make_shared<std::vector<Line>>();
    sections_ = std::make_shared<Sections>();
    std::vector<Line>& lines = *lines_;
    std::vector<Section>& sections = sections_->list;
    auto& firstSection = sections_->first;
    lineEnding_ = "\r\n";
    bool endingSeen = false;

    const char* data = text_->data();
    const std::size_t n = text_->size();
    // A UTF-8 byte-order mark, which some editors put before the first
    // line, is no part of that line: the first section's header is still
    // its header. The mark stays where it is in the text.
    std::size_t i = n >= 3 && std::string_view(data, 3) == "\xEF\xBB\xBF" ? 3 : 0;
    lines.reserve(n / 64 + 1);
    while (i < n) {
        // Find the end of the line: the first CR or LF.
        const std::size_t j = static_cast<std::size_t>(FindLineBreak(data + i, data + n) - data);
        Line l;
        l.begin = i;
        l.length = j - i;
        if (j < n) {
            l.eol = (data[j] == '\r' && j + 1 < n && data[j + 1] == '\n') ? 2 : 1;
            if (!endingSeen) {
                lineEnding_.assign(data + j, l.eol);
                endingSeen = true;
            }
        }
        i = j + l.eol;

        scanLine(l, !sections.empty());

        const std::size_t index = lines.size();
        if (l.kind == Kind::Header) {
            if (!sections.empty()) sections.back().end = index;
            Section s;
            s.header = index;
            sections.push_back(std::move(s));
            firstSection.try_emplace(std::string(name(l)), sections.size() - 1);
        } else if (holdsKey(l)) {
            sections.back().keys.try_emplace(std::string(name(l)), index);
        }
        lines.push_back(l);
    }
    if (!sections.empty()) sections.back().end = lines.size();
}

const IniDocument::Section* IniDocument::findSection(std::string_view section) const {
    const auto& first = sections_->first;
    auto it = first.find(TrimProfileBlanks(section));
    return it == first.end() ? nullptr : &sections_->list[it->second];
}

std::size_t IniDocument::leadingRunEnd(const Section& s) const {
    const std::vector<Line>& lines = this->lines();
    std::size_t i = s.header + 1;
    while (i < s.end && lines[i].kind != Kind::Plain) ++i;
    return i;
}

bool IniDocument::hasSection(std::string_view section) const { return findSection(section) != nullptr; }

std::optional<std::string_view> IniDocument::rawValue(std::string_view section, std::string_view key) const {
    const Section* s = findSection(section);
    if (!s) return std::nullopt;
    const std::string_view wanted = TrimProfileBlanks(key);
    if (wanted.empty()) return std::nullopt;
    auto it = s->keys.find(wanted);
    if (it == s->keys.end()) return std::nullopt;
    if (auto c = changed_.find(it->second); c != changed_.end())
        return std::string_view(c->second.text).substr(c->second.scan.valueBegin, c->second.scan.valueLength);
    const Line& l = lines()[it->second];
    return std::string_view(text_->data() + l.begin + l.valueBegin, l.valueLength);
}

std::optional<std::string> IniDocument::value(std::string_view section, std::string_view key) const {
    auto raw = rawValue(section, key);
    if (!raw) return std::nullopt;
    return std::string(StripProfileQuotes(*raw));
}

std::vector<std::string> IniDocument::sectionNames() const {
    std::vector<std::string> names;
    names.reserve(sections().size());
    for (const auto& s : sections()) {
        auto nm = name(lines()[s.header]);
        if (!nm.empty()) names.emplace_back(nm);
    }
    return names;
}

std::vector<std::string> IniDocument::keyNames(std::string_view section) const {
    std::vector<std::string> names;
    if (const Section* s = findSection(section))
        for (std::size_t i = s->header + 1; i < s->end; ++i)
            if (lines()[i].kind == Kind::Key) names.emplace_back(name(lines()[i]));
    return names;
}

std::vector<std::string> IniDocument::sectionLines(std::string_view section) const {
    settle();
    std::vector<std::string> out;
    if (const Section* s = findSection(section)) {
        const std::vector<Line>& lines = this->lines();
        for (std::size_t i = s->header + 1; i < s->end; ++i) {
            if (lines[i].kind == Kind::Key) {
                const Line& l = lines[i];
                out.push_back(std::string(name(l)) + "=" +
                              std::string(text_->data() + l.begin + l.valueBegin, l.valueLength));
            } else if (lines[i].kind == Kind::Plain) {
                out.emplace_back(TrimProfileBlanks(lineText(lines[i])));
            }
        }
    }
    return out;
}

void IniDocument::splice(std::size_t from, std::size_t to, std::string_view text) {
    settle();
    const std::string& old = *text_;
    std::string next;
    next.reserve(old.size() - (to - from) + text.size());
    next.append(old, 0, from);
    next.append(text);
    next.append(old, to, std::string::npos);
    setText(std::move(next));
    parse();
}

bool IniDocument::setValue(std::string_view section, std::string_view key, std::string_view value) {
    if (!IsWritableSectionName(section) || !IsWritableKeyName(key) || !IsWritableValue(value))
        raiseError(kInvalidCall);
    const std::string_view keyName = TrimProfileBlanks(key);
    auto keyLine = [&] { return std::string(keyName) + "=" + std::string(value); };

    const Section* s = findSection(section);
    if (!s) {
        // New section at the end of the text.
        settle();
        const std::string eol = lineEnding_;
        std::string text;
        if (!lines().empty() && lines().back().eol == 0) text += eol;
        text += "[" + std::string(TrimProfileBlanks(section)) + "]" + eol + keyLine() + eol;
        splice(text_->size(), text_->size(), text);
        return true;
    }
    auto it = s->keys.find(keyName);
    if (it != s->keys.end()) {
        // The text before the old value stays as it stands; the new value
        // replaces the rest of the line.
        const std::size_t index = it->second;
        if (auto c = changed_.find(index); c != changed_.end()) {
            ChangedLine& changed = c->second;
            const std::size_t valueBegin = changed.scan.valueBegin;
            if (std::string_view(changed.text).substr(valueBegin) == value) return false;
            changed.text.resize(valueBegin);
            changed.text.append(value);
            changed.scan.length = changed.text.size();
            scanText(changed.text, changed.scan, true);
            return true;
        }
        const Line& l = lines()[index];
        const std::string_view line(text_->data() + l.begin, l.length);
        if (line.substr(l.valueBegin) == value) return false;
        ChangedLine next;
        next.text.reserve(l.valueBegin + value.size());
        next.text.append(line.substr(0, l.valueBegin));
        next.text.append(value);
        next.scan.length = next.text.size();
        scanText(next.text, next.scan, true);
        changed_.emplace(index, std::move(next));
        return true;
    }
    settle();
    // After the last key line of the leading run, else after the header.
    std::size_t after = s->header;
    const std::size_t runEnd = leadingRunEnd(*s);
    for (std::size_t i = s->header + 1; i < runEnd; ++i)
        if (lines()[i].kind == Kind::Key) after = i;
    insertKeyLine(static_cast<std::size_t>(s - sections().data()), after, keyLine());
    return true;
}

// Adding a key line updates the line table in place instead of parsing the
// whole text again (a network file is 5 MB); changed values wait for settle.

void IniDocument::settle() const {
    if (changed_.empty()) return;
    const std::string& old = *text_;
    // A value changed for one of its length moves no line and leaves the
    // line's entry as it was: the table (shared with the copies) stays.
    const bool sameShape = std::all_of(changed_.begin(), changed_.end(), [&](const auto& e) {
        const Line& was = (*lines_)[e.first];
        const Line& now = e.second.scan;
        return now.length == was.length && now.kind == was.kind && now.nameBegin == was.nameBegin &&
               now.nameLength == was.nameLength && now.valueBegin == was.valueBegin &&
               now.valueLength == was.valueLength;
    });
    if (sameShape && text_.use_count() == 1) {
        // No other document reads this text (the count read after the last
        // one let go of it): each line takes its new text where it stands.
        std::atomic_thread_fence(std::memory_order_acquire);
        for (const auto& [index, changed] : changed_)
            std::memcpy(text_->data() + (*lines_)[index].begin, changed.text.data(), changed.text.size());
        changed_.clear();
        return;
    }
    if (sameShape) {
        std::string next;
        next.reserve(old.size());
        std::size_t copied = 0;
        for (const auto& [index, changed] : changed_) {
            const Line& l = (*lines_)[index];
            next.append(old, copied, l.begin - copied);
            next.append(changed.text);
            copied = l.begin + l.length;
        }
        next.append(old, copied, std::string::npos);
        setText(std::move(next));
        changed_.clear();
        return;
    }
    std::vector<Line>& lines = ownLines();
    std::size_t size = old.size();
    for (const auto& [index, c] : changed_) size = size - lines[index].length + c.text.size();
    std::string next;
    next.reserve(size);
    std::size_t copied = 0;  // the old text up to here is in `next`
    // Lines after a changed one move by what the changes before them added
    // (or took away); a run that does not move is passed over.
    std::size_t shift = 0;  // added modulo 2^64: a shrinking text moves lines back
    std::size_t i = changed_.begin()->first;
    auto move = [&](std::size_t end) {
        if (shift != 0)
            for (; i < end; ++i) lines[i].begin += shift;
        i = end;
    };
    for (const auto& [index, changed] : changed_) {
        move(index);
        Line& l = lines[index];
        const std::size_t oldBegin = l.begin;
        next.append(old, copied, oldBegin - copied);
        next.append(changed.text);
        copied = oldBegin + l.length;
        l.begin = oldBegin + shift;
        shift += changed.text.size() - l.length;
        l.length = changed.text.size();
        l.kind = changed.scan.kind;
        l.nameBegin = changed.scan.nameBegin;
        l.nameLength = changed.scan.nameLength;
        l.valueBegin = changed.scan.valueBegin;
        l.valueLength = changed.scan.valueLength;
        i = index + 1;
    }
    move(lines.size());
    next.append(old, copied, std::string::npos);
    setText(std::move(next));
    changed_.clear();
}

std::vector<std::string_view> IniDocument::pieces() const {
    // The pieces settle() joins: the old text between the changed lines, and
    // each changed line's new text.
    const std::string& old = *text_;
    std::vector<std::string_view> out;
    out.reserve(2 * changed_.size() + 1);
    std::size_t copied = 0;
    for (const auto& [index, changed] : changed_) {
        const Line& l = (*lines_)[index];
        out.emplace_back(old.data() + copied, l.begin - copied);
        out.emplace_back(changed.text);
        copied = l.begin + l.length;
    }
    out.emplace_back(old.data() + copied, old.size() - copied);
    return out;
}

void IniDocument::insertKeyLine(std::size_t section, std::size_t after, std::string_view keyLine) {
    std::vector<Line>& lines = ownLines();
    Line& prev = lines[after];
    std::string text;
    if (prev.eol == 0) {
        text += lineEnding_;
        prev.eol = static_cast<std::uint8_t>(lineEnding_.size());
    }
    const std::size_t at = prev.begin + prev.length + (text.empty() ? prev.eol : 0);
    Line l;
    l.begin = at + text.size();
    l.length = keyLine.size();
    l.eol = static_cast<std::uint8_t>(lineEnding_.size());
    text += keyLine;
    text += lineEnding_;
    if (text_.use_count() > 1) {
        const std::string& old = *text_;
        std::string next;
        next.reserve(old.size() + text.size());
        next.append(old, 0, at);
        next.append(text);
        next.append(old, at, std::string::npos);
        setText(std::move(next));
    } else {
        text_->insert(at, text);
    }
    for (std::size_t i = after + 1; i < lines.size(); ++i) lines[i].begin += text.size();
    scanLine(l, true);
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(after) + 1, l);
    Sections& sections = ownSections();
    for (auto& s : sections.list) {
        if (s.header > after) ++s.header;
        if (s.end > after) ++s.end;
        for (auto& [name, line] : s.keys)
            if (line > after) ++line;
    }
    sections.list[section].keys.try_emplace(std::string(name(l)), after + 1);
}

bool IniDocument::deleteKey(std::string_view section, std::string_view key) {
    const Section* s = findSection(section);
    if (!s) return false;
    settle();
    const std::string wanted(TrimProfileBlanks(key));
    if (!s->keys.count(wanted)) return false;
    // Rebuild the text without the key's lines, from the last back.
    std::string next = *text_;
    for (std::size_t i = s->end; i-- > s->header + 1;) {
        const Line& l = lines()[i];
        if (holdsKey(l) && EqualsNoCase(name(l), wanted)) next.erase(l.begin, l.length + l.eol);
    }
    setText(std::move(next));
    parse();
    return true;
}

bool IniDocument::deleteSection(std::string_view section) {
    if (!findSection(section)) return false;
    settle();
    const std::string wanted(TrimProfileBlanks(section));
    const std::string& old = *text_;
    const std::vector<Line>& lines = this->lines();
    std::string next;
    next.reserve(old.size());
    std::size_t copied = 0;  // the old text up to here is dealt with
    for (const Section& s : sections()) {
        if (!EqualsNoCase(name(lines[s.header]), wanted)) continue;
        // Everything up to the next header goes, as the Windows functions
        // remove it: a line left behind would be read as part of the section
        // above.
        const std::size_t from = lines[s.header].begin;
        const std::size_t to = s.end < lines.size() ? lines[s.end].begin : old.size();
        next.append(old, copied, from - copied);
        copied = to;
    }
    next.append(old, copied, std::string::npos);
    setText(std::move(next));
    parse();
    return true;
}

}  // namespace fluvanta
