#include "exchange/geotags/forms/ShowGeopinProperties.h"

#include <dlfcn.h>

#include <gtest/gtest.h>

#include "common/display/PlanDisplayState.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMessageBox>
#include <QRect>
#include <QTest>
#include <QTreeWidget>

#include <memory>

#include "common/dialogs/forms/FormSupport.h"
#include "exchange/geotags/ExifPictures.h"
#include "exchange/geotags/GeoRefStuff.h"
#include "platform/canvas/RecordingCanvas.h"
#include "platform/qt/QtUiService.h"
#include "platform/ui/RecordingUi.h"
#include "support/LeakCheck.h"
#include "support/TestSupport.h"

namespace fluvanta {
namespace {

TEST(GeopinPropertiesForm, ListsTheTagsAndMovesTheFrame) {
    InstallGeotagModule();
    test::TempDir dir;
    ScriptedUi ui;
    UiOverride guard{ui};
    RecordingCanvas plan;
    plan.Scale(412000, 286500, 412500, 286000);
    for (const char* name : {"MH1.jpg", "MH2.jpg"}) {
        GeoRefPin2 p;
        p.Name = name;
        p.path = dir.path().string();
        p.east = name[2] == '1' ? 412100 : 413000;  // MH2 lies outside the view
        p.north = 286100;
        p.picLeftWC = p.east - 8;
        p.picTopWC = 286116;
        p.picWidthWC = p.picHeightWC = 16;
        test::writeFileBytes(GeotagPinFile(p), test::sitePhoto(true));
        gGeotagPins().add(p);
    }
    {
        forms::ShowGeopinProperties w(nullptr, [&] { return &plan; }, [] {});
        w.fName = dir.file("MH1.jpg");
        w.show();
        QApplication::processEvents();
        EXPECT_EQ(w.windowTitle(), "GeoPin Properties");
        EXPECT_EQ(w.cboFiles->count(), 2);
        EXPECT_EQ(w.cboFiles->currentIndex(), 0);
        ASSERT_GT(w.geopinProp->topLevelItemCount(), 10);
        EXPECT_EQ(w.geopinProp->topLevelItem(0)->text(0), "Make");
        bool lat = false;
        for (int i = 0; i < w.geopinProp->topLevelItemCount(); ++i)
            if (w.geopinProp->topLevelItem(i)->text(0) == "GPSLatitude") {
                EXPECT_EQ(w.geopinProp->topLevelItem(i)->text(1), "51 30' 12.34\"");
                lat = true;
            }
        EXPECT_TRUE(lat);
        w.grab().save(QString::fromStdString(test::screenshotPath(dir, "geopin-properties.png")));
        plan.clearRecord();
        w.chooseFile(1);  // outside the view: the old frame goes, no new one
        ASSERT_EQ(plan.primitives().size(), 4u);
        EXPECT_EQ(plan.primitives()[0].pen.colour, kPinUnframeColour);
        gRightClickX = 412100;
        gRightClickY = 286100;
        w.close();
        EXPECT_EQ(gRightClickX, 1e38);  // the held right click is cleared
        EXPECT_EQ(gRightClickY, 1e38);
    }
    RemoveGeotagModule();
}

// The photograph was taken away while the window stood open: coming back to
// the window tells the user once. Clicking the message away hands the window
// its keys again, and that is no return from another window: no second
// message, and no endless run of them.
TEST(GeopinPropertiesForm, AMissingFileIsToldOnceForEachReturnToTheWindow) {
    InstallGeotagModule();
    test::TempDir dir;
    QtUiService svc;
    UiOverride use(svc);
    RecordingCanvas plan;
    plan.Scale(412000, 286500, 412500, 286000);
    GeoRefPin2 p;
    p.Name = "MH1 cover.jpg";
    p.path = dir.path().string();
    p.east = 412100;
    p.north = 286100;
    const std::string file = GeotagPinFile(p);
    test::writeFileBytes(file, test::sitePhoto(true));
    gGeotagPins().add(p);
    // Clicks every message away; after five the photograph comes back, so
    // that a window asking again and again still lets the test end.
    int messages = 0;
    QTimer clicker;
    QObject::connect(&clicker, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        if (++messages == 5) test::writeFileBytes(file, test::sitePhoto(true));
        box->button(QMessageBox::Ok)->click();
    });
    clicker.start(10);
    {
        QWidget main;
        main.resize(400, 300);
        main.show();
        forms::ShowGeopinProperties w(&main, [&] { return &plan; }, [] {});
        w.fName = file;
        w.show();
        w.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        ASSERT_EQ(messages, 0);
        std::filesystem::remove(file);
        main.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
        w.activateWindow();
        QTest::qWait(600);
        EXPECT_EQ(messages, 1);
        EXPECT_TRUE(w.isActiveWindow());
        // Another return to the window tells it again.
        main.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
        w.activateWindow();
        QTest::qWait(600);
        EXPECT_EQ(messages, 2);
        w.close();
    }
    RemoveGeotagModule();
}

// Stands in for the media player: remembers what the window asks of it and
// reports the open states the test chooses.
class FakePlayer final : public GeopinPlayer {
public:
    bool isAvailable = true;
    std::string url;
    OpenState state = OpenState::Closed;
    bool visible = false;
    QRect place;
    int stops = 0;
    int closes = 0;

    bool available() const override { return isAvailable; }
    void setUrl(const std::string& path) override {
        url = path;
        report(OpenState::Opening);
    }
    OpenState openState() const override { return state; }
    void stop() override { ++stops; }
    void close() override {
        ++closes;
        url.clear();
        report(OpenState::Closed);
    }
    void setVisible(bool v) override { visible = v; }
    void move(int left, int top, int width, int height) override { place = QRect(left, top, width, height); }
    void report(OpenState s) {
        state = s;
        if (onOpenStateChanged) onOpenStateChanged();
    }
};

// A survey walk-over: a photograph of MH1, a video along the run to MH2 and
// a video whose file has gone, all in view of the plan.
class GeopinVideoForm : public ::testing::Test {
protected:
    void SetUp() override {
        InstallGeotagModule();
        plan.Scale(412000, 286500, 412500, 286000);
        addPin("MH1 cover.jpg", 412100, test::sitePhoto(true));
        addPin("MH1-MH2 walk.mp4", 412200, std::string("\0\0\0\x18" "ftypmp42", 12) + std::string(500, '\x5a'));
        addPin("MH2 outfall.mp4", 412300, {});
        auto p = std::make_unique<FakePlayer>();
        player = p.get();
        window = std::make_unique<forms::ShowGeopinProperties>(
            nullptr, [this] { return &plan; }, [] {}, std::move(p));
        window->fName = dir.file("MH1 cover.jpg");
        window->show();
        QApplication::processEvents();
    }
    void TearDown() override {
        window.reset();
        RemoveGeotagModule();
    }
    void addPin(const char* name, double east, const std::string& bytes) {
        GeoRefPin2 p;
        p.Name = name;
        p.path = dir.path().string();
        p.east = east;
        p.north = 286100;
        p.picLeftWC = east - 8;
        p.picTopWC = 286116;
        p.picWidthWC = p.picHeightWC = 16;
        if (!bytes.empty()) test::writeFileBytes(GeotagPinFile(p), bytes);
        gGeotagPins().add(p);
    }
    bool parked() const {
        return !player->visible && player->place == QRect(window->width() + forms::toPixels(1000), 0, 1, 1);
    }

    test::TempDir dir;
    ScriptedUi ui;
    UiOverride guard{ui};
    RecordingCanvas plan;
    FakePlayer* player = nullptr;
    std::unique_ptr<forms::ShowGeopinProperties> window;
};

TEST_F(GeopinVideoForm, AVideoPlaysOverThePictureAndListUntilAPictureIsChosen) {
    ASSERT_TRUE(parked() || !player->visible);
    window->chooseFile(1);
    EXPECT_EQ(player->url, dir.file("MH1-MH2 walk.mp4"));
    EXPECT_TRUE(player->visible);
    const int left = forms::toPixels(58), top = forms::toPixels(478);
    EXPECT_EQ(player->place, QRect(left, top, window->width() - left, window->height() - top));
    EXPECT_FALSE(window->geopinProp->isVisible());
    player->report(GeopinPlayer::OpenState::MediaOpen);
    EXPECT_TRUE(player->visible);
    EXPECT_FALSE(window->videoNote->isVisible());
    EXPECT_TRUE(ui.boxes().empty());

    const int stops = player->stops;
    window->chooseFile(0);  // the photograph: the video stops and goes
    EXPECT_GT(player->stops, stops);
    EXPECT_TRUE(parked());
    EXPECT_TRUE(window->geopinProp->isVisible());
    EXPECT_FALSE(window->videoNote->isVisible());

    window->chooseFile(1);
    player->report(GeopinPlayer::OpenState::MediaOpen);
    const int closes = player->closes;
    window->close();  // closing lets the video go
    EXPECT_GT(player->closes, closes);
    EXPECT_TRUE(parked());
}

TEST_F(GeopinVideoForm, ResizingKeepsAShownPlayerAndParksAHiddenOne) {
    window->resize(forms::toPixels(9600), forms::toPixels(6000));
    EXPECT_TRUE(parked());
    window->chooseFile(1);
    const QRect shown = player->place;
    window->resize(forms::toPixels(10000), forms::toPixels(6400));
    EXPECT_EQ(player->place, shown);
    EXPECT_TRUE(player->visible);
}

TEST_F(GeopinVideoForm, AVideoThatCannotPlayIsNamedInTheWindow) {
    struct Case {
        const char* what;
        bool available;
        GeopinPlayer::OpenState reported;  // Opening: nothing more is reported
        const char* reason;
    };
    const Case cases[] = {
        {"no media player", false, GeopinPlayer::OpenState::Opening, "no media player is installed"},
        {"bad file", true, GeopinPlayer::OpenState::Failed, "could not be opened"},
        {"never opens", true, GeopinPlayer::OpenState::Opening, "did not open in time"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        window->chooseFile(0);
        player->isAvailable = c.available;
        window->mediaOpenLimitMs = 20;
        window->chooseFile(1);
        if (c.reported != GeopinPlayer::OpenState::Opening) player->report(c.reported);
        EXPECT_TRUE(QTest::qWaitFor([&] { return window->videoNote->isVisible(); }, 5000));
        const std::string note = window->videoNote->text().toStdString();
        EXPECT_NE(note.find(dir.file("MH1-MH2 walk.mp4")), std::string::npos) << note;
        EXPECT_NE(note.find(c.reason), std::string::npos) << note;
        EXPECT_TRUE(parked());
        EXPECT_TRUE(ui.boxes().empty());  // no box to click away
        window->chooseFile(0);
        EXPECT_FALSE(window->videoNote->isVisible());
    }
}

TEST_F(GeopinVideoForm, AnOpenedVideoIsNotCutOffByTheTimeLimit) {
    window->mediaOpenLimitMs = 20;
    window->chooseFile(1);
    player->report(GeopinPlayer::OpenState::MediaOpen);
    QTest::qWait(100);
    EXPECT_TRUE(player->visible);
    EXPECT_FALSE(window->videoNote->isVisible());
}

TEST_F(GeopinVideoForm, AMissingVideoGivesTheMessageAndNoPlayer) {
    ui.pushAnswer(vbOK);
    window->chooseFile(2);
    ASSERT_EQ(ui.boxes().size(), 1u);
    EXPECT_EQ(ui.boxes()[0].text, "File reference invalid or missing.");
    EXPECT_EQ(ui.boxes()[0].title, "Missing file");
    EXPECT_EQ(ui.boxes()[0].icon, MsgIcon::Information);
    EXPECT_TRUE(player->url.empty());
    EXPECT_FALSE(player->visible);
}

// The program's own player on this machine, offscreen: a real video opens
// (or, where this machine has no media support, is named with the reason),
// and a file that is no video is named in the window; nothing crashes or
// waits for ever.
TEST(GeopinPropertiesForm, TheRealPlayerOpensAVideoAndGivesUpOnABrokenOne) {
    InstallGeotagModule();
    test::TempDir dir;
    ScriptedUi ui;
    UiOverride guard{ui};
    RecordingCanvas plan;
    plan.Scale(412000, 286500, 412500, 286000);
    GeoRefPin2 p;
    p.Name = "MH1 walk.mp4";
    p.path = dir.path().string();
    p.east = 412100;
    p.north = 286100;
    test::writeFileBytes(GeotagPinFile(p), std::string(4096, '\x5a'));
    gGeotagPins().add(p);
    p.Name = "MH1-MH2 walk.mp4";
    test::writeFileBytes(GeotagPinFile(p), test::readFileBytes(test::fixturePath("pictures/site-walk.mp4")));
    gGeotagPins().add(p);
    // Qt Multimedia's video window keeps its offscreen backing store past the
    // end of the program; what the media stack allocates here is not counted
    // as a leak (every other test of these windows is).
    test::LeakCheckPause mediaStack;
    // The media library is loaded with the first video that opens, not with
    // the program or the window.
    const auto mediaLoaded = [] {
        void* lib = ::dlopen("libQt6Multimedia.so.6", RTLD_LAZY | RTLD_NOLOAD);
        if (lib) ::dlclose(lib);
        return lib != nullptr;
    };
    EXPECT_FALSE(mediaLoaded());
    {
        forms::ShowGeopinProperties w(nullptr, [&] { return &plan; }, [] {});
        // The first video loads the whole media stack; on a machine busy with
        // a parallel build that has taken over 26 s, so the window is given
        // far longer than a user would wait before it gives up.
        w.mediaOpenLimitMs = 120000;
        w.fName = dir.file("MH1-MH2 walk.mp4");
        w.show();
        using State = GeopinPlayer::OpenState;
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return w.player().openState() == State::MediaOpen || w.videoNote->isVisible(); }, 150000));
        if (w.player().available()) {
            EXPECT_EQ(w.player().openState(), State::MediaOpen) << w.videoNote->text().toStdString();
            EXPECT_TRUE(mediaLoaded());
            EXPECT_FALSE(w.videoNote->isVisible());
            w.showFile();  // activated again: the video goes on
            EXPECT_EQ(w.player().openState(), State::MediaOpen);
        } else {
            EXPECT_NE(w.videoNote->text().toStdString().find("no media player"), std::string::npos);
        }
        w.grab().save(QString::fromStdString(test::screenshotPath(dir, "geopin-properties-video.png")));

        w.chooseFile(0);
        EXPECT_TRUE(QTest::qWaitFor([&] { return w.videoNote->isVisible(); }, 45000));
        const std::string note = w.videoNote->text().toStdString();
        EXPECT_NE(note.find("MH1 walk.mp4"), std::string::npos);
        EXPECT_NE(note.find(w.player().available() ? "could not be opened" : "no media player"), std::string::npos)
            << note;
        EXPECT_TRUE(ui.boxes().empty());

        w.chooseFile(1);  // the good video again opens afresh
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return w.player().openState() == State::MediaOpen || w.videoNote->isVisible(); }, 45000));
        EXPECT_EQ(w.videoNote->isVisible(), !w.player().available());
        w.close();
        EXPECT_EQ(w.player().openState(), State::Closed);
    }
    RemoveGeotagModule();
}

}  // namespace
}  // namespace fluvanta
