#pragma once
// The supplier order: precast manholes ordered from a supplier as an XML file
// in UTF-8, one "Order" per manhole page, each with the order header, the
// manhole's type and size and one "Pipe" per pipe at the manhole. The order
// header is typed in the order form and kept per network, in the network
// file's section "SupplierOrder".
//
// Texts of the worksheets, the library and the header are Windows-1252 and
// are converted to UTF-8 on writing. Values are element texts only (no
// attributes); the document carries no indentation.
#include <array>
#include <functional>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fluvanta {
class Grid;
}

namespace fluvanta::reports {

struct ManholePage;
struct ManholePipeInfo;

// One row of the order header: the form's label, the settings key and the
// element of "ClientInfo".
struct OrderHeaderRow {
    const char* label;
    const char* key;
    const char* element;
};
inline constexpr std::array<OrderHeaderRow, 9> kOrderHeaderRows{{
    {"Order Number", "orderNum", "OrderNum"},
    {"Merchant", "merchant", "Merchant"},
    {"Project", "project", "Project"},
    {"Date Required", "dateRequired", "DateRequired"},
    {"Depot", "depot", "Depot"},
    {"Taken from drawing", "drawingNum", "DrawingNum"},
    {"Maker Ref", "makerRef", "MakerRef"},
    {"Site Ref", "siteRef", "SiteRef"},
    {"Additional Info", "otherInfo", "OtherInfo"},
}};
inline constexpr const char* kSupplierOrderSection = "SupplierOrder";

using OrderHeader = std::array<std::string, 9>;

// The header stored in the settings file ("" for a value never saved, or
// when the file is empty or missing).
OrderHeader LoadOrderHeader(const std::string& settingsFile);
// Writes the header; false when a value could not be written.
bool SaveOrderHeader(const std::string& settingsFile, const OrderHeader& header);

// The escaped form of a text for a writer that produces its own markup:
// "&" first, then "'", the double quote, "<" and ">".
std::string EscapeXmlText(std::string_view text);

// True when the text (UTF-8) can name an XML element: a character XML 1.0
// lets a name begin with (a letter or "_"; ":" not taken), then characters it
// lets a name hold (those, digits, "-", "." and the combining marks).
// "\xc2\xb0Angle" (degree sign first) and "Size\xc3\x97" (multiplication sign)
// are no names.
bool IsXmlElementName(std::string_view name);

// The element name of an extra pipe column, the one rule for any title
// (Windows-1252): "/" becomes "_"; every character that cannot stand in an
// XML name becomes "_"; a "_" goes in front when the first character left
// cannot begin a name (a digit, "-", "."); an empty title gives "_". So
// "Seal/Adapter" gives "Seal_Adapter", "Bell Bung" "Bell_Bung", "\xb0Angle"
// "_Angle", "Size\xd72" "Size_2", "2nd Seal" "_2nd_Seal". The result is UTF-8 and always a name.
std::string OrderElementName(std::string_view ansiTitle);

// "Invert to Invert", "Soffit to Soffit" or "Other" from the pipe's
// Junction SIO cell (first character "I" or empty, "S", other; case counts).
std::string OrderInvertRule(const Grid& grid, std::string_view pipeGuid);

// The path the order is saved to: ".xml" appended when the file's own name
// holds no "."; a dot in a folder name does not count.
std::string OrderFilePath(std::string_view chosen);

// The whole order document for the Node Components rows in order (each
// page built as for printing); the page state is left as the last row built
// it. Every text goes in as UTF-8 without the control characters XML cannot
// hold, and every extra column's title through OrderElementName, so the
// document is well-formed whatever the worksheets and the library hold. `error` is left as it was (no content
// stops the build).
// `progress` (optional) is told each manhole done and the total; false
// from it stops the build (nullopt, error empty).
std::optional<std::string> BuildOrderXml(const Grid& grid, const std::vector<std::int32_t>& rows,
                                         const OrderHeader& header, ManholePage& page, std::string& error,
                                         const std::function<bool(std::size_t, std::size_t)>& progress = {});

}  // namespace fluvanta::reports
