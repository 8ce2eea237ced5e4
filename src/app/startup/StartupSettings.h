#pragma once
// The readers that bring the suite's and the product's settings into the
// shared globals at start-up, and the builder options every network file
// carries. None of them writes a file.
//
//   ReadChainageSettings  kyr.ini [settings]: "North East", "Non Metric
//                         Distances", "chainage name" (common/SuiteSettings.h;
//                         gTwipsPerUnit follows the distance unit)
//   ReadNumberFormat      kyr.ini [settings] "number format" (gNumberFormat)
//   ReadPrinterMargins    kyr.ini [Printer] the four margins (twips)
//   ReadPaperSettings     fluvanta.ini [PRINTER DATA] paper size, index and
//                         orientation, then asks the current printer for them
//   ReadLastReportArea    kyr.ini [FLUVANTA Report] "Last Area", "Options"
//   ReadBannerSettings    kyr.ini [COORDED] "banner", "rotate banner",
//                         "banner file"
//   ReadDefaultText       kyr.ini [COORDED] "Default text": plan text height,
//                         item 3, font and the first layer name
//   ReadVolumeSettings    kyr.ini [COORDED] "Vol Shading"
//   ReadBuilderOptions    the network file's [Manhole_sizes] and
//                         [Pipe_lengths], else fluvanta.ini [BUILDER OPTIONS]
//                         of the support folder
//
// Rules shared by the readers: a key counts as absent when its value is
// empty or "Not Found", and an absent key leaves its global as it is unless
// said otherwise. Lenient numbers take the number at the start of the text
// (0 when there is none). Strict numbers must be numbers as a whole: a value
// that is not (or is out of range for its global) is a bad setting, which
// keeps the global's value and lets the start-up (or the opening of the
// network) go on. Integers round halves to even. Lists split at commas, each
// field trimmed.
#include <cstdint>
#include <string>
#include <vector>

namespace fluvanta {

void ReadChainageSettings(const std::string& kyrIni);
void ReadNumberFormat(const std::string& kyrIni);
// An empty margin value reads 0; a value that is not a number leaves the
// margin as it is.
void ReadPrinterMargins(const std::string& kyrIni);
void ReadPaperSettings(const std::string& fluvantaIni);
// The start-up's printer steps, kept to run at the first use of the printer
// or of its page (platform/printer/PrinterStart.h): the default printer is
// chosen and measured (SelectDefaultPrinter), then given what the two below
// were given before it. Errors are told as the start-up tells them.
void DeferStartupPrinter();
// Asks the current printer for the paper and orientation (a printer that
// refuses either keeps its own); while the printer steps wait, they do it
// when they run.
void PutPaperOnPrinter(std::int32_t paper, std::int32_t orientation);
// gPageDrawWidth and gPrintableHeight: the printable page less the margins;
// while the printer steps wait, they set them when they run.
void SetPageDrawSize(float left, float right, float top, float bottom);
// Clears the print area, then takes "Last Area" (origin X, Y, scale,
// rotation; far X, far Y, overlap) when it holds at least four values, and
// "Options" (print options 0, 5, 2, 3, 4, 1 in that order).
void ReadLastReportArea(const std::string& kyrIni);
// Uses the page size of the current printer (read before) and the margins.
// A custom banner (position 5) is checked against its banner file: a
// missing or unreadable file, a size more than 40 mm off the paper, or no
// first plot space gives position 4 (none).
void ReadBannerSettings(const std::string& kyrIni);
// `layerNames` sized 0..3 and `layerCount` 3 by the caller.
void ReadDefaultText(const std::string& kyrIni, std::vector<std::string>& layerNames, std::int16_t& layerCount);
void ReadVolumeSettings(const std::string& kyrIni);
// Cover and shaft sizes from the network file while all four are there (and
// then the pipe length settings too); from the first size it lacks on, the
// four sizes of the builder options file instead.
void ReadBuilderOptions(const std::string& networkFile, const std::string& builderOptionsFile);


}  // namespace fluvanta
