#include "plan/dialogs/GeneralForms.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "network/support/CoverLevelFromModel.h"
#include "plan/dialogs/NetworkDialogHost.h"
#include "platform/runtime/Text.h"

namespace fluvanta {

// ---- Pvx_GeneralDialog --------------------------------------------------------------

ControlPlace GeneralDialog::resize(double clientW, double clientH) {
    clientWidth = std::round(clientW);
    clientHeight = std::round(clientH);
    return {kMargin, kMargin, std::max(0.0, clientWidth - 2 * kMargin), std::max(0.0, clientHeight - 2 * kMargin)};
}

namespace {
// The general dialogs shown; those the user has closed go at the next show.
std::vector<std::unique_ptr<GeneralDialog>> gOpenGeneralDialogs;
}  // namespace

void ShowGeneralText(const std::string& caption, const std::string& text, const std::string& fontName,
                     double fontSize) {
    std::erase_if(gOpenGeneralDialogs, [](const auto& d) {
        if (d->visible()) return false;
        networkDialogs().unload(*d);
        return true;
    });
    gOpenGeneralDialogs.push_back(std::make_unique<GeneralDialog>());
    GeneralDialog* dialog = gOpenGeneralDialogs.back().get();
    dialog->caption = caption;
    dialog->msg = text;
    dialog->fontName = fontName;
    dialog->fontSize = fontSize;
    networkDialogs().showGeneralDialog(*dialog);
}

// ---- Pvx_GeneralOkCancel ------------------------------------------------------------

void GeneralOkCancelDialog::load() { btnCode = kCancelled; }

void GeneralOkCancelDialog::clickOption(int index) {
    if (index < 0 || index >= static_cast<int>(opt.size())) return;
    for (int i = 0; i < static_cast<int>(opt.size()); ++i) opt[static_cast<std::size_t>(i)].value = i == index;
}

void GeneralOkCancelDialog::clickCheck(int index) {
    if (index < 0 || index >= static_cast<int>(chk.size())) return;
    chk[static_cast<std::size_t>(index)].value = !chk[static_cast<std::size_t>(index)].value;
}

void GeneralOkCancelDialog::clickOK() {
    btnCode = 1;
    setVisible(false);
}

void GeneralOkCancelDialog::clickCancel() {
    btnCode = kCancelled;
    setVisible(false);
}

void GeneralOkCancelDialog::unload() {
    btnCode = kCancelled;
    setVisible(false);
}

bool AskCoverLevelWithGeneralForm(const CoverLevelQuestion& q) {
    GeneralOkCancelDialog d;
    d.load();
    d.caption = q.caption;
    d.lblQuestion = q.question;
    const auto lines = static_cast<double>(std::max<std::size_t>(1, Split(q.captions, "\r\n").size()));
    const double height = lines * 240;
    // The two columns stand above the question, which moves below them.
    d.lblArray.push_back({q.captions, true, {120, 120, 2700, height}, 1});
    d.lblArray.push_back({q.values, true, {2940, 120, 2900, height}, 0});
    networkDialogs().showGeneralOkCancel(d);
    const bool ok = d.btnCode == 1;
    d.unload();
    return ok;
}

}  // namespace fluvanta
