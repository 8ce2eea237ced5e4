#pragma once
// The pipe effective length diagram (Pvx_PelfHelp): a chamber in plan with a
// pipe reaching into it, the effective length measured from the pipe's end,
// and the protrusion from where the pipe's outer wall meets the chamber's
// inner wall to that end. Drawn in pixels of a picture W x H (the canvas's
// scale set so that one unit is one pixel).
namespace fluvanta {

class Canvas;

void DrawPelfHelpDiagram(Canvas& pic, int width, int height);

}  // namespace fluvanta
