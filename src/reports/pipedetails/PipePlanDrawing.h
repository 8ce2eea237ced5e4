#pragma once
// The pipe plan of a pipe page: the page's pipe between its two chambers
// (straight, or along its arc), ended at the chamber walls by the network's
// pipe length rule, with its make-up pieces next to each chamber; the other
// pipes at the two chambers; the junction pipes on the page's pipe.
//
// Units: ground lengths in metres (plan units) in the page frame, in which
// the page's pipe runs due south from its up node (pipeRotatedEast/North);
// page positions in twips of the page (y down). A frame point (E, N) is
// drawn relative to the chamber of the end it belongs to: x = refX + (E -
// centreE) * scaleX, y = refY - (N - centreN) * scaleY, so north is up.
// Scales are page units a metre, already multiplied by the preview zoom.
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "platform/canvas/Canvas.h"
#include "reports/framework/PageTables.h"

namespace fluvanta {
class SinglePipeSegment;
class SingleJunctionSegment;
struct ManholeDetails;
struct PipeDetails;
struct JunctionDetails;
}  // namespace fluvanta

namespace fluvanta::reports {

struct PageDrawState;

// What the plan drawings read of the page besides their arguments.
struct PlanPageState {
    PageBox box;              // the plan box and the chamber centres on the page
    double pageRotation = 0;  // radians
    double arcRadius = 0;     // metres, signed; 0 draws the pipe straight
    double pelf = 0;          // protrusion of length rule 4, metres
    int lengthRule = 2;       // 1 centre to centre, 2 inner walls, 3 outer walls, 4 inner walls + protrusion
    bool showComponents = false;  // "Pipe Components graphic"
    // Make-up of the page's pipe: [0] titles and [1] values of items 1..m
    // (down node to up node) and m + 1 the Make Up column; entry 0 unused.
    const std::array<std::vector<std::string>, 2>* makeUp = nullptr;
};

// The corners of the pipe's polygon at one pass: the edge points at the up
// end (leftStart, rightStart) and at the down end (leftEnd, rightEnd), in
// the page frame. Left is the side at bearing - pi/2 looking from the up
// chamber to the down chamber.
struct PipeEnds {
    PointD leftStart, rightStart, leftEnd, rightEnd;
};

// The straight pipe's corners for a diameter D under the length rule: each
// edge cut at a rectangular chamber's outline (enlarged by the wall under
// rule 3; extended by the protrusion into a rectangular chamber under rule
// 4), square to the frame's north at a circular chamber, where the axis
// (rules 2, 3) or the pipe's side (rule 4) meets the circle. A pipe wider
// than a circular chamber, or one passing outside its circle, ends on the
// circle's radius without a cut.
PipeEnds StraightPipeEnds(const SinglePipeSegment& pipe, const ManholeDetails& up, const ManholeDetails& down,
                          double D, const PlanPageState& page);

// The curved pipe's axis on the page from the down end to the up end, half
// a metre of ground apart, cut at the chamber outlines (rectangle, or the
// circle where the pipe's outer edge meets it).
std::vector<PointD> CurvedPipeAxis(const SinglePipeSegment& pipe, const ManholeDetails& up,
                                   const ManholeDetails& down, double scaleY, double scaleX,
                                   const PlanPageState& page);

// The pipe of the page: a band in the pipe's colour with a white bore over
// it (straight or along the arc), and with "Pipe Components graphic" the
// outermost named make-up piece at each end in dark grey with its neighbour
// in light grey. Nothing without a pipe definition. Leaves fill transparent,
// fill colour 0, fore colour 0, solid lines, width 1.
void DrawPipePlan(Canvas& target, const SinglePipeSegment* pipe, const ManholeDetails& up,
                  const ManholeDetails& down, double yScale, double xScale, const PageDrawState& state,
                  const PlanPageState& page);

// The other pipe's name and invert at a chamber, as the chamber table lists
// them: the far node's ID, and the pipe's down inlet, else its up outlet,
// else -999.
std::pair<std::string, double> OtherPipeEntry(const SinglePipeSegment& pipe, const ManholeDetails& chamber,
                                              bool atUpChamber);

// Another pipe at a chamber of the page: a white band outlined in the pipe's
// colour from the chamber wall towards its far node (as long as the page's
// pipe at a rectangular chamber), cut at the plan box; the flow arrow into
// the chamber when asked; the far node's name in a white box inside the plan
// box. Appends the pipe's entry to `otherPipes`.
void DrawExtraInletPipe(Canvas& target, const SinglePipeSegment* pipe, const PipeDetails& pipeDef,
                        const ManholeDetails* chamber, std::vector<std::pair<std::string, double>>& otherPipes,
                        bool atUpChamber, bool withArrow, double pagePipeLength, double yScale, double xScale,
                        const PageDrawState& state, const PlanPageState& page);

// A junction pipe on the page's pipe: its upper chamber (inside the plan
// box) with a white band to the junction point and the node's ID; or, with
// the chamber outside the box, the band from the box edge with an arrow
// head and the ID there. Positions from the junction's page-frame points
// relative to `refChamber` (the page's up chamber).
void DrawJunctionPipe(Canvas& target, const JunctionDetails* junctionNode, const SingleJunctionSegment& junction,
                      double yScale, double xScale, const ManholeDetails& refChamber, const PageDrawState& state,
                      const PlanPageState& page);

}  // namespace fluvanta::reports
