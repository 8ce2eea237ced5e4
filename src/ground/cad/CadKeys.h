#pragma once
// Keys of CAD names.
//
// Block, layer and line type names of a drawing are compared without regard
// to case, as CAD programs compare them, and nothing else is done to them: a
// blank, a hyphen or an accented letter is part of the name ("Tree 1",
// "TREE1" and "TREE-1" are three blocks). Every dictionary of CAD names -
// the blocks, line types and entity data of a model, the layer table - is
// keyed by GenerateLayerKey of the name, and every lookup goes through the
// same function, so a name is found whatever case it is asked for in.
//
// Two names with the same key (they differ only in letter case) cannot both
// be held; the readers keep the first and tell the user about the second.
//
// Feature codes. A survey point made from a CAD entity carries the code
// "CAD_" + entity kind + "_" + handle (CAD_LINE_2F1); a point standing for
// an inserted block carries "CAD_" + block name + "_" + a number
// (CAD_TREE 1_12). The block name is everything between the "CAD_" and the
// last "_", so a name may itself hold "_".
#include <string>
#include <string_view>

namespace fluvanta {

// The key of a CAD name: the name in upper case (Windows-1252 letters fold
// as everywhere in the program). An empty name gives an empty key.
std::string GenerateLayerKey(std::string_view name);

// The key of an entity's data: the key of the kind followed directly by the
// handle (LINE and 2f1 give LINE2F1).
std::string CadEntityKey(std::string_view kind, std::string_view handle);

// The block key of a feature code: the key of the text between a leading
// "CAD_" (any case) and the last "_"; the whole rest when there is no
// further "_". CAD_Tree 1_12 gives TREE 1.
std::string CadBlockKeyFromCode(std::string_view code);

// The entity-data key of a feature code: the code without a leading "CAD_"
// (any case) and without every further "_", in upper case. CAD_LINE_2F1
// gives LINE2F1.
std::string CadEntityKeyFromCode(std::string_view code);

// True when the code begins with "CAD_" in any letter case.
bool IsCadCode(std::string_view code);

}  // namespace fluvanta
