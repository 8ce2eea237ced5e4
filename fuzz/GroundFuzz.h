#pragma once
// Shared by the ground-model reader targets: a user who answers every box the
// way Escape would (Cancel, or No, or OK alone), so that an error box is
// never answered "retry" and a run always ends.
#include "platform/ui/RecordingUi.h"

namespace fluvanta::fuzz {

class EscapeUi : public RecordingUi {
public:
    EscapeUi() { maxEvents_ = 64; }
    int messageBox(const MessageBoxRequest& request) override { return request.escapeAnswer(); }
    int buttonBox(const ButtonBoxRequest& request) override {
        return request.cancelIndex >= 0 ? request.cancelIndex : request.defaultIndex;
    }
    std::string inputBox(const InputBoxRequest&) override { return {}; }
    using UiService::inputBox;
    std::string chooseFile(const FileDialogRequest&) override { return {}; }
    std::string chooseFolder(const FolderDialogRequest&) override { return {}; }
};

}  // namespace fluvanta::fuzz
