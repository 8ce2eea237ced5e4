#include "app/CommandNotAvailable.h"

#include "platform/ui/UiService.h"

namespace fluvanta {

namespace {
std::vector<std::string>& shown() {
    static std::vector<std::string> names;
    return names;
}
}  // namespace

void CommandNotAvailableYet(std::string_view name) {
    shown().emplace_back(name);
    ui().msgBox(std::string(name) + " is not available in this version of Fluvanta Editor yet.",
                vbOKOnly + vbInformation, std::string(kNotAvailableTitle));
}

const std::vector<std::string>& CommandsNotAvailableShown() { return shown(); }

void ResetCommandsNotAvailable() { shown().clear(); }

}  // namespace fluvanta
