#pragma once
// The feature-code parser: turns the label of one survey point into line
// records, one per line code (a vertex of a feature line).
//
// Label syntax. Tokens are separated by spaces (";" and tabs count as
// spaces). A token is a code followed by parameters, each introduced by "/":
// a plain number (the join to another point, relative to this one), a text
// in angle brackets (which may hold spaces and "/": "TREE/<big oak>"), or a
// code letter with its value (S2.5, W0.3, STCV, REC5, TPR2F3, ...). Case
// does not matter anywhere. "FENCE/-1 TREE/S2.5/<Oak tree>" holds the line
// code FENCE joined one point back and the point code TREE.
//
// A point code makes no record, unless a figure parameter (REC with a
// value, SQR, C with a value) turns the point into a rectangle, square or
// circle line. A code without a definition, and a parameter that means
// nothing, are passed over without a message. A value too large for its
// field goes to HandleError with "Drawing Text" (retry, go on, or leave the
// label; records already made stay).
//
// Width centring (W clears it, WC sets it) carries from label to label, as
// a surveyor's mode: the line's last vertex decides how its second line is
// joined. ResetWidthCentred() starts each model afresh.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "ground/cad/CadBlock.h"
#include "ground/features/FeatureLookup.h"
#include "ground/features/FeatureRecords.h"
#include "ground/models/SplitArrays.h"

namespace fluvanta::ground {

// What the parameters of one code said, before it is written into the
// code's record (field meanings: LineFeatureRecord).
struct CodeState {
    double sizeX = 0, sizeY = 0;
    double numberValue = 0;
    double lengthDivisor = 0;
    std::int16_t textRotationMode = 0;
    double figureSize = 0;
    float height = 0;
    bool heightGiven = false;
    std::int16_t lineKind = 0;
    std::int16_t curveMode = -1;
    bool startsLine = false, startNl = false, closeLine = false, closeCurve = false, endLine = false,
         endCurve = false;
    bool threePointRectangle = false, diagonalSquare = false, mFlag = false, widthFromLastPoint = false;
    std::int16_t offsetCount = 0;
    std::vector<std::array<double, 3>> offsetList;
    double rectangleWidth = 0, ilValue = 0, arcRadius = 0;
    std::string textureName;
    // Carried from code to code within one label (zero at its start).
    float secondHeight = 0;
    double patternParameter = 0;
    std::int16_t patternSelector = 0;
    bool closeNl = false;

    // The reset between the codes of one label: all but the carried four.
    void resetForCode();
};

// Set by W (false) and WC (true); copied into every record completed.
inline bool gWidthCentred = false;
inline void ResetWidthCentred() { gWidthCentred = false; }

// What the parser works on: the definitions (sorted), the records it
// appends to, the point's NL flag and the model's CAD dictionaries.
struct FeatureParseTarget {
    std::vector<PointFeatureDef>& pointDefs;
    std::int16_t pointDefCount;
    std::vector<LineFeatureDef>& lineDefs;
    std::int16_t lineDefCount;
    SplitArray<LineFeatureRecord>& lineFeatures;
    std::int32_t& lineFeatureCount;
    const CadBlocks* cadBlocks = nullptr;
    const CadLineTypesDictionary* cadLineTypes = nullptr;
    const CadEntityData* cadEntities = nullptr;
};

// Reuses its working lists from label to label (a model's million labels
// are parsed by one parser).
class FeatureCodeParser {
public:
    // Parses one label: appends a record per line code to the target and
    // sets pointNlFlag when an NL parameter was given (false otherwise).
    void parse(std::string_view label, FeatureParseTarget& target, bool& pointNlFlag);

private:
    struct Code;
    void dispatch(const std::string& part, Code& code, bool& pointNlFlag);
    void tCode(const std::string& part, Code& code);
    void complete(Code& code, FeatureParseTarget& target);

    std::vector<std::string> tokens_;
    std::vector<std::string> parts_;
    std::vector<std::string> offsetTexts_;
    std::string label_;
};

// One label, through a parser of its own.
void ParseFeatureCode(std::string_view label, FeatureParseTarget& target, bool& pointNlFlag);

}  // namespace fluvanta::ground
