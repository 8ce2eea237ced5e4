#include "reports/manholes/SupplierOrder.h"

#include <cmath>

#include "common/IniSettings.h"
#include "common/geometry/PlaneGeometry.h"
#include "network/library/DefinitionCollections.h"
#include "network/worksheets/Lookups.h"
#include "network/worksheets/PipeArcs.h"
#include "network/worksheets/WorksheetCells.h"
#include "network/worksheets/WorksheetColumns.h"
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

// The order document as it is written: no indentation, element texts only,
// an empty element as "<Name/>". A worksheet or library text (Windows-1252)
// goes in as UTF-8, every byte converted to its character and the control
// characters XML cannot hold (all below U+0020 but tab, line feed and
// carriage return) dropped; "&", "<" and ">" are escaped, quotes are not (a
// text is never an attribute).
class OrderWriter {
public:
    explicit OrderWriter(std::string& out) : out_(out) {}
    void open(std::string_view name) {
        out_ += '<';
        out_ += name;
        out_ += '>';
    }
    void close(std::string_view name) {
        out_ += "</";
        out_ += name;
        out_ += '>';
    }
    void empty(std::string_view name) {
        out_ += '<';
        out_ += name;
        out_ += "/>";
    }
    // An element holding a worksheet, library or header text; an empty text
    // gives an empty element, a text of dropped characters only an element
    // with nothing inside.
    void text(std::string_view name, std::string_view ansi) {
        if (ansi.empty()) {
            empty(name);
            return;
        }
        open(name);
        // Runs of characters that stand for themselves (ASCII, no markup, no
        // control character but tab and line ends) go in at once.
        const auto plain = [](unsigned char b) {
            return b < 0x80 && (b >= 0x20 || b == '\t' || b == '\n' || b == '\r') && b != '&' && b != '<' && b != '>';
        };
        for (std::size_t i = 0; i < ansi.size();) {
            std::size_t j = i;
            while (j < ansi.size() && plain(static_cast<unsigned char>(ansi[j]))) ++j;
            out_.append(ansi.data() + i, j - i);
            if (j == ansi.size()) break;
            i = j + 1;
            const char32_t c = AnsiToCodePoint(static_cast<unsigned char>(ansi[j]));
            switch (c) {
                case U'&': out_ += "&amp;"; break;
                case U'<': out_ += "&lt;"; break;
                case U'>': out_ += "&gt;"; break;
                default:
                    if (c < 0x20 && c != '\t' && c != '\n' && c != '\r') break;
                    AppendUtf8(out_, c);
            }
        }
        close(name);
    }

private:
    std::string& out_;
};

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
    // The Junction SIO cell of the pipe's row, the first row of that GUID.
    std::string_view sio;
    if (!pipeGuid.empty()) {
        const std::int32_t row = FindPipeRowByGuid(grid, pipeGuid);
        if (row > 0) sio = worksheets::Cell(grid, kPipesSheet, gColPipeJunctionSio, row);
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
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
    if (rows.empty()) return out + "<Orders/>";
    OrderWriter w(out);
    w.open("Orders");
    std::size_t done = 0;
    // The order reads no ring field: each page is built without them where
    // they cannot raise an error, and the page kept at the end is completed,
    // so it stands as built for printing.
    const MakeUpScope scope = RingFieldsNeverRaise(grid) ? MakeUpScope::NodeAndPipes : MakeUpScope::Whole;
    for (std::int32_t row : rows) {
        if (progress && !progress(done, rows.size())) {
            CompleteNodeMakeUp(grid, page);
            return std::nullopt;
        }
        ++done;
        BuildNodeMakeUp(grid, row, page, scope);
        w.open("Order");
        w.open("ClientInfo");
        for (std::size_t i = 0; i < kOrderHeaderRows.size(); ++i) w.text(kOrderHeaderRows[i].element, header[i]);
        w.close("ClientInfo");

        w.open("ManholeInfo");
        const ManholeDetails* node = page.pageNode ? &*page.pageNode : nullptr;
        w.text("ManholeType", node ? UpperSupplierOrder(node->ID) : std::string());
        w.text("Quantity", "1");
        w.text("Diameter", node ? Format(node->mhLength * 1000, gNumberFormat) : std::string());
        w.empty("Height");
        w.empty("Depth");
        w.empty("Weight");
        w.close("ManholeInfo");

        if (!node) {  // the make-up build told the user why
            w.empty("Pipes");
            w.close("Order");
            continue;
        }
        // A node always has a pipe to order: its outlet, or the placeholder.
        w.open("Pipes");
        bool hasOutlet = false;
        for (std::size_t k = 1; k < page.pagePipes.size(); ++k)
            if (IsOutgoingPipe(page.pagePipes[k].direction) && !IsPlaceholderOutlet(page.pagePipes[k].direction))
                hasOutlet = true;
        if (!hasOutlet) {
            w.open("Pipe");
            w.text("Direction", "Outlet");
            w.text("Maker_Ref", "P");
            for (const char* name : {"Angle", "MainChannel", "PipeSize", "PipeType", "Seal_Adapter", "Invert",
                                     "Bell_Bung", "Thickness"})
                w.empty(name);
            w.close("Pipe");
        }
        int inlets = 0;
        // The main outlet is "P"; further outlets "P2", "P3" ... in their
        // order (without a main outlet the first of them is "P").
        bool hasMain = false;
        for (std::size_t k = 1; k < page.pagePipes.size(); ++k) hasMain = hasMain || page.pagePipes[k].direction == "down";
        int further = hasMain ? 1 : 0;
        for (std::size_t k = 1; k < page.pagePipes.size(); ++k) {
            const ManholePipeInfo& pi = page.pagePipes[k];
            if (IsPlaceholderOutlet(pi.direction)) continue;
            const bool outlet = IsOutgoingPipe(pi.direction);
            w.open("Pipe");
            w.text("Direction", outlet ? "Outlet" : "Inlet");
            // Inlets are numbered from 1.
            std::string ref;
            if (outlet) {
                if (pi.direction == "down") {
                    ref = "P";
                } else {
                    ++further;
                    ref = further == 1 ? "P" : "P" + CStrWhole(further);
                }
            } else {
                ref = CStrWhole(++inlets);
            }
            w.text("Maker_Ref", ref);
            w.text("Angle", PipeAngleText(page, pi));
            w.empty("MainChannel");
            const PipeDetails* def = OrderPipeDef(pi.pipeType);
            w.text("PipeSize", Format(def ? def->pInternalDia * 1000 : 0.0, gNumberFormat));
            w.text("PipeType", def ? UpperSupplierOrder(def->ID) : std::string());
            w.text("Invert", OrderInvertRule(grid, pi.pipeGuid));
            if (def && def->pExtraColHeaders && def->pExtraColumns) {
                const auto& titles = *def->pExtraColHeaders;
                const auto& values = *def->pExtraColumns;
                for (std::size_t c = 1; c < titles.size(); ++c)
                    w.text(OrderElementName(titles[c]), c < values.size() ? values[c] : std::string());
            }
            w.close("Pipe");
        }
        w.close("Pipes");
        w.close("Order");
        // Orders run to much the same length: room for the rest at once.
        if (done == 1) out.reserve(out.size() + (out.size() + out.size() / 4) * (rows.size() - 1) + 16);
    }
    w.close("Orders");
    CompleteNodeMakeUp(grid, page);
    return out;
}

}  // namespace fluvanta::reports
