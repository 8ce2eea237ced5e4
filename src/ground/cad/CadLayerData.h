#pragma once
// The small CAD types through which a drawing's content reaches the survey
// features of a background model: the layer table, the data of one CAD
// entity (CAD_Layer_Data) and one CAD line type (DWG_LineTypes), which turns
// the drawing's dash definition into the segment rows of a feature graphic.
//
// Names are held as written; every dictionary of them is keyed by
// GenerateLayerKey (CadKeys.h), so lookups ignore letter case.
//
// Lengths of dash patterns are drawing units, not scaled.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/runtime/Dictionary.h"

namespace pugi {
class xml_node;
}

namespace fluvanta {

// One layer of the layer table.
struct Kyr_Layers {
    std::string Name;
    std::int32_t Colour = 0;     // RGB; -1 none
    std::string LineType;
    bool Visible = true;
    std::int16_t Index = 0;      // index of the layer in the program's layer names
};

using CadLayerTable = Dictionary<Kyr_Layers>;

// The program's table of CAD layers, keyed by GenerateLayerKey of the layer
// name; absent until a document is started. The side file carries no layers,
// so it stays empty unless a caller fills it.
inline std::optional<CadLayerTable> gCadLayerDictionary;

// Creates gCadLayerDictionary empty (a new document).
void StartCadLayerDictionary();
// The layer of a layer key, or null when the table is absent or lacks it.
const Kyr_Layers* Return_Layer_Details(std::string_view layerKey);

// The data of one CAD entity that became model points (an "EntityData"
// element of the side file, or a record of the drawing import).
class CAD_Layer_Data {
public:
    std::string Handle;
    std::string KeyType;          // entity kind, such as LINE
    std::int32_t Colour = 0;      // RGB; negative: the layer's colour
    std::string LayerName;        // as written
    std::string LayerKey;         // GenerateLayerKey(LayerName), set by Add_Entity
    std::string LineType;         // may be BYLAYER, BYBLOCK or empty
    std::int16_t LineWidth = 0;
    std::int16_t Break = 0;       // breakline kind given to lines of this entity
    double minx = 0, miny = 0, maxx = 0, maxy = 0;
    bool HasExtents = false;      // any extent non-zero
    std::int16_t Index = 0;       // line feature definition of its lines; 0 until linked

    // Copies every argument into its field and derives LayerKey; Index is
    // left as it is.
    void Add_Entity(std::string p_Handle, std::string p_KeyType, std::string p_Linetype,
                    std::string p_LayerName, std::int32_t p_Colour, std::int16_t p_LineWidth,
                    std::int16_t p_Break, double p_Min_X, double p_Min_Y, double p_Max_X,
                    double p_Max_Y, bool p_HasExtents);
};

// One segment row of a converted dash pattern: start along the line, 0, end
// along the line, 0 (the row form of the feature graphics).
using CadSegmentRow = std::array<float, 4>;

// One CAD line type (a "CadLineType" element of the side file).
//
// The dash definition is the drawing's: comma-separated fields, the first
// the alignment letter (never read), then dashes (0 or more; 0 is a dot),
// and gaps (negative). Example: A,.5,-.25,0,-.25 gives the segments 0 to
// 0.5, 0.75 to 0.76 and 1.01 to 1.02 (the closing tick after the last gap
// carries the trailing gap into the pattern's length). A definition that
// holds ".shx" (in that letter case) refers to shapes and is not converted;
// such a line type is still stored and still gets a line definition.
class DWG_LineTypes {
public:
    std::int16_t Index = 0;  // its line feature definition; 0 until linked

    // Stores the three texts and converts the dash definition. A definition
    // of one field gets ",1" appended (A becomes A,1: segments 0-0 and 1-0),
    // an empty one ",0" (two segments 0-0); the padded text is what data()
    // gives. A name that is empty after trimming is not converted.
    void Add_Linetype(std::string Name, std::string Descript, std::string data);

    const std::string& Name() const { return name_; }
    const std::string& data() const { return data_; }
    const std::string& Desciption() const { return description_; }
    bool converted() const { return converted_; }

    // When converted: the pattern title ("-" + name + "," + description), a
    // copy of the segment rows and their count. Otherwise leaves all three
    // as they were and returns false.
    bool Return_Converted_Line(std::string& OriginalName, std::vector<CadSegmentRow>& FeatStart,
                               std::int16_t& featCount) const;

    // Appends a "CadLineType" element with the attributes "Name",
    // "Description" and "Data" (the padded definition) to `parent`.
    void writeLine(pugi::xml_node& parent) const;

private:
    void AddCadLinestyle();
    bool StoreLine(const std::vector<std::string>& fields);

    std::string name_;
    std::string description_;
    std::string data_;
    bool converted_ = false;
    std::string patternTitle_;
    std::vector<CadSegmentRow> segments_;
};

}  // namespace fluvanta
