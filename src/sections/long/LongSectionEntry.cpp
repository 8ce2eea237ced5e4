#include "sections/long/LongSectionEntry.h"


namespace fluvanta::sections {

int OpenLongSection(const LongSectionRequest& request) {
    if (request.series.empty() || !request.grid) return 0;
    if (!gShowLongSectionOptions || !gShowLongSectionWindow) {
        return 0;
    }
    LongSectionOptionsDialog& dialog = LongSectionOptions();
    dialog.drainFile = request.drainFile;
    if (!gShowLongSectionOptions(dialog)) return 0;
    return gShowLongSectionWindow(request, dialog.Choices());
}

}  // namespace fluvanta::sections
