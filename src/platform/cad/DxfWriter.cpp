#include "platform/cad/DxfWriter.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

#include "platform/runtime/Encoding.h"
#include "platform/runtime/TextFile.h"

namespace fluvanta::cad {

const char* AcadVersionCode(DxfVersion v) {
    switch (v) {
        case DxfVersion::R12: return "AC1009";
        case DxfVersion::R2000: return "AC1015";
        case DxfVersion::R2004: return "AC1018";
        case DxfVersion::R2007: return "AC1021";
        case DxfVersion::R2010: return "AC1024";
        case DxfVersion::R2013: return "AC1027";
    }
    return "AC1015";
}

std::int16_t NearestPaletteIndex(std::int32_t rgb) {
    const int r = rgb >> 16 & 0xFF, g = rgb >> 8 & 0xFF, b = rgb & 0xFF;
    int best = 7;
    long bestDist = -1;
    for (int i = 1; i <= 255; ++i) {
        const auto p = PaletteRgb(i);
        const long dr = p[0] - r, dg = p[1] - g, db = p[2] - b;
        const long dist = dr * dr + dg * dg + db * db;
        if (bestDist < 0 || dist < bestDist) {
            bestDist = dist;
            best = i;
        }
    }
    return static_cast<std::int16_t>(best);
}

namespace {

class Out {
public:
    explicit Out(DxfVersion v) : v_(v) {}
    bool r12() const { return v_ == DxfVersion::R12; }
    bool utf8() const { return v_ >= DxfVersion::R2007; }

    void g(int code, std::string_view value) {
        char buf[8];
        std::snprintf(buf, sizeof buf, "%3d", code);
        s_ += buf;
        s_ += "\r\n";
        s_ += value;
        s_ += "\r\n";
    }
    void i(int code, long value) { g(code, std::to_string(value)); }
    void d(int code, double value) {
        char buf[64];
        auto [p, ec] = std::to_chars(buf, buf + sizeof buf, value);
        std::string t(buf, ec == std::errc() ? p : buf);
        if (t.find_first_of(".en") == std::string::npos) t += ".0";
        g(code, t);
    }
    // A text value: line ends become blanks (a value is one line), other
    // control characters are written as a caret and a letter (^I for a tab)
    // and a caret itself as a caret and a blank, as readers of the format
    // undo them.
    void text(int code, std::string_view ansi) {
        const std::string t = utf8() ? AnsiToUtf8(ansi) : std::string(ansi);
        std::string v;
        v.reserve(t.size());
        for (const char c : t) {
            if (c == '\r' || c == '\n') {
                v += ' ';
            } else if (c == '^') {
                v += "^ ";
            } else if (static_cast<unsigned char>(c) < 0x20) {
                v += '^';
                v += static_cast<char>(c + 0x40);
            } else {
                v += c;
            }
        }
        g(code, v);
    }
    void pt(int code, const Point3& p, bool z = true) {
        d(code, p.x);
        d(code + 10, p.y);
        if (z) d(code + 20, p.z);
    }
    // A fresh handle; none in R12.
    std::string handle(int code = 5) {
        if (r12()) return "";
        char buf[24];
        std::snprintf(buf, sizeof buf, "%lX", next_++);
        g(code, buf);
        return buf;
    }
    void owner(const std::string& h) {
        if (!r12() && !h.empty()) g(330, h);
    }
    void sub(std::string_view marker) {
        if (!r12()) g(100, marker);
    }
    // A handle kept for an object written later (its owner or a reference
    // to it comes first); none in R12.
    std::string reserve() {
        if (r12()) return "";
        char buf[24];
        std::snprintf(buf, sizeof buf, "%lX", next_++);
        return buf;
    }
    std::string peekHandle() const {
        char buf[24];
        std::snprintf(buf, sizeof buf, "%lX", next_);
        return buf;
    }
    std::string take() { return std::move(s_); }
    std::string& str() { return s_; }
    unsigned long next() const { return next_; }

private:
    DxfVersion v_;
    std::string s_;
    unsigned long next_ = 1;
};

bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t k = 0; k < a.size(); ++k)
        if (std::toupper(static_cast<unsigned char>(a[k])) != std::toupper(static_cast<unsigned char>(b[k])))
            return false;
    return true;
}

struct Writer {
    const Drawing& dr;
    Out o;
    DxfWriteStats st;
    std::string modelRecord, paperRecord;

    Writer(const Drawing& d, DxfVersion v) : dr(d), o(v) {}

    void tableStart(const char* name, long count, std::string& tableHandle) {
        o.g(0, "TABLE");
        o.g(2, name);
        tableHandle = o.handle();
        o.owner("0");
        o.sub("AcDbSymbolTable");
        o.i(70, count);
    }
    void record(const char* type, const std::string& tableHandle, const char* subclass) {
        o.g(0, type);
        o.handle();
        o.owner(tableHandle);
        o.sub("AcDbSymbolTableRecord");
        o.sub(subclass);
    }

    void header() {
        o.g(0, "SECTION");
        o.g(2, "HEADER");
        o.g(9, "$ACADVER");
        o.g(1, AcadVersionCode(version()));
        if (!o.r12()) {
            o.g(9, "$ACADMAINTVER");
            o.i(70, 6);
        }
        o.g(9, "$DWGCODEPAGE");
        o.g(3, "ANSI_1252");
        o.g(9, "$INSBASE");
        o.pt(10, dr.header.insBase);
        o.g(9, "$EXTMIN");
        o.pt(10, dr.header.extMin.value_or(Point3{0, 0, 0}));
        o.g(9, "$EXTMAX");
        o.pt(10, dr.header.extMax.value_or(Point3{0, 0, 0}));
        Point3 limMin{0, 0, 0}, limMax{420, 297, 0};
        for (const auto& [name, groups] : dr.header.variables) {
            if (name != "$LIMMIN" && name != "$LIMMAX") continue;
            Point3& p = name == "$LIMMIN" ? limMin : limMax;
            for (const GroupPair& gp : groups) {
                if (gp.code == 10) p.x = std::strtod(gp.value.c_str(), nullptr);
                if (gp.code == 20) p.y = std::strtod(gp.value.c_str(), nullptr);
            }
        }
        o.g(9, "$LIMMIN");
        o.pt(10, limMin, false);
        o.g(9, "$LIMMAX");
        o.pt(10, limMax, false);
        if (!o.r12()) {
            o.g(9, "$INSUNITS");
            o.i(70, dr.header.insUnits);
        }
        o.g(9, "$HANDSEED");
        handSeedAt = o.str().size();
        o.g(5, "FFFFFFFF");  // mended at the end, once every handle is known
        o.g(0, "ENDSEC");
    }
    DxfVersion version() const { return v; }
    DxfVersion v = DxfVersion::R2000;
    std::size_t handSeedAt = 0;

    void tables() {
        o.g(0, "SECTION");
        o.g(2, "TABLES");
        std::string th;
        // VPORT
        tableStart("VPORT", 1, th);
        record("VPORT", th, "AcDbViewportTableRecord");
        o.g(2, "*ACTIVE");
        o.i(70, 0);
        o.pt(10, {0, 0, 0}, false);
        o.pt(11, {1, 1, 0}, false);
        // The view opens on the whole of the extents with a margin: high
        // enough for their height, and for their width at the view's
        // width of 1.5 times its height (a long, narrow network).
        constexpr double kViewAspect = 1.5;
        Point3 c{0, 0, 0};
        double h = 100;
        if (dr.header.extMin && dr.header.extMax) {
            c = {(dr.header.extMin->x + dr.header.extMax->x) / 2, (dr.header.extMin->y + dr.header.extMax->y) / 2, 0};
            const double high = dr.header.extMax->y - dr.header.extMin->y;
            const double wide = (dr.header.extMax->x - dr.header.extMin->x) / kViewAspect;
            h = std::max({high, wide, 1.0}) * 1.1;
        }
        o.pt(12, c, false);
        o.d(40, h);
        o.d(41, kViewAspect);
        o.g(0, "ENDTAB");
        // LTYPE
        std::vector<const LineType*> lts;
        for (const LineType& lt : dr.lineTypes)
            if (!SameName(lt.name, "BYBLOCK") && !SameName(lt.name, "BYLAYER") && !SameName(lt.name, "CONTINUOUS"))
                lts.push_back(&lt);
        // ByBlock and ByLayer from AutoCAD 2000 on, and CONTINUOUS.
        tableStart("LTYPE", static_cast<long>(lts.size()) + (o.r12() ? 1 : 3), th);
        auto plain = [&](const char* name, const char* desc) {
            record("LTYPE", th, "AcDbLinetypeTableRecord");
            o.g(2, name);
            o.i(70, 0);
            o.text(3, desc);
            o.i(72, 65);
            o.i(73, 0);
            o.d(40, 0.0);
        };
        if (!o.r12()) {
            plain("ByBlock", "");
            plain("ByLayer", "");
        }
        plain("CONTINUOUS", "Solid line");
        for (const LineType* lt : lts) {
            record("LTYPE", th, "AcDbLinetypeTableRecord");
            o.text(2, lt->name);
            o.i(70, 0);
            o.text(3, lt->description);
            o.i(72, 65);
            o.i(73, static_cast<long>(lt->elements.size()));
            o.d(40, lt->patternLength);
            for (const LineTypeElement& e : lt->elements) {
                o.d(49, e.length);
                if (!o.r12()) o.i(74, 0);
            }
        }
        o.g(0, "ENDTAB");
        // LAYER
        std::vector<const Layer*> layers;
        for (const Layer& l : dr.layers)
            if (l.name != "0") layers.push_back(&l);
        tableStart("LAYER", static_cast<long>(layers.size()) + 1, th);
        auto layer = [&](const Layer& l) {
            record("LAYER", th, "AcDbLayerTableRecord");
            o.text(2, l.name);
            o.i(70, l.flags);
            o.i(62, l.colourIndex);
            if (!o.r12() && l.trueColour) o.i(420, *l.trueColour);
            o.text(6, l.lineType.empty() ? "CONTINUOUS" : l.lineType);
            if (!o.r12()) {
                o.i(370, l.lineweight);
            }
        };
        Layer zero;
        zero.name = "0";
        layer(zero);
        for (const Layer* l : layers) layer(*l);
        o.g(0, "ENDTAB");
        // STYLE
        std::vector<const TextStyle*> styles;
        for (const TextStyle& s : dr.textStyles)
            if (!SameName(s.name, "STANDARD")) styles.push_back(&s);
        tableStart("STYLE", static_cast<long>(styles.size()) + 1, th);
        auto style = [&](const TextStyle& s) {
            record("STYLE", th, "AcDbTextStyleTableRecord");
            o.text(2, s.name);
            o.i(70, s.flags);
            o.d(40, s.height);
            o.d(41, s.widthFactor);
            o.d(50, s.oblique);
            o.i(71, s.generation);
            o.d(42, 2.5);
            o.text(3, s.fontFile.empty() ? "txt" : s.fontFile);
            o.text(4, s.bigFontFile);
        };
        TextStyle standard;
        standard.name = "Standard";
        standard.fontFile = "txt";
        style(standard);
        for (const TextStyle* s : styles) style(*s);
        o.g(0, "ENDTAB");
        // VIEW, UCS: empty
        tableStart("VIEW", 0, th);
        o.g(0, "ENDTAB");
        tableStart("UCS", 0, th);
        o.g(0, "ENDTAB");
        // APPID
        tableStart("APPID", 1, th);
        record("APPID", th, "AcDbRegAppTableRecord");
        o.g(2, "ACAD");
        o.i(70, 0);
        o.g(0, "ENDTAB");
        // DIMSTYLE
        o.g(0, "TABLE");
        o.g(2, "DIMSTYLE");
        th = o.handle();
        o.owner("0");
        o.sub("AcDbSymbolTable");
        o.i(70, 1);
        o.sub("AcDbDimStyleTable");
        o.g(0, "DIMSTYLE");
        if (!o.r12()) o.handle(105);
        o.owner(th);
        o.sub("AcDbSymbolTableRecord");
        o.sub("AcDbDimStyleTableRecord");
        o.g(2, "Standard");
        o.i(70, 0);
        o.g(0, "ENDTAB");
        // BLOCK_RECORD
        if (!o.r12()) {
            tableStart("BLOCK_RECORD", 2, th);
            record("BLOCK_RECORD", th, "AcDbBlockTableRecord");
            modelRecord = lastHandle();
            o.g(2, "*Model_Space");
            record("BLOCK_RECORD", th, "AcDbBlockTableRecord");
            paperRecord = lastHandle();
            o.g(2, "*Paper_Space");
            o.g(0, "ENDTAB");
        }
        o.g(0, "ENDSEC");
    }
    std::string lastHandle() const {
        char buf[24];
        std::snprintf(buf, sizeof buf, "%lX", o.next() - 1);
        return buf;
    }

    void blocks() {
        o.g(0, "SECTION");
        o.g(2, "BLOCKS");
        auto block = [&](const char* name, const std::string& rec, bool paper) {
            o.g(0, "BLOCK");
            o.handle();
            o.owner(rec);
            o.sub("AcDbEntity");
            if (paper && !o.r12()) o.i(67, 1);
            o.g(8, "0");
            o.sub("AcDbBlockBegin");
            o.g(2, o.r12() ? (paper ? "$PAPER_SPACE" : "$MODEL_SPACE") : name);
            o.i(70, 0);
            o.pt(10, {0, 0, 0});
            o.g(3, o.r12() ? (paper ? "$PAPER_SPACE" : "$MODEL_SPACE") : name);
            o.g(1, "");
            o.g(0, "ENDBLK");
            o.handle();
            o.owner(rec);
            o.sub("AcDbEntity");
            if (paper && !o.r12()) o.i(67, 1);
            o.g(8, "0");
            o.sub("AcDbBlockEnd");
        };
        if (!o.r12()) {
            block("*Model_Space", modelRecord, false);
            block("*Paper_Space", paperRecord, true);
        }
        o.g(0, "ENDSEC");
    }

    std::string common(const Entity& e, const char* type) {
        o.g(0, type);
        const std::string h = o.handle();
        o.owner(modelRecord);
        o.sub("AcDbEntity");
        o.text(8, e.layer.empty() ? "0" : e.layer);
        if (!e.lineType.empty()) o.text(6, e.lineType);
        std::int16_t index = e.colourIndex;
        if (o.r12() && e.trueColour) index = NearestPaletteIndex(*e.trueColour);
        if (index != kColourByLayer) o.i(62, index);
        if (!o.r12() && e.trueColour) o.i(420, *e.trueColour);
        if (!o.r12() && e.lineweight != kLineweightByLayer) o.i(370, e.lineweight);
        return h;
    }

    // ---- raster pictures (AutoCAD 2000 on) -------------------------------------
    struct ImageDef {
        std::string handle, name, file;
        double pixelsWide = 0, pixelsHigh = 0;
        std::vector<std::string> reactors;
    };
    struct PlacedImage {
        std::string entity, reactor, def;
    };
    std::vector<ImageDef> imageDefs;
    std::vector<PlacedImage> placedImages;
    bool anyImage() const {
        if (o.r12()) return false;
        if (const Block* ms = dr.modelSpace())
            for (const Entity& e : ms->entities)
                if (e.as<ImageData>()) return true;
        return false;
    }
    ImageDef& imageDef(const ImageData& im) {
        for (ImageDef& d : imageDefs)
            if (d.file == im.fileName) return d;
        ImageDef d;
        d.handle = o.reserve();
        d.file = im.fileName;
        d.pixelsWide = im.pixelsWide;
        d.pixelsHigh = im.pixelsHigh;
        // The dictionary name: the file's name without its folder and type,
        // made unique.
        std::string stem = im.fileName.substr(im.fileName.find_last_of("/\\") + 1);
        if (const std::size_t dot = stem.rfind('.'); dot != std::string::npos && dot > 0) stem.resize(dot);
        if (stem.empty()) stem = "IMAGE";
        std::string name = stem;
        for (int n = 2;; ++n) {
            bool taken = false;
            for (const ImageDef& other : imageDefs) taken |= SameName(other.name, name);
            if (!taken) break;
            name = stem + "_" + std::to_string(n);
        }
        d.name = name;
        imageDefs.push_back(std::move(d));
        return imageDefs.back();
    }
    void image(const Entity& e, const ImageData& im) {
        const std::string handle = common(e, "IMAGE");
        ImageDef& def = imageDef(im);
        const std::string reactor = o.reserve();
        def.reactors.push_back(reactor);
        placedImages.push_back({handle, reactor, def.handle});
        o.sub("AcDbRasterImage");
        o.i(90, 0);
        o.pt(10, im.insertion);
        o.pt(11, im.uVector);
        o.pt(12, im.vVector);
        o.d(13, im.pixelsWide);
        o.d(23, im.pixelsHigh);
        o.g(340, def.handle);
        o.i(70, 3);  // shown, and shown when not aligned with the screen
        o.i(280, 0);
        o.i(281, 50);
        o.i(282, 50);
        o.i(283, static_cast<long>(im.fade));
        o.g(360, reactor);
        o.i(71, 1);  // a rectangular clip boundary: the whole picture
        o.i(91, 2);
        o.d(14, -0.5);
        o.d(24, -0.5);
        o.d(14, im.pixelsWide - 0.5);
        o.d(24, im.pixelsHigh - 0.5);
    }
    void imageClasses() {
        if (!anyImage()) return;
        struct Class {
            const char* dxfName;
            const char* cppName;
            long proxyFlags;
            bool entity;
        };
        const Class classes[] = {
            {"IMAGE", "AcDbRasterImage", 2047, true},
            {"IMAGEDEF", "AcDbRasterImageDef", 0, false},
            {"IMAGEDEF_REACTOR", "AcDbRasterImageDefReactor", 1, false},
            {"RASTERVARIABLES", "AcDbRasterVariables", 0, false},
        };
        for (const Class& c : classes) {
            o.g(0, "CLASS");
            o.g(1, c.dxfName);
            o.g(2, c.cppName);
            o.g(3, "ISM");
            o.i(90, c.proxyFlags);
            if (v >= DxfVersion::R2004) o.i(91, 0);
            o.i(280, 0);
            o.i(281, c.entity ? 1 : 0);
        }
    }
    void thickness(const Entity& e) {
        if (e.thickness != 0) o.d(39, e.thickness);
    }

    // The vertices and the end of the sequence belong to their polyline.
    void polyline2d(const Entity& e, const LwPolylineData& p) {
        const std::string polyline = common(e, "POLYLINE");
        o.sub("AcDb2dPolyline");
        o.i(66, 1);
        o.pt(10, {0, 0, p.elevation});
        thickness(e);
        o.i(70, p.flags & 1);
        if (p.constantWidth != 0) {
            o.d(40, p.constantWidth);
            o.d(41, p.constantWidth);
        }
        for (const LwVertex& v : p.vertices) {
            o.g(0, "VERTEX");
            o.handle();
            o.owner(polyline);
            o.sub("AcDbEntity");
            o.text(8, e.layer.empty() ? "0" : e.layer);
            o.sub("AcDbVertex");
            o.sub("AcDb2dVertex");
            o.pt(10, {v.x, v.y, p.elevation});
            if (v.startWidth != 0 || v.endWidth != 0) {
                o.d(40, v.startWidth);
                o.d(41, v.endWidth);
            }
            if (v.bulge != 0) o.d(42, v.bulge);
        }
        seqend(e, polyline);
    }
    void seqend(const Entity& e, const std::string& polyline) {
        o.g(0, "SEQEND");
        o.handle();
        o.owner(polyline);
        o.sub("AcDbEntity");
        o.text(8, e.layer.empty() ? "0" : e.layer);
    }

    void entity(const Entity& e) {
        if (const auto* l = e.as<LineData>()) {
            common(e, "LINE");
            o.sub("AcDbLine");
            thickness(e);
            o.pt(10, l->start);
            o.pt(11, l->end);
        } else if (const auto* c = e.as<CircleData>()) {
            common(e, "CIRCLE");
            o.sub("AcDbCircle");
            thickness(e);
            o.pt(10, c->centre);
            o.d(40, c->radius);
        } else if (const auto* p = e.as<LwPolylineData>()) {
            if (o.r12()) {
                polyline2d(e, *p);
                ++st.entities;
                return;
            }
            common(e, "LWPOLYLINE");
            o.sub("AcDbPolyline");
            o.i(90, static_cast<long>(p->vertices.size()));
            o.i(70, p->flags);
            o.d(43, p->constantWidth);
            if (p->elevation != 0) o.d(38, p->elevation);
            thickness(e);
            for (const LwVertex& v : p->vertices) {
                o.d(10, v.x);
                o.d(20, v.y);
                if (v.startWidth != 0 || v.endWidth != 0) {
                    o.d(40, v.startWidth);
                    o.d(41, v.endWidth);
                }
                if (v.bulge != 0) o.d(42, v.bulge);
            }
        } else if (const auto* q = e.as<PolylineData>()) {
            if (!q->is3d() || q->isMesh()) {
                // A 2D polyline goes out through its lightweight form.
                LwPolylineData lw;
                lw.flags = q->flags & 1;
                lw.elevation = q->elevation.z;
                for (const PolylineVertex& v : q->vertices)
                    lw.vertices.push_back({v.location.x, v.location.y, v.startWidth, v.endWidth, v.bulge});
                if (q->isMesh()) {
                    ++st.skipped;
                    return;
                }
                polyline2d(e, lw);
                ++st.entities;
                return;
            }
            const std::string polyline = common(e, "POLYLINE");
            o.sub("AcDb3dPolyline");
            o.i(66, 1);
            o.pt(10, {0, 0, 0});
            o.i(70, (q->flags & 1) | 8);
            for (const PolylineVertex& v : q->vertices) {
                o.g(0, "VERTEX");
                o.handle();
                o.owner(polyline);
                o.sub("AcDbEntity");
                o.text(8, e.layer.empty() ? "0" : e.layer);
                o.sub("AcDbVertex");
                o.sub("AcDb3dPolylineVertex");
                o.pt(10, v.location);
                o.i(70, 32);
            }
            seqend(e, polyline);
        } else if (const auto* im = e.as<ImageData>()) {
            // R12 has no raster pictures: the caller reports them.
            if (o.r12()) {
                ++st.skipped;
                return;
            }
            image(e, *im);
        } else if (const auto* t = e.as<TextData>(); t && e.type == "TEXT") {
            common(e, "TEXT");
            o.sub("AcDbText");
            thickness(e);
            o.pt(10, t->insertion);
            o.d(40, t->height);
            o.text(1, t->text);
            if (t->rotation != 0) o.d(50, t->rotation);
            if (t->widthFactor != 1) o.d(41, t->widthFactor);
            if (t->oblique != 0) o.d(51, t->oblique);
            o.text(7, t->style.empty() ? "Standard" : t->style);
            if (t->generation != 0) o.i(71, t->generation);
            if (t->hAlign != 0) o.i(72, t->hAlign);
            if (t->hasAlignment) o.pt(11, t->alignment);
            o.sub("AcDbText");
            if (t->vAlign != 0) o.i(73, t->vAlign);
        } else {
            ++st.skipped;
            return;
        }
        ++st.entities;
    }

    void objects() {
        if (o.r12()) return;
        const bool images = !imageDefs.empty();
        o.g(0, "SECTION");
        o.g(2, "OBJECTS");
        o.g(0, "DICTIONARY");
        const std::string root = o.handle();
        o.owner("0");
        o.sub("AcDbDictionary");
        o.i(281, 1);
        const std::string groups = o.reserve();
        const std::string imageDict = images ? o.reserve() : "";
        const std::string imageVars = images ? o.reserve() : "";
        o.g(3, "ACAD_GROUP");
        o.g(350, groups);
        if (images) {
            o.g(3, "ACAD_IMAGE_DICT");
            o.g(350, imageDict);
            o.g(3, "ACAD_IMAGE_VARS");
            o.g(350, imageVars);
        }
        o.g(0, "DICTIONARY");
        o.g(5, groups);
        o.owner(root);
        o.sub("AcDbDictionary");
        o.i(281, 1);
        if (images) {
            o.g(0, "DICTIONARY");
            o.g(5, imageDict);
            o.owner(root);
            o.sub("AcDbDictionary");
            o.i(281, 1);
            for (const ImageDef& d : imageDefs) {
                o.text(3, d.name);
                o.g(350, d.handle);
            }
            o.g(0, "RASTERVARIABLES");
            o.g(5, imageVars);
            o.owner(root);
            o.sub("AcDbRasterVariables");
            o.i(90, 0);
            o.i(70, 0);  // no frame
            o.i(71, 1);  // high quality
            o.i(72, 0);  // no units
            for (const ImageDef& d : imageDefs) {
                o.g(0, "IMAGEDEF");
                o.g(5, d.handle);
                o.g(102, "{ACAD_REACTORS");
                for (const std::string& r : d.reactors) o.g(330, r);
                o.g(102, "}");
                o.owner(imageDict);
                o.sub("AcDbRasterImageDef");
                o.i(90, 0);
                o.text(1, d.file);
                o.d(10, d.pixelsWide);
                o.d(20, d.pixelsHigh);
                o.d(11, 1.0);
                o.d(21, 1.0);
                o.i(280, 1);
                o.i(281, 0);
            }
            for (const PlacedImage& p : placedImages) {
                o.g(0, "IMAGEDEF_REACTOR");
                o.g(5, p.reactor);
                o.owner(p.entity);
                o.sub("AcDbRasterImageDefReactor");
                o.i(90, 2);
                o.g(330, p.entity);
            }
        }
        o.g(0, "ENDSEC");
    }

    std::string run() {
        header();
        if (!o.r12()) {
            o.g(0, "SECTION");
            o.g(2, "CLASSES");
            imageClasses();
            o.g(0, "ENDSEC");
        }
        tables();
        blocks();
        o.g(0, "SECTION");
        o.g(2, "ENTITIES");
        if (const Block* ms = dr.modelSpace())
            for (const Entity& e : ms->entities) entity(e);
        o.g(0, "ENDSEC");
        objects();
        o.g(0, "EOF");
        std::string s = o.take();
        char seed[24];
        std::snprintf(seed, sizeof seed, "%lX", o.next());
        std::string fixed = "  5\r\n";
        // The placeholder was written as "  5\r\nFFFFFFFF\r\n"; put the seed there.
        const std::size_t valueAt = handSeedAt + fixed.size();
        s.replace(valueAt, 8, seed);
        return s;
    }
};

}  // namespace

std::string DxfText(const Drawing& d, DxfVersion v, DxfWriteStats* stats) {
    Writer w(d, v);
    w.v = v;
    std::string s = w.run();
    if (stats) *stats = w.st;
    return s;
}

void WriteDxfFile(const std::string& path, const Drawing& d, DxfVersion v, DxfWriteStats* stats) {
    WriteFileAtomic(path, DxfText(d, v, stats));
}

}  // namespace fluvanta::cad
