#pragma once
// Project settings: the globals read from the project settings file at
// start-up (and changed by the option dialogs that own them).
//
// This module owns its globals; ResetProjectSettings() puts every one back to
// its start-up default (for tests). The reading and writing of the project
// settings file belong here too.
#include "common/geometry/AngleFormat.h"

namespace fluvanta {

// How angles are typed and shown: BEARING_MODE_DMS (0, degrees, minutes and
// seconds), BEARING_MODE_RADIANS (1) or BEARING_MODE_GRADS (2).
inline int gBearingMode = BEARING_MODE_DMS;

void ResetProjectSettings();

}  // namespace fluvanta
