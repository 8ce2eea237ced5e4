#pragma once
// The Long Section Options: which ground models go over the pipes and how,
// the title-block texts and client logos, and the data bands. The dialog's
// state and rules live here (the Qt form shows them); the choices are kept
// per network in section LONGSECTION of the network file.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/canvas/Canvas.h"

namespace fluvanta::sections {

// Captions of the band boxes 1..11 and the band names the callers hand on.
extern const std::array<const char*, 12> kBandBoxCaptions;
extern const std::array<const char*, 12> kBandBoxNames;
// Band boxes ticked when the dialog starts (1..5).
inline constexpr int kFirstOptionalBand = 6;

// A check box of the dialog.
struct OptionBox {
    bool value = false;
    bool enabled = true;
};

// What the long section window is handed: its public variables.
struct LongSectionChoices {
    int fglIdx = 0, oglIdx = 0;
    std::string fglName, oglName;
    bool fglDipit = false, oglDipit = false, fglColors = false, oglColors = false;
    std::string repHeaders;  // ticked band names joined with "~"
    std::string repTitle, repDrawNum, repNote1, repNote2;
    std::string repClientLogoTop, repClientLogoBtm;
    bool fglLevelUseDipped = false, oglLevelUseDipped = false;
};

class LongSectionOptionsDialog {
public:
    static constexpr const char* kCaption = "Long Section Options";
    static constexpr const char* kSection = "LONGSECTION";

    std::string drainFile;  // the network file; set by the caller before showing
    bool ok = false;

    // Controls (index 0 finished ground, 1 existing ground).
    std::vector<std::string> modelEntries;  // "None", then the loaded models' file names
    std::array<int, 2> cboModels{0, 0};     // list index
    std::array<OptionBox, 2> chkUseDips, chkUseColors;
    std::array<OptionBox, 12> chkLabels;    // 1..11
    bool optFGLDipped = false, optOGLDipped = false;  // option 0 "dipped" chosen
    bool optFGLEnabled = false, optOGLEnabled = false;
    std::string txtTitle, txtDrawNum, txtNote1, txtNote2;
    std::array<std::string, 2> txtClientLogo;
    std::array<std::shared_ptr<const Picture>, 2> picLogo;
    bool loaded() const { return loaded_; }

    // Before every showing: the first time the start state and the stored
    // options of drainFile; every time the model lists follow the models
    // loaded now (a chosen model is found again by its file name, a removed
    // one falls back to "None"), so an index never names a missing model;
    // the boxes stay as the user left them unless a model fell back.
    void Show();
    void cboModels_Click(int which, int listIndex);
    void chkLabels_Click(int index, bool value);
    // Select (a file dialog) or Clear of logo 0 (header) or 1 (footer).
    void SelectLogo(int which);
    void ClearLogo(int which);
    void OK();      // writes the 25 keys, ok = true
    void Cancel();  // ok = false; nothing written

    void FillModelLists();
    void UpdateModelOptions();
    void LoadLongSectionOptions(const std::string& file);
    // Writes the choices into the network file; a file that cannot take
    // them is said in a box.
    void SaveLongSectionOptions() const;

    // The choices as the window takes them.
    LongSectionChoices Choices() const;

private:
    // Each key written; `saved` falls to false at a write refused.
    void writeOptions(bool& saved) const;
    void StartState();
    bool loaded_ = false;
    std::string loadedFrom_;  // the network file the choices were read from
};

// The dialog, loaded on first use and kept while the program runs.
LongSectionOptionsDialog& LongSectionOptions();
void ResetLongSectionOptions();

}  // namespace fluvanta::sections
