#pragma once
// The one answer of every menu item, toolbar button and window whose work
// belongs to a part of the program that is not in this build yet (the plan
// tools, the reports, the exports ...): the user is told so in one box, and
// nothing else happens. Each later part replaces the call by its command
// (see app/NeighbourHooks.h).
#include <string>
#include <string_view>
#include <vector>

namespace fluvanta {

// Title of the box.
inline constexpr std::string_view kNotAvailableTitle = "Not Available";

// Shows "<name> is not available in this version of Fluvanta Editor yet."
// (information icon, OK) and records the name.
void CommandNotAvailableYet(std::string_view name);

// The names shown so far, oldest first (for tests and the closing check).
const std::vector<std::string>& CommandsNotAvailableShown();
void ResetCommandsNotAvailable();

}  // namespace fluvanta
