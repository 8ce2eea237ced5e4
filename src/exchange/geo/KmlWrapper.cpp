#include "exchange/geo/KmlWrapper.h"

#include <cstdio>

#include "platform/runtime/Encoding.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Text.h"
#include "platform/runtime/TextFile.h"
#include "platform/ui/UiService.h"

namespace fluvanta::exchange {

namespace {

constexpr float kDefaultPointSize = 0.3f;

// The text after the last "\" or "/".
std::string FilePart(const std::string& path) {
    const auto cut = path.find_last_of("\\/");
    return cut == std::string::npos ? path : path.substr(cut + 1);
}

bool HasFolder(const std::string& path) {
    const auto cut = path.find_last_of("\\/");
    return cut != std::string::npos;
}

void InvalidPathWarning() { ui().msgBox("Invalid path for KML filename.", vbOKOnly + vbExclamation, "Invalid File Name"); }

// The icon's base name: its last path segment without ".<extension>"
// wherever that occurs (compared without regard to case).
std::string IconBaseName(const std::string& href) {
    std::string segment = FilePart(href);
    const auto dot = segment.rfind('.');
    if (dot == std::string::npos) return segment;
    const std::string ext = segment.substr(dot);  // ".png"
    return Replace(segment, ext, "", 1, -1, CompareMethod::Text);
}

std::string SizeText(float size) { return Replace(CStr(size), ".", "_"); }

}  // namespace

std::string ColourToKml(std::int32_t colour) {
    const auto c = static_cast<std::uint32_t>(colour);
    char buf[16];
    std::snprintf(buf, sizeof buf, "FF%02X%02X%02X", (c >> 16) & 255u, (c >> 8) & 255u, c & 255u);
    return buf;
}

std::string KmlText(const std::string& ansi) {
    const std::string utf8 = AnsiToUtf8(ansi);
    std::string out;
    out.reserve(utf8.size());
    for (char ch : utf8) {
        switch (ch) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            case '\'': out += "&apos;"; break;
            default:
                // Control characters other than tab are not allowed in XML 1.0.
                if (static_cast<unsigned char>(ch) < 0x20 && ch != '\t') out += ' ';
                else out += ch;
        }
    }
    return out;
}

std::string KmlStyleId(const char* prefix, const std::string& key) {
    std::string id = prefix;
    for (char ch : key) {
        const bool ok = (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9') ||
                        ch == '_' || ch == '.' || ch == '-';
        id += ch == '|' ? '-' : (ok ? ch : '_');
    }
    return id;
}

KML_Wrapper::KML_Wrapper() {
    AddPointStyle(LCase(ColourToKml(0xFF00FF)), kDefaultPointSize, "");
    AddLineStyle(true, "ffffffff", 0.6f, false, "");
}

void KML_Wrapper::setFileName(const std::string& path) {
    if (!HasFolder(path)) {
        InvalidPathWarning();
        return;
    }
    fileName_ = path;
}

std::string KML_Wrapper::StyleKey(const std::string& colour, float size, const std::string& iconHref) const {
    const std::string icon = iconHref.empty() ? gKmlDefaultIcon : iconHref;
    return colour + "|" + SizeText(size) + "|" + IconBaseName(icon);
}

void KML_Wrapper::addStyle(const std::string& key, std::string block) {
    if (styleKeys_.insert(key).second) styles_.push_back(std::move(block));
}

namespace {
std::string StyleMapHead(const std::string& key) {
    std::string s = "<StyleMap id=\"" + KmlStyleId("msn", key) + "\">\r\n";
    s += " <Pair><key>normal</key><styleUrl>#" + KmlStyleId("sn", key) + "</styleUrl></Pair>\r\n";
    s += " <Pair><key>highlight</key><styleUrl>#" + KmlStyleId("sh", key) + "</styleUrl></Pair>\r\n";
    s += "</StyleMap>\r\n";
    s += "<Style id=\"" + KmlStyleId("sn", key) + "\">\r\n";
    return s;
}
}  // namespace

std::string KML_Wrapper::AddPointStyle(const std::string& colour, float size, const std::string& iconHref) {
    const std::string key = StyleKey(colour, size, iconHref);
    const std::string href = KmlText(iconHref.empty() ? gKmlDefaultIcon : iconHref);
    std::string s = StyleMapHead(key);
    KML_IconStyle icon;
    icon.ColorID = colour;
    icon.IconScale = size;
    icon.Href = href;
    s += icon.BuildString();
    KML_LabelStyle label;
    label.ColorID = colour;
    label.LabelScale = size;
    const bool withLabel = size != kDefaultPointSize;
    if (withLabel) s += label.BuildString();
    s += "</Style><Style id=\"" + KmlStyleId("sh", key) + "\">\r\n";
    icon.IconScale = 2 * size;
    s += icon.BuildString();
    if (withLabel) s += label.BuildString();
    s += "</Style>";
    addStyle(key, std::move(s));
    return key;
}

std::string KML_Wrapper::AddLineStyle(bool isDefault, const std::string& colour, float width, bool labelVisible,
                                      const std::string& iconHref) {
    const std::string icon = iconHref.empty() ? gKmlDefaultIcon : iconHref;
    const std::string key = isDefault ? "ffffffff|0_6|" + IconBaseName(icon) : StyleKey(colour, width, iconHref);
    const std::string c = isDefault ? "ffffffff" : colour;
    std::string s = StyleMapHead(key);
    KML_IconStyle iconStyle;
    iconStyle.ColorID = c;
    iconStyle.IconScale = 0.3f;
    iconStyle.Href = KmlText(icon);
    KML_LineStyle line;
    line.ColorID = c;
    line.Width = width;
    line.LabelVisibility = labelVisible;
    s += iconStyle.BuildString();
    s += line.BuildString();
    s += "</Style><Style id=\"" + KmlStyleId("sh", key) + "\">\r\n";
    iconStyle.IconScale = 0.5f;
    s += iconStyle.BuildString();
    s += line.BuildString();
    s += "</Style>";
    addStyle(key, std::move(s));
    return key;
}

void KML_Wrapper::AddPlacemark(std::int32_t markType, const std::string& name, std::int32_t colour, float size,
                               const std::vector<KmlCoord>& coords, bool labelVisible, const std::string& description,
                               const std::string& iconHref, bool keepColour) {
    if (markType < 0 || markType > 2) return;
    if (!keepColour && markType == 0) {
        colour = 0xFF00FF;
        size = kDefaultPointSize;
    }
    const std::string c = LCase(ColourToKml(colour));
    const std::string key = StyleKey(c, size, iconHref);
    const bool isNew = !styleKeys_.contains(key);
    KML_Placemark mark;
    mark.ID = KmlStyleId("msn", key);
    mark.Description = KmlText(description);
    mark.Name = KmlText(name);
    mark.TypeOfMark = markType;
    mark.extrude = extrude ? 1 : 0;
    mark.altiMode = altiMode;
    if (markType <= 1) {
        if (!coords.empty()) mark.AddSingleCoord(coords[0].lng, coords[0].lat, coords[0].alt);
        if (isNew) AddPointStyle(c, size, iconHref);
    } else {
        KML_LineString line;
        line.DrawOrder = 0;
        line.extrude = extrude ? 1 : 0;
        line.tessellate = true;
        line.altiMode = altiMode;
        for (const auto& p : coords) line.AddToCoordsLine(p.lng, p.lat, p.alt);
        if (isNew) AddLineStyle(false, c, size, labelVisible, iconHref);
        mark.LineString = line.BuildString();
    }
    NextPlacemarkNumber();
    items_.push_back(mark.BuildPmark_String());
}

void KML_Wrapper::StartSubFolder(const std::string& folderName) {
    items_.push_back("<Folder><name>" + KmlText(folderName) + "</name><open>0</open>\r\n");
}

void KML_Wrapper::FinishSubFolder(const std::string&) { items_.push_back("</Folder>\r\n"); }

std::string KML_Wrapper::DocumentHeader() const {
    std::string s = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n";
    s += " <kml xmlns=\"http://www.opengis.net/kml/2.2\" xmlns:gx=\"http://www.google.com/kml/ext/2.2\" "
         "xmlns:kml=\"http://www.opengis.net/kml/2.2\" xmlns:atom=\"http://www.w3.org/2005/Atom\" >\r\n";
    s += " <Document>\r\n";
    s += "  <name>" + KmlText(FilePart(fileName_)) + "</name>\r\n";
    s += std::string("  <open>") + (ShowExpanded ? "1" : "0") + "</open>\r\n";
    return s;
}

std::string KML_Wrapper::ScreenOverlay(const std::string& logoPath) const {
    std::string s = "  <ScreenOverlay>\r\n";
    s += "    <name>Kyr Surveys</name><Icon><href>" + KmlText(logoPath) + "</href></Icon>\r\n";
    s += "    <overlayXY x=\"0\" y=\"1\" xunits=\"fraction\" yunits=\"fraction\" />\r\n";
    s += "    <screenXY x=\"0.02\" y=\"0.98\" xunits=\"fraction\" yunits=\"fraction\" />"
         "    <size x=\"100\" y=\"70\" xunits=\"pixels\" yunits=\"pixels\" />\r\n";
    s += "  </ScreenOverlay>\r\n";
    return s;
}

std::string KML_Wrapper::DocumentFooter() const { return "</Document>\r\n</kml>\r\n"; }

bool KML_Wrapper::Save(const std::string& logoPath, const std::string& filePath) {
    if (!filePath.empty() && !HasFolder(filePath)) {
        InvalidPathWarning();
        return false;
    }
    const std::string target = filePath.empty() ? fileName_ : filePath;
    if (target.empty()) return false;
    std::string out;
    std::size_t size = 4096;
    for (const auto& s : styles_) size += s.size() + 2;
    for (const auto& s : items_) size += s.size() + 2;
    out.reserve(size);
    out += DocumentHeader() + "\r\n";
    for (const auto& s : styles_) out += s + "\r\n";
    if (!logoPath.empty()) out += ScreenOverlay(logoPath) + "\r\n";
    out += "<Folder><name>" + KmlText(FilePart(target)) + "</name><open>0</open>\r\n\r\n";
    for (const auto& s : items_) out += s + "\r\n";
    out += "</Folder>\r\n\r\n";
    out += DocumentFooter() + "\r\n";
    WriteFileAtomic(target, out);
    return true;
}

}  // namespace fluvanta::exchange
