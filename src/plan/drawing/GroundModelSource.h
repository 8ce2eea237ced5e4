#pragma once
// The loaded background ground models (ground/models) as the plan sees them
// (PlanLayers.h): drawn in the model layer of the redraw, offered over an
// empty network by zoom to extents, and read under the cursor for the status
// bar's surface panels. Installed by InstallPlanTools.
namespace fluvanta {

class PlanModelSource;

// The one source over ground::gBackgroundModels (not owned by the caller).
PlanModelSource& GroundModelSource();

// Makes it the plan's model source (gPlanModels); Remove takes it off again
// when it is the one installed.
void InstallGroundModelSource();
void RemoveGroundModelSource();

}  // namespace fluvanta
