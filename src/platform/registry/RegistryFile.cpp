#include "platform/registry/RegistryFile.h"

#include <charconv>
#include <cstdio>

namespace fluvanta {

// ---- RegValue ---------------------------------------------------------------

RegValue RegValue::sz(std::string_view text) {
    RegValue v{REG_SZ, std::string(text)};
    v.data.push_back('\0');
    return v;
}

RegValue RegValue::expandSz(std::string_view text) {
    RegValue v = sz(text);
    v.type = REG_EXPAND_SZ;
    return v;
}

RegValue RegValue::multiSz(const std::vector<std::string>& items) {
    RegValue v{REG_MULTI_SZ, {}};
    for (const auto& s : items) {
        v.data += s;
        v.data.push_back('\0');
    }
    v.data.push_back('\0');
    return v;
}

RegValue RegValue::dword(std::uint32_t x) {
    RegValue v{REG_DWORD, std::string(4, '\0')};
    for (int i = 0; i < 4; ++i) v.data[i] = static_cast<char>((x >> (8 * i)) & 0xFF);
    return v;
}

RegValue RegValue::binary(std::string_view bytes) { return RegValue{REG_BINARY, std::string(bytes)}; }

std::string RegValue::text() const {
    auto nul = data.find('\0');
    return nul == std::string::npos ? data : data.substr(0, nul);
}

std::vector<std::string> RegValue::multiStrings() const {
    std::vector<std::string> out;
    std::size_t pos = 0;
    while (pos < data.size()) {
        auto nul = data.find('\0', pos);
        if (nul == std::string::npos) nul = data.size();
        if (nul == pos) break;  // an empty item ends the list
        out.push_back(data.substr(pos, nul - pos));
        pos = nul + 1;
    }
    return out;
}

std::uint32_t RegValue::dwordValue() const {
    std::uint32_t x = 0;
    for (std::size_t i = 0; i < 4 && i < data.size(); ++i)
        x |= static_cast<std::uint32_t>(static_cast<unsigned char>(data[i])) << (8 * i);
    return x;
}

namespace regfile {

// ---- RegKey -----------------------------------------------------------------

void RegKey::clear() {
    values.clear();
    std::vector<std::unique_ptr<RegKey>> pending;
    for (auto& [n, k] : subKeys) pending.push_back(std::move(k));
    subKeys.clear();
    while (!pending.empty()) {
        std::unique_ptr<RegKey> k = std::move(pending.back());
        pending.pop_back();
        for (auto& [n, c] : k->subKeys) pending.push_back(std::move(c));
        k->subKeys.clear();
    }  // each key goes with no sub-keys left to take down
}

RegKey* RegKey::child(std::string_view n) const {
    auto it = subKeys.find(n);
    return it == subKeys.end() ? nullptr : it->second.get();
}

RegKey& RegKey::childOrNew(std::string_view n) {
    if (auto* c = child(n)) return *c;
    auto k = std::make_unique<RegKey>();
    k->name = std::string(n);
    auto* raw = k.get();
    subKeys.emplace(std::string(n), std::move(k));
    return *raw;
}

const RegValue* RegKey::value(std::string_view n) const {
    for (const auto& [name, v] : values)
        if (EqualsNoCase(name, n)) return &v;
    return nullptr;
}

void RegKey::setValue(std::string_view n, RegValue v) {
    for (auto& [name, old] : values)
        if (EqualsNoCase(name, n)) {
            old = std::move(v);  // the name keeps the case it was created with
            return;
        }
    values.emplace_back(std::string(n), std::move(v));
}

bool RegKey::eraseValue(std::string_view n) {
    for (auto it = values.begin(); it != values.end(); ++it)
        if (EqualsNoCase(it->first, n)) {
            values.erase(it);
            return true;
        }
    return false;
}

std::vector<std::string> splitKeyPath(std::string_view path) {
    std::vector<std::string> names;
    std::size_t start = 0;
    while (start <= path.size()) {
        auto bs = path.find('\\', start);
        if (bs == std::string_view::npos) bs = path.size();
        if (bs > start) names.emplace_back(path.substr(start, bs - start));
        start = bs + 1;
    }
    return names;
}

// ---- escaping ---------------------------------------------------------------

namespace {

const char* kHex = "0123456789abcdef";

void appendHexByte(std::string& out, unsigned char b) {
    out.push_back(kHex[b >> 4]);
    out.push_back(kHex[b & 15]);
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::string quote(std::string_view s) {
    std::string out = "\"";
    for (char ch : s) {
        auto b = static_cast<unsigned char>(ch);
        switch (ch) {
        case '\\': out += "\\\\"; break;
        case '"': out += "\\\""; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (b < 0x20 || b >= 0x7F) {
                out += "\\x";
                appendHexByte(out, b);
            } else {
                out.push_back(ch);
            }
        }
    }
    out.push_back('"');
    return out;
}

std::string encodeKeyName(std::string_view s) {
    std::string out;
    for (char ch : s) {
        auto b = static_cast<unsigned char>(ch);
        if (b < 0x20 || b >= 0x7F || ch == '%') {
            out.push_back('%');
            appendHexByte(out, b);
        } else {
            out.push_back(ch);
        }
    }
    return out;
}

// A small cursor over one line.
struct Cursor {
    std::string_view s;
    std::size_t i = 0;
    bool eof() const { return i >= s.size(); }
    char peek() const { return eof() ? '\0' : s[i]; }
    bool take(char c) {
        if (peek() != c) return false;
        ++i;
        return true;
    }
    bool takeWord(std::string_view w) {
        if (s.substr(i, w.size()) != w) return false;
        i += w.size();
        return true;
    }
};

bool readQuoted(Cursor& c, std::string& out, std::string& why) {
    if (!c.take('"')) {
        why = "a quoted text was expected";
        return false;
    }
    out.clear();
    while (!c.eof()) {
        char ch = c.s[c.i++];
        if (ch == '"') return true;
        if (ch != '\\') {
            out.push_back(ch);
            continue;
        }
        if (c.eof()) break;
        char e = c.s[c.i++];
        switch (e) {
        case '\\': out.push_back('\\'); break;
        case '"': out.push_back('"'); break;
        case 'n': out.push_back('\n'); break;
        case 'r': out.push_back('\r'); break;
        case 't': out.push_back('\t'); break;
        case 'x': {
            int h = c.i + 1 < c.s.size() ? hexDigit(c.s[c.i]) : -1;
            int l = h >= 0 ? hexDigit(c.s[c.i + 1]) : -1;
            if (l < 0) {
                why = "bad \\x escape (two hex digits expected)";
                return false;
            }
            out.push_back(static_cast<char>(h * 16 + l));
            c.i += 2;
            break;
        }
        default:
            why = std::string("unknown escape \\") + e;
            return false;
        }
    }
    why = "the quoted text is not closed";
    return false;
}

bool decodeKeyName(std::string_view s, std::string& out, std::string& why) {
    out.clear();
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '%') {
            out.push_back(s[i]);
            continue;
        }
        int h = i + 2 < s.size() ? hexDigit(s[i + 1]) : -1;
        int l = h >= 0 ? hexDigit(s[i + 2]) : -1;
        if (l < 0) {
            why = "bad %HH in a key path";
            return false;
        }
        out.push_back(static_cast<char>(h * 16 + l));
        i += 2;
    }
    return true;
}

bool readHexBytes(Cursor& c, std::string& out, std::string& why) {
    out.clear();
    if (c.eof()) return true;
    for (;;) {
        int h = c.i + 1 < c.s.size() ? hexDigit(c.s[c.i]) : -1;
        int l = h >= 0 ? hexDigit(c.s[c.i + 1]) : -1;
        if (l < 0) {
            why = "hex bytes expected (such as 01,ff)";
            return false;
        }
        out.push_back(static_cast<char>(h * 16 + l));
        c.i += 2;
        if (c.eof()) return true;
        if (!c.take(',')) {
            why = "\",\" expected between hex bytes";
            return false;
        }
    }
}

// `list`: the value is a list of texts or of bytes (multi_sz:, hex:,
// hex(n):), which would still read, only shorter, if the line were cut
// between two of its items.
bool readValue(Cursor& c, RegValue& v, std::string& why, bool& list) {
    list = c.s.substr(c.i).starts_with("multi_sz:") || c.s.substr(c.i).starts_with("hex");
    bool expand = c.takeWord("expand_sz:");
    if (expand || c.takeWord("sz:")) {
        v.type = expand ? REG_EXPAND_SZ : REG_SZ;
        std::string text;
        if (!readQuoted(c, text, why)) return false;
        v.data = text;
        v.data.push_back('\0');
        return true;
    }
    if (c.takeWord("multi_sz:")) {
        v.type = REG_MULTI_SZ;
        v.data.clear();
        if (!c.eof()) {
            for (;;) {
                std::string item;
                if (!readQuoted(c, item, why)) return false;
                v.data += item;
                v.data.push_back('\0');
                if (c.eof()) break;
                if (!c.take(',')) {
                    why = "\",\" expected between texts";
                    return false;
                }
            }
        }
        v.data.push_back('\0');
        return true;
    }
    if (c.takeWord("dword:")) {
        auto rest = c.s.substr(c.i);
        std::uint32_t x = 0;
        auto [p, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), x, 16);
        if (rest.size() != 8 || ec != std::errc() || p != rest.data() + rest.size()) {
            why = "dword: needs eight hex digits";
            return false;
        }
        v = RegValue::dword(x);
        c.i = c.s.size();
        return true;
    }
    if (c.takeWord("hex:")) {
        v.type = REG_BINARY;
        return readHexBytes(c, v.data, why);
    }
    if (c.takeWord("hex(")) {
        auto close = c.s.find("):", c.i);
        std::uint32_t t = 0;
        auto digits = close == std::string_view::npos ? std::string_view{} : c.s.substr(c.i, close - c.i);
        auto [p, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), t, 16);
        if (digits.empty() || ec != std::errc() || p != digits.data() + digits.size()) {
            why = "hex(n): needs the kind as a hex number";
            return false;
        }
        c.i = close + 2;
        v.type = t;
        return readHexBytes(c, v.data, why);
    }
    why = "unknown value kind (sz:, expand_sz:, multi_sz:, dword:, hex: or hex(n): expected)";
    return false;
}

bool isPlainString(const RegValue& v) {
    return !v.data.empty() && v.data.back() == '\0' && v.data.find('\0') == v.data.size() - 1;
}

bool isPlainMulti(const RegValue& v) {
    if (v.data == std::string(1, '\0')) return true;  // empty list
    if (v.data.size() < 2 || !v.data.ends_with(std::string(2, '\0'))) return false;
    // no empty item before the final terminator
    return v.data.find(std::string(2, '\0')) == v.data.size() - 2 && v.data[0] != '\0';
}

std::string formatValue(const RegValue& v) {
    std::string out;
    if ((v.type == REG_SZ || v.type == REG_EXPAND_SZ) && isPlainString(v)) {
        out = v.type == REG_SZ ? "sz:" : "expand_sz:";
        out += quote(std::string_view(v.data).substr(0, v.data.size() - 1));
        return out;
    }
    if (v.type == REG_MULTI_SZ && isPlainMulti(v)) {
        out = "multi_sz:";
        auto items = v.multiStrings();
        for (std::size_t i = 0; i < items.size(); ++i) {
            if (i) out.push_back(',');
            out += quote(items[i]);
        }
        return out;
    }
    if (v.type == REG_DWORD && v.data.size() == 4) {
        char buf[16];
        std::snprintf(buf, sizeof buf, "dword:%08x", v.dwordValue());
        return buf;
    }
    if (v.type == REG_BINARY) {
        out = "hex:";
    } else {
        char buf[24];
        std::snprintf(buf, sizeof buf, "hex(%x):", v.type);
        out = buf;
    }
    for (std::size_t i = 0; i < v.data.size(); ++i) {
        if (i) out.push_back(',');
        appendHexByte(out, static_cast<unsigned char>(v.data[i]));
    }
    return out;
}

void formatValues(const RegKey& key, std::string& out) {
    for (const auto& [name, v] : key.values) {
        out += name.empty() ? std::string("@") : quote(name);
        out += "=" + formatValue(v) + "\n";
    }
}

// Depth first, parents before children, one path text shared by the walk.
void formatTree(const RegKey& root, std::string& out) {
    struct Frame {
        const RegKey* key;
        std::map<std::string, std::unique_ptr<RegKey>, NoCaseLess>::const_iterator next;
        std::size_t pathLength;
    };
    std::string path;
    if (!root.values.empty()) {
        out += "\n[]\n";
        formatValues(root, out);
    }
    std::vector<Frame> stack{{&root, root.subKeys.begin(), 0}};
    while (!stack.empty()) {
        Frame& top = stack.back();
        if (top.next == top.key->subKeys.end()) {
            stack.pop_back();
            continue;
        }
        const RegKey& child = *top.next->second;
        ++top.next;
        path.resize(top.pathLength);
        if (!path.empty()) path += '\\';
        path += encodeKeyName(child.name);
        if (!child.values.empty() || child.subKeys.empty()) {
            out += "\n[" + path + "]\n";
            formatValues(child, out);
        }
        stack.push_back({&child, child.subKeys.begin(), path.size()});
    }
}

}  // namespace

bool parseRegistryText(std::string_view text, RegKey& root, ParseError& error) {
    root.clear();
    RegKey* current = nullptr;
    int lineNo = 0;
    std::size_t pos = 0;
    auto fail = [&](std::string why) {
        error.line = lineNo;
        error.reason = std::move(why);
        return false;
    };
    while (pos < text.size()) {
        auto nl = text.find('\n', pos);
        if (nl == std::string_view::npos) nl = text.size();
        auto line = text.substr(pos, nl - pos);
        // Every line the store writes ends with a line end (a cut between
        // CR and LF leaves the line whole).
        const bool ended = nl < text.size() || (!line.empty() && line.back() == '\r');
        pos = nl + 1;
        ++lineNo;
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t'))
            line.remove_suffix(1);
        while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
        if (line.empty() || line[0] == ';' || line[0] == '#') continue;

        if (line[0] == '[') {
            if (line.back() != ']') return fail("a key line must end with \"]\"");
            current = &root;
            const std::string_view path = line.substr(1, line.size() - 2);
            // Counted before anything is made of the names.
            std::size_t depth = 0;
            for (std::size_t i = 0; i < path.size(); ++i)
                depth += path[i] != '\\' && (i == 0 || path[i - 1] == '\\');
            if (depth > kMaxKeyDepth)
                return fail("the key path is more than " + std::to_string(kMaxKeyDepth) + " keys deep");
            for (const auto& enc : splitKeyPath(path)) {
                std::string name, why;
                if (!decodeKeyName(enc, name, why)) return fail(why);
                current = &current->childOrNew(name);
            }
            continue;
        }
        if (!current) return fail("a value comes before any [key] line");
        Cursor c{line};
        std::string name, why;
        if (!c.take('@') && !readQuoted(c, name, why)) return fail(why);
        if (!c.take('=')) return fail("\"=\" expected after the value name");
        RegValue v;
        bool list = false;
        if (!readValue(c, v, why, list)) return fail(why);
        if (!c.eof()) return fail("unexpected text after the value");
        if (list && !ended)
            return fail("the file ends inside this line without its line end: the list may be cut short");
        current->setValue(name, std::move(v));
    }
    return true;
}

std::string formatRegistryText(const RegKey& root, std::string_view header) {
    std::string out;
    std::size_t pos = 0;
    while (pos < header.size()) {
        auto nl = header.find('\n', pos);
        if (nl == std::string_view::npos) nl = header.size();
        out += "; ";
        out += header.substr(pos, nl - pos);
        out += "\n";
        pos = nl + 1;
    }
    formatTree(root, out);
    return out;
}

}  // namespace regfile
}  // namespace fluvanta
