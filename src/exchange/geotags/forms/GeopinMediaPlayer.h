#pragma once
// The GeoPin Properties window's video player on Qt Multimedia. Only this
// file's source sees the multimedia headers.
#include <memory>

#include "exchange/geotags/GeopinPlayer.h"

class QWidget;

namespace fluvanta::forms {

// A hidden player whose picture is a child of `window`.
std::unique_ptr<GeopinPlayer> MakeGeopinMediaPlayer(QWidget* window);

}  // namespace fluvanta::forms
