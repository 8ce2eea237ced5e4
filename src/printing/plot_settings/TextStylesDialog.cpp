#include "printing/plot_settings/TextStylesDialog.h"

#include "common/DialogResult.h"
#include "common/printing/PrintingState.h"
#include "platform/runtime/Format.h"
#include "platform/ui/UiService.h"

namespace fluvanta {

std::string FontDescription(const std::string& name, float size, bool bold, bool italic) {
    std::string out = name + " (" + Format(size, "##0") + " pt)\r\n";
    if (bold) out += "Bold\r\n";
    if (italic) out += "Italic\r\n";
    return out;
}

const std::array<const char*, 4>& TextStylesDialog::StyleNames() {
    static const std::array<const char*, 4> n{"Title", "Heading", "Report", "Caption"};
    return n;
}

const std::array<const char*, 4>& TextStylesDialog::StylePurposes() {
    static const std::array<const char*, 4> p{
        "Used for titles of reports, etc.", "Used for table headings, subheadings, etc.",
        "Used for the body of reports and printouts", "Used for annotations and picture captions"};
    return p;
}

TextStylesDialog::TextStylesDialog() {
    for (int i = 0; i < 4; ++i)
        styles[i] = TextStyle{gReportFontNames[i], gReportFontSizes[i], gReportFontBold[i], gReportFontItalic[i]};
}

std::string TextStylesDialog::FontLabel() const {
    const TextStyle& s = styles[selected];
    return FontDescription(s.name, s.size, s.bold, s.italic);
}

void TextStylesDialog::StylesList_Click(int index) {
    if (index >= 0 && index < 4) selected = index;
}

void TextStylesDialog::ChangeButton_Click(const std::function<bool(TextStyle&)>& choose) {
    TextStyle s = styles[selected];
    if (choose && choose(s)) styles[selected] = s;
    StylesChanged = true;
}

void TextStylesDialog::OKButton_Click() {
    for (int i = 0; i < 4; ++i) {
        gReportFontNames[i] = styles[i].name;
        gReportFontSizes[i] = styles[i].size;
        gReportFontBold[i] = styles[i].bold;
        gReportFontItalic[i] = styles[i].italic;
    }
    gDialogOK = true;
    StylesChanged = false;
    closed = true;
}

bool TextStylesDialog::CancelButton_Click() {
    if (StylesChanged) {
        const int answer = ui().msgBox("You have changed the font settings.  Do you want to save the changes?",
                                       vbYesNoCancel + vbExclamation, "Kyr Survey System");
        if (answer == vbCancel) return false;
        if (answer == vbYes) {
            OKButton_Click();
            return true;
        }
    }
    gDialogOK = false;
    closed = true;
    return true;
}

bool ShowTextStylesDialog() {
    TextStylesDialog d;
    gDialogOK = false;
    if (gShowTextStyles) gShowTextStyles(d);
    return gDialogOK;
}

}  // namespace fluvanta
