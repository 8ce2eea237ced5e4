#pragma once
// The live cross section's line on the plan: its two ends and centre, which
// of them are placed, which handle the section tool is carrying, and the
// size of the handles. The plan's section tool places and moves the line,
// the plan redraw and mouse moves draw it, and the live section window takes
// the section along it.
//
// Units: plan units (Easting, Northing). The line is drawn with the not-XOR
// pen, so every routine that draws it must know exactly where it is drawn.
#include <cstdint>

namespace fluvanta {

struct SectionLine {
    double startEast = 0, endEast = 0;
    double startNorth = 0, endNorth = 0;
    double centreEast = 0, centreNorth = 0;
};

inline SectionLine gSectionLine;
inline bool gSectionStartSet = false;  // the start point is placed
inline bool gSectionEndSet = false;    // the end point is placed: the line is complete
// The line stands on the plan where gSectionLine says: drawn by the pointer's
// last move or by the plan's redraw, and not taken off since. Drawing it once
// more in the not-XOR pen takes it off. A line may end at Easting 0 (a site
// grid's origin), so no coordinate can say this.
inline bool gSectionLineShown = false;
// A point is picked up and follows the pointer. Held as a whole number so
// that a value that is neither true (-1) nor false (0) can be told apart and
// reset, as the section tool does.
inline std::int16_t gSectionCarrying = 0;
inline bool gSectionMoveStart = false;
inline bool gSectionMoveEnd = false;
inline bool gSectionMoveCentre = false;  // the centre: moves the whole line
inline bool gSectionLocked = false;      // while set the tool moves no point
inline double gSectionHandleSize = 0;    // handle radius, plan units
// The colour and the model of the live section (gSectionModelColour,
// gSectionModelIndex) are start-up settings (ground/models/ModelStyles.h).

// The line and its flags back to nothing placed (the section window's
// closing, tests).
inline void ResetSectionLine() {
    gSectionLine = SectionLine{};
    gSectionLine.endNorth = 2.0;
    gSectionStartSet = gSectionEndSet = false;
    gSectionLineShown = false;
    gSectionCarrying = 0;
    gSectionMoveStart = gSectionMoveEnd = gSectionMoveCentre = false;
    gSectionLocked = false;
}

}  // namespace fluvanta
