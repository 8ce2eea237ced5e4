#pragma once
// The banner notes: the texts a banner prints that the user types for each
// print (drawing number, three title lines, client, up to ten note lines,
// datum, grid, issue, surveyor). EditBannerNotes reads the chosen banner,
// finds which of these it uses and lets the user edit exactly those in the
// modal "Plot Titles" dialog, which shows only the boxes the banner needs
// and closes up the gaps.
//
// Layout units are twips, as the dialog was designed; the form divides
// them by 15 for screen pixels.
#include <array>
#include <functional>
#include <string>

#include "printing/banners/BannerTexts.h"

namespace fluvanta {

// Which boxes of the dialog are shown (and hold their texts).
struct PlotNotesBoxes {
    bool client = false, drawingNumber = false, datum = false, issue = false, grid = false, surveyor = false;
    std::array<bool, 3> titles{};
    int notes = 0;  // note lines 1..notes shown
    bool any() const;
};

// Where each piece of the dialog stands once laid out (twips).
struct PlotNotesLayout {
    // Strips Pic0 .. Pic5 from the top: shown or hidden, and their heights.
    std::array<bool, 6> stripShown{};
    std::array<int, 6> stripHeight{405, 375, 360, 375, 1455, 2775};
    // Row of the drawing number, datum and issue: left edges.
    int drawingLabelLeft = 60, drawingBoxLeft = 1080;
    int datumLabelLeft = 2760, datumBoxLeft = 3360;
    int issueLabelLeft = 5340, issueBoxLeft = 5880;
    // The title frame's height and the row (0..2, from the top) each shown
    // title takes; -1 when hidden.
    int titleFrameHeight = 1395;
    std::array<int, 3> titleRow{-1, -1, -1};
    int notesFrameHeight = 2775;
    int buttonsHeight = 480;
    int formWidth = 7830;
    int formHeight = 0;
};

inline constexpr int kTitleRowTops[3] = {240, 600, 960};

// Lays the dialog out for the boxes shown.
PlotNotesLayout LayOutPlotNotes(const PlotNotesBoxes& boxes);

// The dialog as logic sees it: boxes and texts in, edited texts and OK or
// Cancel out.
struct PlotNotesDialogState {
    PlotNotesBoxes boxes;
    PlotNotesLayout layout;
    BannerPrintTexts texts;  // the texts of the shown boxes; the rest empty
};

// Shows the dialog modally; true when it closed with OK (texts edited),
// false on Cancel, Escape or its close box. Installed by the form.
inline std::function<bool(PlotNotesDialogState& state)> gShowPlotNotesDialog;

// The boxes a banner's variables ask for, and the caller's texts put in
// them (a box not shown stays empty).
PlotNotesDialogState PlotNotesFor(const BannerDefinition& definition, const BannerPrintTexts& texts);

// Sets gBannerFile to `path`, then:
// - "No Banner" or no such file: true, nothing shown;
// - the banner cannot be read: false (the reader said why);
// - it prints none of the texts: true, nothing shown, texts unchanged;
// - else the dialog: OK takes every text back (texts the banner does not
//   print come back empty) and gives true; Cancel changes nothing, false.
bool EditBannerNotes(const std::string& path, BannerPrintTexts& texts);

}  // namespace fluvanta
