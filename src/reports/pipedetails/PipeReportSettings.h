#pragma once
// The options of the pipe details report and where they are kept: the
// section "Pipe Details Report" of the open network file, read when the
// window opens and written after a print run that completed (the network
// file's writer keeps the section when the network is saved).
//
// A value that is absent, empty or "Not Found" leaves its option as it was
// (the traveller height then reads "2.5"). A check box or option value that
// is no number, or an option index with no option, raises a RuntimeError
// naming the key: the keys read before it are applied, the rest not.
#include <array>
#include <string>

namespace fluvanta::reports {

inline constexpr const char* kPipeDetailsSection = "Pipe Details Report";

// The "Show" check boxes (chkShow index).
enum PipePageShow : int {
    kShowLegend = 1,
    kShowCompass = 2,
    kShowTitleGradient = 3,
    kShowJunctionText = 4,
    kShowInvertLevels = 5,
    kShowCrossSection = 6,
    kShowPipeFlow = 7,
    kShowComponentsGraphic = 9,
};

// optTrJcGraphic.
enum TravellerChoice : int { kTravellerGraphic = 0, kJunctionGraphic = 1, kNoGraphic = 2 };
// optPipeGradient.
enum GradientChoice : int { kGradientCentreToCentre = 0, kGradientChosenLength = 1 };

struct PipeReportOptions {
    std::array<bool, 10> chkShow{true, true, true, false, true, true, true, true, true, true};
    int optTrJcGraphic = kTravellerGraphic;
    int optPipeGradient = kGradientChosenLength;
    bool chkPipeCompShow = false;
    bool chkPipeVolShow = false;
    std::string txtTrvHt = "2.5";
    std::string exclPipeClasses;
    std::string exclPipeTypes;
};

// Reads the section of `networkFile` over the defaults in `options`.
void LoadPipeReportSettings(const std::string& networkFile, PipeReportOptions& options);
// Writes every option into the section, keys in their fixed order.
void SavePipeReportSettings(const std::string& networkFile, const PipeReportOptions& options);

}  // namespace fluvanta::reports
