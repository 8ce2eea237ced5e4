#include "exchange/geotags/forms/GeotagForms.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDropEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QListView>
#include <QMimeData>
#include <QPixmap>
#include <QPointer>
#include <QStatusBar>
#include <QTableView>
#include <QTest>
#include <QUrl>

#include "app/HeadlessMainWindow.h"
#include "app/MainWindow.h"
#include "common/commands/CommandRegistry.h"
#include "common/ProjectSettings.h"
#include "exchange/geotags/ExifPictures.h"
#include "exchange/geotags/GeoRefStuff.h"
#include "platform/grid/Grid.h"
#include "platform/qt/GridView.h"
#include "platform/qt/QtText.h"
#include "platform/runtime/Text.h"
#include "platform/runtime/TextFile.h"
#include "platform/ui/RecordingUi.h"
#include "support/TestSupport.h"

namespace fluvanta {
namespace {

class GeotagEditorForm : public ::testing::Test {
protected:
    void SetUp() override {
        InstallGeotagModule();
        gProjectFolder = dir.path().string();
        network = dir.file("SITE.PVX");
        test::writeFileBytes(network, "[GEOTAG LIB]\r\nlib=" + dir.file("site.JQV") + "\r\n");
        GeoRefPin2 a;
        a.ParseSchedData(R"("MH1 cover.jpg","/site/photos/","2019/03/05 14:22:10","redcam","255","412000.5","286010","52.5","0","0","1","lid cracked","","","")");
        GeoRefPin2 b;
        b.ParseSchedData(R"("walk to outfall.mp4","/site/photos/","","moviecam","0","412040","286030","51.2","2","-3","0","","","","")");
        gGeotagPins().add(a);
        gGeotagPins().add(b);
    }
    void TearDown() override {
        forms::RemoveGeotagForms();
        RemoveGeotagModule();
        gProjectFolder.clear();
    }
    test::TempDir dir;
    ScriptedUi ui;
    UiOverride guard{ui};
    std::string network;
};

TEST_F(GeotagEditorForm, OpensWithThePinsAndTheLibraryName) {
    QWidget owner;
    forms::InstallGeotagForms(&owner);
    ASSERT_TRUE(gCommands.geotagManager);
    HeadlessMainWindow view;
    Grid sheets(4);
    MainWindow main(view, sheets);
    gCommands.geotagManager(main, network, "REDCAM", 0, 0);
    forms::geotagEditor* w = forms::CurrentGeotagEditor();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), "Geotag Manager");
    EXPECT_EQ(w->logic().defaultColour, "redcam");
    EXPECT_EQ(w->logic().fpGeo().maxRows(1), 2);
    EXPECT_EQ(fromQString(w->lblSchedName->text()), dir.file("site.JQV"));
    QApplication::processEvents();
    w->grab().save(QString::fromStdString(test::screenshotPath(dir, "geotag-manager.png")));

    // A photograph dropped on the window becomes a row.
    const std::string photo = dir.file("MH2.jpg");
    test::writeFileBytes(photo, test::sitePhoto(true));
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(QString::fromStdString(photo))});
    w->dropPaths(forms::PathsOfMimeData(&data));
    EXPECT_EQ(w->logic().fpGeo().maxRows(1), 3);
    EXPECT_EQ(w->logic().fpGeo().text(1, colFile, 3), "MH2.jpg");
    // Dragged text carries no files: nothing happens.
    QMimeData text;
    text.setText("MH3.jpg");
    EXPECT_TRUE(forms::PathsOfMimeData(&text).empty());
    w->dropPaths(forms::PathsOfMimeData(&text));
    EXPECT_EQ(w->logic().fpGeo().maxRows(1), 3);

    // The default colour frame.
    w->show();
    w->showColourFrame();
    EXPECT_TRUE(w->colourFrameShown());
    EXPECT_FALSE(w->Mnu_File->isEnabled());
    w->grab().save(QString::fromStdString(test::screenshotPath(dir, "geotag-manager-colour.png")));
    w->closeColourFrame();
    EXPECT_FALSE(w->colourFrameShown());
    EXPECT_TRUE(w->Mnu_File->isEnabled());

    // Import Pictures opens a file pane with the instruction.
    w->logic().Mnu_File_Click(3);
    ASSERT_EQ(w->panes().size(), 1u);
    w->panes()[0]->setCurrentFolder(dir.path().string());
    QApplication::processEvents();
    w->panes()[0]->grab().save(QString::fromStdString(test::screenshotPath(dir, "drag-drop-pane.png")));
    EXPECT_EQ(w->statusBar()->currentMessage().left(16), "File types: ~BMP");

    // Cancel closes without touching the pins.
    QPointer<forms::geotagEditor> guardW(w);
    w->AbortButton->click();
    QApplication::processEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(guardW.isNull());
    EXPECT_EQ(gGeotagPins().count(), 2);
}


// A designer corrects a pin's position and level by typing into the grid and
// clicks OK with the last cell still open: the pins in memory and the library
// file hold the typed numbers, the other pin as it was. Closing the window
// by its title bar after typing changes nothing.
TEST_F(GeotagEditorForm, TypedCoordinatesReachThePinsAndTheLibraryOnOk) {
    QWidget owner;
    forms::InstallGeotagForms(&owner);
    HeadlessMainWindow view;
    Grid sheets(4);
    MainWindow main(view, sheets);
    struct Edit {
        int col;
        const char* typed;
    };
    const Edit edits[] = {{colEast, "412001.25"}, {colNorth, "286012.5"}, {colLevel, "52.35"}, {colOffsetEast, "-1.5"}};
    auto typeInto = [](forms::geotagEditor& w, int col, const char* typed) {
        QTableView* table = w.fpGeo->tableView();
        const QRect cell = table->visualRect(w.fpGeo->cellIndex(col, 1));
        ASSERT_TRUE(cell.isValid()) << col;
        QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
        QTest::keyClicks(table, QString::fromLatin1(typed));
    };
    for (bool ok : {false, true}) {
        SCOPED_TRACE(ok ? "OK" : "title bar");
        gCommands.geotagManager(main, network, "redcam", 0, 0);
        QPointer<forms::geotagEditor> w = forms::CurrentGeotagEditor();
        ASSERT_FALSE(w.isNull());
        w->show();
        QApplication::setActiveWindow(w);
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
        for (const Edit& e : edits) {
            typeInto(*w, e.col, e.typed);
            // Enter takes the cell (the last one stays open for OK to take).
            if (&e != &edits[std::size(edits) - 1]) QTest::keyClick(w->fpGeo->tableView(), Qt::Key_Return);
        }
        if (ok)
            QTest::mouseClick(w->ApplyButton, Qt::LeftButton);
        else
            w->close();
        QApplication::processEvents();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(w.isNull());
        ASSERT_EQ(gGeotagPins().count(), 2);
        const GeoRefPin2& first = gGeotagPins().pins()[0];
        const GeoRefPin2& second = gGeotagPins().pins()[1];
        EXPECT_EQ(first.Name, "MH1 cover.jpg");
        EXPECT_EQ(first.east, ok ? 412001.25 : 412000.5);
        EXPECT_EQ(first.north, ok ? 286012.5 : 286010);
        EXPECT_EQ(first.Level, ok ? 52.35 : 52.5);
        EXPECT_EQ(first.east_offset, ok ? -1.5 : 0);
        EXPECT_EQ(second.east, 412040);
        EXPECT_EQ(second.north_offset, -3);
        std::string library;
        const bool written = ReadFileBytes(dir.file("site.JQV"), library) || ReadFileBytes(LCase(dir.file("site.JQV")), library);
        EXPECT_EQ(written, ok);
        if (ok) {
            EXPECT_NE(library.find("\"412001.25\",\"286012.5\",\"52.35\",\"-1.5\""), std::string::npos) << library;
            EXPECT_NE(library.find("\"412040\",\"286030\",\"51.2\",\"2\",\"-3\""), std::string::npos) << library;
        }
    }
}


// The sample project's pins in the manager: each photograph's row shows its
// thumbnail in the Image cell, found from the library's folder; the video's
// row follows them.
TEST(GeotagManagerThumbnails, TheSamplePhotosShowInTheImageColumn) {
    InstallGeotagModule();
    ScriptedUi ui;
    UiOverride guard{ui};
    test::TempDir dir;
    const std::string network = test::fixturePath("../../samples/projects/Sample/Sample.pvx");
    ASSERT_TRUE(geoRefStuff::ReadPRS(network, gGeotagPins()));
    QWidget owner;
    forms::InstallGeotagForms(&owner);
    HeadlessMainWindow view;
    Grid sheets(4);
    MainWindow main(view, sheets);
    gCommands.geotagManager(main, network, "blackcam", 0, 0);
    forms::geotagEditor* w = forms::CurrentGeotagEditor();
    ASSERT_NE(w, nullptr);
    Grid& g = w->logic().fpGeo();
    ASSERT_EQ(g.maxRows(1), 3);
    EXPECT_EQ(g.text(1, 1, 3), "MH01-MH03 walk.mp4");
    for (std::int32_t r = 1; r <= 2; ++r) {
        EXPECT_TRUE(g.cellPicture(1, 5, r)) << r;
        EXPECT_GT(g.rowHeight(1, r), 600) << r;
    }
    QApplication::processEvents();
    w->grab().save(QString::fromStdString(test::screenshotPath(dir, "geotag-manager-thumbnails.png")));
    EXPECT_TRUE(ui.boxes().empty());
    forms::RemoveGeotagForms();
    RemoveGeotagModule();
}

}  // namespace
}  // namespace fluvanta
