#pragma once
// Keys of CAD names.
//
// Block and layer names of a drawing are keyed by GenerateLayerKey: the name
// in capitals with everything but the letters A to Z and the digits 0 to 9
// dropped ("Kerb-Line 2" gives KERBLINE2). Key tables kept by users follow
// these keys, so "Tree 1", "TREE1" and "TREE-1" are one block: a side file
// that holds more than one of them keeps the first, and its reader tells the
// user which ones were left out (nothing is dropped without a word).
//
// Line types are keyed by their name in capitals (CadLineTypeKey), every
// character kept; entity data by kind and handle in capitals (CadEntityKey).
// Every lookup goes through the same function as the store, so a name is
// found whatever case it is asked for in.
//
// Feature codes. A survey point made from a CAD entity carries the code
// "CAD_" + entity kind + "_" + handle (CAD_LINE_2F1); a point standing for
// an inserted block carries "CAD_" + block name + "_" + a number
// (CAD_TREE 1_12). The block name is everything between the "CAD_" and the
// last "_", so a name may itself hold "_"; its key is the block's key
// (CAD_TREE-1_12 finds the block TREE-1, stored as TREE1).
#include <string>
#include <string_view>

namespace fluvanta {

// The key of a block or layer name: its plain ASCII letters in capitals and
// its digits, every other character (blanks, punctuation, accented letters)
// dropped. A name of none of them gives an empty key.
std::string GenerateLayerKey(std::string_view name);

// The key of a line type name: the name in capitals (Windows-1252 letters
// fold as everywhere in the program), nothing dropped.
std::string CadLineTypeKey(std::string_view name);

// The key of an entity's data: the key of the kind followed directly by the
// handle (LINE and 2f1 give LINE2F1).
std::string CadEntityKey(std::string_view kind, std::string_view handle);

// The block key of a feature code: the key of the text between a leading
// "CAD_" (any case) and the last "_"; the whole rest when there is no
// further "_". CAD_Tree 1_12 gives TREE1.
std::string CadBlockKeyFromCode(std::string_view code);

// The entity-data key of a feature code: the code without a leading "CAD_"
// (any case) and without every further "_", in upper case. CAD_LINE_2F1
// gives LINE2F1.
std::string CadEntityKeyFromCode(std::string_view code);

// True when the code begins with "CAD_" in any letter case.
bool IsCadCode(std::string_view code);

}  // namespace fluvanta
