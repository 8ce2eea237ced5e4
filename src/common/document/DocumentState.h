#pragma once
// The state of the open network document that the network file's writer and
// readers share with the main window: the library in use, the settings the
// save command writes into the network file, and the display settings the
// file carries (trench colour) or its old versions need (radian format).
//
// Owned by the main window and document module; the start values are the
// program's start-up values. ResetDocumentState() restores them (for tests).
//
// Numbers stored here go into the network file with "." as the decimal point
// whatever the machine's locale.
#include <array>

#include "common/printing/PrintingState.h"
#include <cstdint>
#include <string>

namespace fluvanta {

// Path of the definitions library in use ("" when none is loaded).
inline std::string gLibraryFile;
// Depth (metres) from which the library's wide trench widths apply.
inline double gWideTrenchDepth = 1.0;
// The network was changed since it was last saved or opened.
inline bool gNetworkModified = false;
// The file it was opened from or last saved to, as it stood then:
// DocumentFile.h.
// The document part of the window's caption: "Untitled", or the name of the
// file opened or saved last (CaptionFileName).
inline std::string gDocumentTitle = "Untitled";
// The library a new document starts with: the project's start-up library
// when the project names one, else the default library's file name.
inline std::string gStartupLibrary = "defaultPvxlibrary.ndf";
// gSaveAsFileName and gSaveCompleted, which the save dialog sets, are the file
// dialog's (common/DialogResult.h).

// Colour of trenches on the plan (RGB, red in the low byte): magenta.
inline std::int32_t gTrenchColour = 0xFF00FF;
// Number format of angles shown in radians.
inline std::string gRadFormat = "0.0000000";

// Builder and pipe-length options (section "Manhole_sizes" and
// "Pipe_lengths" of the network file), sizes in metres.
inline double gCoverWidth = 0.65;
inline double gCoverLength = 0.65;
inline double gCoverDiameter = 0.6;
inline double gShaftDiameter = 0.9;
inline double gDefaultPelf = 0.0;
inline double gLocalPelf = 0.0;
inline std::int16_t gUsersLengthChoice = 2;

// The report text styles (gReportFontNames ...) are the printing state's
// (common/printing/PrintingState.h); the save command writes them here.

// Every global above back to its start value.
void ResetDocumentState();

}  // namespace fluvanta
