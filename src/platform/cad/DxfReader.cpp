#include "platform/cad/DxfReader.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <limits>
#include <cmath>
#include <cstring>
#include <optional>

#include "platform/runtime/Encoding.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/runtime/Text.h"
#include "platform/runtime/TextFile.h"
#include "platform/ui/UiService.h"

namespace fluvanta::cad {

namespace {

struct ParseError {
    std::string what;
    long line;
};

struct Group {
    int code = 0;
    std::string_view value;
    long line = 0;  // line of the group code
};

std::string_view TrimBlanks(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

// The groups of the file, one code line and one value line each.
class Tokens {
public:
    explicit Tokens(std::string_view text) : begin_(text.data()), p_(text.data()), end_(text.data() + text.size()) {}

    bool next(Group& g) {
        if (pending_) {
            g = *pending_;
            pending_.reset();
            return true;
        }
        for (;;) {
            std::string_view codeLine;
            if (!readLine(codeLine)) return false;
            long codeLineNo = line_;
            std::string_view codeText = TrimBlanks(codeLine);
            if (codeText.empty() && p_ >= end_) return false;  // a last empty line
            int code = 0;
            auto [ptr, ec] = std::from_chars(codeText.data(), codeText.data() + codeText.size(), code);
            if (ec != std::errc() || ptr != codeText.data() + codeText.size())
                throw ParseError{"a group code was expected, not \"" + std::string(codeText.substr(0, 40)) + "\"",
                                 codeLineNo};
            std::string_view value;
            if (!readLine(value)) throw ParseError{"the file ends after a group code", codeLineNo};
            if (code == 999) continue;  // comment
            g = Group{code, value, codeLineNo};
            return true;
        }
    }

    bool peek(Group& g) {
        if (!pending_) {
            Group n;
            if (!next(n)) return false;
            pending_ = n;
        }
        g = *pending_;
        return true;
    }

    std::size_t offset() const { return static_cast<std::size_t>(p_ - begin_); }
    long line() const { return line_; }

private:
    bool readLine(std::string_view& out) {
        if (p_ >= end_) return false;
        const char* nl = static_cast<const char*>(std::memchr(p_, '\n', static_cast<std::size_t>(end_ - p_)));
        const char* stop = nl ? nl : end_;
        const char* e = stop;
        if (e > p_ && e[-1] == '\r') --e;
        out = std::string_view(p_, static_cast<std::size_t>(e - p_));
        p_ = nl ? nl + 1 : end_;
        ++line_;
        return true;
    }

    const char* begin_;
    const char* p_;
    const char* end_;
    long line_ = 0;
    std::optional<Group> pending_;
};

bool Is(const Group& g, int code, std::string_view value) {
    return g.code == code && TrimBlanks(g.value) == value;
}

class DxfParser {
public:
    DxfParser(std::string_view text, Drawing& d, ProgressScope& progress, std::size_t size)
        : t_(text), d_(d), progress_(progress), size_(size) {}

    void run() {
        Group g;
        bool any = false;
        bool ended = false;
        while (t_.next(g)) {
            any = true;
            if (Is(g, 0, "EOF")) {
                ended = true;
                break;
            }
            if (!Is(g, 0, "SECTION"))
                throw ParseError{"\"0 SECTION\" was expected, not \"" + std::to_string(g.code) + " " +
                                     std::string(TrimBlanks(g.value).substr(0, 40)) + "\"",
                                 g.line};
            Group name;
            if (!t_.next(name) || name.code != 2) throw ParseError{"the section has no name", g.line};
            std::string_view n = TrimBlanks(name.value);
            if (n == "HEADER") header();
            else if (n == "TABLES") tables();
            else if (n == "BLOCKS") blocks();
            else if (n == "ENTITIES") entities();
            else skipSection(g.line, n);
        }
        if (!any) throw ParseError{"the file is empty", 0};
        // A file cut off between two sections is complete up to there, but
        // what came after (the entities, often) is missing.
        if (!ended)
            throw ParseError{"the file ends without its end mark (0 EOF), so it may be incomplete", t_.line()};
        finish();
    }

private:
    // ---- values --------------------------------------------------------------

    std::string str(std::string_view v) const {
        if (utf8_) return DecodeCarets(Utf8ToAnsi(v));
        return DecodeCarets(DecodeEscapes(v));
    }

    // \U+XXXX escapes of the older files.
    static std::string DecodeEscapes(std::string_view v) {
        if (v.find("\\U+") == std::string_view::npos) return std::string(v);
        std::string out;
        out.reserve(v.size());
        for (std::size_t i = 0; i < v.size(); ++i) {
            if (v[i] == '\\' && i + 7 <= v.size() && v.compare(i, 3, "\\U+") == 0) {
                unsigned cp = 0;
                auto [ptr, ec] = std::from_chars(v.data() + i + 3, v.data() + i + 7, cp, 16);
                if (ec == std::errc() && ptr == v.data() + i + 7) {
                    out += AnsiFromCodePoint(static_cast<char32_t>(cp));
                    i += 6;
                    continue;
                }
            }
            out += v[i];
        }
        return out;
    }

    // ^J and the like stand for control characters; "^ " is a caret.
    static std::string DecodeCarets(std::string s) {
        if (s.find('^') == std::string::npos) return s;
        std::string out;
        out.reserve(s.size());
        for (std::size_t i = 0; i < s.size(); ++i) {
            if (s[i] == '^' && i + 1 < s.size()) {
                char c = s[i + 1];
                if (c == ' ') out += '^';
                else if (c >= '@' && c <= '_') out += static_cast<char>(c - '@');
                else {
                    out += '^';
                    continue;
                }
                ++i;
                continue;
            }
            out += s[i];
        }
        return out;
    }

    static double Number(const Group& g) {
        std::string_view s = TrimBlanks(g.value);
        if (!s.empty() && s.front() == '+') s.remove_prefix(1);
        double v = 0;
        auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
        if (ec != std::errc() || ptr != s.data() + s.size() || s.empty() || !std::isfinite(v))
            throw ParseError{"the value of group " + std::to_string(g.code) + " is not a number: \"" +
                                 std::string(s.substr(0, 40)) + "\"",
                             g.line + 1};
        return v;
    }

    template <class Int>
    static Int Whole(const Group& g) {
        double v = Number(g);
        v = std::round(v);
        if (v < static_cast<double>(std::numeric_limits<Int>::min()) ||
            v > static_cast<double>(std::numeric_limits<Int>::max()))
            throw ParseError{"the value of group " + std::to_string(g.code) + " is out of range", g.line + 1};
        return static_cast<Int>(v);
    }
    static std::int16_t I16(const Group& g) { return Whole<std::int16_t>(g); }
    static std::int32_t I32(const Group& g) { return Whole<std::int32_t>(g); }

    // Sets one coordinate of a point from a group of its family (10/20/30,
    // 11/21/31 ...): `base` is the x code.
    static void Coord(Point3& p, const Group& g, int base) {
        if (g.code == base) p.x = Number(g);
        else if (g.code == base + 10) p.y = Number(g);
        else if (g.code == base + 20) p.z = Number(g);
    }
    static bool InFamily(int code, int base) { return code == base || code == base + 10 || code == base + 20; }

    void tick() {
        if (t_.offset() - lastTick_ < (1u << 20)) return;
        lastTick_ = t_.offset();
        if (size_ > 0) progress_.update(static_cast<int>(lastTick_ * 100 / size_));
    }

    // The groups up to the next code 0.
    void collect(std::vector<Group>& groups) {
        groups.clear();
        Group g;
        while (t_.peek(g) && g.code != 0) {
            t_.next(g);
            groups.push_back(g);
        }
    }

    [[noreturn]] void endedEarly(long line, const std::string& where) {
        throw ParseError{"the file ends inside " + where, line};
    }

    // "0 SECTION" and "0 EOF" never stand inside a section or a block: the
    // open one has lost its end mark, and what follows would be read into it
    // (the tables into the header, the objects into the entities).
    static bool startsAnotherPart(const Group& g) { return Is(g, 0, "SECTION") || Is(g, 0, "EOF"); }
    static void refuseUnended(const Group& g, std::string_view section) {
        if (startsAnotherPart(g)) throw ParseError{"the " + std::string(section) + " section has no ENDSEC", g.line};
    }

    // ---- sections ---------------------------------------------------------------

    void skipSection(long startLine, std::string_view section) {
        Group g;
        while (t_.next(g)) {
            if (Is(g, 0, "ENDSEC")) return;
            refuseUnended(g, section);
            tick();
        }
        endedEarly(startLine, "a section");
    }

    void header() {
        Group g;
        long start = t_.line();
        std::pair<std::string, std::vector<GroupPair>>* var = nullptr;
        while (t_.next(g)) {
            if (Is(g, 0, "ENDSEC")) {
                interpretHeader();
                return;
            }
            refuseUnended(g, "HEADER");
            if (g.code == 9) {
                d_.header.variables.emplace_back(std::string(TrimBlanks(g.value)), std::vector<GroupPair>{});
                var = &d_.header.variables.back();
            } else if (var) {
                var->second.push_back({g.code, std::string(g.value)});
            }
        }
        endedEarly(start, "the HEADER section");
    }

    void interpretHeader() {
        for (const auto& variable : d_.header.variables) {
            // Named, not bound: clang 14 cannot capture structured bindings.
            const auto& name = variable.first;
            const auto& groups = variable.second;
            auto num = [&](const GroupPair& p) {
                return Number(Group{p.code, p.value, 0});
            };
            auto point = [&]() {
                Point3 p;
                for (const GroupPair& gp : groups) {
                    if (gp.code == 10) p.x = num(gp);
                    else if (gp.code == 20) p.y = num(gp);
                    else if (gp.code == 30) p.z = num(gp);
                }
                return p;
            };
            if (groups.empty()) continue;
            if (name == "$ACADVER") d_.header.acadVer = std::string(TrimBlanks(groups[0].value));
            else if (name == "$DWGCODEPAGE") d_.header.codePage = std::string(TrimBlanks(groups[0].value));
            else if (name == "$INSUNITS") d_.header.insUnits = I16(Group{groups[0].code, groups[0].value, 0});
            else if (name == "$INSBASE") d_.header.insBase = point();
            else if (name == "$EXTMIN") d_.header.extMin = point();
            else if (name == "$EXTMAX") d_.header.extMax = point();
            else if (name == "$HANDSEED") d_.header.handSeed = std::string(TrimBlanks(groups[0].value));
        }
        // AutoCAD 2007 (AC1021) and later write UTF-8.
        utf8_ = d_.header.acadVer.size() == 6 && d_.header.acadVer.compare(0, 2, "AC") == 0 &&
                d_.header.acadVer >= "AC1021";
    }

    void tables() {
        Group g;
        long start = t_.line();
        std::string table;
        std::vector<Group> groups;
        while (t_.next(g)) {
            tick();
            if (Is(g, 0, "ENDSEC")) return;
            refuseUnended(g, "TABLES");
            if (g.code != 0) continue;
            std::string_view v = TrimBlanks(g.value);
            if (v == "TABLE") {
                Group name;
                if (!t_.next(name)) endedEarly(start, "the TABLES section");
                table = name.code == 2 ? std::string(TrimBlanks(name.value)) : std::string();
                collect(groups);
                continue;
            }
            if (v == "ENDTAB") {
                collect(groups);
                table.clear();
                continue;
            }
            collect(groups);
            if (table == "LAYER" && v == "LAYER") layer(groups);
            else if (table == "LTYPE" && v == "LTYPE") lineType(groups);
            else if (table == "STYLE" && v == "STYLE") style(groups);
            else if (table == "BLOCK_RECORD" && v == "BLOCK_RECORD") blockRecord(groups);
        }
        endedEarly(start, "the TABLES section");
    }

    void layer(const std::vector<Group>& groups) {
        Layer l;
        for (const Group& g : groups) {
            switch (g.code) {
                case 2: l.name = str(g.value); break;
                case 5: l.handle = std::string(TrimBlanks(g.value)); break;
                case 62: l.colourIndex = I16(g); break;
                case 420: l.trueColour = I32(g) & 0xFFFFFF; break;
                case 6: l.lineType = str(g.value); break;
                case 70: l.flags = I16(g); break;
                case 370: l.lineweight = I16(g); break;
                case 290: l.plot = I16(g) != 0; break;
                default: break;
            }
        }
        if (!l.name.empty()) d_.layers.push_back(std::move(l));
    }

    void lineType(const std::vector<Group>& groups) {
        LineType lt;
        LineTypeElement* el = nullptr;
        for (const Group& g : groups) {
            switch (g.code) {
                case 2: lt.name = str(g.value); break;
                case 5: lt.handle = std::string(TrimBlanks(g.value)); break;
                case 3: lt.description = str(g.value); break;
                case 70: lt.flags = I16(g); break;
                case 72: lt.alignment = I16(g); break;
                case 40: lt.patternLength = Number(g); break;
                case 49:
                    lt.elements.emplace_back();
                    el = &lt.elements.back();
                    el->length = Number(g);
                    break;
                case 74: if (el) el->type = I16(g); break;
                case 75: if (el) el->shapeNumber = I16(g); break;
                case 340: if (el) el->styleHandle = std::string(TrimBlanks(g.value)); break;
                case 46: if (el) el->scale = Number(g); break;
                case 50: if (el) el->rotation = Number(g); break;
                case 44: if (el) el->offsetX = Number(g); break;
                case 45: if (el) el->offsetY = Number(g); break;
                case 9: if (el) el->text = str(g.value); break;
                default: break;
            }
        }
        if (!lt.name.empty()) d_.lineTypes.push_back(std::move(lt));
    }

    void style(const std::vector<Group>& groups) {
        TextStyle s;
        for (const Group& g : groups) {
            switch (g.code) {
                case 2: s.name = str(g.value); break;
                case 5: s.handle = std::string(TrimBlanks(g.value)); break;
                case 3: s.fontFile = str(g.value); break;
                case 4: s.bigFontFile = str(g.value); break;
                case 40: s.height = Number(g); break;
                case 41: s.widthFactor = Number(g); break;
                case 50: s.oblique = Number(g); break;
                case 70: s.flags = I16(g); break;
                case 71: s.generation = I16(g); break;
                default: break;
            }
        }
        d_.textStyles.push_back(std::move(s));
    }

    void blockRecord(const std::vector<Group>& groups) {
        std::string name, handle;
        std::int16_t units = 0;
        for (const Group& g : groups) {
            if (g.code == 2) name = str(g.value);
            else if (g.code == 5) handle = std::string(TrimBlanks(g.value));
            else if (g.code == 70) units = I16(g);
        }
        if (!name.empty()) records_.push_back({name, handle, units});
    }

    void blocks() {
        Group g;
        long start = t_.line();
        std::vector<Group> groups;
        while (t_.next(g)) {
            tick();
            if (Is(g, 0, "ENDSEC")) return;
            refuseUnended(g, "BLOCKS");
            if (!Is(g, 0, "BLOCK")) {
                if (g.code == 0) collect(groups);  // something else between blocks: passed over
                continue;
            }
            Block b;
            collect(groups);
            for (const Group& bg : groups) {
                switch (bg.code) {
                    case 2: b.name = str(bg.value); break;
                    case 3: if (b.name.empty()) b.name = str(bg.value); break;
                    case 5: b.handle = std::string(TrimBlanks(bg.value)); break;
                    case 8: b.layer = str(bg.value); break;
                    case 70: b.flags = I16(bg); break;
                    case 1: b.xrefPath = str(bg.value); break;
                    case 4: b.description = str(bg.value); break;
                    default:
                        if (InFamily(bg.code, 10)) Coord(b.basePoint, bg, 10);
                        break;
                }
            }
            long blockLine = g.line;
            for (;;) {
                Group e;
                if (!t_.next(e)) endedEarly(blockLine, "the block \"" + b.name + "\"");
                tick();
                if (Is(e, 0, "ENDBLK")) {
                    collect(groups);
                    for (const Group& eg : groups)
                        if (eg.code == 5) b.endHandle = std::string(TrimBlanks(eg.value));
                    break;
                }
                // The end of the section, of the file, or the next block: this
                // one lost its ENDBLK (the next block's entities would be
                // taken as this one's).
                if (Is(e, 0, "ENDSEC") || Is(e, 0, "BLOCK") || startsAnotherPart(e))
                    throw ParseError{"the block \"" + b.name + "\" has no ENDBLK", blockLine};
                if (e.code != 0) continue;
                Entity ent;
                if (entity(e, ent)) b.entities.push_back(std::move(ent));
            }
            if (b.name.empty()) continue;
            if (Block* existing = d_.findBlock(b.name)) {
                // The first block of a name holds; a second one adds its entities
                // only when the first had none (*Model_Space of newer files is empty).
                if (existing->entities.empty()) existing->entities = std::move(b.entities);
                continue;
            }
            d_.addBlock(std::move(b));
        }
        endedEarly(start, "the BLOCKS section");
    }

    void entities() {
        Group g;
        long start = t_.line();
        while (t_.next(g)) {
            tick();
            if (Is(g, 0, "ENDSEC")) return;
            refuseUnended(g, "ENTITIES");
            if (g.code != 0) continue;
            Entity e;
            if (!entity(g, e)) continue;
            Block& b = d_.block(e.paperSpace ? kPaperSpace : kModelSpace);
            b.entities.push_back(std::move(e));
        }
        endedEarly(start, "the ENTITIES section");
    }

    // ---- entities -------------------------------------------------------------

    // Reads the entity whose "0 TYPE" group is `first`, with its vertices or
    // attributes. False for a stray SEQEND or VERTEX.
    bool entity(const Group& first, Entity& e) {
        e.type = std::string(TrimBlanks(first.value));
        e.line = first.line;
        std::vector<Group> groups;
        collect(groups);
        if (e.type == "SEQEND" || e.type == "VERTEX") return false;
        common(e, groups);
        const std::string& t = e.type;
        if (t == "LINE") e.data = line(groups);
        else if (t == "POINT") e.data = point(groups);
        else if (t == "CIRCLE") e.data = circle(groups);
        else if (t == "ARC") e.data = arc(groups);
        else if (t == "ELLIPSE") e.data = ellipse(groups);
        else if (t == "LWPOLYLINE") e.data = lwpolyline(groups);
        else if (t == "POLYLINE") e.data = polyline(groups);
        else if (t == "3DFACE") e.data = face(groups);
        else if (t == "SPLINE") e.data = spline(groups);
        else if (t == "TEXT" || t == "ATTRIB" || t == "ATTDEF") e.data = text(groups, t);
        else if (t == "MTEXT") e.data = mtext(groups);
        else if (t == "INSERT") e.data = insert(groups);
        else if (t == "DIMENSION") e.data = dimension(groups);
        else if (t == "VIEWPORT") e.data = viewport(groups);
        else e.data = other(groups);
        return true;
    }

    // The groups every entity may carry. Application groups ({ ... }), and
    // extended data (1000 and above) are passed over; so is everything after
    // an embedded object (101).
    void common(Entity& e, std::vector<Group>& groups) {
        std::vector<Group> own;
        own.reserve(groups.size());
        int depth = 0;
        for (const Group& g : groups) {
            if (g.code == 101) break;
            if (g.code == 102) {
                std::string_view v = TrimBlanks(g.value);
                if (!v.empty() && v.front() == '{') ++depth;
                else if (v == "}" && depth > 0) --depth;
                continue;
            }
            if (depth > 0 || g.code >= 1000) continue;
            switch (g.code) {
                case 5: e.handle = std::string(TrimBlanks(g.value)); break;
                case 330: if (e.ownerHandle.empty()) e.ownerHandle = std::string(TrimBlanks(g.value)); break;
                case 8: e.layer = str(g.value); break;
                case 6: e.lineType = str(g.value); break;
                case 62: e.colourIndex = I16(g); break;
                case 420: e.trueColour = I32(g) & 0xFFFFFF; break;
                case 370: e.lineweight = I16(g); break;
                case 48: e.lineTypeScale = Number(g); break;
                case 60: e.invisible = I16(g) != 0; break;
                case 67: e.paperSpace = I16(g) != 0; break;
                case 39: e.thickness = Number(g); break;
                case 210: e.extrusion.x = Number(g); break;
                case 220: e.extrusion.y = Number(g); break;
                case 230: e.extrusion.z = Number(g); break;
                case 100: break;
                default: own.push_back(g); break;
            }
        }
        groups.swap(own);
    }

    LineData line(const std::vector<Group>& groups) {
        LineData l;
        for (const Group& g : groups) {
            if (InFamily(g.code, 10)) Coord(l.start, g, 10);
            else if (InFamily(g.code, 11)) Coord(l.end, g, 11);
        }
        return l;
    }

    PointData point(const std::vector<Group>& groups) {
        PointData p;
        for (const Group& g : groups) {
            if (InFamily(g.code, 10)) Coord(p.location, g, 10);
            else if (g.code == 50) p.angle = Number(g);
        }
        return p;
    }

    CircleData circle(const std::vector<Group>& groups) {
        CircleData c;
        for (const Group& g : groups) {
            if (InFamily(g.code, 10)) Coord(c.centre, g, 10);
            else if (g.code == 40) c.radius = Number(g);
        }
        return c;
    }

    ArcData arc(const std::vector<Group>& groups) {
        ArcData a;
        for (const Group& g : groups) {
            if (InFamily(g.code, 10)) Coord(a.centre, g, 10);
            else if (g.code == 40) a.radius = Number(g);
            else if (g.code == 50) a.startAngle = Number(g);
            else if (g.code == 51) a.endAngle = Number(g);
        }
        return a;
    }

    EllipseData ellipse(const std::vector<Group>& groups) {
        EllipseData el;
        for (const Group& g : groups) {
            if (InFamily(g.code, 10)) Coord(el.centre, g, 10);
            else if (InFamily(g.code, 11)) Coord(el.majorAxis, g, 11);
            else if (g.code == 40) el.ratio = Number(g);
            else if (g.code == 41) el.startParam = Number(g);
            else if (g.code == 42) el.endParam = Number(g);
        }
        return el;
    }

    LwPolylineData lwpolyline(const std::vector<Group>& groups) {
        LwPolylineData p;
        for (const Group& g : groups) {
            switch (g.code) {
                case 10:
                    p.vertices.emplace_back();
                    p.vertices.back().x = Number(g);
                    break;
                case 20: if (!p.vertices.empty()) p.vertices.back().y = Number(g); break;
                case 40: if (!p.vertices.empty()) p.vertices.back().startWidth = Number(g); break;
                case 41: if (!p.vertices.empty()) p.vertices.back().endWidth = Number(g); break;
                case 42: if (!p.vertices.empty()) p.vertices.back().bulge = Number(g); break;
                case 38: p.elevation = Number(g); break;
                case 43: p.constantWidth = Number(g); break;
                case 70: p.flags = I16(g); break;
                default: break;
            }
        }
        return p;
    }

    PolylineData polyline(const std::vector<Group>& groups) {
        PolylineData p;
        for (const Group& g : groups) {
            if (InFamily(g.code, 10)) Coord(p.elevation, g, 10);
            else if (g.code == 70) p.flags = I16(g);
            else if (g.code == 40) p.startWidth = Number(g);
            else if (g.code == 41) p.endWidth = Number(g);
            else if (g.code == 71) p.meshM = I16(g);
            else if (g.code == 72) p.meshN = I16(g);
        }
        // VERTEX entities up to SEQEND (R12 writers may leave out the 66 flag
        // that announces them, so they are looked for whatever it says).
        Group g;
        std::vector<Group> vg;
        while (t_.peek(g) && g.code == 0) {
            std::string_view v = TrimBlanks(g.value);
            if (v == "VERTEX") {
                t_.next(g);
                collect(vg);
                PolylineVertex pv;
                for (const Group& x : vg) {
                    if (x.code >= 1000) continue;
                    if (InFamily(x.code, 10)) Coord(pv.location, x, 10);
                    else if (x.code == 40) pv.startWidth = Number(x);
                    else if (x.code == 41) pv.endWidth = Number(x);
                    else if (x.code == 42) pv.bulge = Number(x);
                    else if (x.code == 70) pv.flags = I16(x);
                    else if (x.code >= 71 && x.code <= 74) pv.faceIndices[static_cast<std::size_t>(x.code - 71)] = I16(x);
                }
                p.vertices.push_back(pv);
                tick();
            } else if (v == "SEQEND") {
                t_.next(g);
                collect(vg);
                for (const Group& x : vg)
                    if (x.code == 5) p.seqendHandle = std::string(TrimBlanks(x.value));
                break;
            } else {
                break;  // a polyline without SEQEND ends here
            }
        }
        return p;
    }

    FaceData face(const std::vector<Group>& groups) {
        FaceData f;
        for (const Group& g : groups) {
            for (int k = 0; k < 4; ++k)
                if (InFamily(g.code, 10 + k)) Coord(f.corners[static_cast<std::size_t>(k)], g, 10 + k);
            if (g.code == 70) f.invisibleEdges = I16(g);
        }
        return f;
    }

    SplineData spline(const std::vector<Group>& groups) {
        SplineData s;
        for (const Group& g : groups) {
            switch (g.code) {
                case 70: s.flags = I16(g); break;
                case 71: s.degree = I16(g); break;
                case 40: s.knots.push_back(Number(g)); break;
                case 41: s.weights.push_back(Number(g)); break;
                case 42: s.knotTolerance = Number(g); break;
                case 43: s.controlTolerance = Number(g); break;
                case 44: s.fitTolerance = Number(g); break;
                case 10: s.controlPoints.push_back({Number(g), 0, 0}); break;
                case 20: if (!s.controlPoints.empty()) s.controlPoints.back().y = Number(g); break;
                case 30: if (!s.controlPoints.empty()) s.controlPoints.back().z = Number(g); break;
                case 11: s.fitPoints.push_back({Number(g), 0, 0}); break;
                case 21: if (!s.fitPoints.empty()) s.fitPoints.back().y = Number(g); break;
                case 31: if (!s.fitPoints.empty()) s.fitPoints.back().z = Number(g); break;
                default:
                    if (InFamily(g.code, 12)) Coord(s.startTangent, g, 12);
                    else if (InFamily(g.code, 13)) Coord(s.endTangent, g, 13);
                    break;
            }
        }
        return s;
    }

    TextData text(const std::vector<Group>& groups, const std::string& type) {
        TextData t;
        bool attrib = type != "TEXT";
        for (const Group& g : groups) {
            switch (g.code) {
                case 1: t.text = str(g.value); break;
                case 2: t.tag = str(g.value); break;
                case 3: t.prompt = str(g.value); break;
                case 7: t.style = str(g.value); break;
                case 40: t.height = Number(g); break;
                case 41: t.widthFactor = Number(g); break;
                case 50: t.rotation = Number(g); break;
                case 51: t.oblique = Number(g); break;
                case 71: t.generation = I16(g); break;
                case 72: t.hAlign = I16(g); break;
                case 70: if (attrib) t.attributeFlags = I16(g); break;
                case 73:
                    if (attrib) t.fieldLength = Number(g);
                    else t.vAlign = I16(g);
                    break;
                case 74: if (attrib) t.vAlign = I16(g); break;
                default:
                    if (InFamily(g.code, 10)) Coord(t.insertion, g, 10);
                    else if (InFamily(g.code, 11)) {
                        Coord(t.alignment, g, 11);
                        t.hasAlignment = true;
                    }
                    break;
            }
        }
        return t;
    }

    MTextData mtext(const std::vector<Group>& groups) {
        MTextData m;
        std::string chunks, last;
        for (const Group& g : groups) {
            switch (g.code) {
                case 3: chunks += str(g.value); break;
                case 1: last = str(g.value); break;
                case 7: m.style = str(g.value); break;
                case 40: m.height = Number(g); break;
                case 41: m.width = Number(g); break;
                case 44: m.lineSpacing = Number(g); break;
                case 50: m.rotation = Number(g); break;
                case 71: m.attachment = I16(g); break;
                case 72: m.drawingDirection = I16(g); break;
                case 11: m.xDirection = Point3{Number(g), 0, 0}; break;
                case 21: if (m.xDirection) m.xDirection->y = Number(g); break;
                case 31: if (m.xDirection) m.xDirection->z = Number(g); break;
                default:
                    if (InFamily(g.code, 10)) Coord(m.insertion, g, 10);
                    break;
            }
        }
        m.text = chunks + last;
        return m;
    }

    InsertData insert(const std::vector<Group>& groups) {
        InsertData ins;
        bool attributesFollow = false;
        for (const Group& g : groups) {
            switch (g.code) {
                case 2: ins.blockName = str(g.value); break;
                case 41: ins.scale.x = Number(g); break;
                case 42: ins.scale.y = Number(g); break;
                case 43: ins.scale.z = Number(g); break;
                case 50: ins.rotation = Number(g); break;
                case 70: ins.columns = I16(g); break;
                case 71: ins.rows = I16(g); break;
                case 44: ins.columnSpacing = Number(g); break;
                case 45: ins.rowSpacing = Number(g); break;
                case 66: attributesFollow = I16(g) != 0; break;
                default:
                    if (InFamily(g.code, 10)) Coord(ins.insertion, g, 10);
                    break;
            }
        }
        if (!attributesFollow) return ins;
        Group g;
        std::vector<Group> ag;
        while (t_.peek(g) && g.code == 0) {
            std::string_view v = TrimBlanks(g.value);
            if (v == "ATTRIB") {
                t_.next(g);
                Entity a;
                entity(g, a);
                ins.attributes.push_back(std::move(a));
            } else if (v == "SEQEND") {
                t_.next(g);
                collect(ag);
                for (const Group& x : ag)
                    if (x.code == 5) ins.seqendHandle = std::string(TrimBlanks(x.value));
                break;
            } else {
                break;
            }
        }
        return ins;
    }

    DimensionData dimension(const std::vector<Group>& groups) {
        DimensionData dm;
        for (const Group& g : groups) {
            if (g.code == 2) dm.blockName = str(g.value);
            else if (g.code == 1) dm.text = str(g.value);
            else if (g.code == 3) dm.style = str(g.value);
            else if (g.code == 70) dm.type = I16(g);
            else if (InFamily(g.code, 10)) Coord(dm.definitionPoint, g, 10);
            else if (InFamily(g.code, 11)) Coord(dm.textMidpoint, g, 11);
        }
        return dm;
    }

    ViewportData viewport(const std::vector<Group>& groups) {
        ViewportData v;
        for (const Group& g : groups) {
            if (InFamily(g.code, 10)) Coord(v.centre, g, 10);
            else if (InFamily(g.code, 12) && g.code != 32) Coord(v.viewCentre, g, 12);
            else if (g.code == 40) v.width = Number(g);
            else if (g.code == 41) v.height = Number(g);
            else if (g.code == 45) v.viewHeight = Number(g);
            else if (g.code == 68) v.status = I16(g);
            else if (g.code == 69) v.id = I16(g);
        }
        return v;
    }

    OtherData other(const std::vector<Group>& groups) {
        OtherData o;
        o.groups.reserve(groups.size());
        for (const Group& g : groups) o.groups.push_back({g.code, str(g.value)});
        return o;
    }

    // ---- after reading -------------------------------------------------------

    void finish() {
        for (const auto& r : records_)
            if (Block* b = d_.findBlock(r.name)) {
                b->units = r.units;
                b->recordHandle = r.handle;
            }
        d_.reindex();
        assignHandles();
    }

    static unsigned long long HexValue(std::string_view h) {
        unsigned long long v = 0;
        std::from_chars(h.data(), h.data() + h.size(), v, 16);
        return v;
    }

    template <class F>
    void forEachEntity(F&& f) {
        for (Block& b : d_.blocks)
            for (Entity& e : b.entities) {
                f(e);
                if (auto* ins = e.as<InsertData>())
                    for (Entity& a : ins->attributes) f(a);
            }
    }

    // Gives every entity without a handle one above every handle in use.
    void assignHandles() {
        unsigned long long top = HexValue(d_.header.handSeed);
        bool missing = false;
        auto see = [&](const std::string& h) { top = std::max(top, HexValue(h) + 1); };
        for (const Layer& l : d_.layers) see(l.handle);
        for (const LineType& l : d_.lineTypes) see(l.handle);
        for (const TextStyle& s : d_.textStyles) see(s.handle);
        for (const Block& b : d_.blocks) {
            see(b.handle);
            see(b.recordHandle);
            see(b.endHandle);
        }
        forEachEntity([&](Entity& e) {
            if (e.handle.empty()) missing = true;
            else see(e.handle);
        });
        if (top == 0) top = 1;
        if (missing) {
            char buf[32];
            forEachEntity([&](Entity& e) {
                if (!e.handle.empty()) return;
                auto [ptr, ec] = std::to_chars(buf, buf + sizeof buf, top++, 16);
                e.handle = UCase(std::string_view(buf, static_cast<std::size_t>(ptr - buf)));
            });
        }
        char buf[32];
        auto [ptr, ec] = std::to_chars(buf, buf + sizeof buf, top, 16);
        d_.header.handSeed = UCase(std::string_view(buf, static_cast<std::size_t>(ptr - buf)));
    }

    struct RecordUnits {
        std::string name, handle;
        std::int16_t units;
    };

    Tokens t_;
    Drawing& d_;
    ProgressScope& progress_;
    std::size_t size_;
    std::size_t lastTick_ = 0;
    bool utf8_ = false;
    std::vector<RecordUnits> records_;
};

}  // namespace

DxfReadResult ReadDxfText(std::string_view bytes, const std::string& name, Drawing& out) {
    DxfReadResult r;
    auto refuse = [&](std::string why, long line) {
        r.ok = false;
        r.line = line;
        r.message = name + (line > 0 ? ", line " + std::to_string(line) : std::string()) + ": " + why;
        return r;
    };
    if (bytes.size() >= 6 && bytes.substr(0, 3) == "AC1" && std::isdigit(static_cast<unsigned char>(bytes[3])))
        return refuse("this is a DWG drawing, which cannot be read here. Save it from the CAD program as a "
                      "DXF drawing (R12, or AutoCAD 2000 to 2013) and read that.",
                      0);
    if (bytes.substr(0, 18) == "AutoCAD Binary DXF")
        return refuse("this is a binary DXF drawing, which cannot be read here. Save it as a text (ASCII) DXF "
                      "drawing and read that.",
                      0);
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);

    Drawing d;
    d.fileName = name;
    ProgressScope progress("Reading " + name);
    try {
        DxfParser parser(bytes, d, progress, bytes.size());
        parser.run();
    } catch (const ParseError& e) {
        return refuse(e.what, e.line);
    } catch (const RuntimeError& e) {
        return refuse(e.description(), 0);
    } catch (const std::bad_alloc&) {
        return refuse("there is not enough memory to read the drawing", 0);
    }
    out = std::move(d);
    r.ok = true;
    return r;
}

DxfReadResult ReadDxfFile(const std::string& path, Drawing& out) {
    std::string resolved = ResolvePath(path);
    std::string bytes;
    DxfReadResult r;
    try {
        if (!ReadFileBytes(resolved, bytes)) {
            r.message = path + ": the file does not exist.";
            return r;
        }
    } catch (const RuntimeError& e) {
        r.message = path + ": " + e.description() + ".";
        return r;
    }
    return ReadDxfText(bytes, resolved, out);
}

}  // namespace fluvanta::cad
