#pragma once
// "Margins": the four printer margins (gTopMargin ..., twips) in millimetres
// or, with gNonMetricDistances, inches, and the report footer choice. No
// command opens it yet; the Qt form (forms/MarginsDlg) shows it.
#include <array>
#include <cstdint>
#include <string>

namespace fluvanta {

// 0 the default footer, 1 none, 2 gFooterText.
inline std::int16_t gFooterChoice = 0;
inline std::string gFooterText;

class MarginsDialog {
public:
    MarginsDialog();  // the load

    std::string unit;  // "mm" or "in."
    std::string WidthValue, LengthValue;  // the printable page
    std::array<std::string, 4> NumberBox;  // top, left, right, bottom
    int footerOption = 0;
    std::string FooterBox;
    bool footerShown = false;
    int focus = -1;  // the box OK sent the focus to
    bool closed = false;

    // OK: false, with a warning and the focus on the box to correct, when a
    // margin is no number or the margins leave no room to print.
    bool OKButton_Click();
    void CancelButton_Click() { closed = true; }
};

}  // namespace fluvanta
