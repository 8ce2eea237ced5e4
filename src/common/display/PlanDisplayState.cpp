#include "common/display/PlanDisplayState.h"

namespace fluvanta {

void ResetPlanDisplayState() {
    gDrawOrderText = gDrawOrderPipes = gDrawOrderNodes = 0;
    gDrawOrderTrenches = gDrawOrderBackground = gDrawOrderGeotags = 0;
    gExtentsNetwork = gExtentsBackground = 0;
    gNetworkMinX = gNetworkMinY = 10000;
    gNetworkMaxX = gNetworkMaxY = 10100;
    gShowOrder.clear();
    gRightClickX = gRightClickY = 0;
    gPrimaryExtents = 1;
    gCoordFormat = "0.000";
    gFormatFiveDecimals = "0.00000";
    gGradFormat = "0.00000";
    gArrowSize = 15;
    gArrowThickness = 2;
    gArrowSpacing = 10;
    gPlanFontName = "Arial";
    gTextOffsetX = gTextOffsetY = 1;
    gTextHeightWorld = 0.75;
    gTextHeightPoints = 7;
    gTextSizeInPoints = 1;
    gSelPointSize = 3;
    gSelPointThickness = 1;
    gSelPointColour = 255;
}

}  // namespace fluvanta
