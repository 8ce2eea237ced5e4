#pragma once
// Whole library definitions by ID for the exporters (CAD and terrain map):
// the fields of a manhole, cover or pipe definition of the library in use.
//
// IDs are compared without regard to case; the first definition in library
// order wins. An empty ID finds nothing (even where a definition with an
// empty ID exists). Each lookup answers false, leaving `out` as it was, when
// the library has no such definition.
#include <cstdint>
#include <string>
#include <string_view>

namespace fluvanta {

struct ManholeDefinition {
    std::string classType;
    double length = 0;
    double width = 0;
    double wallWidth = 0;
    std::string cadLayer;
    std::int32_t colour = 0;
    std::string feature;
    double firstRingDim = 0;
    double topBaseDim = 0;
    double baseDepth = 0;
    bool measureToCentre = false;
    std::string notes;
};

struct CoverDefinition {
    std::string shape;
    double length = 0;
    double width = 0;
    double depth = 0;
    std::string note;
};

struct PipeDefinition {
    std::string classType;
    double internalDiameter = 0;
    double wallWidth = 0;
    double shallowDepth = 0;  // trench width of a shallow pipe
    double deepDepth = 0;     // trench width of a deep pipe
    double bedDepth = 0;
    std::string cadLayer;
    std::int32_t colour = 0;
    std::string feature;
    double depthSurround = 0;
    double depthAboveBedtop = 0;
    double roughnessCoefficient = 0;
    std::string bedType;
    std::string bedtopMaterial;
    std::string surroundMaterial;
    std::string notes;
};

bool GetManholeDefinition(std::string_view id, ManholeDefinition& out);
bool GetCoverDefinition(std::string_view id, CoverDefinition& out);
bool GetPipeDefinition(std::string_view id, PipeDefinition& out);

}  // namespace fluvanta
