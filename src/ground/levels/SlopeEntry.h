#pragma once
// The Extend Slope level, and the small entry dialog "Extend Slope from
// Nearest Point" behind the Extend Slope and Manual choices of the Point
// Beyond Model Boundary dialog: the user types a slope 1 in n and sees the
// level it gives at the missing point, or types the level itself.
//
// SlopeEntry is the dialog's logic; the form (ground/forms/ManualSlopeLevel)
// shows its texts and forwards its events. Levels in metres; a slope 1 : n
// rises one metre for every n metres of plan distance (falls for negative n).
#include <string>

namespace fluvanta::ground {

// The level at (px, py) when the ground runs from the model point (nx, ny)
// of level nz at a slope of 1 : n: nz + distance / n; nz when n is 0; -999
// when nz is -999.
double SlopeLevel(double px, double py, double nx, double ny, double nz, double n);

struct SlopeEntryRequest {
    bool slopeMode = true;        // false: the level is typed (Manual)
    double px = 0, py = 0;        // the point beyond the model
    double nx = 0, ny = 0, nz = 0;  // the model point nearest to it, and its level
};

struct SlopeEntryResult {
    bool ok = false;         // OK pressed (Cancel: false)
    std::string levelText;   // the level shown (the computed one, or the one typed)
    std::string valueText;   // the number typed (slope n or level), general number format
    double level() const;    // levelText as a number
    double value() const;    // valueText as a number
};

class SlopeEntry {
public:
    // The dialog as it opens: the entry "0.000", and the level shown worked
    // out from it, so that what OK hands back always belongs to the entry.
    explicit SlopeEntry(const SlopeEntryRequest& request);

    const SlopeEntryRequest& request() const { return request_; }
    bool slopeMode() const { return request_.slopeMode; }
    // The prompt in front of the entry: "Slope 1 :" or "Level    :".
    std::string prompt() const;
    const std::string& entryText() const { return entry_; }
    // The computed level label (shown in slope mode only).
    const std::string& levelCaption() const { return levelCaption_; }
    bool levelCaptionVisible() const { return request_.slopeMode; }

    // Each change of the entry: the number typed (text that is no number
    // reads 0) and the level it gives.
    void entryChanged(const std::string& text);

    SlopeEntryResult ok() const;
    SlopeEntryResult cancel() const;

private:
    SlopeEntryRequest request_;
    std::string entry_ = "0.000";
    std::string levelCaption_ = "0.000";
    std::string valueText_;
};

// Asks for the slope or level modally and returns the answer. The form
// installs itself here; without one the question goes through ui() as an
// input box (an empty answer is Cancel).
using SlopeEntryAsker = SlopeEntryResult (*)(const SlopeEntryRequest&);
SlopeEntryAsker SetSlopeEntryAsker(SlopeEntryAsker asker);
SlopeEntryResult AskSlopeEntry(const SlopeEntryRequest& request);

}  // namespace fluvanta::ground
