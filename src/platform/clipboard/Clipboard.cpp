#include "platform/clipboard/Clipboard.h"

namespace fluvanta {

namespace {

ClipboardService* gCurrentClipboard = nullptr;

MemoryClipboard& defaultClipboard() {
    static MemoryClipboard memory;
    return memory;
}

}  // namespace

ClipboardService& clipboard() { return gCurrentClipboard ? *gCurrentClipboard : defaultClipboard(); }

ClipboardService* setClipboard(ClipboardService* service) {
    ClipboardService* before = gCurrentClipboard;
    gCurrentClipboard = service;
    return before;
}

void ResetDefaultClipboard() { defaultClipboard().setText({}); }

}  // namespace fluvanta
