#pragma once
// The logic of the form "National Grid Transformation Settings"
// (OSTransSettings): the parameters of the current transformation as box
// texts on four tabs, saved to the project's TransformationSettings.dat or,
// with useGlobalSettings, to the suite section of kyr.ini.
//
// Numbers show in the worksheet number format (F0 and the site scale with
// nine decimals); a box whose text is left as shown saves the value loaded,
// not the rounded text, so opening and closing the form loses no digits.
#include <array>
#include <string>

#include "exchange/geo/TransformationSettings.h"

namespace fluvanta::exchange {

class TransformationSettingsForm {
public:
    bool useGlobalSettings = false;

    std::array<std::string, 2> WGSBox;    // WGS84_A, WGS84_B
    std::array<std::string, 5> natBox;    // P_A, P_B, P_FO, P_EO, P_NO
    std::string latBox, latList = "N";    // PHIO
    std::string longBox, longList = "E";  // LAMO
    std::array<std::string, 7> helBox;    // translations X Y Z, scale, rotations X Y Z
    std::array<std::string, 3> siteGrid;  // east shift, north shift, scale

    // Form_Load: reads the settings into the boxes.
    void load();
    // okButton: saves the boxes. Raises a RuntimeError, saving nothing, when
    // an origin box changed holds no angle, and when the project file cannot
    // be written (the old one is kept).
    void ok();
    // A numeric box losing the focus: its text when it is a number, else
    // (letters, a number beyond a Double, nothing at all) the text it had on
    // entry.
    static std::string leaveNumberBox(const std::string& text, const std::string& entryText);

private:
    tranformationSettings loaded_;
    tranformationSettings shown_;  // the box texts as load() wrote them
    std::array<std::string, 19> shownText_;
    std::string shownLat_, shownLatList_, shownLong_, shownLongList_;
};

}  // namespace fluvanta::exchange
