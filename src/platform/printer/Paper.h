#pragma once
// Paper sizes and paper sources by the Windows device-mode numbers that the
// program stores (dmPaperSize, dmDefaultSource): A4 is 9, A3 8, A2 66,
// Letter 1 ... Settings files written by the original hold these numbers, so
// they are kept as they were. A1 and A0 have no Windows number (drivers give
// them numbers of their own above 256); ours are 257 and 258.
//
// Lengths: millimetres for paper, twips (1440 to the inch, 56.693 to the
// millimetre) for pages.
#include <optional>
#include <string>
#include <vector>

namespace fluvanta {

enum PaperNumber : int {
    DMPAPER_LETTER = 1,
    DMPAPER_LETTERSMALL = 2,
    DMPAPER_TABLOID = 3,
    DMPAPER_LEDGER = 4,
    DMPAPER_LEGAL = 5,
    DMPAPER_STATEMENT = 6,
    DMPAPER_EXECUTIVE = 7,
    DMPAPER_A3 = 8,
    DMPAPER_A4 = 9,
    DMPAPER_A4SMALL = 10,
    DMPAPER_A5 = 11,
    DMPAPER_B4 = 12,
    DMPAPER_B5 = 13,
    DMPAPER_FOLIO = 14,
    DMPAPER_QUARTO = 15,
    DMPAPER_10X14 = 16,
    DMPAPER_11X17 = 17,
    DMPAPER_NOTE = 18,
    DMPAPER_ENV_9 = 19,
    DMPAPER_ENV_10 = 20,
    DMPAPER_ENV_DL = 27,
    DMPAPER_ENV_C5 = 28,
    DMPAPER_ENV_C3 = 29,
    DMPAPER_ENV_C4 = 30,
    DMPAPER_ENV_C6 = 31,
    DMPAPER_A2 = 66,
    DMPAPER_A6 = 70,
    DMPAPER_USER = 256,
    kPaperA1 = 257,
    kPaperA0 = 258,
};

enum PaperBinNumber : int {
    DMBIN_UPPER = 1,
    DMBIN_LOWER = 2,
    DMBIN_MIDDLE = 3,
    DMBIN_MANUAL = 4,
    DMBIN_ENVELOPE = 5,
    DMBIN_ENVMANUAL = 6,
    DMBIN_AUTO = 7,
    DMBIN_TRACTOR = 8,
    DMBIN_SMALLFMT = 9,
    DMBIN_LARGEFMT = 10,
    DMBIN_LARGECAPACITY = 11,
    DMBIN_CASSETTE = 14,
    DMBIN_FORMSOURCE = 15,
};

struct PaperInfo {
    int number = 0;
    std::string name;  // as a paper list shows it ("A4", "Letter")
    double widthMm = 0;   // portrait
    double heightMm = 0;
    bool operator==(const PaperInfo&) const = default;
};

struct BinInfo {
    int code = 0;
    std::string name;
    bool operator==(const BinInfo&) const = default;
};

// The paper of a Windows number from the program's table (nullopt when the
// number is not in it).
std::optional<PaperInfo> StandardPaper(int number);
// Every paper of the table, in number order.
const std::vector<PaperInfo>& StandardPapers();

// The bin every printer has when its bins cannot be named: "Automatic", 7.
BinInfo AutomaticBin();

// Millimetres to whole twips (mm / 25.4 * 1440, rounded): A4 is 11906 x 16838.
double MillimetresToWholeTwips(double mm);
// Millimetres to whole device pixels at `dpi`; a part pixel at the edge of
// the sheet is not a pixel (A4 at 600 dpi is 4960 x 7015).
int MillimetresToDevicePixels(double mm, double dpi);

}  // namespace fluvanta
