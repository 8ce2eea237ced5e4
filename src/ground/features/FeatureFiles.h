#pragma once
// The readers of a project's feature definitions:
//
//  - the project features file (normally Features.ini): a profile file whose
//    sections [Points], [Lines] and [Break Lines] hold one definition per
//    key, and whose [standard] section holds the styles of the rectangles,
//    squares and circles codes construct (REC, SQR, C);
//  - the older DOS features file pair: a list file (Features.Dat) and its
//    profile companion of the same name with the extension MOR.
//
// ReadFeatureData loads everything: the graphics file (FeatureGraphics.h),
// then the features file, or the DOS pair when the features file gave no
// definitions. Every load replaces the definition tables of
// FeatureRecords.h; layers named by the files are added to gLayerNames.
//
// Bad input: a value that does not read gives the field's default; an
// overflowing number goes to HandleError (retry, go on, stop with what was
// read). Nothing in a file can stop the rest of the program from loading.
#include <cstdint>
#include <string>
#include <string_view>

namespace fluvanta::ground {

// Code and wildcard counts of a key of the features file: trailing "#"s
// give hashDigits, else trailing "?"s queryChars, else a "*" after the first
// character makes queryChars -1 and ends the code; otherwise the whole key
// with no wildcard. (The first character is never taken as a wildcard.)
struct FeatureKey {
    std::string code;
    std::int32_t hashDigits = 0;
    std::int32_t queryChars = 0;
};
FeatureKey ParseFeatureKey(std::string_view key);

// Reads the project features file into the definition tables (counts set to
// 0 first; the tables must have been started, as ReadFeatureData does),
// gFeatureExtraTable from index 0, gLineModeStyles from [standard], and sorts
// the tables. A missing file or section gives no definitions and no message.
// Errors: HandleError "Reading Features File".
void ReadFeaturesFile(const std::string& path);

// Reads the DOS features list file and its companion into the definition
// tables (counts set to 0 first) and sorts them. A missing list file gives no
// definitions and no message. Errors: HandleError "Reading DOS Features".
void ReadDosFeatures(const std::string& path);

// The one entry point: reloads the graphics (when a graphics file is
// found) and the definitions. Tells the user "No Features file found for
// this project." when neither definition file exists, and "No Features found
// in file." when they gave no definitions.
void ReadFeatureData(const std::string& featDataFile, const std::string& featuresFile,
                     const std::string& featuresDatFile);

// The definition tables started afresh: elements 1..100, all empty;
// gFeatureExtraTable with 0..10.
void StartFeatureDefinitionTables();

}  // namespace fluvanta::ground
