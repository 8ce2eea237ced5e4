#include "common/document/DocumentState.h"

#include "common/document/DocumentFile.h"

namespace fluvanta {

void ResetDocumentState() {
    gLibraryFile.clear();
    gWideTrenchDepth = 1.0;
    gNetworkModified = false;
    gDocumentTitle = "Untitled";
    gStartupLibrary = "defaultPvxlibrary.ndf";
    gTrenchColour = 0xFF00FF;
    gRadFormat = "0.0000000";
    gCoverWidth = 0.65;
    gCoverLength = 0.65;
    gCoverDiameter = 0.6;
    gShaftDiameter = 0.9;
    gDefaultPelf = 0.0;
    gLocalPelf = 0.0;
    gUsersLengthChoice = 2;
    ForgetDocumentFile();
}

}  // namespace fluvanta
