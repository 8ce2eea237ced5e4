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

}  // namespace fluvanta
