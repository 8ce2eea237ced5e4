#pragma once
// Text measures that dialog layouts are computed from. All sizes are twips
// (1/1440 inch), as the dialogs are laid out; texts are Windows-1252 bytes;
// "\r\n" or "\n" break lines.
#include <string_view>

namespace fluvanta {

class DialogMetrics {
public:
    virtual ~DialogMetrics() = default;
    // Width of the widest line of `text` in the dialog's font.
    virtual double textWidth(std::string_view text) const = 0;
    // Height of all lines of `text`, without wrapping.
    virtual double textHeight(std::string_view text) const = 0;
    // Height of `text` wrapped at word boundaries to `width`.
    virtual double wrappedHeight(std::string_view text, double width) const = 0;
    // The screen's size.
    virtual double screenWidth() const = 0;
    virtual double screenHeight() const = 0;
};

// Metrics without a font: every character is `charWidth` wide and a line is
// `lineHeight` high, on a screen of the given size. For tests and for
// layouts computed with no display.
class FixedDialogMetrics : public DialogMetrics {
public:
    FixedDialogMetrics(double charWidth = 90, double lineHeight = 195, double screenWidth = 19200,
                       double screenHeight = 10800)
        : charWidth_(charWidth), lineHeight_(lineHeight), screenWidth_(screenWidth), screenHeight_(screenHeight) {}
    double textWidth(std::string_view text) const override;
    double textHeight(std::string_view text) const override;
    double wrappedHeight(std::string_view text, double width) const override;
    double screenWidth() const override { return screenWidth_; }
    double screenHeight() const override { return screenHeight_; }

private:
    double charWidth_, lineHeight_, screenWidth_, screenHeight_;
};

}  // namespace fluvanta
