#pragma once
// Records that carry one pipe, and one junction pipe on a pipe, out of the
// worksheets into the reports, clash checks and exports that draw them. They
// store and return values; their only rules are the two key formats. The
// report or export that fills a record owns it.
//
// Levels in metres; -999 (kMissingValue) in a level marks an end whose level
// the filler does not give. Object members are shared references: setting
// one shares the object with the caller.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "network/library/DefinitionRecords.h"
#include "platform/runtime/Text.h"

namespace fluvanta {

class SinglePipeSegment {
public:
    // The key: the down node's ID, "~", the up node's ID, both upper-cased,
    // so that splitting it at "~" gives the two IDs back.
    void let_pipeID(std::string_view downId, std::string_view upId) {
        key_ = UCase(downId) + "~" + UCase(upId);
    }
    const std::string& get_pipeID() const { return key_; }

    // Junction pipes on this pipe, positions 1..juncCount().
    std::int16_t juncCount() const { return static_cast<std::int16_t>(juncIds_.size()); }
    void AddJunc(std::string_view junctionId, std::string_view junctionGuid) {
        juncIds_.emplace_back(junctionId);
        juncGuids_.emplace_back(junctionGuid);
    }
    // "" for an index below 1 or above the count.
    std::string GetJunc(std::int32_t index) const { return At(juncIds_, index); }
    std::string GetJuncGuid(std::int32_t index) const { return At(juncGuids_, index); }

    std::shared_ptr<PipeDetails> pipeSection;  // the pipe's library definition
    double pipeLength = 0;
    double pipeRadius = 0;                       // 0 for a straight pipe
    std::string pipeGradient;                    // the Gradient 1:n text
    double pipeRotation = 0;
    double pipeUpOutlet = 0;                     // level at the up end
    double pipeDownInlet = 0;                    // level at the down end
    double pipeExtraEast = 0;                    // far end of a second pipe drawn at a chamber
    double pipeExtraNorth = 0;
    double pipeDownOffset = 0;
    double pipeUpOffset = 0;
    std::string pipeGuid;
    double intersectPtX = 0, intersectPtY = 0, intersectPtZ = 0;  // where the pipe meets another
    double intersectPtDistFromDown = 0;
    double arcHeight = 0;                        // of a curved pipe's arc
    double centerPtX = 0, centerPtY = 0;         // centre of a curved pipe's arc

private:
    static std::string At(const std::vector<std::string>& v, std::int32_t index) {
        if (index < 1 || static_cast<std::size_t>(index) > v.size()) return {};
        return v[static_cast<std::size_t>(index) - 1];
    }
    std::string key_;
    std::vector<std::string> juncIds_, juncGuids_;
};

class SingleJunctionSegment {
public:
    // The main pipe's key: first ID, "~", second ID, in the case given.
    void let_parentPipe(std::string_view firstId, std::string_view secondId) {
        parent_ = std::string(firstId) + "~" + std::string(secondId);
    }
    const std::string& get_parentPipe() const { return parent_; }

    std::shared_ptr<ManholeDetails> topNode;       // the junction pipe's top node
    std::shared_ptr<PipeDetails> pipeSection;      // the junction pipe's definition
    std::shared_ptr<JunctionDetails> virtualNode;  // the virtual junction node on the main pipe
    std::int32_t parentRow = 0;                    // the main pipe's Pipes row
    std::int32_t juncRow = 0;                      // the junction pipe's Pipes row

private:
    std::string parent_;
};

class Grid;

// ---- Filling records from the Pipes sheet ------------------------------------
// Shared by the reports and exports that carry pipes out of the worksheets.
// Library definitions are fresh copies per record (an empty definition when
// the library has none), so a record never shares them with the library.

// One pipe from its Pipes row: key (down ID ~ up ID, upper-cased),
// pipeSection, pipeRadius, pipeLength, pipeGradient (text), pipeDownInlet
// (Inlet Level, or the down Outlet Level when that reads 0), pipeUpOutlet,
// both Hz Offsets and pipeGuid; every other member as a new record has it.
// False, record untouched, for a row below 1.
bool FillPipeSegment(const Grid& grid, std::int32_t row, SinglePipeSegment& segment);

// One junction pipe (row junctionRow) on its main pipe (row mainRow):
// juncRow, parentRow, the parent key (the main pipe's down ID ~ up ID as its
// cells hold them), pipeSection (the junction pipe's Type), topNode (the
// manhole definition of the Type of the junction pipe's up node) and
// virtualNode with what the rows give: juncGridRow, the main pipe's IDs,
// juncNodeType (upper-cased), juncPipeDia and juncPipeColour, juncNodeVDnDist
// (the distance in the junction ID), juncNodeUpId, the junction point from
// "J Node" (juncNodeVX, juncNodeVY), the Inlet Level (juncNodeVinlet) and
// Length (juncNodeVDist) of the junction pipe, and, when the up node's Type
// names a manhole definition, the up node's Invert Level (-999 when empty)
// and position. A value that does not read as a number keeps its default
// (-999). The angle and the page-frame points are the report's to set.
// False, record untouched, when either row is below 1.
bool FillJunctionSegment(const Grid& grid, std::int32_t mainRow, std::int32_t junctionRow,
                         SingleJunctionSegment& segment);

// One record per junction pipe on the pipe of mainRow (Connects To holding
// its GUID exactly), in row order, appended to `segments`; and, when
// `mainSegment` is given, each junction's ID and GUID added to it (AddJunc).
void FillJunctionSegments(const Grid& grid, std::int32_t mainRow, std::vector<SingleJunctionSegment>& segments,
                          SinglePipeSegment* mainSegment = nullptr);

}  // namespace fluvanta
