#pragma once
// Where the live section window puts its picture, splitter, info list and
// info grid when it is resized, all in twips. Inside width W and height H;
// the picture's width follows the splitter's share `infoProp` of W while
// the info list is shown, else the whole W; its height is what the toolbar
// and the status bar leave, when that is more than 200, and only then is
// the full view of the section drawn again.
namespace fluvanta::sections {

struct SectionWindowMetrics {
    double insideWidth = 0, insideHeight = 0;  // W, H
    double outsideWidth = 0;                   // the window with its frame
    double insideTop = 0;
    double toolbarHeight = 0, statusBarHeight = 0;
    double splitterWidth = 0;
    double pictureHeight = 0;  // before the layout
    bool listVisible = false;  // lstDetails and details shown
};

struct Placement {
    double left = 0, top = 0, width = 0, height = 0;
};

struct SectionWindowLayout {
    bool pictureWidthSet = false;
    double pictureWidth = 0;
    bool infoPlaced = false;  // splitter, list and grid below were set
    Placement splitter, list, grid;
    bool pictureHeightSet = false;
    double pictureHeight = 0;
    bool fullView = false;  // "unzoom" clicked: the full view redrawn
};

SectionWindowLayout LayOutSectionWindow(const SectionWindowMetrics& m, double infoProp);

}  // namespace fluvanta::sections
