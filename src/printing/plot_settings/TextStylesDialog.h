#pragma once
// "Text Styles": the Title, Heading, Report and Caption report text styles
// (entries 0 to 3 of gReportFontNames ...; the footer style is left alone)
// edited on working copies; OK puts them back. The Qt form (forms/FontsDlg)
// shows it and asks the font dialog for Change.
#include <array>
#include <functional>
#include <string>

namespace fluvanta {

struct TextStyle {
    std::string name;
    float size = 0;
    bool bold = false, italic = false;
};

// "Courier New (10 pt)" CR LF, then "Bold" CR LF and "Italic" CR LF as set.
std::string FontDescription(const std::string& name, float size, bool bold, bool italic);

class TextStylesDialog {
public:
    TextStylesDialog();  // the load: working copies of styles 0 to 3

    static const std::array<const char*, 4>& StyleNames();
    static const std::array<const char*, 4>& StylePurposes();
    std::array<TextStyle, 4> styles;
    int selected = 0;
    bool StylesChanged = false;
    bool closed = false;

    std::string FontLabel() const;
    void StylesList_Click(int index);
    // Change: `choose` gets the style and may change it (false: the user
    // cancelled, the style comes back as it was); the styles count as changed
    // either way.
    void ChangeButton_Click(const std::function<bool(TextStyle&)>& choose);
    void OKButton_Click();
    // Cancel, or closing: asks "Save the changes?" when a style was changed;
    // false when the dialog stays open.
    bool CancelButton_Click();
};

// Shows the dialog modally (the form installs it).
inline std::function<void(TextStylesDialog&)> gShowTextStyles;
// The report windows' Fonts command: true when the styles were accepted.
bool ShowTextStylesDialog();

}  // namespace fluvanta
