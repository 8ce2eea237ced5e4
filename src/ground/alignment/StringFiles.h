#pragma once
// Readers of alignment string files into the string slots.
//
// A string lives in a folder of its own named after it:
// <string folder>/<name>/<name>.NST (the design string file), or
// <name>.STG. A .STG file whose first non-empty line is a format line is
// read as a design string file; one without is a DOS string file, which
// comes with the verge file <name>.VRG. Folder and file names are found
// without regard to letter case (stored Windows paths included).
//
// Every reader fills a scratch copy of its slot and commits it only when the
// whole file has been read: a failed read leaves the slot exactly as it was
// (a slot reserved for the read is freed again), and never names it.
//
// Failure codes (16-bit), written only when they apply:
//   -1     the string was already in a slot (nothing read)
//   30920  the file does not exist (or the name is empty or "<none>")
//   30921  the string's folder does not exist
//   30922  no slot is free and none holds the string
//   30923  the .VRG file does not exist (the string still loads)
//   30924  the file ends before every announced value was read, or a value
//          cannot be taken (a negative count, a number beyond its type, text
//          where a number belongs)
//   30925  the .VRG file ends early or holds a value that cannot be taken
//          (the string still loads, without verges)
// Other faults (more than five groups in a row, a count beyond 16 bits, a
// zero gauge for the cant conversion) go to the error handler under "Read
// design string" naming the file and line, and fail the read.
#include <cstdint>
#include <string>

namespace fluvanta {

// What a reader opened, for the messages of ReadString.
struct StringReadReport {
    std::string file;  // the file opened or tried last ("" before any)
    long line = 0;     // the line where reading stopped short (0 when none)
};

// ---- DOS string and verge files ----------------------------------------------------

// Reads <folder>/<name>/<name>.STG and .VRG into a slot: the slot already
// holding the name (the last of them; nothing is read when `reread` is
// false), else the first free slot; `target` (0 to 4) names the slot
// instead (a target that holds the name is likewise read only with
// `reread`). On success the slot is used and named and `slot` is it.
//
// Layout of the .STG: values ended by a comma or a line end (a text may be
// quoted, an empty value reads 0, a Ctrl-Z ends the file): horizontal count
// and rows of seven numbers; left vertical count and rows of three;
// third-table count and rows (number, number, text, number, text, whole
// number); fourth-table count and rows (chainage and four numbers); then,
// only when the file goes on, right vertical count and rows of three. The .VRG: two tables, each a count and rows of a number,
// five numbers and a text. Groups grow to exactly their announced count.
void ReadDosString(const std::string& folder, const std::string& name, bool reread, std::int16_t& slot,
                   bool& success, std::int16_t& code, std::int16_t target = -1, StringReadReport* report = nullptr);

// The row of the fourth DOS table holding a chainage: the last row whose
// chainage is at or below it (not past count - 1); 0 below row 1.
std::int16_t FindStgTableBRow(double chainage, std::int16_t slot);

// The four values of the fourth DOS table at a chainage, interpolated
// between the rows about it. Values 1 and 3 both -1 become 0; values 1 and 2
// change sign. False (values untouched) with fewer than two rows or a
// chainage outside the table.
bool InterpolateStgTableB(double chainage, std::int16_t slot, double& v1, double& v2, double& v3, double& v4);

// ---- design string files --------------------------------------------------------------

// Loads a string into a slot. See the .cpp file for the whole rule; in short:
// a slot already holding the name is returned with code -1 unless the mode
// asks for a new read (1 always; 2 when the file is newer than the slot's
// date) or the slot holds only a partial read and a full one is asked for;
// modes 1 and 2 also offer to take a newer DOS version of the string; the
// partial flag reads only the horizontal and vertical alignments and the
// line file. On success the slot is used and named, its date recorded, and
// after a full read a rail string is turned into road form (CheckStringType).
void ReadDesignString(const std::string& folder, const std::string& name, bool partial, std::int16_t mode,
                      std::int16_t& slot, bool& success, std::int16_t& code, StringReadReport* report = nullptr);

// The version of a design string file: 1, 2, or 3 for version 2.1, from the
// last number of the last line (its text before the first comma) holding
// "FORMAT - "; 1 when the file cannot be read.
std::int32_t CheckAlignmentVersion(const std::string& filePath);

// A cant (height between the rails) as a cross-fall in percent:
// tan(arcsin(cant / gauge)) x 100. A zero gauge raises error 11.
double CantToCrossfall(double cant, double gauge);

// ---- rail strings -------------------------------------------------------------------------

// Turns the string in `slot` into road form when its file (the .NST, else
// the .STG) is a rail string file.
void CheckStringType(const std::string& folder, const std::string& name, std::int16_t& slot);

// Rewrites the cants of a rail string (the left carriageway rows) as both
// carriageways with the level half-width between the rails, and the rail
// rows as the rail offsets of the rail that carries the profile. Returns
// the rail position: 0 right rail, 1 centre line, 2 left rail, 3 low rail.
std::int16_t ConvertRailAlignmet2Road(std::int16_t slot);

// The level width between the rails of a track tilted by a cross-fall in
// percent: gauge x cos(arctan(crossfall / 100)).
double LevelWidthFromCrossfall(double crossfall, double gauge);

// ---- on request ----------------------------------------------------------------------------

// Loads a string by name for the node import and the chainage and offset
// selection (a full read, with the mode given): frees a slot and tries
// again when all are taken, and tells the user why a read failed, naming
// the file that was opened.
void ReadString(const std::string& folder, const std::string& name, std::int16_t mode, std::int16_t& slot,
                bool& success);

// <folder>/<name>/<name><extension> and <folder>/<name>, found whatever the
// letter case.
std::string StringFilePath(const std::string& folder, const std::string& name, const std::string& extension);
std::string StringFolderPath(const std::string& folder, const std::string& name);

}  // namespace fluvanta
