#pragma once
// The picture and sound of the GeoPin Properties window's video player, on
// Qt Multimedia. They live in a module of their own (GeopinMediaOutput.cpp,
// built as kGeopinMediaOutputModule beside the program and its helpers) that
// the player loads the first time it has a video to play, so that the
// program does not load the media libraries to start.
#include <functional>

class QRect;
class QString;
class QWidget;

namespace fluvanta::forms {

class GeopinMediaOutput {
public:
    // What the media library reports of the file given.
    enum class Status { Loaded, Buffering, Buffered, Ended, Invalid, Other };

    virtual ~GeopinMediaOutput() = default;

    // Plays `file` from the start (an empty name lets the file go).
    virtual void setSource(const QString& file) = 0;
    virtual void play() = 0;
    virtual void stop() = 0;
    virtual void setVisible(bool visible) = 0;
    virtual void setGeometry(const QRect& place) = 0;

    // Called on the user-interface thread when the media status changes,
    // and when the media library reports an error.
    std::function<void(Status)> onStatus;
    std::function<void()> onError;
};

// The module's file name and the maker it exports: a new output whose
// picture is a hidden child of `window` (owned by the window), placed at
// `place` and shown when `visible`.
inline constexpr const char* kGeopinMediaOutputModule = "fluvanta-media-output.so";
inline constexpr const char* kMakeGeopinMediaOutput = "fluvanta_make_geopin_media_output";
using MakeGeopinMediaOutputFn = GeopinMediaOutput* (*)(QWidget* window, const QRect& place, bool visible);

}  // namespace fluvanta::forms
