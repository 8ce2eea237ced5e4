#pragma once
// The system clipboard through Qt (QClipboard of the application): plain
// text only, converted between Windows-1252 and Qt's UTF-16 at this edge.
// Needs a QGuiApplication; install it with setClipboard() once the
// application exists.
#include "platform/clipboard/Clipboard.h"

namespace fluvanta {

class QtClipboard : public ClipboardService {
public:
    std::string text() const override;
    void setText(std::string_view text) override;
};

}  // namespace fluvanta
