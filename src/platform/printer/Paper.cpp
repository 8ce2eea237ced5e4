#include "platform/printer/Paper.h"

#include <cmath>

namespace fluvanta {

const std::vector<PaperInfo>& StandardPapers() {
    static const std::vector<PaperInfo> papers = {
        {DMPAPER_LETTER, "Letter", 215.9, 279.4},
        {DMPAPER_LETTERSMALL, "Letter Small", 215.9, 279.4},
        {DMPAPER_TABLOID, "Tabloid", 279.4, 431.8},
        {DMPAPER_LEDGER, "Ledger", 431.8, 279.4},
        {DMPAPER_LEGAL, "Legal", 215.9, 355.6},
        {DMPAPER_STATEMENT, "Statement", 139.7, 215.9},
        {DMPAPER_EXECUTIVE, "Executive", 184.15, 266.7},
        {DMPAPER_A3, "A3", 297, 420},
        {DMPAPER_A4, "A4", 210, 297},
        {DMPAPER_A4SMALL, "A4 Small", 210, 297},
        {DMPAPER_A5, "A5", 148, 210},
        {DMPAPER_B4, "B4 (JIS)", 257, 364},
        {DMPAPER_B5, "B5 (JIS)", 182, 257},
        {DMPAPER_FOLIO, "Folio", 215.9, 330.2},
        {DMPAPER_QUARTO, "Quarto", 215, 275},
        {DMPAPER_10X14, "10x14", 254, 355.6},
        {DMPAPER_11X17, "11x17", 279.4, 431.8},
        {DMPAPER_NOTE, "Note", 215.9, 279.4},
        {DMPAPER_ENV_9, "Envelope #9", 98.4, 225.4},
        {DMPAPER_ENV_10, "Envelope #10", 104.8, 241.3},
        {DMPAPER_ENV_DL, "Envelope DL", 110, 220},
        {DMPAPER_ENV_C5, "Envelope C5", 162, 229},
        {DMPAPER_ENV_C3, "Envelope C3", 324, 458},
        {DMPAPER_ENV_C4, "Envelope C4", 229, 324},
        {DMPAPER_ENV_C6, "Envelope C6", 114, 162},
        {DMPAPER_A2, "A2", 420, 594},
        {DMPAPER_A6, "A6", 105, 148},
        {kPaperA1, "A1", 594, 841},
        {kPaperA0, "A0", 841, 1189},
    };
    return papers;
}

std::optional<PaperInfo> StandardPaper(int number) {
    for (const auto& p : StandardPapers())
        if (p.number == number) return p;
    return std::nullopt;
}

BinInfo AutomaticBin() { return BinInfo{DMBIN_AUTO, "Automatic"}; }

double MillimetresToWholeTwips(double mm) { return std::round(mm / 25.4 * 1440.0); }

int MillimetresToDevicePixels(double mm, double dpi) {
    // The small allowance keeps an exact size (Letter at 600 dpi is 5100
    // pixels) from losing a pixel to the binary fraction of 25.4.
    return int(std::floor(mm / 25.4 * dpi + 1e-6));
}

}  // namespace fluvanta
