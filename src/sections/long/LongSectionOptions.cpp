#include "sections/long/LongSectionOptions.h"

#include "common/files/FileDialogWrappers.h"
#include "common/files/PathHelpers.h"
#include "network/support/SupportHelpers.h"
#include "common/ControlHelpers.h"
#include "common/IniSettings.h"
#include "common/ProjectSettings.h"
#include "common/printing/PictureLoading.h"
#include "ground/models/BackgroundModel.h"
#include "ground/models/OpenBackgroundModel.h"
#include "platform/profile/Profile.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/runtime/Text.h"
#include "platform/ui/UiService.h"

namespace fluvanta::sections {

const std::array<const char*, 12> kBandBoxCaptions = {"label text",  "Node Name",   "Pipe Type",  "Cover Level",
                                                      "Invert level", "Chainage",   "FGL Level",  "FGL Surface",
                                                      "OGL Level",   "OGL Surface", "Gradient %", "Gradient 1:n"};
const std::array<const char*, 12> kBandBoxNames = {"",           "Node",        "Pipe Type",  "Cover Level",
                                                   "Invert Level", "Chainage",  "FGL Level",  "FGL Surface",
                                                   "OGL Level",  "OGL Surface", "Gradient %", "Gradient 1:"};

namespace {
const char* const kBandKeys[12] = {"",
                                   "bars nodename",
                                   "bars pipetype",
                                   "bars coverlevel",
                                   "bars invertlevel",
                                   "bars chainage",
                                   "bars fgllevel",
                                   "bars fglsurface",
                                   "bars ogllevel",
                                   "bars oglsurface",
                                   "bars gradpercent",
                                   "bars gradratio"};

bool Present(const std::string& v) { return !v.empty() && v != kAbsent; }

std::shared_ptr<const Picture> LoadLogo(const std::string& path) {
    if (path.empty()) return nullptr;
    try {
        return LoadPictureFile(path);
    } catch (const std::exception&) {
        return nullptr;  // a file that is no picture shows no logo
    }
}
}  // namespace

void LongSectionOptionsDialog::StartState() {
    chkUseDips = {};
    chkUseColors = {};
    for (int i = 1; i <= 11; ++i) chkLabels[i] = OptionBox{i < kFirstOptionalBand, i < 6 || i > 9};
    optFGLDipped = optOGLDipped = false;
    optFGLEnabled = optOGLEnabled = false;
    txtTitle.clear();
    txtDrawNum.clear();
    txtNote1.clear();
    txtNote2.clear();
    txtClientLogo = {};
    picLogo = {};
    cboModels = {0, 0};
}

void LongSectionOptionsDialog::FillModelLists() {
    // Keep the chosen models by name across a refill.
    std::array<std::string, 2> chosen;
    for (int r = 0; r < 2; ++r)
        if (cboModels[r] > 0 && cboModels[r] < static_cast<int>(modelEntries.size())) chosen[r] = modelEntries[cboModels[r]];
    modelEntries = {"None"};
    for (int k = 1; k <= ground::gModelCount && k < static_cast<int>(ground::gBackgroundModels.size()); ++k) {
        const auto& m = ground::gBackgroundModels[static_cast<std::size_t>(k)];
        modelEntries.push_back(m ? FileNameFromPath(m->Name()) : std::string{});
    }
    for (int r = 0; r < 2; ++r) {
        const int found = chosen[r].empty() ? -1 : SelectListItemByText(modelEntries, chosen[r]);
        cboModels[r] = found > 0 ? found : 0;
    }
}

void LongSectionOptionsDialog::Show() {
    // The choices are kept per network: another network's file brings its
    // own, never the last network's title block and bands.
    if (!loaded_ || drainFile != loadedFrom_) {
        loaded_ = true;
        loadedFrom_ = drainFile;
        StartState();
        FillModelLists();
        LoadLongSectionOptions(drainFile);
    } else {
        // A reshow keeps the boxes as the user left them; only a row whose
        // model is no longer loaded (now None) is set anew.
        const bool wasActive[2] = {cboModels[0] != 0, cboModels[1] != 0};
        FillModelLists();
        if ((cboModels[0] != 0) == wasActive[0] && (cboModels[1] != 0) == wasActive[1]) return;
    }
    UpdateModelOptions();
}

void LongSectionOptionsDialog::UpdateModelOptions() {
    for (int r = 0; r < 2; ++r) {
        const bool active = cboModels[r] != 0;
        chkUseDips[r].enabled = active;
        if (!active) chkUseDips[r].value = false;
        chkUseColors[r] = OptionBox{active, active};
        for (int b : {6 + 2 * r, 7 + 2 * r}) {
            chkLabels[b].enabled = active;
            if (!active) chkLabels[b].value = false;
        }
    }
    optFGLEnabled = chkLabels[6].value;
    optOGLEnabled = chkLabels[8].value;
}

void LongSectionOptionsDialog::cboModels_Click(int which, int listIndex) {
    if (which < 0 || which > 1 || listIndex < 0 || listIndex >= static_cast<int>(modelEntries.size())) return;
    cboModels[which] = listIndex;
    UpdateModelOptions();
}

void LongSectionOptionsDialog::chkLabels_Click(int index, bool value) {
    if (index < 1 || index > 11 || !chkLabels[index].enabled) return;
    chkLabels[index].value = value;
    if (index == 6) optFGLEnabled = value;
    if (index == 8) optOGLEnabled = value;
}

void LongSectionOptionsDialog::SelectLogo(int which) {
    if (which < 0 || which > 1) return;
    // The program's own open dialog; it takes a type's pattern from the
    // brackets of its name (other pictures are found under "All files").
    // The folders keep their case: they are found on the disc as given.
    const std::vector<std::string> masks = {"", "*.*"};
    const std::vector<std::string> names = {"Picture files (*.bmp;*.emf;*.gif;*.jpg;*.wmf)", "All files (*.*)"};
    const std::vector<std::string> folders = {AddBackslash(gProjectFolder) + gFluvantaFolder, gProjectFolder};
    const std::string file = OpenFileWithTypes(masks, names, folders, 2);
    if (file.empty()) return;
    auto pic = LoadLogo(file);
    if (!pic) {
        ui().messageBox(MessageBoxRequest::fromStyle("The file cannot be read as a picture.\r\n" + file,
                                                     vbOKOnly + vbExclamation, kCaption));
        return;
    }
    picLogo[which] = std::move(pic);
    txtClientLogo[which] = file;
}

void LongSectionOptionsDialog::ClearLogo(int which) {
    if (which < 0 || which > 1) return;
    picLogo[which] = nullptr;
    txtClientLogo[which].clear();
}

void LongSectionOptionsDialog::OK() {
    SaveLongSectionOptions();
    ok = true;
}

void LongSectionOptionsDialog::Cancel() { ok = false; }

void LongSectionOptionsDialog::SaveLongSectionOptions() const {
    if (drainFile.empty()) return;  // a network without a file keeps its choices for this session only
    bool saved = true;
    {
        ProfileWriteBatch batch;  // one write of the file for all its keys
        writeOptions(saved);
        try {
            batch.commit();
        } catch (const RuntimeError&) {
            saved = false;
        }
    }
    // The choices stay with the dialog for this session; the file that could
    // not take them (read-only, or gone with its folder) is said.
    if (!saved)
        ui().messageBox(MessageBoxRequest::fromStyle(
            "The long section options could not be saved in the network file.\r\n" + drainFile +
                "\r\nThey apply until the program is closed.",
            vbOKOnly + vbExclamation, kCaption));
}

void LongSectionOptionsDialog::writeOptions(bool& saved) const {
    auto put = [&](const char* key, const std::string& v) {
        saved = WritePrivateProfileString(kSection, key, v.c_str(), drainFile) && saved;
    };
    auto box = [](bool v) { return std::string(v ? "1" : "0"); };
    put("finished model", modelEntries.empty() ? "None" : modelEntries[static_cast<std::size_t>(cboModels[0])]);
    put("ground model", modelEntries.empty() ? "None" : modelEntries[static_cast<std::size_t>(cboModels[1])]);
    put("dip finished", box(chkUseDips[0].value));
    put("dip ground", box(chkUseDips[1].value));
    put("finished colours", box(chkUseColors[0].value));
    put("ground colours", box(chkUseColors[1].value));
    put("banner title", txtTitle);
    put("banner drawnum", txtDrawNum);
    put("banner note1", txtNote1);
    put("banner note2", txtNote2);
    put("banner logo0", txtClientLogo[0]);
    put("banner logo1", txtClientLogo[1]);
    for (int i = 1; i <= 11; ++i) put(kBandKeys[i], box(chkLabels[i].value));
    put("bars fgllevelopt", optFGLDipped ? "0" : "1");
    put("bars ogllevelopt", optOGLDipped ? "0" : "1");
}

void LongSectionOptionsDialog::LoadLongSectionOptions(const std::string& file) {
    if (file.empty()) return;
    auto get = [&](const char* key) { return ReadIniString(kSection, key, file, kAbsent, kIniSize); };
    auto box = [&](const char* key, bool& target) {
        const std::string v = get(key);
        if (Present(v)) target = Val(v) != 0;
    };
    for (int r = 0; r < 2; ++r) {
        const std::string v = get(r == 0 ? "finished model" : "ground model");
        if (!Present(v)) continue;
        const int found = SelectListItemByText(modelEntries, v);
        if (found >= 0) cboModels[r] = found;
    }
    UpdateModelOptions();
    box("dip finished", chkUseDips[0].value);
    box("dip ground", chkUseDips[1].value);
    box("finished colours", chkUseColors[0].value);
    box("ground colours", chkUseColors[1].value);
    for (auto [key, target] : {std::pair{"banner title", &txtTitle}, std::pair{"banner drawnum", &txtDrawNum},
                               std::pair{"banner note1", &txtNote1}, std::pair{"banner note2", &txtNote2}}) {
        const std::string v = get(key);
        if (Present(v)) *target = v;
    }
    for (int i = 0; i < 2; ++i) {
        const std::string v = get(i == 0 ? "banner logo0" : "banner logo1");
        if (!Present(v)) continue;
        txtClientLogo[i] = CheckFileExists(v, false) ? v : LocateMissingFile(v);
    }
    for (int i = 0; i < 2; ++i) picLogo[i] = LoadLogo(txtClientLogo[i]);
    for (int i = 1; i <= 11; ++i) box(kBandKeys[i], chkLabels[i].value);
    for (int r = 0; r < 2; ++r) {
        const std::string v = get(r == 0 ? "bars fgllevelopt" : "bars ogllevelopt");
        (r == 0 ? optFGLDipped : optOGLDipped) = Present(v) && Val(v) == 0;
    }
}

LongSectionChoices LongSectionOptionsDialog::Choices() const {
    LongSectionChoices c;
    auto model = [&](int r, int& idx, std::string& name) {
        idx = cboModels[r];
        const auto* m = idx >= 1 && idx <= ground::gModelCount &&
                                static_cast<std::size_t>(idx) < ground::gBackgroundModels.size()
                            ? ground::gBackgroundModels[static_cast<std::size_t>(idx)].get()
                            : nullptr;
        if (!m) idx = 0;
        name = m ? m->Name() : std::string{};
    };
    model(0, c.fglIdx, c.fglName);
    model(1, c.oglIdx, c.oglName);
    c.fglDipit = chkUseDips[0].value;
    c.oglDipit = chkUseDips[1].value;
    c.fglColors = chkUseColors[0].value;
    c.oglColors = chkUseColors[1].value;
    for (int i = 1; i <= 11; ++i)
        if (chkLabels[i].value) c.repHeaders += (c.repHeaders.empty() ? "" : "~") + std::string(kBandBoxNames[i]);
    c.repTitle = txtTitle;
    c.repDrawNum = txtDrawNum;
    c.repNote1 = txtNote1;
    c.repNote2 = txtNote2;
    c.repClientLogoTop = txtClientLogo[0];
    c.repClientLogoBtm = txtClientLogo[1];
    c.fglLevelUseDipped = chkLabels[6].value && optFGLDipped;
    c.oglLevelUseDipped = chkLabels[8].value && optOGLDipped;
    return c;
}

namespace {
std::unique_ptr<LongSectionOptionsDialog>& Instance() {
    static std::unique_ptr<LongSectionOptionsDialog> dialog;
    return dialog;
}
}  // namespace

LongSectionOptionsDialog& LongSectionOptions() {
    auto& d = Instance();
    if (!d) d = std::make_unique<LongSectionOptionsDialog>();
    return *d;
}

void ResetLongSectionOptions() { Instance().reset(); }

}  // namespace fluvanta::sections
