#pragma once
// The printer state that the drawing helpers, the plan printing and the
// report pages share, and the report text styles.
//
// Units
// - Page metrics are single-precision twips (1440 to the inch): the printable
//   page, the physical sheet and the unprintable strips around the page.
// - gPrinterTwipsPerPixelX/Y: printer twips per device pixel (1440 / dpi);
//   0 until the metrics of a printer have been read.
// - The plot transform, valid while a plan page is printed: plot X =
//   (x - gDrawOriginX) * gDrawScale, plot Y = (gDrawOriginY - y) * gDrawScale,
//   in twips from the page origin with Y down the page; gDrawScale is twips on
//   paper per world unit (gTwipsPerUnit / n for a plot scale of 1:n).
// - A device pixel of the printer is a plot unit divided by the twips per
//   pixel.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/canvas/Canvas.h"
#include "platform/printer/PrinterStart.h"

namespace fluvanta {

// Twips in a metre and in a foot; a millimetre is 56.693 twips.
inline constexpr double kTwipsPerMetre = 56693.0;
inline constexpr double kTwipsPerFoot = 17280.0;

// ---- page metrics -------------------------------------------------------------
// The values the start-up's printer steps fill are PrinterFacts: read or
// written, they first let those steps run if they still wait
// (platform/printer/PrinterStart.h).
inline PrinterFact<float> gPageWidth{0};    // printable page
inline PrinterFact<float> gPageHeight{0};
inline float gPaperWidth = 0;   // physical sheet
inline float gPaperHeight = 0;
inline float gUnprintableLeft = 0;    // offset of the printable page from the sheet's edges
inline float gUnprintableTop = 0;
inline float gUnprintableRight = 0;   // strips left over right and at the bottom
inline float gUnprintableBottom = 0;
inline PrinterFact<float> gPrinterTwipsPerPixelX{0};
inline PrinterFact<float> gPrinterTwipsPerPixelY{0};
inline PrinterFact<bool> gColourPrinter{false};  // the printer has more than 2 colours
// Set when the page metrics have been measured for the current printer (by
// the printer set-up and by list printing); only a reset clears it.
inline PrinterFact<bool> gPrinterSetUp{false};
inline PrinterFact<bool> gPrinterAvailable{true};  // a printer is installed (the PDF printer always is)
// The paper orientation chosen in the Print Setup dialog: 1 portrait, 2 landscape.
inline int gPaperOrientation = 1;

// ---- the print record of the report windows -------------------------------------
// The printer and paper a report window chose, beside gPaperOrientation and
// the paper name and number of the plan printing (common/printing/PlotState.h:
// gPaperSizeName, gPaperSizeCode). "Kyr" and "0" name no printer.
inline std::string gPrinterName;
inline std::string gPrinterPort;
inline int gPrintQuality = -4;     // -4 high, -3 medium, -2 low, -1 draft
inline int gPrintColourMode = 0;   // 0 colour, 1 monochrome, 2 grey scale
inline std::string gPaperSourceName;
inline std::int32_t gPaperSourceCode = 0;  // the driver's bin code

// ---- the printer pen ---------------------------------------------------------------
// The last pen SetPrinterPen (PrinterDrawing.h) created, from which a later
// call takes what it is not given.
inline std::optional<Pen> gLastPrinterPen;

// ---- plot transform of the plan page ------------------------------------------
inline bool gPrintingPlan = false;  // a plan page is being rendered on the printer
inline double gDrawScale = 1;       // twips on paper per world unit
inline double gDrawOriginX = 0;     // world point of the page origin
inline double gDrawOriginY = 0;
inline double gTwipsPerUnit = kTwipsPerMetre;  // kTwipsPerFoot in projects in feet

// While survey features are drawn on the plan page they are drawn light grey
// and clipped to the print box (world units).
inline bool gPrintingFeatures = false;
inline double gPrintBoxX1 = 0;
inline double gPrintBoxY1 = 0;
inline double gPrintBoxX2 = 0;
inline double gPrintBoxY2 = 0;
// Set while plot and print-area geometry is computed: the chainage and offset
// of alignment strings then applies no string scale factor.
inline bool gNoStringScale = false;
// Rotation (radians) of the plot page being printed; 0 at all other times.
// Survey features and ground models turn their points clockwise by it about
// the rotation centre the plan printing gives them.
inline double gFeatureDrawRotation = 0;

// ---- report text styles ---------------------------------------------------------
// Five styles; a style is empty when its size is 0 or its name is empty.
enum ReportStyle : int { rsTitle = 0, rsHeading = 1, rsReport = 2, rsCaption = 3, rsFooter = 4 };
inline constexpr int kReportStyleCount = 5;
inline std::array<std::string, kReportStyleCount> gReportFontNames{};
inline std::array<float, kReportStyleCount> gReportFontSizes{};  // points
inline std::array<bool, kReportStyleCount> gReportFontBold{};
inline std::array<bool, kReportStyleCount> gReportFontItalic{};

// Everything above back to its start-up value (tests).
void ResetPrintingState();

}  // namespace fluvanta
