#pragma once
// The CAD side file of a background model and its readers.
//
// A model made from a CAD drawing carries, beside its coordinate file, an
// XML side file (<model stem>.CAD) holding what the points alone cannot
// show: the drawing's blocks with their entities, its line types with their
// dash patterns, and per-entity data (layer, line type, colour, breakline
// kind, extents). The readers turn it into the model's three dictionaries
// (CadBlock.h):
//   blocks       "Block" elements        key GenerateLayerKey(name)
//   line types   "CadLineType" elements   key CadLineTypeKey(Name)
//   entity data  "EntityData" elements    key CadEntityKey(KeyType, Handle)
// Elements are found by name at any depth; the root and grouping elements
// are not read. Attributes are read by name, case included (note "Layer" /
// "LayerName" and "Linewidth" / "LineWidth" on the two element kinds that
// carry them); the order of attributes carries no meaning.
//
// File format, by example:
//   <CadData>
//     <Block Name="TREE" Units="1" Count="2" CountCircle="1" Countline="1">
//       <CIRCLE Handle="1A" Layer="TREES" Colour="ByLayer" CenterX="0"
//               CenterY="0" CenterZ="0" Radius="0.5" .../>
//       <LINE Handle="1B" Layer="TREES" Colour="255">
//         <V>X=-0.5 Y=0 Z=0</V><V>X=0.5 Y=0 Z=0</V>
//       </LINE>
//     </Block>
//     <CadLineType Name="DASHED" Description="__ __ __" Data="A,.5,-.25"/>
//     <EntityData Handle="2F1" KeyType="LINE" LayerName="KERB" Linetype="DASHED"
//                 LineWidth="0" Colour="-1" Breakline="1" MinX="..." .../>
//   </CadData>
// Each child element of a Block is one entity, its name the entity kind.
// Each child of an entity holds one vertex as text: "X=x Y=y Z=z", optionally
// followed by " Txt=" and a text that runs to the end of the line (blanks
// included).
//
// Numbers have "." as the decimal point. Block and entity attributes are
// converted strictly (the whole text must be a number; a Colour may be the
// exact text "ByLayer", which is -1); EntityData attributes and scale
// factors leniently (the leading number, 0 when none).
//
// Failures. A missing file leaves the dictionaries empty without a word
// (callers test for it first). A file that is not well-formed XML is
// reported once, naming the file and the line, and leaves them empty. A
// block value that cannot be read (a strict number that is not one, a
// vertex of fewer than three values) is reported naming the file and line
// and leaves the blocks empty - nothing half-read stays. Two blocks whose
// names have one key (TREE1, "Tree 1" and "TREE-1"), or two line types whose
// names differ only in letter case, cannot both be held: the first is kept
// and the user is told which ones were left out. Duplicate
// entity data (kind + handle) and duplicate handles in a block keep the
// first without a word.
//
// Parsing. The file is parsed once for the three readers when they are
// called one after the other on the same unchanged file (the parsed document
// is kept until all three have read it, another side file is read, or
// ReleaseCadSideFileCache is called). ReadCadDictionariesFromXml reads all
// three in one go.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "ground/cad/CadBlock.h"
#include "ground/cad/CadLayerData.h"

namespace fluvanta {

// Each reader empties its dictionary and fills it from every element of its
// kind, in document order. Paths may be stored Windows paths.
void ReadBlocksFromXml(const std::string& path, CadBlocks& blocks);
void ReadLineTypesFromXml(const std::string& path, CadLineTypesDictionary& lineTypes);
void ReadDataFromXml(const std::string& path, CadEntityData& entityData);

// The three readers over one parse of the file.
void ReadCadDictionariesFromXml(const std::string& path, CadBlocks& blocks,
                                CadLineTypesDictionary& lineTypes, CadEntityData& entityData);

// Drops the parsed side file kept for the readers.
void ReleaseCadSideFileCache();
// How many times a side file has been parsed since the program started
// (tests and benchmarks).
std::size_t CadSideFileParseCount();

// The block of a name (any case), or null when the dictionary is absent,
// empty or lacks it.
std::shared_ptr<DWG_Block_Module> Return_Block(const CadBlocks* blocks, std::string_view name);

// The entity data of a key (kind + handle, any case), or null.
std::shared_ptr<CAD_Layer_Data> Return_Enitiies_From_CAD(std::string_view key, const CadEntityData* entityData);

}  // namespace fluvanta
