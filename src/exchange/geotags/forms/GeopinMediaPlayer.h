#pragma once
// The GeoPin Properties window's video player on Qt Multimedia: each file is
// tried in a helper program first, and the media library itself is loaded
// (GeopinMediaOutput.h, a module of its own) with the first video that opens.
#include <memory>

#include "exchange/geotags/GeopinPlayer.h"

class QWidget;

namespace fluvanta::forms {

// A hidden player whose picture is a child of `window`.
std::unique_ptr<GeopinPlayer> MakeGeopinMediaPlayer(QWidget* window);

}  // namespace fluvanta::forms
