#pragma once
// The import layer table of a drawing import and the conversion of an
// entity's colour to one RGB value.
//
// While entities are read from an open drawing, every entity's layer is
// looked up in, or added to, the table; the table belongs to the caller of
// the import and outlives each import (layers met in one block keep their
// indexes for the blocks read after it). Index 0 is never set by the
// import; layers are numbered from 1.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace fluvanta {

namespace cad {
struct Colour;
}

// One row of the import layer table.
struct CadLayerRecord {
    std::string name;
    std::int32_t value = 0;            // not used by the import
    std::string lineType;              // "CONTINUOUS" for a layer the import adds
    std::int16_t flag = 0;             // not used by the import
};

// The table: four lists in step, entries 0 to count.
struct CadImportLayerTable {
    std::vector<std::string> names{std::string()};
    std::vector<CadLayerRecord> records{CadLayerRecord{}};
    std::vector<bool> layerFlags{false};          // false for a layer the import adds
    std::vector<std::int32_t> layerValues{0};      // never written by the import
    std::int32_t count = 0;
    // First index of each name, kept by Return_Layer_Usage (exact names).
    std::unordered_map<std::string, std::int32_t> indexOf;
};

// The index of the layer named exactly `name` (case-sensitive; names
// differing in case are two layers). A name not in the table is added
// (line type "CONTINUOUS") and gets the new index, unless it begins with
// "$" or "*" or is "bylayer" or "byblock" in any case: then layerIndex is
// left as it was and false is returned. True when layerIndex names the
// layer.
bool Return_Layer_Usage(const std::string& name, CadImportLayerTable& table, std::int32_t& layerIndex);

// The RGB value (red + 256 green + 65536 blue) of an entity's colour. Pure
// white comes back as 0: colour 7 of a drawing is its foreground colour,
// shown black on the program's white plan.
std::int32_t Return_True_Colour(const cad::Colour& colour);

}  // namespace fluvanta
