#pragma once
// Import of component titles: the ring, landing and Others titles of the
// Node Components sheet, or the make-up items and Others of the Pipe
// Components sheet, taken from another network file's titles line
// ("[builder_titles]=" / "[buildpipe_titles]="), summarised for the user and,
// on Finish, laid out as the columns of the current network's sheet. The
// titles line is split as the network file writes it: a title that holds a
// comma or a semicolon stands in quotes there and is read whole; the lists
// keep each title in that written form.
//
// Only titles are taken: the rows of the current sheet keep their leading
// cells (Node Components: ID to First Ring Adjust; Pipe Components: Down~Up,
// Guid Ref, Type) and the new columns are empty. The column layout is the
// program's own (network/file/ComponentLayouts.h), so the column globals
// come from the one place that sets them, Custom columns included (the
// rebuilt Node Components sheet has none). The network is marked modified.
// Every entry is checked before the sheet is touched: a make-up item whose
// code is not a whole number refuses the import with a message.
#include <cstdint>
#include <string>

namespace fluvanta {

class Grid;

inline constexpr const char* kDefaultChamberRings = "0.150;0.250;0.500;0.750;1.000";
inline constexpr const char* kDefaultLandings = "0.150;0.200";
inline constexpr const char* kDefaultShaftRings = "0.150;0.250;0.500;0.750;1.000";
inline constexpr const char* kDefaultNodeOthers = "...";
inline constexpr const char* kDefaultPipeItems = "Stub;3,Rocker;3,2.5;0,Rocker;3,Stub;3";
inline constexpr const char* kDefaultPipeOthers = "...;-1";

// What the window keeps between showings (the folder of the file picked
// last and the lists read last).
struct ComponentTitlesState {
    std::string sourceFolder;
    std::string chamberRingList, landingList, shaftRingList, pipeItemList, othersList;
    double sourceVersion = 0;
};
inline ComponentTitlesState gComponentTitlesState;
inline void ResetComponentTitlesState() { gComponentTitlesState = {}; }

class ComponentTitlesImport {
public:
    // 1 Node Components, anything else Pipe Components.
    explicit ComponentTitlesImport(int builderSection) : builderSection_(builderSection) {}

    int builderSection() const { return builderSection_; }
    const std::string& sourcePath() const { return sourcePath_; }
    // The summary shown in the sample box.
    const std::string& sampleText() const { return sample_; }
    bool finishEnabled() const { return finishEnabled_; }

    // btnFileOpen: asks for a network file and reads it; false when none was
    // chosen or it could not be read (Finish stays disabled).
    bool pickAndRead();
    // Reads the titles of a chosen file.
    bool readFile(const std::string& path);

    // Finish: asks, then rebuilds the sheet of `grid`. True when the sheet was
    // rebuilt.
    bool finish(Grid& grid);

private:
    // False when a group lies beyond the end of the titles line.
    bool evaluateNodeTitles(const std::string& titlesLine);
    void evaluatePipeTitles(const std::string& titlesLine);
    int builderSection_;
    std::string sourcePath_;
    std::string sample_;
    bool finishEnabled_ = false;
};

// The rebuilds themselves, from the lists (empty lists take the defaults).
// They raise nothing once they begin; the pipe one refuses (false, message)
// an item entry whose code is not a whole number before anything changes.
void ApplyNodeComponentTitles(Grid& grid, const ComponentTitlesState& lists);
bool ApplyPipeComponentTitles(Grid& grid, const ComponentTitlesState& lists);

}  // namespace fluvanta
