#pragma once
// The five entry points through which every part of the program chooses a
// file: Open_File_DLL (the one open routine), OpenFile and OpenFileWithTypes
// (two ways of building its filter), SaveFileAs and SaveFileAsWithTypes.
// Each loads the file dialog (FileDialogModel), configures it, shows it
// through ShowFileDialogModal (FileDialogRequest.h) and returns the chosen
// full path, "" when none was chosen. They never open, read or write the
// chosen file.
//
// Shared state: gLastDialogFolder, gProjectFolder, gCoordFolder, gPsionFolder
// (common/ProjectSettings.h); gDialogOK, gSaveAsFileName, gSaveCompleted
// (common/DialogResult.h).
#include <cstdint>
#include <string>
#include <vector>

namespace fluvanta {

// The folder an open dialog starts in (ending in a separator): the folder of
// the last file opened (gLastDialogFolder) when it exists and remembering is
// on, chosen by the filter's type; else the given folder; else the project
// folder.
std::string OpenStartFolder(const std::string& filter, const std::string& startFolder, bool noRemember);

// Shows the dialog in open mode and returns the chosen full path. Unless
// noRemember, the chosen file's folder becomes gLastDialogFolder.
std::string Open_File_DLL(const std::string& filter, const std::string& startFolder, const std::string& caption,
                          const std::string& fileName, bool noRemember = false);

// The filter of OpenFile: "" gives "All Files|*.*"; a text holding "|" is
// used as given; a bare extension "NDF" gives
// "All NDF files (*.NDF)|*.ndf|All Files|*.*".
std::string OpenFileFilter(const std::string& ext);

// Open_File_DLL with OpenFileFilter(filter) and the caption "File Open" when
// none is given; sets gDialogOK false before returning.
std::string OpenFile(const std::string& filter, const std::string& startFolder, const std::string& caption,
                     const std::string& fileName);

// Open_File_DLL over a list of types (rows 0..count-1: name + "|" + the
// lower-cased mask), starting in folders[0]; sets gDialogOK false.
std::string OpenFileWithTypes(const std::vector<std::string>& masks, const std::vector<std::string>& names,
                              const std::vector<std::string>& folders, int count);

// Which answers the file exists question offers: 0 hides Append, a positive
// value hides Overwrite, a negative value hides neither.
//
// Shows the dialog in save mode until a name is settled and returns it (also
// in gSaveAsFileName); "" when cancelled. An existing file is refused with a
// message when noOverwrite is set, else the file exists question decides:
// overwrite or append returns the name, a new name shows the dialog again,
// Cancel returns "".
std::string SaveFileAs(const std::string& defaultExtension, const std::string& fileName, const std::string& filter,
                       bool noOverwrite, int appendMode, const std::string& startFolder, const std::string& caption);

// The same over a list of types, starting in folders[typeIndex].
//   typeIndex   in: the type selected first; out: the type selected when the
//               dialog last closed with OK and a name
//   appendMode  in: as above; out: -1 (true) when Append was chosen, 0 when
//               Overwrite was chosen or the file did not exist
//   nameToggle  inverted when a name is returned
//   cancelled   out: true when the dialog or the question was cancelled
// A cancelled file dialog also sets gSaveCompleted false.
std::string SaveFileAsWithTypes(const std::vector<std::string>& masks, const std::vector<std::string>& names,
                                const std::vector<std::string>& folders, int count, int& typeIndex,
                                bool noOverwrite, int& appendMode, bool& nameToggle, const std::string& fileName,
                                bool& cancelled);

}  // namespace fluvanta
