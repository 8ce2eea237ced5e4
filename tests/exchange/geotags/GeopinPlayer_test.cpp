#include "exchange/geotags/GeopinPlayer.h"

#include <gtest/gtest.h>

namespace fluvanta {
namespace {

using State = GeopinPlayer::OpenState;

TEST(GeopinVideoNote, NamesTheFileAndWhyOnlyWhenTheVideoCannotShow) {
    const std::string file = "/home/surveys/Riverside/MH4-MH5 walk.mp4";
    struct Case {
        bool available;
        State state;
        bool timedOut;
        const char* reason;  // "" : no note
    };
    const Case cases[] = {
        {true, State::Opening, false, ""},
        {true, State::MediaOpen, false, ""},
        {true, State::MediaOpen, true, ""},  // opened just as the time ran out
        {true, State::Closed, false, ""},
        {true, State::Opening, true, "did not open in time"},
        {true, State::Failed, false, "could not be opened"},
        {true, State::Failed, true, "could not be opened"},
        {false, State::Closed, false, "no media player is installed"},
        {false, State::Opening, true, "no media player is installed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.available << " " << int(c.state) << " " << c.timedOut);
        const std::string note = GeopinVideoNote(file, c.available, c.state, c.timedOut);
        if (*c.reason == '\0') {
            EXPECT_EQ(note, "");
            continue;
        }
        EXPECT_EQ(note.rfind("Video: " + file + "\n", 0), 0u) << note;
        EXPECT_NE(note.find(c.reason), std::string::npos) << note;
    }
}

}  // namespace
}  // namespace fluvanta
