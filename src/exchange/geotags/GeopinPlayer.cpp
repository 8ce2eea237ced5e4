#include "exchange/geotags/GeopinPlayer.h"

namespace fluvanta {

std::string GeopinVideoNote(const std::string& file, bool available, GeopinPlayer::OpenState state,
                            bool timedOut) {
    if (!available) return "Video: " + file + "\nVideos cannot be played here: no media player is installed.";
    if (state == GeopinPlayer::OpenState::Failed) return "Video: " + file + "\nThe video could not be opened.";
    if (timedOut && state != GeopinPlayer::OpenState::MediaOpen)
        return "Video: " + file + "\nThe video did not open in time.";
    return {};
}

}  // namespace fluvanta
