#pragma once
// The settings the shut-down writes to kyr.ini while "Save Settings on Exit"
// is ticked (the display settings go to fluvanta.ini: DisplaySettings.h):
//   [when last seen] contract, operator      for the rest of the suite
//   [FLUVANTA Report] Last Area              only while a print area is set:
//                                            origin X, Y, scale ("0.000"),
//                                            rotation ("0.0000000000"), far X,
//                                            far Y, overlap ("0.000")
//   [FLUVANTA Report] Options                print options 0, 5, 2, 3, 4, 1
//   [Printer] top/bottom/left/right margin,  in sign form: a blank before a
//             orientation, paper size       number that is not negative
//   [FLUVANTA] banner, rotate banner, banner file
//   [COORDED] banner, rotate banner, banner file
//                                            where the start-up reads them
//                                            back, so the choice lasts; only
//                                            while banner files can be read
// All of it in one write of the file.
#include <string>

namespace fluvanta {

void WriteExitSettings(const std::string& kyrIni);

// The texts of "Last Area" and "Options" as written.
std::string LastAreaText();
std::string PrintOptionsText();

}  // namespace fluvanta
