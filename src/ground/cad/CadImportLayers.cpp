#include "ground/cad/CadImportLayers.h"

#include "platform/cad/CadDrawing.h"
#include "platform/runtime/Text.h"

namespace fluvanta {

bool Return_Layer_Usage(const std::string& name, CadImportLayerTable& table, std::int32_t& layerIndex) {
    auto found = table.indexOf.find(name);
    if (found != table.indexOf.end()) {
        layerIndex = found->second;
        return true;
    }
    if (!name.empty() && (name[0] == '$' || name[0] == '*')) return false;
    std::string lower = LCase(name);
    if (lower == "bylayer" || lower == "byblock") return false;

    std::int32_t n = ++table.count;
    std::size_t size = static_cast<std::size_t>(n) + 1;
    table.names.resize(size);
    table.records.resize(size);
    table.layerFlags.resize(size, false);
    table.layerValues.resize(size, 0);
    table.names[static_cast<std::size_t>(n)] = name;
    CadLayerRecord& r = table.records[static_cast<std::size_t>(n)];
    r.name = name;
    r.lineType = "CONTINUOUS";
    r.flag = 0;
    table.layerFlags[static_cast<std::size_t>(n)] = false;
    table.indexOf.emplace(name, n);
    layerIndex = n;
    return true;
}

std::int32_t Return_True_Colour(const cad::Colour& colour) {
    std::int32_t rgb = colour.red + 256 * colour.green + 65536 * colour.blue;
    return rgb == 0xFFFFFF ? 0 : rgb;
}

}  // namespace fluvanta
