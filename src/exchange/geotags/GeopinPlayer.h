#pragma once
// The media player of the GeoPin Properties window, as the window uses it:
// it is given a video file, reports when the file is open, and is stopped,
// closed, shown, hidden and placed by the window. The window's own player
// plays the video as soon as it is open; tests give the window one of their
// own. Places and sizes are in pixels of the window.
#include <functional>
#include <string>

namespace fluvanta {

class GeopinPlayer {
public:
    enum class OpenState {
        Closed,     // no file
        Opening,    // file given, not open yet
        MediaOpen,  // open: the video shows
        Failed,     // the file cannot be played
    };

    virtual ~GeopinPlayer() = default;

    // False when the program has no way of playing videos here (no media
    // backend on this machine); the window then names the file only.
    virtual bool available() const = 0;
    // Opens `path` (replacing what was open).
    virtual void setUrl(const std::string& path) = 0;
    virtual OpenState openState() const = 0;
    virtual void stop() = 0;
    // Stops and lets the file go.
    virtual void close() = 0;
    virtual void setVisible(bool visible) = 0;
    virtual void move(int left, int top, int width, int height) = 0;

    // Called whenever openState() changes, on the user-interface thread.
    std::function<void()> onOpenStateChanged;
};

// What the window writes in place of the video when it cannot show it: the
// file and why; "" when the player has it open or is still opening it.
// `timedOut`: the player did not open the file in the time allowed.
std::string GeopinVideoNote(const std::string& file, bool available, GeopinPlayer::OpenState state,
                            bool timedOut);

}  // namespace fluvanta
