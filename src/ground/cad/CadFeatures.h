#pragma once
// CAD features of a background model: the link between the points of a
// model made from a CAD drawing, whose feature codes begin with "CAD_", and
// the blocks, line types and entity data of its side file.
//
//  - AddBlocksToPointFeatures and AddLineTypesToLineFeatures append a point
//    definition "CAD_<block>" per block and a line definition
//    "CAD_<line type>" per line type that has none yet;
//  - UpdatePointPointers and UpdateLinePointers link each block and line
//    type to its definition (their Index) and give each line type its
//    feature graphic, the segments of its dash pattern;
//  - CheckCADFeat resolves a "CAD_" code met while the model's points are
//    grouped into features: a block (a point definition) or the line
//    definition of the entity's line type;
//  - ApplyCadLayerStyle and SetCadLineBreakFlag give a CAD line, while it is
//    drawn, sectioned or triangulated, its definition, colour and breakline
//    kind from its entity data.
//
// Codes: "CAD_" + entity kind + "_" + handle for an entity (CAD_LINE_2F1,
// whose entity-data key is LINE2F1); "CAD_" + block name + "_" + a number for
// a block (CAD_TREE_12). Names are matched without regard to case
// (CadKeys.h).
//
// The feature definitions and line records are those of the survey feature
// coding (ground/features/FeatureRecords.h): a definition's code and
// codeReference (its graphic) are 32-character fields; a definition
// appended here is coded and drawn "CAD_" + the name, in use, marked as a
// CAD definition (cadBlock / cadLine), line definitions with breakline
// kind 1. A line record of a CAD line carries lineDefIndex -999,
// undefinedCode set and its whole code in codeSuffix. Definition arrays run
// from 1 (element 0 unused) and grow by 150 when full.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "ground/cad/CadBlock.h"
#include "ground/cad/CadLayerData.h"
#include "ground/features/FeatureRecords.h"

namespace fluvanta {

// The feature graphics as the linking sees them.
struct CadGraphicTable {
    // A graphic of this exact name exists.
    std::function<bool(std::string_view name)> exists;
    // Appends a graphic: its name and its segment rows (x1, y1, x2, y2).
    std::function<void(const std::string& name, const std::vector<CadSegmentRow>& rows)> append;
};

// Appends "CAD_<block>" point definitions for the blocks that have none: a
// block has one when a definition is coded with the block's bare name (the
// project's own feature) or already with "CAD_<block>", so examining a model
// again appends nothing. True when any was appended.
bool AddBlocksToPointFeatures(std::vector<ground::PointFeatureDef>& defs, std::int16_t& count,
                              const CadBlocks* blocks);

// Appends "CAD_<name>" line definitions for the line types (codes compared
// as written), then for the line types of the layer table (compared without
// regard to case), that have none. True when any was appended.
bool AddLineTypesToLineFeatures(std::vector<ground::LineFeatureDef>& defs, std::int16_t& count,
                                const CadLineTypesDictionary* lineTypes);

// Gives each block the first point definition coded "CAD_<block>"; a block
// without one keeps its Index.
void UpdatePointPointers(const std::vector<ground::PointFeatureDef>& defs, std::int16_t count,
                         const CadBlocks* blocks);

// Gives each line type the first line definition drawn as "CAD_<name>", and
// adds the graphic "CAD_<name>" of its dash pattern (no rows for a pattern
// that was not converted) unless one of that name exists.
void UpdateLinePointers(const std::vector<ground::LineFeatureDef>& defs, std::int16_t count,
                        const CadLineTypesDictionary* lineTypes, CadGraphicTable& graphics);

// Resolves a "CAD_" code: the index of its block's point definition
// (isPoint true), or of the line definition of its entity's line type (a
// BYLAYER, BYBLOCK or empty one read from the entity's layer), which takes
// the entity's colour (its layer's when by layer; 0 when the layer table
// lacks the layer; unchanged without a layer table) and breakline kind; 0
// when unresolved. featureName becomes "CAD_<line type>" once the line type
// is known, the code otherwise.
std::int16_t CheckCADFeat(const std::string& code, std::vector<ground::LineFeatureDef>& lineDefs,
                          std::int16_t lineCount, const std::vector<ground::PointFeatureDef>& pointDefs,
                          std::int16_t pointCount, bool& isPoint, std::string& featureName, const CadBlocks* blocks,
                          const CadLineTypesDictionary* lineTypes, const CadEntityData* entityData);

// The name, in capitals, of the line type that draws a CAD entity: its
// own; for a BYLAYER, BYBLOCK or empty one its layer's (Return_Layer_Details)
// when the layer is known; "BYLAYER" when that leaves it empty.
std::string CadEntityLineTypeName(const CAD_Layer_Data& entity);

// Gives the line definition of a CAD entity's line type the entity's
// breakline kind and colour: its own colour when 0 or more; by layer (below
// 0), with a layer table, its layer's colour - a layer colour of -1 read as 0
// when minusOneAsZero - or 0 for a layer the table lacks; by layer without a
// layer table the colour stays.
void TakeCadEntityStyle(ground::LineFeatureDef& def, const CAD_Layer_Data& entity, bool minusOneAsZero);

// The line definition to draw a line record's line with. For a record of a
// CAD line (lineDefIndex below 0, undefinedCode set): the definition linked
// to its entity, which takes the entity's colour (its layer's, -1 included,
// when by layer) and breakline kind, as does the record; 0 when the entity
// is unknown. Any other record: its own definition, the CAD mark cleared.
// All CAD lines of a line type share one definition, which so holds the
// values of the line handled last.
std::int16_t ApplyCadLayerStyle(std::vector<ground::LineFeatureDef>& lineDefs, ground::LineFeatureRecord& record,
                                const CadEntityData* entityData);

// As ApplyCadLayerStyle, without touching any definition.
std::int16_t SetCadLineBreakFlag(ground::LineFeatureRecord& record, const CadEntityData* entityData);

}  // namespace fluvanta
