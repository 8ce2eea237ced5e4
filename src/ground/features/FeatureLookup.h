#pragma once
// Finding the definition a feature code names, and keeping the definition
// tables in the order that finding needs.
//
// A code written on a survey point names a line or point definition,
// possibly followed by a string number (FENCE1: the definition FENCE with
// one "#", string 1) or a short text (KERBLEFT: KERB with "*", suffix LEFT).
//
// Order. Codes are compared by one rule, CompareFeatureCodes: trimmed of
// blanks, upper-cased (Windows-1252), then byte by byte, a shorter code
// before any longer one that begins with it. The sort and the look-up both
// use it, so a binary search finds every code the rules allow, "_", "-" and
// digits included. (Comparing in a locale's order for the search while the
// sort put "_" after the letters lost the CAD_ codes.)
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "ground/cad/CadBlock.h"
#include "ground/cad/CadLayerData.h"
#include "ground/features/FeatureRecords.h"

namespace fluvanta::ground {

// <0, 0, >0 by the one rule above.
int CompareFeatureCodes(std::string_view a, std::string_view b);
// The code as it is compared: trimmed and upper-cased.
std::string FeatureCodeKey(std::string_view code);

// True when the text is a number: optional blanks, an optional sign, digits
// with an optional decimal point (at least one digit), an optional exponent
// (E or D, optional sign, digits), optional blanks.
bool IsNumericText(std::string_view text);
// The number the text begins with after leading blanks, read as far as it
// reads as a number in the form above ("2.5m" gives 2.5, "m2" 0). Error 6
// when it is beyond the range of a Double.
double ValOfText(std::string_view text);

// What a code names. pointIndex: a point definition (1..), -3 "DUM",
// -4 "CIRCLE", 0 none. lineIndex: a line definition (1..), -1 "REC",
// -2 "SQR" (when no definition has those codes and the project has line
// definitions), -999 a CAD layer line, 0 none. A code that names a point
// definition exactly keeps no positive lineIndex.
struct FeatureCodeMatch {
    std::int16_t pointIndex = 0;
    std::int16_t lineIndex = 0;
    std::int16_t stringNumber = 0;
    std::string codeSuffix;  // the text after the code; the whole code for CAD codes
};

// Looks the code up (trimmed, upper-cased).
//  - "CAD_..." codes first go to CheckCADFeat: a block gives its point
//    definition, a line the index -999; either way the suffix is the code.
//  - Line definitions: the code itself (of definitions with equal codes the
//    first without "#"); else the longest definition code it begins with
//    whose "#" count equals the number of trailing digits, those digits
//    giving the string number; else the longest whose "?" count equals the
//    remaining length (or that has "*"), the rest giving the suffix.
//  - Point definitions likewise (an exact code: the first definition of it).
// The definition arrays are sorted (SortFeatureDefs). A string number
// beyond 16 bits raises error 6.
void LookUpFeatureCode(std::string_view code, std::vector<LineFeatureDef>& lineDefs, std::int16_t lineDefCount,
                       const std::vector<PointFeatureDef>& pointDefs, std::int16_t pointDefCount,
                       FeatureCodeMatch& match, const CadBlocks* cadBlocks = nullptr,
                       const CadLineTypesDictionary* cadLineTypes = nullptr,
                       const CadEntityData* cadEntities = nullptr);

// Sorts the line definitions 1..lineDefCount and then the point definitions
// 1..pointDefCount by code (CompareFeatureCodes); definitions with equal
// codes keep their order. Records move whole.
void SortFeatureDefs(std::vector<LineFeatureDef>& lineDefs, std::int16_t lineDefCount,
                     std::vector<PointFeatureDef>& pointDefs, std::int16_t pointDefCount);

}  // namespace fluvanta::ground
