#include "common/dialogs/HelpPicture.h"

#include "common/resources/ProgramResources.h"
#include "platform/runtime/Text.h"

namespace fluvanta {

HelpPictureSize FitHelpPicture(double W, double H, double S, double L, double T) {
    HelpPictureSize box;
    if (H - S + 120 - T > W - 120 - L) {
        box.width = W - 120 - L;
        box.height = kHelpPictureRatio * box.width;
        if (box.height > H - S - 120 - T) {
            box.height = H - S - 120 - T;
            box.width = box.height / kHelpPictureRatio;
        }
    } else {
        box.height = H - S - 240 - T;
        box.width = box.height / kHelpPictureRatio;
    }
    return box;
}

PicturePtr HelpPicture(std::string_view name) {
    if (name.empty()) return nullptr;
    return LoadPictureFromBytes(LoadResData(UCase(name), "CUSTOM"));
}

}  // namespace fluvanta
