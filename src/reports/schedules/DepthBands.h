#pragma once
// The depth band sets of the measure report as it reads them from section
// "DEPTH BANDS" of fluvanta.ini, and the copy of a chamber definition its
// pipe rows take.
//
// A set is one key, its number counted from 0; its value is the set's name
// and then one field per band, the shallow and the deep depth joined by ";",
// the fields joined by commas (a field in double quotes may hold commas,
// empty fields are dropped): Standard,0;1.5,1.5;3. Depths are read with "."
// as the decimal point whatever the locale.
#include <string>
#include <vector>

#include "network/library/DefinitionRecords.h"
#include "sections/long/PointRecords.h"

namespace fluvanta::reports {

// The sets listed in the report options dialog's band list, in the order
// their keys stand in the section: a key whose value is empty, or holds no
// field, is not listed.
struct BandSetEntry {
    std::string key;   // the key in the section
    std::string name;  // the set's name (its first field)
};
std::vector<BandSetEntry> ListBandSets(const std::string& settingsFile);

// The bands of the set under `key`: element 0 empty, bands 1..n in the
// order written. A key that is absent, "Not Found" or empty gives no bands.
// A band field without a ";" or with a depth that is not a number raises
// run-time error 13 (Type mismatch) naming the set.
BandSet ReadBandSet(const std::string& settingsFile, const std::string& key);

// The bands of the set chosen in the dialog's band list: entry 0 is "None"
// (no bands), entry k the k-th set the list shows. The set is found by its
// key, so a set with an empty value earlier in the section does not shift
// the sets after it onto the wrong key.
BandSet ReadDepthBands(const std::string& settingsFile, int listIndex);

// The settings file of the depth bands: fluvanta.ini in the settings folder.
std::string DepthBandSettingsFile();

// A copy of a chamber definition holding its ID, base depth, length,
// measure-to-centre flag, wall width and width; every other field as a new
// record has it.
ManholeDetails CopyManholeDefinition(const ManholeDetails& source);

}  // namespace fluvanta::reports
