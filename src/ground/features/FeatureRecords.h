#pragma once
// The records of the survey feature coding that a ground model keeps and the
// triangulation reads: the point and line feature definitions of the project,
// the line-feature record (one vertex of a feature line), the point-feature
// record, the definition tables shared by every model, the line-mode styles
// of the figures that codes construct, and the layer rules of the feature
// readers.
//
// Widths follow the files and the coding: Integer fields are 16-bit, Long
// 32-bit, Single float; Booleans are true/false here (the coding's -1/0).
// Codes and graphic names are fixed 32-character texts, blank-padded.
// Colours are 0x00BBGGRR (red in the low byte).
//
// The reading of the feature files (FeatureData.h) and the feature-code
// parser (FeatureCodeParser.h) fill these. The models, the sections and the
// triangulation read line records through the few accessors at the end of
// this file, so the way a line is identified and cut (its definition, string
// number and suffix, its stop marks) is decided in one place.
//
// Definitions of a model. The tables below are the project's, reloaded at
// every new document and every model read (and a model read sorts the CAD
// definitions of its own drawing in among them). A model's line records name
// their definition by index, so each examination keeps the tables it used
// as a definition set of its own and stamps its records with the set's
// number: LineDefinitionFor() answers a record's definition from its own set
// however often the tables have been reloaded since.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace fluvanta::ground {

// A fixed text of 32 characters, padded with blanks or cut.
std::string FixedText32(std::string_view text);

struct PointFeatureDef {
    std::string code = FixedText32("");           // fixed 32
    std::string codeReference = FixedText32("");  // fixed 32
    std::int32_t colour = 0;
    std::int16_t layerIndex = 0;
    std::int16_t pen = 0;
    bool use = false;
    std::int16_t defAnnotation = 0;
    float sizeX = 0, sizeY = 0, height = 0, textSize = 0, textX = 0, textY = 0;
    std::int32_t hashDigits = 0;
    std::int32_t queryChars = 0;
    float thickness = 0;
    std::int16_t annotationIndex = 0;
    std::int16_t textPosition = 0;
    std::int16_t decimalPlaces = 0;
    std::string font;
    std::int16_t extraOption1 = 0;
    std::string texture;
    std::int32_t extraOption2 = 0;
    std::int16_t extraOption3 = 0;
    std::string manhole;
    bool cadBlock = false;
    bool columnText = false;
};

struct LineFeatureDef {
    std::string code = FixedText32("");
    std::string codeReference = FixedText32("");
    std::int32_t colour = 0;
    std::int16_t layerIndex = 0;
    // Breakline kind: 0 an ordinary line; 1 a break line; 2 and 3 a break
    // line that bounds the modelled surface (on its left, on its right); 4 a
    // further kind that is not a break line for the triangulation.
    std::int16_t breakline = 0;
    std::int16_t smoothing = 0;
    std::int16_t pen = 0;
    bool use = false;
    std::int16_t defAnnotation = 0;
    float sizeX = 0, sizeY = 0, height = 0, textSize = 0, textX = 0, textY = 0;
    std::int16_t parallel = 0;
    std::int16_t hashDigits = 0;
    std::int16_t queryChars = 0;
    float thickness = 0;
    std::int16_t annotationIndex = 0;
    std::int16_t textPosition = 0;
    std::int16_t decimalPlaces = 0;
    std::string font;
    bool block = false;
    bool scaleToNext1 = false;
    bool scaleToNext2 = false;
    bool annotateFirstOnly = false;
    std::string texture;
    std::string pipe;
    bool cadLine = false;
    bool columnText = false;
};

// One vertex of a feature line: one line code found on one survey point.
struct LineFeatureRecord {
    std::int16_t lineDefIndex = 0;  // element of gLineFeatureDefs; -999 a CAD layer line
    std::int16_t figurePointDefIndex = 0;
    std::int16_t breakline = 0;     // breakline kind copied from the definition
    float sizeX = 0, sizeY = 0;
    float height = 0, secondHeight = 0;
    bool startsLine = false, closeLine = false, endLine = false;
    std::int32_t pointNumber = 0;   // the survey point that carries the code
    std::int32_t joinPoint = 0;     // the point this vertex joins to; 0 none
    std::int32_t joinOffset = 0;
    float lengthDivisor = 0;
    float figureSize = 0;
    std::int16_t curveMode = -1;
    bool endCurve = false, closeCurve = false;
    std::int16_t stringNumber = 0;  // number after the code (FENCE1); 0 none
    std::string codeSuffix;         // text after the code; the whole code for CAD codes
    std::int16_t lineKind = 0;
    double patternParameter = 0;
    std::int16_t patternSelector = 0;
    bool mFlag = false;
    bool threePointRectangle = false;
    double rectangleWidth = 0;
    bool diagonalSquare = false;
    // TP offsets, entries 1..offsetCount (entry 0 unused): [k][1] across
    // (positive to the right), [k][2] along (positive forwards); [k][0] unused.
    std::vector<std::array<double, 3>> offsetList;
    std::int16_t offsetCount = 0;
    // The full path of the texture picture (TT), or empty. Kept whole: the
    // old 20-character field cut every path, so textures never loaded.
    std::string textureName;
    std::int16_t textRotationMode = 0;
    bool widthFromLastPoint = false;
    bool widthCentred = false;
    bool startNl = false, closeNl = false;
    bool undefinedCode = false;  // a CAD layer line not yet resolved against the CAD data
    double ilValue = 0;
    double arcRadius = 0;
    // The definition set the record's lineDefIndex and figurePointDefIndex
    // refer to (see the head of this file); 0: the current tables.
    std::int32_t definitionSet = 0;
};

// One point feature of a model: the coding hands it over, the model keeps it.
struct PointFeatureRecord {
    std::int32_t pointNumber = 0;
    std::int16_t pointDefIndex = 0;
};

// ---- the project's definitions, shared by every model ---------------------
// Indexes from 1 (element 0 unused); the counts are the numbers in use. A
// load starts each table with room for 100 (elements 1..100) and a reader
// grows it to n + 100 when it needs element n beyond the room.
inline std::vector<PointFeatureDef> gPointFeatureDefs(1);
inline std::int16_t gPointFeatureCount = 0;
inline std::vector<LineFeatureDef> gLineFeatureDefs(1);
inline std::int16_t gLineFeatureCount = 0;

// The styles of the shapes codes construct without a line definition:
// 0 rectangles ("REC"), 1 squares ("SQR"), 2 circles ("C"), from the
// [standard] section of the features file. The width is in millimetres.
struct LineModeStyle {
    float widthFactor = 0.2f;
    std::int32_t colour = 0;
    std::int16_t third = 0;  // not set by the readers
};
inline std::array<LineModeStyle, 3> gLineModeStyles{};
// Per line mode, the layer whose flag decides whether its boxes are drawn;
// handed to the readers and left as it is by them.
inline std::array<std::int16_t, 3> gLineModeTypes{};
// The annotation texts of the definitions whose text position is set, from
// index 0 in reading order; annotationIndex points here.
inline std::vector<std::string> gFeatureExtraTable(11);

// The definition tables, the line-mode styles, the annotation texts and the
// definition sets back to empty (tests).
void ResetFeatureDefinitions();

// ---- definition sets ---------------------------------------------------------
// The definitions one examination of a model used, as the model's records
// refer to them.
struct FeatureDefinitionSet {
    std::vector<PointFeatureDef> pointDefs;  // from 1, as gPointFeatureDefs
    std::int16_t pointCount = 0;
    std::vector<LineFeatureDef> lineDefs;    // from 1, as gLineFeatureDefs
    std::int16_t lineCount = 0;
    std::array<LineModeStyle, 3> lineModeStyles{};
    std::array<std::int16_t, 3> lineModeTypes{};
};

// Keeps a copy of the current tables as a new set; returns its number (1 up).
std::int32_t KeepDefinitionSet();
// The set of a number; null for 0 or a number never kept.
std::shared_ptr<FeatureDefinitionSet> DefinitionSetOf(std::int32_t number);

// The line definition a record names: from the record's own set, else from
// the current tables; null when the index is not a definition (figures,
// CAD lines, 0).
const LineFeatureDef* LineDefinitionFor(const LineFeatureRecord& record);

// ---- layers and defaults of the feature readers ------------------------------
// The default layer of a feature code: its trailing "#" removed, the value of
// that key in section "defaults" of gSysPath & "deffeats.ini"; "Miscellaneous"
// when the file, the key or its value is missing or empty.
std::string DefaultFeatureLayer(std::string_view code);

// The default number of decimals of a definition: the "0" characters that
// directly follow the first "." of gNumberFormat; 3 when it has no ".".
std::int16_t DefaultDecimals();

// ---- line records as the models and the triangulation read them ----------
// A line is identified by its definition, its string number and its suffix;
// these accessors are the one place that says which record fields carry
// each of those and the marks that stop a line running straight on.

inline std::int16_t LineDefinitionOf(const LineFeatureRecord& r) { return r.lineDefIndex; }
inline std::int16_t LineModeOf(const LineFeatureRecord& r) { return r.breakline; }
inline std::int32_t LinePointOf(const LineFeatureRecord& r) { return r.pointNumber; }
inline std::int32_t LineJoinOf(const LineFeatureRecord& r) { return r.joinPoint; }
inline std::int16_t LineNumberOf(const LineFeatureRecord& r) { return r.stringNumber; }
inline const std::string& LineNameOf(const LineFeatureRecord& r) { return r.codeSuffix; }
inline bool StartsLineOf(const LineFeatureRecord& r) { return r.startsLine; }
inline bool EndsLineOf(const LineFeatureRecord& r) { return r.endLine; }
inline bool ClosesLineOf(const LineFeatureRecord& r) { return r.closeLine; }
// The line does not run straight on from this vertex (a "no line" mark after
// it, or before the next one) or bends away from it (an arc).
inline bool StopsAfterOf(const LineFeatureRecord& r) { return r.startNl; }
inline bool StopsBeforeOf(const LineFeatureRecord& r) { return r.closeNl; }
inline double StopValueOf(const LineFeatureRecord& r) { return r.arcRadius; }
// The record stands for a line of the model's CAD side file.
inline bool IsCadLineOf(const LineFeatureRecord& r) { return r.undefinedCode; }

// Of a definition: its breakline kind, and whether lines of it are break
// lines at all.
inline std::int16_t DefinitionLineMode(const LineFeatureDef& d) { return d.breakline; }
inline bool DefinitionIsBreakLine(const LineFeatureDef& d) { return d.breakline != 0; }

}  // namespace fluvanta::ground
