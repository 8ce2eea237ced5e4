#pragma once
// The terrain map export's ground plot file (.gpf) records and feature codes.
//
// The file: the header ";KYR GROUND PLOT FILE VERSION 2", then one record a
// line: point number, "code", "easting", "northing", "level" (coordinates in
// the worksheet number format gNumberFormat, quoted), lines ending CR LF.
// Point numbers run 1, 2, 3 ... across every writer of one export.
//
// A feature code is the item's base code (upper-cased, blanks removed) with
// modifiers: "/ST" on the first point of a string, "/CL" on the last point of
// a closed one, "/RGB" and the colour (red + 256 green + 65536 blue), "/NL"
// on every point of a pipe.
//
// The four code lists collect each base code once, in the order first met,
// for the feature definition file (FeatureFile.h).
//
// The writers build the files' text in memory; the export command writes
// each file once, whole (a failed export never leaves half a file).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace fluvanta {
class RuntimeError;
}

namespace fluvanta::exchange {

inline constexpr const char* kGroundPlotHeader = ";KYR GROUND PLOT FILE VERSION 2";

struct FeatureCodeEntry {
    std::string Code;
    bool Breakline = false;
    std::string CodeReference;
    std::int32_t Colour = 0;
    double Thickness = 0;
    std::string Layer;
};

using FeatureCodeList = std::vector<FeatureCodeEntry>;

inline std::int32_t gPointNumber = 0;
inline FeatureCodeList gNodeCodes;
inline FeatureCodeList gPipeCodes;
inline FeatureCodeList gTrenchCodes;
inline FeatureCodeList gArrowCodes;

// Empties the four lists and sets the point number to 0.
void ResetTerrainExportState();

// True when an entry's Code equals `code` exactly (case counts).
bool CodeInList(const FeatureCodeList& list, std::string_view code);
// Appends the entry unless its code is in the list already.
void AddFeatureCode(FeatureCodeList& list, FeatureCodeEntry entry);

// The base code of a node or pipe by the label choice: 0 class, 1 type,
// 2 class "_" type, 3 CAD layer (another choice: the class); upper-cased
// with every blank removed.
std::string BaseCode(int choice, std::string_view cls, std::string_view type, std::string_view layer);
// Upper case without blanks.
std::string CodeText(std::string_view text);

// Modifier flags of one record.
enum RecordFlags : unsigned { kPlain = 0, kStart = 1, kClose = 2, kNoLevel = 4 };

// Adds 1 to gPointNumber and appends one record to `out`.
void AppendGroundPlotRecord(std::string& out, std::string_view baseCode, unsigned flags, std::int32_t colour,
                            double easting, double northing, double level);

// Appends "<procedure>: <number>, <description>" and CR LF to `problems`.
void AppendProblem(std::string& problems, std::string_view procedure, const RuntimeError& error);
void AppendProblem(std::string& problems, std::string_view procedure, std::string_view text);

}  // namespace fluvanta::exchange
