#include "platform/profile/IniDocument.h"

#include "platform/runtime/RuntimeError.h"

#include <algorithm>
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

bool IsWritableValue(std::string_view value) {
    return !holdsAny(value, std::string_view("\r\n\0", 3));
}

IniDocument::IniDocument(std::string bytes) : bytes_(std::move(bytes)) { parse(); }

std::optional<std::string_view> IniDocument::SectionHeaderName(std::string_view line) {
    std::size_t tb = 0, te = line.size();
    while (tb < te && isBlankIniDocument(line[tb])) ++tb;
    while (te > tb && isBlankIniDocument(line[te - 1])) --te;
    if (tb == te || line[tb] != '[') return std::nullopt;
    const std::size_t close = std::min(line.find(']', tb + 1), te);
    return TrimProfileBlanks(line.substr(tb + 1, close - tb - 1));
}

void IniDocument::scanLine(Line& l, bool inSection) const {
    scanText(std::string_view(bytes_.data() + l.begin, l.length), l, inSection);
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
    lines_.clear();
    sections_.clear();
    firstSection_.clear();
    lineEnding_ = "\r\n";
    bool endingSeen = false;

    const char* data = bytes_.data();
    const std::size_t n = bytes_.size();
    std::size_t i = 0;
    lines_.reserve(n / 64 + 1);
    while (i < n) {
        // Find the end of the line: the first CR or LF.
        std::size_t j = i;
        while (j < n && data[j] != '\n' && data[j] != '\r') ++j;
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

        scanLine(l, !sections_.empty());

        const std::size_t index = lines_.size();
        if (l.kind == Kind::Header) {
            if (!sections_.empty()) sections_.back().end = index;
            Section s;
            s.header = index;
            sections_.push_back(std::move(s));
            firstSection_.try_emplace(std::string(name(l)), sections_.size() - 1);
        } else if (holdsKey(l)) {
            sections_.back().keys.try_emplace(std::string(name(l)), index);
        }
        lines_.push_back(l);
    }
    if (!sections_.empty()) sections_.back().end = lines_.size();
}

const IniDocument::Section* IniDocument::findSection(std::string_view section) const {
    auto it = firstSection_.find(std::string(TrimProfileBlanks(section)));
    return it == firstSection_.end() ? nullptr : &sections_[it->second];
}

std::size_t IniDocument::leadingRunEnd(const Section& s) const {
    std::size_t i = s.header + 1;
    while (i < s.end && lines_[i].kind != Kind::Plain) ++i;
    return i;
}

bool IniDocument::hasSection(std::string_view section) const { return findSection(section) != nullptr; }

std::optional<std::string_view> IniDocument::rawValue(std::string_view section, std::string_view key) const {
    const Section* s = findSection(section);
    if (!s) return std::nullopt;
    const std::string wanted(TrimProfileBlanks(key));
    if (wanted.empty()) return std::nullopt;
    auto it = s->keys.find(wanted);
    if (it == s->keys.end()) return std::nullopt;
    if (auto c = changed_.find(it->second); c != changed_.end())
        return std::string_view(c->second.text).substr(c->second.scan.valueBegin, c->second.scan.valueLength);
    const Line& l = lines_[it->second];
    return std::string_view(bytes_.data() + l.begin + l.valueBegin, l.valueLength);
}

std::optional<std::string> IniDocument::value(std::string_view section, std::string_view key) const {
    auto raw = rawValue(section, key);
    if (!raw) return std::nullopt;
    return std::string(StripProfileQuotes(*raw));
}

std::vector<std::string> IniDocument::sectionNames() const {
    std::vector<std::string> names;
    names.reserve(sections_.size());
    for (const auto& s : sections_) {
        auto nm = name(lines_[s.header]);
        if (!nm.empty()) names.emplace_back(nm);
    }
    return names;
}

std::vector<std::string> IniDocument::keyNames(std::string_view section) const {
    std::vector<std::string> names;
    if (const Section* s = findSection(section))
        for (std::size_t i = s->header + 1; i < s->end; ++i)
            if (lines_[i].kind == Kind::Key) names.emplace_back(name(lines_[i]));
    return names;
}

std::vector<std::string> IniDocument::sectionLines(std::string_view section) const {
    settle();
    std::vector<std::string> out;
    if (const Section* s = findSection(section)) {
        for (std::size_t i = s->header + 1; i < s->end; ++i) {
            if (lines_[i].kind == Kind::Key) {
                const Line& l = lines_[i];
                out.push_back(std::string(name(l)) + "=" +
                              std::string(bytes_.data() + l.begin + l.valueBegin, l.valueLength));
            } else if (lines_[i].kind == Kind::Plain) {
                out.emplace_back(TrimProfileBlanks(lineText(lines_[i])));
            }
        }
    }
    return out;
}

void IniDocument::splice(std::size_t from, std::size_t to, std::string_view text) {
    settle();
    std::string next;
    next.reserve(bytes_.size() - (to - from) + text.size());
    next.append(bytes_, 0, from);
    next.append(text);
    next.append(bytes_, to, std::string::npos);
    bytes_ = std::move(next);
    parse();
}

bool IniDocument::setValue(std::string_view section, std::string_view key, std::string_view value) {
    if (!IsWritableSectionName(section) || !IsWritableKeyName(key) || !IsWritableValue(value))
        raiseError(kInvalidCall);
    const std::string eol = lineEnding_;
    const std::string keyName(TrimProfileBlanks(key));
    const std::string keyLine = keyName + "=" + std::string(value);

    const Section* s = findSection(section);
    if (!s) {
        // New section at the end of the text.
        settle();
        std::string text;
        if (!lines_.empty() && lines_.back().eol == 0) text += eol;
        text += "[" + std::string(TrimProfileBlanks(section)) + "]" + eol + keyLine + eol;
        splice(bytes_.size(), bytes_.size(), text);
        return true;
    }
    auto it = s->keys.find(keyName);
    if (it != s->keys.end()) {
        // The text before the old value stays as it stands; the new value
        // replaces the rest of the line.
        const Line& l = lines_[it->second];
        std::string_view line(bytes_.data() + l.begin, l.length);
        std::size_t valueBegin = l.valueBegin;
        auto c = changed_.find(it->second);
        if (c != changed_.end()) {
            line = c->second.text;
            valueBegin = c->second.scan.valueBegin;
        }
        if (line.substr(valueBegin) == value) return false;
        ChangedLine next;
        next.text.reserve(valueBegin + value.size());
        next.text.append(line.substr(0, valueBegin));
        next.text.append(value);
        next.scan.length = next.text.size();
        scanText(next.text, next.scan, true);
        changed_.insert_or_assign(it->second, std::move(next));
        return true;
    }
    settle();
    // After the last key line of the leading run, else after the header.
    std::size_t after = s->header;
    const std::size_t runEnd = leadingRunEnd(*s);
    for (std::size_t i = s->header + 1; i < runEnd; ++i)
        if (lines_[i].kind == Kind::Key) after = i;
    insertKeyLine(static_cast<std::size_t>(s - sections_.data()), after, keyLine);
    return true;
}

// Adding a key line updates the line table in place instead of parsing the
// whole text again (a network file is 5 MB); changed values wait for settle.

void IniDocument::settle() const {
    if (changed_.empty()) return;
    std::size_t size = bytes_.size();
    for (const auto& [index, c] : changed_) size = size - lines_[index].length + c.text.size();
    std::string next;
    next.reserve(size);
    std::size_t copied = 0;  // bytes_ up to here are in `next`
    std::ptrdiff_t shift = 0;
    auto c = changed_.begin();
    for (std::size_t i = c->first; i < lines_.size(); ++i) {
        Line& l = lines_[i];
        const std::size_t oldBegin = l.begin;
        l.begin = static_cast<std::size_t>(static_cast<std::ptrdiff_t>(oldBegin) + shift);
        if (c == changed_.end() || c->first != i) continue;
        const ChangedLine& changed = c->second;
        next.append(bytes_, copied, oldBegin - copied);
        next.append(changed.text);
        copied = oldBegin + l.length;
        shift += static_cast<std::ptrdiff_t>(changed.text.size()) - static_cast<std::ptrdiff_t>(l.length);
        l.length = changed.text.size();
        l.kind = changed.scan.kind;
        l.nameBegin = changed.scan.nameBegin;
        l.nameLength = changed.scan.nameLength;
        l.valueBegin = changed.scan.valueBegin;
        l.valueLength = changed.scan.valueLength;
        ++c;
    }
    next.append(bytes_, copied, std::string::npos);
    bytes_ = std::move(next);
    changed_.clear();
}

void IniDocument::insertKeyLine(std::size_t section, std::size_t after, std::string_view keyLine) {
    Line& prev = lines_[after];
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
    bytes_.insert(at, text);
    for (std::size_t i = after + 1; i < lines_.size(); ++i) lines_[i].begin += text.size();
    scanLine(l, true);
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(after) + 1, l);
    for (auto& s : sections_) {
        if (s.header > after) ++s.header;
        if (s.end > after) ++s.end;
        for (auto& [name, line] : s.keys)
            if (line > after) ++line;
    }
    sections_[section].keys.try_emplace(std::string(name(l)), after + 1);
}

bool IniDocument::deleteKey(std::string_view section, std::string_view key) {
    const Section* s = findSection(section);
    if (!s) return false;
    settle();
    const std::string wanted(TrimProfileBlanks(key));
    if (!s->keys.count(wanted)) return false;
    // Rebuild the text without the key's lines, from the last back.
    std::string next = bytes_;
    for (std::size_t i = s->end; i-- > s->header + 1;) {
        const Line& l = lines_[i];
        if (holdsKey(l) && EqualsNoCase(name(l), wanted)) next.erase(l.begin, l.length + l.eol);
    }
    bytes_ = std::move(next);
    parse();
    return true;
}

bool IniDocument::deleteSection(std::string_view section) {
    if (!findSection(section)) return false;
    settle();
    const std::string wanted(TrimProfileBlanks(section));
    std::string next;
    next.reserve(bytes_.size());
    std::size_t copied = 0;  // bytes_ up to here are dealt with
    for (const Section& s : sections_) {
        if (!EqualsNoCase(name(lines_[s.header]), wanted)) continue;
        // Everything up to the next header goes, as the Windows functions
        // remove it: a line left behind would be read as part of the section
        // above.
        const std::size_t from = lines_[s.header].begin;
        const std::size_t to = s.end < lines_.size() ? lines_[s.end].begin : bytes_.size();
        next.append(bytes_, copied, from - copied);
        copied = to;
    }
    next.append(bytes_, copied, std::string::npos);
    bytes_ = std::move(next);
    parse();
    return true;
}

}  // namespace fluvanta
