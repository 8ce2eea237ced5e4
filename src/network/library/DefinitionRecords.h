#pragma once
// The records of the node and pipe definitions library, and two small data
// records shared across the program (a virtual junction and a box of the
// manhole builder's drawing).
//
// All are plain records with public fields, created empty (texts empty,
// numbers 0, flags false unless a field says otherwise) and filled field by
// field by their users. None validates what it is given.
//
// Units: lengths, widths, depths and levels in metres; angles in radians;
// a colour is a 32-bit Windows colour value (red in the lowest byte).
#include <cstdint>
#include <optional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace fluvanta {

// Missing value of the program: a position, distance or level not known.
inline constexpr double kMissingValue = -999.0;

// One manhole (node type) definition of the library. The report windows,
// the manhole builder and the exports also use it as the working record of
// one node of the network: they copy a definition's fields in and add the
// node's own data and its make-up (the bld_ fields).
struct ManholeDetails {
    std::string ID;                 // definition ID (node type), case kept
    std::string mhClassType;        // class, e.g. "storm" or "foul"
    double mhLength = 0;            // chamber length, or diameter when mhWidth is 0
    double mhWidth = 0;             // chamber width; 0 for a circular chamber
    double mhWallWidth = 0;         // wall thickness
    std::string mhCoverType;        // node record: ID of a cover definition
    std::string mhCADlayer;         // layer name for CAD output
    std::int32_t mhColor = 0;
    bool mhMeasureToCenter = false; // pipe lengths and volumes run to the node's centre
    double mhRotation = 0;          // node record: the node's rotation
    std::string mhNotes;
    double mhBaseDepth = 0;
    double mhCoverPosn = 0;         // node record: cover position (manhole builder)
    std::string mhDatum;            // never filled
    double mhDatumFirstRing = 0;    // never filled
    double mhDatumTopBase = 0;      // never filled by the library
    std::string mhFeature;          // Catchpit, Gully, Inspection, Manhole, Pre-cast base or Other
    double mhFirstRingDim = 0;
    double mhTopBaseDim = 0;

    // Node record fields.
    std::string chamberName;        // the node's ID
    double Easting = 0;
    double Northing = 0;
    double coverLevel = 0;
    double outletLevel = 0;
    double pipeRotatedEast = 0;     // a pipe point turned into the node's drawing frame
    double pipeRotatedNorth = 0;
    double nodeDepth = 0;
    std::int16_t numExtraInlets = 0;
    std::string extraPipeRowNums;   // positions in a report's pipe list, joined by "|"

    // Make-up (copied from the Node Components sheet by the manhole builder).
    // Ring strings: items separated by ","; each item's fields separated by
    // "|" (a field may stand in double quotes). Rings: height|count; others:
    // name|height. A filled string ends with ",".
    std::int16_t bld_numRingsCh = 0;
    std::int16_t bld_numRingsSh = 0;
    std::int16_t bld_numRingsLand = 0;
    std::string bld_chamberString;
    std::string bld_shaftString;
    std::string bld_landString;
    std::string bld_ringLayoutString;
    std::string bld_outletDia;
    double bld_baseDepth = 0;
    double bld_firstRing = 0;
    double bld_taperDepth = 0;
    double bld_slabDepth = 0;
    double bld_brickDepth = 0;
    double bld_coverDepth = 0;
    std::string bld_coverType;
    double bld_firstRingAdj = 0;
    double bld_makeup = 0;
    double bld_baseFirstRing = 0;   // negative when the first ring sits into the base
    std::string bld_othersString;
    std::int16_t bld_numOthers = 0;
    std::string bld_coverSlabType;
    std::string bld_ReduceSlabType;
    double bld_distExcav = 0;
    double bld_Height = 0;          // the result of CalcBuildHeight, stored by the builder

    // Build height of the make-up: |base depth| + base to first ring
    // + |taper| + |slab| + |cover depth| + make-up when above 0
    // + height x count over the chamber, landing and shaft rings
    // + the heights of the other items. First ring, first ring adjust and
    // brick depth take no part. An item with fewer fields than it needs adds
    // nothing. Changes no field.
    double CalcBuildHeight() const;
};

// One pipe type definition of the library.
struct PipeDetails {
    std::string ID;
    std::string pClassType;
    double pInternalDia = 0;
    double pWallWidth = 0;
    double pShallowDepth = 0;       // despite the name: trench width of a shallow pipe
    double pDeepDepth = 0;          // despite the name: trench width of a deep pipe
    double pBedDepth = 0;           // bed depth below the pipe
    std::string pBedType;           // bedding material
    std::string pCADlayer;
    std::int32_t pColor = 0;
    std::string pFeature;           // line style: SOLID, DASH, DOT, DASH-DOT, DASH-DOT-DOT
    double pRadius = 0;             // never filled by the library
    double pRoughCoeff = 0;         // roughness k (mm)
    double pDepthSurround = 0;      // selected fill depth
    std::string pNotes;
    double pDepthAboveBedtop = 0;   // side fill depth
    std::string pBedtopMaterial;    // side fill material
    std::string pSurroundMaterial;  // selected fill material

    // Values and titles of the library's extra pipe columns, indexed from 1
    // (index 0 stays empty; index k is the k-th extra column). No array at
    // all when the library has no extra pipe columns.
    std::optional<std::vector<std::string>> pExtraColumns;
    std::optional<std::vector<std::string>> pExtraColHeaders;
};

// A private copy of a pipe definition's fifteen definition fields (ID,
// bedding, layer, class, colour, trench widths, fill depths, feature,
// diameter, radius, roughness, wall). Notes, fill materials and the extra
// columns are not copied: a new target keeps them empty, an existing one its
// own. No source: the target is left as it is; no target: one is made.
void CopyPipeDetails(const PipeDetails* source, std::shared_ptr<PipeDetails>& target);

// One cover definition of the library.
struct CoverDetails {
    std::string ID;
    std::string cvShape;            // circle, rectangle or triangle
    double cvLength = 0;            // length, or diameter of a circular cover
    double cvWidth = 0;             // 0 for a circular cover
    double cvDepth = 0;
    std::string cvNote;
};

// One slab definition (cover slab or reducing slab) of the library.
struct SlabDetails {
    std::string ID;
    double slabLength = 0;          // the node length the slab fits
    double slabWidth = 0;           // the node width it fits; 0 for a circular node
    double slabDepth = 0;           // the slab's thickness
    std::string slabNote;
};

// One virtual junction: where a junction pipe joins its main pipe at a point
// that has no node of its own. Positions, distances and the angle start at
// the missing value -999.
struct JunctionDetails {
    double mainPipeDownX = kMissingValue;
    double mainPipeDownY = kMissingValue;
    double mainPipeUpX = kMissingValue;
    double mainPipeUpY = kMissingValue;
    std::string mainPipeDownId;
    std::string mainPipeUpId;
    double mainPipeDownOffset = 0;  // the main pipe's Hz Offset at its down end
    double mainPipeUpOffset = 0;
    std::string juncNodeUpId;       // node at the junction pipe's up end
    double juncNodeUpX = kMissingValue;
    double juncNodeUpY = kMissingValue;
    double juncNodeVX = kMissingValue;     // the virtual junction on the main pipe
    double juncNodeVY = kMissingValue;
    double juncNodeVDist = kMissingValue;  // distance along the main pipe, as the junction ID states it
    double juncNodeVAngle = kMissingValue;
    std::int32_t juncGridRow = 0;          // Pipes row of the junction pipe
    std::int32_t mainPipeDownNodeRow = 0;  // Nodes row of the node being moved
    std::string juncNodeType;              // pipe definition ID of the junction pipe
    double juncNodeOutlet = 0;             // invert level of the junction pipe's up node
    double juncNodeVinlet = kMissingValue;
    double juncNodeVDnDist = kMissingValue;
    double rotUpX = kMissingValue;
    double rotUpY = kMissingValue;
    double rotVX = kMissingValue;
    double rotVY = kMissingValue;
    std::int32_t juncNdColour = 0;         // never filled
    std::int32_t juncPipeColour = 0;
    double juncNdLength = kMissingValue;   // never filled
    double juncNdWidth = kMissingValue;    // never filled
    double juncNodeWallthick = kMissingValue;  // never filled
    double juncPipeDia = 0;
};

// One box of the manhole builder's drawing (twips in the builder's picture;
// drawn height + heightTolerance high).
struct BuildBoxItem {
    double top = 0;
    double left = 0;
    double height = 0;
    double Width = 0;
    std::int32_t Colour = 0;
    double heightTolerance = 0;
    std::int16_t itemType = 0;

    // Layer name by item type: 0 "unknown", 1 "cover", 2 "brick",
    // 3 "coverslab", 4 "shaftring", 5 "reducerslab", 6 "chamberring",
    // 7 "landingslab", 8 "dai", 10 "dbi", 11 "base"; empty for any other.
    std::string_view itemLayer() const;
};

}  // namespace fluvanta
