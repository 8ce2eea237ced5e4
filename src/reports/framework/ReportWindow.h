#pragma once
// The report window framework: the members and procedures every print-preview
// report window (pipe details, clash, background clash, manhole) shares -
// printer and paper choice, the page frame, the page heading and footer, the
// title and caption, the logos, the page edge and the compass, the print
// range and the class and type exclusion lists. A window's own logic derives
// from ReportWindow, names its differences in ReportWindowTraits and
// composes its pages through the page contract below; its Qt form derives
// from ReportWindowForm (reports/forms/ReportWindowForm.h).
//
// Page twips. Every length on a page is in twips (1440 to the inch) from the
// top-left corner of the printer's printable area, x to the right, y down.
// A page is drawn on a Canvas scaled to gPageWidth x gPageHeight of these
// units with its origin at 0, 0.
//
// The page contract. A window composes a page in ComposePage(surface, page):
//   BeginPage(surface)         scale, preview factors, CalcPageGeometry,
//                              DrawPageLogos, AdjustPageMargins,
//                              PrintPageHeading
//   ... the window's content, below headingBottom, between pageLeft and
//       pageRight, above pageBottom ...
//   PrintPageTitle(surface, title); PrintHeaderCaption(surface, caption)
// The same composer serves the printer and the preview:
//   PrintPages(positions)  composes each page on the current printer's page
//                          (printingToPrinter set), one print job;
//   PreviewPage(position)  composes the page on a recording surface with the
//                          printer page's own device and returns it; the form
//                          shows it at its zoom (RenderPagePreview), so the
//                          preview is the printed page item for item.
//
// Surfaces. A surface whose device is a printer page (the printer's page, or
// the page recorded for the preview) is drawn as paper: fonts at their
// point sizes, the logo at its size on paper, the compass at the size its
// picture has on the screen. A surface that is a screen picture scaled to
// page twips (drawing straight into a small picture) is drawn smaller in
// proportion: font sizes x previewScaleY, picture sizes x previewScaleX and
// previewScaleY (the picture's Width / ScaleWidth and Height / ScaleHeight).
// On either, every item stands at the same page twips.
//
// Failure: the text steps of the title, caption and heading each run on
// their own; a step the surface refuses is skipped silently. Page geometry,
// logos and compass trap nothing: an error goes to the composer's caller.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/printer/Printer.h"
#include "reports/framework/ExclusionLists.h"
#include "reports/framework/PreviewZoom.h"
#include "reports/framework/PrintRange.h"
#include "reports/framework/ReportControls.h"

namespace fluvanta {
class Canvas;
}

namespace fluvanta::reports {

// The report windows that stand on the framework.
enum class ReportWindowKind { PipeDetails, Clash, BackgroundClash, Manhole };

// How the windows differ.
struct ReportWindowTraits {
    ReportWindowKind kind = ReportWindowKind::PipeDetails;
    std::string caption;               // "Printing... Pipe Details Report"
    std::string loadContext;           // the error context of the window's set-up
    int headingBlankLines = 3;         // empty lines under the heading block
    bool portraitOnly = false;         // every orientation change ends in portrait
    int compassOutlineWidth = 5;       // printer pixels
    bool compassFramed = true;         // an outlined box a tenth wider than the compass
    bool dateWithoutSeconds = false;   // the date printed drops its last three characters
    bool headingLinesInHeadingStyle = false;  // all four heading lines in the Heading style
    int pageFrameCount = 9;            // records of pageFrames, numbered from 1
    int compassFrame = 0;              // the fixed compass frame; 0: the caller names it
    bool hasScaleLists = true;         // the "Plot Scale Change" lists
    bool hasPageList = true;           // lvPages (else seriesLV)
    bool leaveAbortsLoad = true;       // leaving a failed set-up sets loadAborted

    static ReportWindowTraits PipeDetails();
    static ReportWindowTraits Clash();
    static ReportWindowTraits BackgroundClash();
    static ReportWindowTraits Manhole();
};

// One record of a window's page frame table: the frame's edges in page
// twips and seven values of the composer's own.
struct PageFrame {
    double left = 0, right = 0, top = 0, bottom = 0;
    std::array<double, 7> own{};
};

// The default print record (no printer selected) and the default page (no
// printer installed): "Kyr" on port "0", high quality, colour, A4, portrait,
// 360-twip edges; 210 x 297 mm = 11906 x 16838 twips at 2.4 twips a pixel.
inline constexpr const char* kDefaultPrinterName = "Kyr";
inline constexpr const char* kDefaultPrinterPort = "0";
inline constexpr float kDefaultEdge = 360;
inline constexpr float kA4WidthTwips = 11906;
inline constexpr float kA4HeightTwips = 16838;
inline constexpr float kDefaultTwipsPerPixel = 2.4f;

// Writes the default print record into the print record globals.
void WriteDefaultPrintRecord();
// Writes the default A4 page: 11906 x 16838 twips (swapped for landscape),
// 2.4 twips per pixel.
void WriteDefaultPage(int orientation = 1);
// The number of installed printers (0 when the printer system has none).
int InstalledPrinterCount();

// What the framework asks of the window's form. The Qt form implements it;
// without a form (tests) nothing is shown.
class ReportWindowView {
public:
    virtual ~ReportWindowView() = default;
    // Lays the window out for the page size and redraws the current page.
    virtual void Form_Resize() {}
    // The focus to the page list (lvPages or seriesLV).
    virtual void focusPageList() {}
    // The lists, options, labels or pictures changed: show them.
    virtual void controlsChanged() {}
    virtual void setHourglass(bool /*on*/) {}
};

class ReportWindow {
public:
    explicit ReportWindow(ReportWindowTraits traits);
    virtual ~ReportWindow();
    ReportWindow(const ReportWindow&) = delete;
    ReportWindow& operator=(const ReportWindow&) = delete;

    const ReportWindowTraits& traits() const { return traits_; }
    void setView(ReportWindowView* view) { view_ = view; }

    // ---- members every window provides ----------------------------------
    const Grid* parentGrid = nullptr;  // the network the report reads (set by the caller)
    std::string parentDataFile;    // the network file holding the report's settings
    bool loadingWindow = false;    // from the load until the first activation
    bool loadAborted = false;      // the user left the set-up after an error
    bool printingToPrinter = false;
    float previewScaleX = 1, previewScaleY = 1;
    float pageWidth = 0, pageHeight = 0;                       // the whole sheet
    float pageLeft = 0, pageRight = 0, pageTop = 0, pageBottom = 0;  // the frame
    float pageCentreX = 0;
    float headingTextHeight = 0;
    float headingBottom = 0;
    float footerTextHeight = 0;
    std::vector<std::string> printerDeviceNames, printerPorts;
    std::vector<PageFrame> pageFrames;  // 1..traits().pageFrameCount (element 0 unused)

    // ---- controls ------------------------------------------------------------
    ListControl PrinterList;
    std::string Label4_1;          // the chosen printer's port ("Where:")
    ListControl SizeList, SourceList;
    int orientOption = 1;          // OrientOpt: 1 Portrait, 2 Landscape selected
    bool landscapeEnabled = false; // OrientOpt(2) is never enabled
    std::array<bool, 3> orientImageVisible{};  // OrientImage(1), OrientImage(2)
    std::array<ReportLabel, 5> lblHead;        // 1..4 used
    ReportLabel lblFooter, lblFooter2;
    std::array<ReportPicture, 2> bgPic;        // the logo and the page edge
    ReportPicture compassPic0;                 // the compass at full size
    int compassPic1Width = 0, compassPic1Height = 0;  // the reduced compass, twips
    bool showCompass = false;                  // chkShow(2)
    ListControl cboPrintRange;
    PrintPagesBox txtPrintPages;
    ListControl cboScale, cboNearest;
    bool OKButtonEnabled = false;
    PreviewZoom zoom;
    // Exclusion lists as the window has them (the pipe details window: the
    // pipe lists; the manhole window: the node lists; the clash windows: all
    // four) and the exclusion members.
    ExclusionList exclPipeClassesLV{ExclusionKind::PipeClasses};
    ExclusionList exclPipeTypesLV{ExclusionKind::PipeTypes};
    ExclusionList exclNodeClassesLV{ExclusionKind::NodeClasses};
    ExclusionList exclNodeTypesLV{ExclusionKind::NodeTypes};
    std::string exclPipeClasses, exclPipeTypes, exclNodeClasses, exclNodeTypes;

    // DevName and devPort of list entry i; "" outside the arrays.
    std::string DevName(int i) const;
    std::string devPort(int i) const;

    // ---- page geometry, title and caption ----------------------------------
    // The sheet (pageWidth, pageHeight: the current printer's sheet in whole
    // twips, or gPageWidth x gPageHeight without a printer) and the frame
    // from the printable page and the unprintable edges.
    void CalcPageGeometry();
    // Top margin x 3, left margin x 1.75 (scales what it finds: once a page).
    void AdjustPageMargins();
    // The title in the Title style on the third line below pageTop, centred.
    void PrintPageTitle(Canvas& target, const std::string& title);
    // The caption in the heading font, two heading lines above pageTop,
    // ending one "X" short of pageRight.
    void PrintHeaderCaption(Canvas& target, const std::string& caption);

    // ---- page furniture -------------------------------------------------------
    // The heading block at the top of the frame and the footer line at its
    // foot; sets headingTextHeight, headingBottom and footerTextHeight.
    void PrintPageHeading(Canvas& surface);
    // The logo at the frame's top-left corner and the page-edge band below it.
    void DrawPageLogos(Canvas& surface);
    // The compass turned by `angle` (radians, counter-clockwise on the page)
    // in a white box at the compass frame's top-left corner; rewrites the
    // frame's right and bottom edges. A framed compass's box is a tenth
    // wider than the picture and outlined; an unframed one's (the manhole
    // window's) is the picture's own square, so nothing beside it is blanked. frameIndex: the clash windows name the
    // frame; 0 takes the window's fixed one. A frame outside the table raises
    // error 9 before anything is drawn. The plan scales are taken and not used.
    void DrawCompass(Canvas& target, double planScaleY, double planScaleX, double angle, int frameIndex = 0);

    // ---- the page contract --------------------------------------------------------
    // Steps 1 to 7: scale, preview factors, clear (preview), geometry, logos,
    // margins, heading.
    void BeginPage(Canvas& surface);
    // The window's page: BeginPage, content, title and caption.
    virtual void ComposePage(Canvas& surface, int pagePosition);
    // The page list's length.
    virtual int PageCount() const { return 0; }
    // The device of a printed page: the current printer's page, or the
    // default page at 600 dots per inch without a printer.
    DeviceInfo PageDevice() const;
    // The page composed for the preview (printingToPrinter false).
    RecordedPage PreviewPage(int pagePosition);
    // The name the window's printed document takes (a PDF's file name and
    // title): the window's caption without its "Printing... " lead-in.
    std::string DocumentName() const;
    // Prints the pages on the current printer as one document named
    // DocumentName() (NewPage between pages, EndDoc after the last);
    // printingToPrinter is set while
    // they print and cleared on every way out. An error kills the job (no
    // part of the document is sent) and goes to the caller. False when there
    // was nothing to print, or when a print is under way (nothing is then
    // started). A completed run calls PrintRunCompleted.
    bool PrintPages(const std::vector<int>& pagePositions);
    // Whether any report window's pages are going out now.
    static bool PrintRunUnderWay();
    // The same run with "Printing page n of m" and Cancel: Cancel or an
    // error kills the job, so no part of the document is printed; an error
    // goes to the caller after the kill.
    // A print asked for while any report window's print is going out (Print
    // clicked again while the run lets events through) starts nothing: it
    // is UnderWay, and PrintPages gives false; the run under way goes on.
    enum class PrintOutcome { NothingToPrint, Printed, Cancelled, UnderWay };
    PrintOutcome PrintPagesWithProgress(const std::vector<int>& pagePositions);
    // What a window does after a completed print run (the clash windows
    // save their settings).
    virtual void PrintRunCompleted() {}
    // A run whose page range held no page ("Selected Pages" with none
    // selected): nothing is printed; the clash windows still save their
    // settings.
    virtual void PrintRunFoundNoPage() {}
    // Whether Print runs at all while the page list is empty (the page range
    // checked, the run's end reached). The clash windows do nothing then.
    virtual bool PrintsAnEmptyList() const { return true; }

    // ---- printer, paper and orientation --------------------------------------------
    void FillPrinterList();
    void InitPrinterChoice();
    void ApplyPrinterChoice();
    void PrinterList_Click();
    void SizeList_Click();
    void SourceList_Click();
    void OrientOpt_Click(int index);
    // Code selects an entry or an option: the control's click handler runs
    // when the selection changed (as a user's choice would).
    void SelectPrinterEntry(int index);
    void SelectSizeEntry(int index);
    void SelectSourceEntry(int index);
    void SelectOrientOption(int index);

    // ---- set-up ------------------------------------------------------------------------
    // The heading and footer labels (SetupHeadingLabels). `now`: the date
    // serial printed; 0 takes the current time.
    void SetupHeadingLabels(double now = 0);
    // The logo, page-edge and compass pictures from the program's resources.
    void LoadReportLogos();
    void LoadCompassPicture();
    void FillPrintRangeList();
    void cboPrintRange_Click();
    // cboScale: "auto", "nearest...", the eleven scales; "auto" chosen.
    void FillScaleList();
    // cboNearest: "", "5", "10", "25", "50", "100"; the empty one, disabled.
    void FillNearestScaleList();
    // cboScale's click handler: "nearest..." enables cboNearest; any other
    // choice disables it and, unless loading, redraws.
    void cboScale_Click();
    // No printer: the default record and page; a printer whose right or
    // bottom edge is below 360 twips: all four edges 360.
    void ApplyPrinterDefaults();
    // The "Page Fonts" menu's closing step: all four heading labels take the
    // Heading style.
    void ApplyHeadingStyleToLabels();
    // The whole set-up in the load order of the windows (labels, pictures,
    // exclusion list columns, print range, scale lists, settings, printer
    // list, printer defaults, printer choice, page geometry), each step
    // under the window's load context: an error is reported and the answer
    // decides (retry the step, go on, or leave the set-up; leaving sets
    // loadAborted except in the manhole window, which stays open with the
    // set-up done so far).
    // LoadSettings is the window's own settings reader.
    void RunSetup();
    virtual void LoadSettings() {}
    // The exclusion lists as the window has them.
    virtual bool hasPipeLists() const { return traits_.kind != ReportWindowKind::Manhole; }
    virtual bool hasNodeLists() const { return traits_.kind != ReportWindowKind::PipeDetails; }
    // Sets a window's exclusion members from its settings section and fills
    // its lists (pipe classes, pipe types, node classes, node types).
    void LoadExclusionSettings(const Grid& worksheets, const std::string& section);
    void FillExclusionLists(const Grid& worksheets);

    // The exclusion list procedures by list, as the windows call them (the
    // pipe details and manhole windows name their two lists exclClassesLV
    // and exclTypesLV; here they are the pipe or node lists). The Fill
    // procedures take their candidates from parentGrid (none without it)
    // and tick the names standing in `excluded`; the exclusion members stay
    // as they were. The Check procedures only tick; the caller rebuilds the
    // members with the GetChecked procedures.
    void InitPipeClassListColumns() { InitListColumns(exclPipeClassesLV); }
    void InitPipeTypeListColumns() { InitListColumns(exclPipeTypesLV); }
    void InitNodeClassListColumns() { InitListColumns(exclNodeClassesLV); }
    void InitNodeTypeListColumns() { InitListColumns(exclNodeTypesLV); }
    void FillPipeClassList(std::string_view excluded) { FillFromParent(exclPipeClassesLV, excluded); }
    void FillPipeTypeList(std::string_view excluded) { FillFromParent(exclPipeTypesLV, excluded); }
    void FillNodeClassList(std::string_view excluded) { FillFromParent(exclNodeClassesLV, excluded); }
    void FillNodeTypeList(std::string_view excluded) { FillFromParent(exclNodeTypesLV, excluded); }
    void CheckPipeTypesOfClass(std::string_view className, bool checked) {
        CheckTypesOfClass(exclPipeTypesLV, className, checked);
    }
    void CheckNodeTypesOfClass(std::string_view className, bool checked) {
        CheckTypesOfClass(exclNodeTypesLV, className, checked);
    }
    std::string GetCheckedPipeClasses() const { return JoinCheckedItems(exclPipeClassesLV); }
    std::string GetCheckedPipeTypes() const { return JoinCheckedItems(exclPipeTypesLV); }
    std::string GetCheckedNodeClasses() const { return JoinCheckedItems(exclNodeClassesLV); }
    std::string GetCheckedNodeTypes() const { return JoinCheckedItems(exclNodeTypesLV); }

protected:
    ReportWindowView* view() const { return view_; }
    void formResize();
    void focusPageList();

private:
    void FillFromParent(ExclusionList& list, std::string_view excluded);
    // The print record from the current printer (a printer installed, no
    // list entry selected).
    void WriteRecordFromCurrentPrinter();
    void ReadPageSizeAfterChange(int orientationForDefault);
    // The orientation handler's work after the pictures.
    void OrientationChanged(int index);

    ReportWindowTraits traits_;
    ReportWindowView* view_ = nullptr;
    bool initPrinterChoiceRunning_ = false;
};

// The text of the date printed in the heading: the general date form of
// `when` (short date, a blank and the time), less its last three characters
// (the seconds) when asked.
std::string HeadingDateText(double when, bool withoutSeconds);

}  // namespace fluvanta::reports
