#include "plan/dialogs/AddPipeTool.h"

#include "plan/dialogs/AddPipeDialog.h"

namespace fluvanta {

AddPipeTool::AddPipeTool() = default;
AddPipeTool::~AddPipeTool() = default;

void AddPipeTool::clearCurve() {
    curvePoint1X = curvePoint1Y = curvePoint2X = curvePoint2Y = curvePoint3X = curvePoint3Y = 0;
    curveCentreX = curveCentreY = curveRadius = 0;
}

}  // namespace fluvanta
