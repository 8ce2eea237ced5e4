#pragma once
// The live section line on the plan: placed with two clicks of the section
// tool (tool mode 21), then a handle - an end or the centre - picked up with
// one click and dropped with the next, turning the line about its other end
// or moving it whole. Drawn reversibly (XorPrimitives.h), always without any
// offset, so that every erasing draws over exactly what is on the plan.
namespace fluvanta {

class PlanController;

// A release on the plan in the section tool (x, y may be moved onto the
// nearest node when the section window snaps to points).
void SectionLineTool(PlanController& plan, double& x, double& y);
// A move while a point is carried: the line follows the pointer and the live
// section is taken again when the line changed.
void SectionLineCarry(PlanController& plan, double& x, double& y);
// The section line and its handles off the plan, its state back to nothing
// placed, the prompt cleared (the section window's closing).
void ClearLiveSectionLine(PlanController& plan);
// The cross-section window has closed: the plan leaves sectioning (the
// editing and selection toolbars usable again, no tool, the worksheets
// focused).
void CrossSection_UnloadWrapper(PlanController& plan);

}  // namespace fluvanta
