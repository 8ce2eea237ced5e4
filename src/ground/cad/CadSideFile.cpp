#include "ground/cad/CadSideFile.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <pugixml.hpp>
#include <sys/stat.h>
#include <unordered_map>
#include <vector>

#include "ground/cad/CadKeys.h"
#include "platform/runtime/Encoding.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/Text.h"
#include "platform/runtime/TextFile.h"
#include "platform/ui/UiService.h"

namespace fluvanta {

namespace {

constexpr const char* kMessageTitle = "CAD Side File";

// ---- the parsed document, shared by the three readers ---------------------

enum ReaderPart : unsigned { kBlocksPart = 1, kLineTypesPart = 2, kDataPart = 4, kAllParts = 7 };

struct FileIdentity {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = -1;
    long long mtimeNs = 0;
    bool operator==(const FileIdentity&) const = default;
};

bool IdentityOf(const std::string& path, FileIdentity& id) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return false;
    id.device = st.st_dev;
    id.inode = st.st_ino;
    id.size = st.st_size;
    id.mtimeNs = static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
    return true;
}

struct SideFileDocument {
    std::string path;       // as resolved
    FileIdentity identity;
    bool loaded = false;    // parsed without error
    bool ansi = false;      // texts are Windows-1252 already (declared single-byte encoding)
    std::string buffer;     // the file's bytes, parsed in place
    std::vector<std::size_t> lineStarts;  // offsets at which lines begin
    pugi::xml_document doc;
    unsigned partsRead = 0;

    // 1-based line of a byte offset.
    long lineOf(std::ptrdiff_t offset) const {
        if (offset < 0) return 0;
        auto it = std::upper_bound(lineStarts.begin(), lineStarts.end(), static_cast<std::size_t>(offset));
        return static_cast<long>(it - lineStarts.begin());
    }
    long lineOf(const pugi::xml_node& node) const { return lineOf(node.offset_debug()); }

    std::string text(const char* value) const { return ansi ? std::string(value) : Utf8ToAnsi(value); }
};

std::size_t gParseCount = 0;

std::shared_ptr<SideFileDocument>& CachedDocument() {
    static std::shared_ptr<SideFileDocument> cached;
    return cached;
}

// The encoding named in the XML declaration, lower case ("" when none).
std::string DeclaredEncoding(std::string_view bytes) {
    if (bytes.substr(0, 5) != "<?xml") return {};
    std::size_t end = bytes.find("?>");
    if (end == std::string_view::npos) return {};
    std::string_view decl = bytes.substr(0, end);
    std::size_t at = decl.find("encoding");
    if (at == std::string_view::npos) return {};
    std::size_t q = decl.find_first_of("\"'", at);
    if (q == std::string_view::npos) return {};
    std::size_t q2 = decl.find(decl[q], q + 1);
    if (q2 == std::string_view::npos) return {};
    return LCase(decl.substr(q + 1, q2 - q - 1));
}

bool IsSingleByteEncoding(const std::string& enc) {
    return enc == "windows-1252" || enc == "cp1252" || enc == "iso-8859-1" || enc == "latin1" ||
           enc == "iso-8859-15" || enc == "us-ascii" || enc == "ascii";
}

// Loads and parses the file; reports a parse failure. Null when the file is
// missing or could not be parsed.
std::shared_ptr<SideFileDocument> LoadDocument(const std::string& path, const FileIdentity& identity) {
    auto d = std::make_shared<SideFileDocument>();
    d->path = path;
    d->identity = identity;
    try {
        if (!ReadFileBytes(path, d->buffer)) return nullptr;
    } catch (const RuntimeError& e) {
        ui().msgBox("The CAD side file " + path + " could not be read: " + e.description() + ".", vbExclamation,
                    kMessageTitle);
        return d;
    }
    d->lineStarts.push_back(0);
    for (std::size_t i = 0; i < d->buffer.size(); ++i)
        if (d->buffer[i] == '\n') d->lineStarts.push_back(i + 1);

    std::string enc = DeclaredEncoding(d->buffer);
    pugi::xml_encoding encoding = pugi::encoding_auto;
    if (IsSingleByteEncoding(enc)) {
        d->ansi = true;
        encoding = pugi::encoding_utf8;  // pass the bytes through as they are
    }
    ++gParseCount;
    pugi::xml_parse_result r =
        d->doc.load_buffer_inplace(d->buffer.data(), d->buffer.size(), pugi::parse_default, encoding);
    if (!r) {
        long line = d->lineOf(r.offset);
        std::size_t col = r.offset >= 0 ? static_cast<std::size_t>(r.offset) - d->lineStarts[line > 0 ? line - 1 : 0] + 1 : 0;
        ui().msgBox("The CAD side file " + path + " is not well-formed XML: " + r.description() + " at line " +
                        std::to_string(line) + ", column " + std::to_string(col) +
                        ".\r\nIts blocks, line types and entity data are not used.",
                    vbExclamation, kMessageTitle);
        d->doc.reset();
        d->buffer.clear();
        d->buffer.shrink_to_fit();
        return d;
    }
    d->loaded = true;
    return d;
}

// The parsed document of the file for one reader (null when there is none
// to read), keeping it for the other readers.
std::shared_ptr<SideFileDocument> OpenDocumentCadSideFile(const std::string& storedPath, unsigned part) {
    std::string path = ResolvePath(storedPath);
    FileIdentity id;
    auto& cached = CachedDocument();
    if (!IdentityOf(path, id)) {
        cached.reset();
        return nullptr;
    }
    if (!cached || cached->path != path || !(cached->identity == id) || (cached->partsRead & part)) {
        cached = LoadDocument(path, id);
        if (!cached) return nullptr;
    }
    std::shared_ptr<SideFileDocument> d = cached;
    d->partsRead |= part;
    if (d->partsRead == kAllParts) cached.reset();
    return d->loaded ? d : nullptr;
}

// Every element of the given name, in document order, at any depth.
template <class F>
void ForEachElement(const pugi::xml_node& root, const char* name, F&& f) {
    pugi::xml_node n = root.first_child();
    while (n) {
        if (n.type() == pugi::node_element && std::strcmp(n.name(), name) == 0) f(n);
        if (n.first_child()) {
            n = n.first_child();
            continue;
        }
        while (n && !n.next_sibling() && n != root) n = n.parent();
        if (!n || n == root) break;
        n = n.next_sibling();
    }
}

// ---- conversions -------------------------------------------------------------

// A value of the file that cannot be read: it ends the reader's pass.
struct BadValue {
    std::string what;
    long line;
};

[[noreturn]] void RaiseBadValue(const SideFileDocument& d, const pugi::xml_node& element, std::string_view attribute,
                                std::string_view value, std::string_view expected) {
    throw BadValue{std::string(attribute) + "=\"" + std::string(value) + "\" of <" + std::string(element.name()) +
                       "> is not " + std::string(expected),
                   d.lineOf(element)};
}

// Tells the user why a part of the side file is not used.
void ReportBadValue(const SideFileDocument& d, const BadValue& bad, const char* what) {
    ui().msgBox("The CAD side file " + d.path + " cannot be read at line " + std::to_string(bad.line) + ": " +
                    bad.what + ".\r\nIts " + what + " are not used.",
                vbExclamation, kMessageTitle);
}

double StrictDouble(const SideFileDocument& d, const pugi::xml_node& e, const char* name, std::string_view text) {
    const std::optional<double> v = TryParseNumber(text);
    if (!v) RaiseBadValue(d, e, name, text, "a number");
    return *v;
}

template <class Int>
Int StrictInt(const SideFileDocument& d, const pugi::xml_node& e, const char* name, std::string_view text) {
    double v = RoundHalfEven(StrictDouble(d, e, name, text));
    if (!(v >= static_cast<double>(std::numeric_limits<Int>::min()) &&
          v <= static_cast<double>(std::numeric_limits<Int>::max())))
        RaiseBadValue(d, e, name, text, "a whole number in range");
    return static_cast<Int>(v);
}

bool StrictBool(const SideFileDocument& d, const pugi::xml_node& e, const char* name, std::string_view text) {
    try {
        return CBool(text);
    } catch (const RuntimeError&) {
        RaiseBadValue(d, e, name, text, "True, False or a number");
    }
}

double LenientDouble(std::string_view text) {
    try {
        return Val(text);
    } catch (const RuntimeError&) {
        return 0.0;
    }
}

template <class Int>
Int LenientInt(std::string_view text) {
    double v = RoundHalfEven(LenientDouble(text));
    v = std::clamp(v, static_cast<double>(std::numeric_limits<Int>::min()),
                   static_cast<double>(std::numeric_limits<Int>::max()));
    return static_cast<Int>(v);
}

// ---- one reader's run ------------------------------------------------------------

// One reader's pass over the document: progress, and the names left out.
class ReaderRun {
public:
    ReaderRun(const SideFileDocument& d, const char* progressText)
        : d_(d), progress_(std::string(progressText) + " " + d.path) {}

    const SideFileDocument& doc() const { return d_; }

    void progress(const pugi::xml_node& n) {
        if (++count_ % 256 != 0 || d_.identity.size <= 0) return;
        std::ptrdiff_t off = n.offset_debug();
        if (off >= 0) progress_.update(static_cast<int>(off * 100 / d_.identity.size));
    }

    // Remembers a name left out for a collision.
    void collision(const std::string& kept, const std::string& dropped, long keptLine, long droppedLine) {
        if (collisions_.size() < 20)
            collisions_.push_back("\"" + dropped + "\" (line " + std::to_string(droppedLine) + ") has the name of \"" +
                                  kept + "\" (line " + std::to_string(keptLine) + ")");
        ++collisionCount_;
    }

    // Tells the user about the names left out; `why` says why two names
    // are one.
    void reportCollisions(const char* what, const char* why) {
        if (collisionCount_ == 0) return;
        std::string text = std::string("Names in ") + d_.path + " " + why + ", so only the first of each is used:\r\n";
        for (const std::string& c : collisions_) text += c + "\r\n";
        if (collisionCount_ > collisions_.size())
            text += "and " + std::to_string(collisionCount_ - collisions_.size()) + " more.\r\n";
        text += std::string("These ") + what + " are left out.";
        ui().msgBox(text, vbExclamation, kMessageTitle);
    }

private:
    const SideFileDocument& d_;
    ProgressScope progress_;
    std::size_t count_ = 0;
    std::vector<std::string> collisions_;
    std::size_t collisionCount_ = 0;
};

// ---- blocks ---------------------------------------------------------------------

// Splits the text of one vertex line into x, y, z and an optional text.
// "X=1 Y=2 Z=3 Txt=Spot 12" gives 1, 2, 3 and "Spot 12". False when fewer
// than three values stand before the text.
bool ParseVertexLine(std::string_view line, double& x, double& y, double& z, std::string& text, bool& hasText) {
    hasText = false;
    std::size_t t = line.find("Txt=");
    std::string_view coords = line;
    if (t != std::string_view::npos) {
        text = std::string(line.substr(t + 4));
        hasText = true;
        coords = line.substr(0, t);
    }
    std::string c = Replace(Replace(Replace(coords, "X=", " "), "Y=", " "), "Z=", " ");
    std::vector<std::string_view> fields;
    std::string_view rest = c;
    while (!rest.empty()) {
        std::size_t b = rest.find_first_not_of(" \t");
        if (b == std::string_view::npos) break;
        rest.remove_prefix(b);
        std::size_t e = rest.find_first_of(" \t");
        fields.push_back(rest.substr(0, e));
        if (e == std::string_view::npos) break;
        rest.remove_prefix(e);
    }
    if (fields.size() < 3) return false;
    x = LenientDouble(fields[0]);
    y = LenientDouble(fields[1]);
    z = LenientDouble(fields[2]);
    if (!hasText && fields.size() > 3) {
        // A text written without its marker: the rest of the line.
        std::size_t from = static_cast<std::size_t>(fields[3].data() - c.data());
        text = Trim(std::string_view(c).substr(from));
        hasText = true;
    }
    return true;
}

// Reads one entity element of a block.
void ReadEntity(const SideFileDocument& d, const pugi::xml_node& el, Mod_DWG& e) {
    e.KeyType = d.text(el.name());
    for (pugi::xml_attribute a : el.attributes()) {
        const char* n = a.name();
        std::string v = d.text(a.value());
        auto strictD = [&](double& member) { member = StrictDouble(d, el, n, v); };
        if (!std::strcmp(n, "Handle")) e.Handle(v);
        else if (!std::strcmp(n, "Layer")) {
            e.p_LayerName = v;
            e.p_LayerKey = GenerateLayerKey(v);
        } else if (!std::strcmp(n, "Linetype")) e.p_Linetype = v;
        else if (!std::strcmp(n, "Linewidth")) e.p_LineWidth = StrictInt<std::int16_t>(d, el, n, v);
        else if (!std::strcmp(n, "Colour"))
            e.p_Colour = v == "ByLayer" ? -1 : StrictInt<std::int32_t>(d, el, n, v);
        else if (!std::strcmp(n, "MinX")) strictD(e.p_Min_X);
        else if (!std::strcmp(n, "MinY")) strictD(e.p_Min_Y);
        else if (!std::strcmp(n, "MaxX")) strictD(e.p_Max_X);
        else if (!std::strcmp(n, "MaxY")) strictD(e.p_Max_Y);
        else if (!std::strcmp(n, "CenterX")) strictD(e.p_X1);
        else if (!std::strcmp(n, "CenterY")) strictD(e.p_Y1);
        else if (!std::strcmp(n, "CenterZ")) strictD(e.p_Z1);
        else if (!std::strcmp(n, "Rotation")) strictD(e.p_Rotation);
        else if (!std::strcmp(n, "Clockwise")) e.p_ClockWise = StrictBool(d, el, n, v);
        else if (!std::strcmp(n, "ScaleX")) e.p_Scale_X = LenientDouble(v);
        else if (!std::strcmp(n, "ScaleY")) e.p_Scale_Y = LenientDouble(v);
        else if (!std::strcmp(n, "ScaleZ")) e.p_Scale_Z = LenientDouble(v);
        else if (!std::strcmp(n, "Block_Name")) e.p_Block = v;
        else if (!std::strcmp(n, "Radius")) strictD(e.p_Radius);
        else if (!std::strcmp(n, "StartAngle")) strictD(e.p_startAngle);
        else if (!std::strcmp(n, "EndAngle")) strictD(e.p_endAngle);
        else if (!std::strcmp(n, "Ratio")) strictD(e.p_Ratio);
        else if (!std::strcmp(n, "MinorAxisX")) strictD(e.pX_Minor);
        else if (!std::strcmp(n, "MinorAxisY")) strictD(e.pY_Minor);
        else if (!std::strcmp(n, "MajorAxisX")) strictD(e.pX_Major);
        else if (!std::strcmp(n, "MajorAxisY")) strictD(e.pY_Major);
        else if (!std::strcmp(n, "MajorAxisRadius")) strictD(e.pX_MajorRadius);
        else if (!std::strcmp(n, "MinorAxisRadius")) strictD(e.pX_MinorRadius);
    }

    // Vertex lines: the text of each child, split at line ends.
    std::vector<double> xs{0.0}, ys{0.0}, zs{0.0};
    std::vector<std::string> texts{std::string()};
    bool anyText = false;
    for (pugi::xml_node child : el.children()) {
        std::string content = d.text(child.type() == pugi::node_element ? child.child_value() : child.value());
        for (const std::string& line : SplitLines(content)) {
            if (Trim(line).empty()) continue;
            double x = 0, y = 0, z = 0;
            std::string t;
            bool hasText = false;
            if (!ParseVertexLine(line, x, y, z, t, hasText))
                throw BadValue{"the vertex \"" + line + "\" of <" + std::string(el.name()) +
                                   "> has fewer than three values",
                               d.lineOf(child)};
            xs.push_back(x);
            ys.push_back(y);
            zs.push_back(z);
            texts.push_back(hasText ? t : std::string());
            anyText = anyText || hasText;
        }
    }
    std::int32_t n = static_cast<std::int32_t>(xs.size()) - 1;
    if (n == 0) return;
    std::string kind = UCase(e.KeyType);
    if (kind == "POINT" || kind == "CIRCLE" || kind == "INSERT") {
        e.p_X1 = xs[1];
        e.p_Y1 = ys[1];
        e.p_Z1 = zs[1];
        return;
    }
    e.NoPoints = n;
    e.All_X_Data(std::move(xs));
    e.All_Y_Data(std::move(ys));
    e.All_Z_Data(std::move(zs));
    if (kind == "TEXT" && anyText) e.All_Text(std::move(texts));
}

// Builds the block of one "Block" element; null when it has no name.
std::shared_ptr<DWG_Block_Module> LoadBlock(const SideFileDocument& d, const pugi::xml_node& el) {
    std::string name = d.text(el.attribute("Name").value());
    if (name.empty()) return nullptr;
    auto block = std::make_shared<DWG_Block_Module>();
    block->Entity_Name(UCase(name));
    for (pugi::xml_attribute a : el.attributes()) {
        const char* n = a.name();
        std::string v = a.value();
        auto count = [&](std::int32_t& member) { member = StrictInt<std::int32_t>(d, el, n, v); };
        if (!std::strcmp(n, "Units")) block->Entity_Unit(StrictDouble(d, el, n, v));
        else if (!std::strcmp(n, "Count")) count(block->p_Count);
        else if (!std::strcmp(n, "CountPoint")) count(block->Count_Point);
        else if (!std::strcmp(n, "CountCircle")) count(block->Count_Circle);
        else if (!std::strcmp(n, "CountText")) count(block->Count_Text);
        else if (!std::strcmp(n, "Countline")) count(block->Count_line);
        else if (!std::strcmp(n, "CountPolyLine")) count(block->Count_PolyLine);
        else if (!std::strcmp(n, "CountArc")) count(block->Count_Arc);
        else if (!std::strcmp(n, "CountEllispse")) count(block->Count_Ellispse);
        else if (!std::strcmp(n, "CountSpline")) count(block->Count_Spline);
        else if (!std::strcmp(n, "CountInsertions")) count(block->Count_Insertions);
        else if (!std::strcmp(n, "CountFace")) count(block->Count_Face);
    }

    CadEntities& entities = *block->Entities;
    bool anyEntity = false;
    for (pugi::xml_node child : el.children()) {
        if (child.type() != pugi::node_element) continue;
        anyEntity = true;
        Mod_DWG e;
        ReadEntity(d, child, e);
        if (e.Handle().empty() || entities.Exists(e.Handle())) continue;
        std::string key = e.Handle();
        entities.Add(key, std::move(e));
    }
    if (!anyEntity) {
        // A block without entities still stands for its points.
        Mod_DWG dummy;
        dummy.KeyType = "DUMMY";
        dummy.Handle("DUMMY");
        dummy.p_LayerName = "BYLAYER";
        entities.Add("DUMMY", std::move(dummy));
    }
    return block;
}

void ReadBlocks(const SideFileDocument& d, CadBlocks& blocks) {
    ReaderRun run(d, "Reading the blocks of");
    std::unordered_map<std::string, std::pair<std::string, long>> keptBy;
    try {
    ForEachElement(d.doc, "Block", [&](const pugi::xml_node& el) {
        run.progress(el);
        std::shared_ptr<DWG_Block_Module> block = LoadBlock(d, el);
        if (!block) return;
        std::string key = GenerateLayerKey(block->Entity_Name());
        std::string written = d.text(el.attribute("Name").value());
        long line = d.lineOf(el);
        if (blocks.Exists(key)) {
            const auto& kept = keptBy[key];
            if (kept.first != written) run.collision(kept.first, written, kept.second, line);
            return;
        }
        keptBy[key] = {written, line};
        blocks.Add(key, std::move(block));
    });
    } catch (const BadValue& bad) {
        blocks.RemoveAll();
        ReportBadValue(d, bad, "blocks");
        return;
    }
    run.reportCollisions("blocks", "are the same block (block names are told apart by their letters and digits "
                                   "alone, in any case)");
}

void ReadLineTypes(const SideFileDocument& d, CadLineTypesDictionary& lineTypes) {
    ReaderRun run(d, "Reading the line types of");
    std::unordered_map<std::string, std::pair<std::string, long>> keptBy;
    ForEachElement(d.doc, "CadLineType", [&](const pugi::xml_node& el) {
        run.progress(el);
        std::string name = d.text(el.attribute("Name").value());
        if (name.empty()) return;
        std::string key = CadLineTypeKey(name);
        long line = d.lineOf(el);
        if (lineTypes.Exists(key)) {
            const auto& kept = keptBy[key];
            if (kept.first != name) run.collision(kept.first, name, kept.second, line);
            return;
        }
        keptBy[key] = {name, line};
        auto lt = std::make_shared<DWG_LineTypes>();
        lt->Add_Linetype(name, d.text(el.attribute("Description").value()), d.text(el.attribute("Data").value()));
        lineTypes.Add(key, std::move(lt));
    });
    run.reportCollisions("line types", "differ only in letter case");
}

void ReadData(const SideFileDocument& d, CadEntityData& entityData) {
    ReaderRun run(d, "Reading the entity data of");
    ForEachElement(d.doc, "EntityData", [&](const pugi::xml_node& el) {
        run.progress(el);
        std::string handle = d.text(el.attribute("Handle").value());
        if (handle.empty()) return;
        std::string kind = d.text(el.attribute("KeyType").value());
        std::string key = CadEntityKey(kind, handle);
        if (entityData.Exists(key)) return;
        bool hasExtents = false;
        auto extent = [&](const char* name) {
            pugi::xml_attribute a = el.attribute(name);
            if (!a) return 0.0;
            double v = LenientDouble(a.value());
            if (v != 0.0) hasExtents = true;
            return v;
        };
        double minx = extent("MinX"), miny = extent("MinY"), maxx = extent("MaxX"), maxy = extent("MaxY");
        pugi::xml_attribute brk = el.attribute("Breakline");
        auto data = std::make_shared<CAD_Layer_Data>();
        data->Add_Entity(handle, kind, d.text(el.attribute("Linetype").value()),
                         d.text(el.attribute("LayerName").value()),
                         LenientInt<std::int32_t>(el.attribute("Colour").value()),
                         LenientInt<std::int16_t>(el.attribute("LineWidth").value()),
                         brk ? LenientInt<std::int16_t>(brk.value()) : std::int16_t{1}, minx, miny, maxx, maxy,
                         hasExtents);
        entityData.Add(key, std::move(data));
    });
}

}  // namespace

void ReadBlocksFromXml(const std::string& path, CadBlocks& blocks) {
    blocks.RemoveAll();
    if (auto d = OpenDocumentCadSideFile(path, kBlocksPart)) ReadBlocks(*d, blocks);
}

void ReadLineTypesFromXml(const std::string& path, CadLineTypesDictionary& lineTypes) {
    lineTypes.RemoveAll();
    if (auto d = OpenDocumentCadSideFile(path, kLineTypesPart)) ReadLineTypes(*d, lineTypes);
}

void ReadDataFromXml(const std::string& path, CadEntityData& entityData) {
    entityData.RemoveAll();
    if (auto d = OpenDocumentCadSideFile(path, kDataPart)) ReadData(*d, entityData);
}

void ReadCadDictionariesFromXml(const std::string& path, CadBlocks& blocks, CadLineTypesDictionary& lineTypes,
                                CadEntityData& entityData) {
    blocks.RemoveAll();
    lineTypes.RemoveAll();
    entityData.RemoveAll();
    std::shared_ptr<SideFileDocument> d = OpenDocumentCadSideFile(path, kAllParts);
    CachedDocument().reset();
    if (!d) return;
    ReadBlocks(*d, blocks);
    ReadLineTypes(*d, lineTypes);
    ReadData(*d, entityData);
}

void ReleaseCadSideFileCache() { CachedDocument().reset(); }

std::size_t CadSideFileParseCount() { return gParseCount; }

std::shared_ptr<DWG_Block_Module> Return_Block(const CadBlocks* blocks, std::string_view name) {
    if (!blocks || blocks->Count() == 0) return nullptr;
    const auto* b = blocks->Find(GenerateLayerKey(name));
    return b ? *b : nullptr;
}

std::shared_ptr<CAD_Layer_Data> Return_Enitiies_From_CAD(std::string_view key, const CadEntityData* entityData) {
    if (!entityData || entityData->Count() == 0) return nullptr;
    const auto* e = entityData->Find(UCase(key));
    return e ? *e : nullptr;
}

}  // namespace fluvanta
