#pragma once
// The layer table of the survey features, the feature coding of a freshly
// read model, the linking of a model's CAD entities to the feature
// definitions, and whether a feature line is to be drawn.
//
// gLayerNames holds the layer names from index 0, gLayerCount of them in use;
// names are compared without regard to case. Feature definitions refer to a
// layer by its index. gLayerFlags runs parallel: -1 (true) hides a layer's
// feature lines. The style layers (two triangle styles, three string styles,
// the Symbols and DrawingLines layers) keep their names in the table through
// every rebuild.
//
// The table is rebuilt at every new document and every model read:
// InitialiseLayerList resets it to the seven default layers ("Text",
// "Points", "Contours", "Model", "Roads", "Symbols", "DrawingLines") plus the
// style layers, and hands back the names of the layers that were hidden so
// the caller can hide them again once the feature definitions have added
// theirs.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "ground/cad/CadBlock.h"
#include "ground/cad/CadLayerData.h"
#include "ground/features/FeatureRecords.h"

namespace fluvanta::ground {

// ---- the layer table -------------------------------------------------------
// The values below are those the program's start-up leaves with a kyr.ini
// that names no style layers: the start-up sets the first three names
// (ReadDefaultText) and registers the style layers (ReadStringLayers,
// ReadTriangleLayers of ground/models/ModelStyles.h).
inline std::vector<std::string> gLayerNames = [] {
    std::vector<std::string> v(21);
    v[0] = "Text";
    v[1] = "Points";
    v[2] = "Model";
    v[3] = "Roads";
    return v;
}();
inline std::int16_t gLayerCount = 4;
inline std::vector<std::int16_t> gLayerFlags = std::vector<std::int16_t>(21, 0);
inline std::array<std::int16_t, 2> gTriangleStyleLayers{2, 2};
inline std::array<std::int16_t, 3> gStringStyleLayers{3, 3, 3};
inline std::int16_t gSymbolsLayer = 1;
inline std::int16_t gDrawingLinesLayer = 1;

// Back to the start-up values above (tests).
void ResetModelLayers();

// Index of a name in the table (case ignored, from 0), appended when absent
// (the table growing by 20 when full).
std::int16_t LayerIndexOf(const std::string& name);

// The index of a layer name as the feature files name it, compared whole
// and with regard to case from index 0; appended when absent. (The feature
// files name layers exactly; "Kerbs" and "KERBS" are two layers.)
std::int16_t FeatureLayerIndex(const std::string& name);

// Resets the table to the seven defaults and the style layers; names[0 ..
// count-1] receive the names of the layers hidden before the call.
// Errors: HandleError "Initalise Layer List".
void InitialiseLayerList(std::vector<std::string>& names, std::int16_t& count);

// Every layer shown again (gLayerFlags re-dimensioned to the table, all 0),
// then the layers named in names[0 .. count-1] (case ignored) hidden, as
// InitialiseLayerList handed them back.
void HideLayersAgain(const std::vector<std::string>& names, std::int16_t count);

// Runs the feature coding over the reading buffers of the model file just
// read (ModelArrays.h): rebuilds the layer table, reads the project's
// definitions, groups the coded points into the feature outputs and marks
// each point the coding recognised (flag 0x1000000). Errors: HandleError
// "Examining Coding".
void ExamineCoding(CadBlocks* blocks, CadLineTypesDictionary* lineTypes, CadEntityData* entities);

// Links a model's CAD side file to the feature definitions: definitions for
// its blocks and line types, sorted; then every entity whose line type (its
// layer's when BYLAYER/BYBLOCK/empty) has a definition gets that index, and
// the definition the entity's colour (or its layer's) and breakline kind.
void LinkCadFeatures(CadBlocks* blocks, CadLineTypesDictionary* lineTypes, CadEntityData* entities);

// Whether a line of a model's features is to be drawn: for a line of the CAD
// side file by its CAD layer's Visible (and the definition takes the entity's
// breakline kind); for any other line by the layer of its definition (in
// the CAD layer table when there is one, else by the hidden-layer flags).
// Errors: HandleError "Return LineIndex".
bool ReturnLineIndex(const LineFeatureRecord& line, CadEntityData* entities,
                     const std::vector<std::int16_t>& layerFlags);

}  // namespace fluvanta::ground
