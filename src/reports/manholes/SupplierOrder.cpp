#include "reports/manholes/SupplierOrder.h"

#include <pugixml.hpp>

#include <cmath>
#include <sstream>

#include "common/IniSettings.h"
#include "common/geometry/PlaneGeometry.h"
#include "network/library/DefinitionCollections.h"
#include "network/worksheets/Lookups.h"
#include "network/worksheets/PipeArcs.h"
#include "network/worksheets/Worksheets.h"
#include "platform/profile/Profile.h"
#include "platform/runtime/Encoding.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Text.h"
#include "reports/manholes/MakeUpBuild.h"
#include "reports/manholes/PipeTable.h"

namespace fluvanta::reports {

namespace {


std::string UpperSupplierOrder(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return out;
}

void AddText(pugi::xml_node parent, const char* name, std::string_view ansi) {
    pugi::xml_node e = parent.append_child(name);
    if (!ansi.empty()) e.text().set(XmlText(ansi).c_str());
}

// The characters XML 1.0 lets a name begin with, and those it lets a name go
// on with (its NameStartChar and NameChar productions; ":" left out, which a
// reader that knows namespaces takes for a prefix).
bool XmlNameStart(char32_t c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || (c >= 0xC0 && c <= 0xD6) ||
           (c >= 0xD8 && c <= 0xF6) || (c >= 0xF8 && c <= 0x2FF) || (c >= 0x370 && c <= 0x37D) ||
           (c >= 0x37F && c <= 0x1FFF) || (c >= 0x200C && c <= 0x200D) || (c >= 0x2070 && c <= 0x218F) ||
           (c >= 0x2C00 && c <= 0x2FEF) || (c >= 0x3001 && c <= 0xD7FF) || (c >= 0xF900 && c <= 0xFDCF) ||
           (c >= 0xFDF0 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0xEFFFF);
}
bool XmlNameChar(char32_t c) {
    return XmlNameStart(c) || c == '-' || c == '.' || (c >= '0' && c <= '9') || c == 0xB7 ||
           (c >= 0x300 && c <= 0x36F) || (c >= 0x203F && c <= 0x2040);
}

void AddEmpty(pugi::xml_node parent, const char* name) { parent.append_child(name); }

const PipeDetails* OrderPipeDef(std::string_view type) {
    const std::string key = UpperSupplierOrder(type);
    for (const PipeDetails& p : DefsOrEmpty(gPipeDefs))
        if (UpperSupplierOrder(p.ID) == key) return &p;
    return nullptr;
}

}  // namespace

OrderHeader LoadOrderHeader(const std::string& settingsFile) {
    OrderHeader h;
    if (settingsFile.empty()) return h;
    for (std::size_t i = 0; i < kOrderHeaderRows.size(); ++i) {
        const std::string v = ReadIniString(kSupplierOrderSection, kOrderHeaderRows[i].key, settingsFile);
        h[i] = IsAbsent(v) ? std::string() : v;
    }
    return h;
}

bool SaveOrderHeader(const std::string& settingsFile, const OrderHeader& header) {
    if (settingsFile.empty()) return false;
    for (std::size_t i = 0; i < kOrderHeaderRows.size(); ++i)
        if (!WritePrivateProfileString(kSupplierOrderSection, kOrderHeaderRows[i].key, header[i].c_str(), settingsFile))
            return false;
    return true;
}

std::string EscapeXmlText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '\'': out += "&apos;"; break;
            case '"': out += "&quot;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            default: out += c;
        }
    }
    return out;
}

std::string XmlText(std::string_view ansi) {
    std::string out;
    out.reserve(ansi.size());
    for (char b : ansi) {
        const char32_t c = AnsiToCodePoint(static_cast<unsigned char>(b));
        if (c < 0x20 && c != '\t' && c != '\n' && c != '\r') continue;
        AppendUtf8(out, c);
    }
    return out;
}

std::string OrderElementName(std::string_view ansiTitle) {
    std::string name;
    for (char b : ansiTitle) {
        char32_t c = b == '/' ? U'_' : AnsiToCodePoint(static_cast<unsigned char>(b));
        if (!XmlNameChar(c)) c = U'_';
        if (name.empty() && !XmlNameStart(c)) name += '_';
        AppendUtf8(name, c);
    }
    return name.empty() ? std::string("_") : name;
}

bool IsXmlElementName(std::string_view name) {
    if (name.empty()) return false;
    // Decodes the UTF-8 sequence at i; a malformed one gives 0 (no name character).
    std::size_t i = 0;
    auto next = [&]() -> char32_t {
        const auto b = static_cast<unsigned char>(name[i++]);
        if (b < 0x80) return b;
        int more = (b & 0xE0) == 0xC0 ? 1 : (b & 0xF0) == 0xE0 ? 2 : (b & 0xF8) == 0xF0 ? 3 : -1;
        if (more < 0) return 0;
        char32_t c = b & (0x3F >> more);
        for (; more > 0; --more) {
            if (i >= name.size() || (static_cast<unsigned char>(name[i]) & 0xC0) != 0x80) return 0;
            c = (c << 6) | (static_cast<unsigned char>(name[i++]) & 0x3F);
        }
        return c;
    };
    if (!XmlNameStart(next())) return false;
    while (i < name.size())
        if (!XmlNameChar(next())) return false;
    return true;
}

std::string OrderInvertRule(const Grid& grid, std::string_view pipeGuid) {
    std::string sio;
    if (!pipeGuid.empty()) {
        PipeValues v;
        GetPipeValuesByGuid(grid, pipeGuid, v);
        if (v.row > 0) sio = v.junctionSio;
    }
    if (sio.empty() || sio[0] == 'I') return "Invert to Invert";
    if (sio[0] == 'S') return "Soffit to Soffit";
    return "Other";
}

std::string OrderFilePath(std::string_view chosen) {
    std::string path(chosen);
    if (path.empty()) return path;
    const std::size_t sep = path.find_last_of("/\\");
    const std::string_view name = std::string_view(path).substr(sep == std::string::npos ? 0 : sep + 1);
    if (name.find('.') == std::string_view::npos) path += ".xml";
    return path;
}

std::optional<std::string> BuildOrderXml(const Grid& grid, const std::vector<std::int32_t>& rows,
                                         const OrderHeader& header, ManholePage& page, std::string& /*error*/,
                                         const std::function<bool(std::size_t, std::size_t)>& progress) {
    pugi::xml_document doc;
    pugi::xml_node decl = doc.append_child(pugi::node_declaration);
    decl.append_attribute("version") = "1.0";
    decl.append_attribute("encoding") = "UTF-8";
    pugi::xml_node orders = doc.append_child("Orders");

    std::size_t done = 0;
    for (std::int32_t row : rows) {
        if (progress && !progress(done, rows.size())) return std::nullopt;
        ++done;
        BuildNodeMakeUp(grid, row, page);
        pugi::xml_node order = orders.append_child("Order");
        pugi::xml_node client = order.append_child("ClientInfo");
        for (std::size_t i = 0; i < kOrderHeaderRows.size(); ++i) AddText(client, kOrderHeaderRows[i].element, header[i]);

        pugi::xml_node info = order.append_child("ManholeInfo");
        const ManholeDetails* node = page.pageNode ? &*page.pageNode : nullptr;
        AddText(info, "ManholeType", node ? UpperSupplierOrder(node->ID) : std::string());
        AddText(info, "Quantity", "1");
        AddText(info, "Diameter", node ? Format(node->mhLength * 1000, gNumberFormat) : std::string());
        AddEmpty(info, "Height");
        AddEmpty(info, "Depth");
        AddEmpty(info, "Weight");

        pugi::xml_node pipes = order.append_child("Pipes");
        if (!node) continue;  // the make-up build told the user why
        bool hasOutlet = false;
        for (std::size_t k = 1; k < page.pagePipes.size(); ++k)
            if (IsOutgoingPipe(page.pagePipes[k].direction) && !IsPlaceholderOutlet(page.pagePipes[k].direction))
                hasOutlet = true;
        if (!hasOutlet) {
            pugi::xml_node p = pipes.append_child("Pipe");
            AddText(p, "Direction", "Outlet");
            AddText(p, "Maker_Ref", "P");
            for (const char* name : {"Angle", "MainChannel", "PipeSize", "PipeType", "Seal_Adapter", "Invert",
                                     "Bell_Bung", "Thickness"})
                AddEmpty(p, name);
        }
        int inlets = 0;
        int outlets = 0;
        for (std::size_t k = 1; k < page.pagePipes.size(); ++k) {
            const ManholePipeInfo& pi = page.pagePipes[k];
            if (IsPlaceholderOutlet(pi.direction)) continue;
            const bool outlet = IsOutgoingPipe(pi.direction);
            pugi::xml_node p = pipes.append_child("Pipe");
            AddText(p, "Direction", outlet ? "Outlet" : "Inlet");
            // The main outlet is "P"; further outlets "P2", "P3" ...; inlets are numbered.
            std::string ref;
            if (outlet) {
                ++outlets;
                ref = pi.direction == "down" || outlets == 1 ? "P" : "P" + CStrWhole(outlets);
            } else {
                ref = CStrWhole(++inlets);
            }
            AddText(p, "Maker_Ref", ref);
            AddText(p, "Angle", PipeAngleText(page, pi));
            AddEmpty(p, "MainChannel");
            const PipeDetails* def = OrderPipeDef(pi.pipeType);
            AddText(p, "PipeSize", Format(def ? def->pInternalDia * 1000 : 0.0, gNumberFormat));
            AddText(p, "PipeType", def ? UpperSupplierOrder(def->ID) : std::string());
            AddText(p, "Invert", OrderInvertRule(grid, pi.pipeGuid));
            if (def && def->pExtraColHeaders && def->pExtraColumns) {
                const auto& titles = *def->pExtraColHeaders;
                const auto& values = *def->pExtraColumns;
                for (std::size_t c = 1; c < titles.size(); ++c)
                    AddText(p, OrderElementName(titles[c]).c_str(), c < values.size() ? values[c] : std::string());
            }
        }
    }
    std::ostringstream out;
    doc.save(out, "", pugi::format_raw, pugi::encoding_utf8);
    return out.str();
}

}  // namespace fluvanta::reports
