#pragma once
// The main window's routines around the junction wizard (Pvx_Junction2):
// opening it for a new junction pipe (the add-junction tool), opening it on
// the junction pipe of the current Pipes row, writing the result into the
// Pipes sheet when the designer finishes, adding one junction and going on
// ("Next Junction"), and keeping the wizard's place on the screen (fluvanta.ini
// [JUNC_WIZ] "initial position": left and top in twips, joined by ",").
//
// The rows are written by the junction row writers (network/calc/
// JunctionWizard.h); the junction's level is always taken from the main pipe
// by the join rule when the row is written, so a level shown before a change
// of type or point can never be written. Every row written marks the network
// modified. One wizard exists at a time.
#include <cstdint>
#include <string>

namespace fluvanta {

class JunctionWizardDialog;
class MainWindowState;

// The join rule's text for the Junction SIO cell: "S" soffit to soffit,
// "O:" + the height for invert to other and centre to centre, "I" invert to
// invert; and the option a stored text gives back ("S" in any case: 3; else
// "O": 1 with the height from the third character; else 0).
std::string JunctionSioText(int joinOption, const std::string& height);
int JoinOptionOfSio(const std::string& sio, std::string& height);

// The wizard open now, or null.
JunctionWizardDialog* junctionWizard();
bool JunctionWizardShowing();

void OpenAddJunctionWizard(MainWindowState& window);
void ShowJuncEditForm2(MainWindowState& window);
void JunctionHelperClose2(MainWindowState& window);
void JunctionHelperRedo(MainWindowState& window);
void FillJunctionWizardLists(MainWindowState& window);
// Unloads and releases the wizard (the add-junction tool switched off).
void CloseJunctionWizard();

// What the plan's add-junction tool hands in: at step 1 the pipe clicked
// (with exactly one highlighted) and the click's plan point; at step 2 the
// highlighted node's ID.
void JunctionWizardPickMainPipe(MainWindowState& window, std::int32_t pipeRow, double easting, double northing);
void JunctionWizardPickNode(MainWindowState& window, const std::string& nodeId);

}  // namespace fluvanta
