#pragma once
// The system clipboard, as far as the program uses it: one plain text.
//
// The worksheet commands exchange blocks of cells through it: TAB between
// the cells of a row, a line break (CR LF, or CR alone) between rows; a
// final line break adds no row. Texts are Windows-1252 bytes, as everywhere
// in the program's logic; the Qt implementation converts at its edge.
//
// The process has one current clipboard, clipboard(). Until the program
// installs the system's (QtClipboard) or a test installs its own, it is an
// in-memory clipboard private to the process, so logic and tests never need
// a display.
#include <string>
#include <string_view>

namespace fluvanta {

class ClipboardService {
public:
    virtual ~ClipboardService() = default;
    // The clipboard's text; "" when it holds none (or something else, a
    // picture).
    virtual std::string text() const = 0;
    // Replaces the clipboard's content by the text.
    virtual void setText(std::string_view text) = 0;
};

// A clipboard that lives in memory: the default, and the one tests use.
class MemoryClipboard : public ClipboardService {
public:
    std::string text() const override { return text_; }
    void setText(std::string_view text) override { text_.assign(text); }

private:
    std::string text_;
};

// The current clipboard.
ClipboardService& clipboard();
// Installs a clipboard (not owned; null returns to the in-memory default) and
// returns the one installed before (null for the default).
ClipboardService* setClipboard(ClipboardService* service);
// Empties the in-memory default (for tests).
void ResetDefaultClipboard();

// Installs a clipboard for the life of the guard.
class ClipboardOverride {
public:
    explicit ClipboardOverride(ClipboardService& service) : previous_(setClipboard(&service)) {}
    ~ClipboardOverride() { setClipboard(previous_); }
    ClipboardOverride(const ClipboardOverride&) = delete;
    ClipboardOverride& operator=(const ClipboardOverride&) = delete;

private:
    ClipboardService* previous_;
};

}  // namespace fluvanta
