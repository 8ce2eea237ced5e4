#include "common/ProjectSettings.h"

namespace fluvanta {

void ResetProjectSettings() { gBearingMode = BEARING_MODE_DMS; }

}  // namespace fluvanta
