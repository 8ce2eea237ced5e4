// Exports as a designer makes them from the real window: File > Export >
// AutoCAD > 2D with the export's own dialog and the program's file dialog,
// and File > Export > Google Earth KML. The files written are read back:
// the drawing holds the network's layers, lines and labels, the KML one
// placemark per node at the node's place; and the project is left without
// work folders it has no use for.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QXmlStreamReader>

#include <cmath>
#include <filesystem>
#include <algorithm>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/forms/FluvantaMain.h"
#include "scenarios/ScenarioChecks.h"
#include "scenarios/ScenarioHarness.h"

namespace fluvanta::scenario {
namespace {

namespace fs = std::filesystem;

// One entity of a DXF drawing: its type, layer, text and text height (TEXT, MTEXT).
struct DxfEntity {
    std::string type, layer, text;
    std::string height;
};

// The entities of a text DXF's ENTITIES section, as a CAD program reads them.
std::vector<DxfEntity> ReadDxfEntities(const std::string& dxf) {
    std::vector<DxfEntity> out;
    std::istringstream in(dxf);
    std::string code, value;
    bool inEntities = false, sectionName = false;
    const auto trim = [](std::string& s) {
        while (!s.empty() && (s.back() == '\r' || s.back() == ' ')) s.pop_back();
        while (!s.empty() && s.front() == ' ') s.erase(0, 1);
    };
    while (std::getline(in, code) && std::getline(in, value)) {
        trim(code);
        trim(value);
        if (code == "0") {
            if (value == "SECTION") sectionName = true;
            else if (value == "ENDSEC") inEntities = false;
            else if (inEntities) out.push_back({value, {}, {}});
            continue;
        }
        if (code == "2" && sectionName) {
            inEntities = value == "ENTITIES";
            sectionName = false;
            continue;
        }
        if (!inEntities || out.empty()) continue;
        if (code == "8") out.back().layer = value;
        if (code == "1") out.back().text = value;
        if (code == "40") out.back().height = value;
    }
    return out;
}

class ScenarioExport : public Scenario {
protected:
    void clickButton(QWidget* window, const char* name) {
        auto* b = window->findChild<QPushButton*>(QString::fromLatin1(name));
        ASSERT_NE(b, nullptr) << "no button " << name << " in " << window->windowTitle().toStdString();
        ASSERT_TRUE(b->isVisible() && b->isEnabled()) << name << " cannot be clicked";
        click(b, b->rect().center());
    }
    // The program's file dialog: the name typed over what the box holds, then its Save.
    void saveAs(QWidget* dialog, const QString& name) {
        auto* box = dialog->findChild<QLineEdit*>(QStringLiteral("txtFileName"));
        ASSERT_NE(box, nullptr) << "no file name box in " << dialog->windowTitle().toStdString();
        click(box, box->rect().center());
        key(Qt::Key_A, Qt::ControlModifier);
        type(name);
        EXPECT_EQ(box->text(), name);
        clickButton(dialog, "btnOpen");
    }
};

TEST_F(ScenarioExport, AutoCad2DWritesTheNetworksLayersAndNoEmptyWorkFolder) {
    start();
    openSample();
    const fs::path drawing = projectFolder() / "Sample drawing.dxf";
    bool options = false, fileDialog = false;
    whenDialog([&](QWidget* dialog) {
        options = dialog->windowTitle() == "Export to 2D CAD";
        screenshot(dialog, "export-cad-options.png");
        expectWindowsOnScreen();
        ExpectCaptionsWhole(dialog);
        // Every item of the drawing; the DXF version the dialog offers.
        for (QCheckBox* item : dialog->findChildren<QCheckBox*>())
            if (item->objectName().startsWith(QStringLiteral("chkItems")) && !item->isChecked())
                click(item, QPoint(8, item->height() / 2));
        auto* type = dialog->findChild<QComboBox*>(QStringLiteral("CADVersion"));
        ASSERT_NE(type, nullptr);
        EXPECT_EQ(type->currentText(), "Autocad DXF");
        clickButton(dialog, "OKButton");
    });
    whenDialog([&](QWidget* dialog) {
        fileDialog = true;
        screenshot(dialog, "export-cad-file.png");
        expectWindowsOnScreen();
        saveAs(dialog, QStringLiteral("Sample drawing.dxf"));
    });
    expectBox("Export completed", QMessageBox::Ok);
    chooseMenu({"File", "Export", "AutoCAD", "2D"});
    ASSERT_TRUE(waitFor([this] { return boxesMatching("Export") > 0; }, 10000)) << "the export said nothing";
    EXPECT_TRUE(options) << "no export options were asked for";
    EXPECT_TRUE(fileDialog) << "no file was asked for";
    ASSERT_TRUE(fs::exists(drawing));

    const std::vector<DxfEntity> entities = ReadDxfEntities(fileText(drawing));
    std::map<std::string, int> perLayer, perType;
    std::map<std::string, std::vector<std::string>> textsOn;
    for (const DxfEntity& e : entities) {
        ++perLayer[e.layer];
        ++perType[e.type];
        if (!e.text.empty()) textsOn[e.layer].push_back(e.text);
    }
    std::ostringstream all;
    for (const auto& [layer, n] : perLayer) all << layer << ":" << n << " ";
    for (const auto& [type, n] : perType) all << type << ":" << n << " ";
    SCOPED_TRACE("the drawing holds " + all.str());
    const auto labelled = [&](const std::string& layer, const std::string& text) {
        const auto& t = textsOn[layer];
        return std::find(t.begin(), t.end(), text) != t.end();
    };
    // The sample's library puts every type on the CAD layer "unknown": its
    // fourteen manholes and twelve pipes are drawn there, the manholes
    // named on its node text layer, the pipes' inverts on its invert layer,
    // an arrow and a trench per pipe on theirs.
    EXPECT_GE(perLayer["unknown"], 14 + 12);
    for (const char* id : {"MH01", "MH02", "MH03", "MH04", "MH05", "MH06", "MH07", "MH08", "MH09", "MH10", "MH11",
                           "MH12", "SW01", "SW02"})
        EXPECT_TRUE(labelled("unknown_Text_Nodes", id)) << id << " is not labelled";
    EXPECT_TRUE(labelled("unknown_Text_Inverts", "IL=10.900")) << "MH01's outlet invert is not written";
    EXPECT_TRUE(labelled("unknown_Text_Inverts", "IL=8.800")) << "MH08's inlet invert is not written";
    EXPECT_EQ(perLayer["unknown_Arrows"], 12);
    EXPECT_GE(perLayer["unknown_Trenches"], 12);
    EXPECT_GE(perType["LWPOLYLINE"] + perType["LINE"], 14 + 12);
    // The sample's three geotag pins, each with its picture.
    EXPECT_EQ(perType["IMAGE"], 3);
    EXPECT_TRUE(labelled("GeotagPins_Overlay", "MH01 cover.jpg"));

    // The pins' pictures went beside the drawing; the project holds no
    // empty work folder.
    EXPECT_FALSE(fs::exists(projectFolder() / "OleHandling")) << "an OleHandling folder was made in the project";
}

// The text height box as a designer meets it: letters typed into it are
// dropped, a box cleared and left takes "0.500", the drawing's texts are
// that high, and the next export's dialog shows the stored height again.
TEST_F(ScenarioExport, AutoCad2DTextHeightTakesNumbersOnlyAndIsKept) {
    start();
    openSample();
    const fs::path drawing = projectFolder() / "Heights.dxf";
    bool options = false;
    whenDialog([&](QWidget* dialog) {
        options = dialog->windowTitle() == "Export to 2D CAD";
        for (QCheckBox* item : dialog->findChildren<QCheckBox*>()) {
            const QString name = item->objectName();
            if (!name.startsWith(QStringLiteral("chkItems"))) continue;
            // Nodes, pipes and their texts only.
            const bool wanted = name == "chkItems1" || name == "chkItems2" || name == "chkItems4";
            if (item->isChecked() != wanted) click(item, QPoint(8, item->height() / 2));
        }
        auto* height = dialog->findChild<QLineEdit*>(QStringLiteral("txtTextHt"));
        ASSERT_NE(height, nullptr);
        click(height, height->rect().center());
        settle(10);
        EXPECT_EQ(height->selectedText(), height->text());
        const QString before = height->text();
        type("ab");
        EXPECT_EQ(height->text(), before);  // letters type nothing, not even over a selection
        key(Qt::Key_Backspace);
        type("k!m");
        EXPECT_EQ(height->text(), "");
        type("\t");
        EXPECT_EQ(height->text(), "0.500");
        clickButton(dialog, "OKButton");
    });
    whenDialog([&](QWidget* dialog) { saveAs(dialog, QStringLiteral("Heights.dxf")); });
    expectBox("Export completed", QMessageBox::Ok);
    chooseMenu({"File", "Export", "AutoCAD", "2D"});
    ASSERT_TRUE(waitFor([this] { return boxesMatching("Export") > 0; }, 10000)) << "the export said nothing";
    ASSERT_TRUE(options);
    ASSERT_TRUE(fs::exists(drawing));
    EXPECT_EQ(iniValue(fluvantaIni(), "CAD Export 2D", "text ht"), "0.500");
    int texts = 0;
    for (const DxfEntity& e : ReadDxfEntities(fileText(drawing))) {
        if (e.type != "TEXT") continue;
        ++texts;
        EXPECT_DOUBLE_EQ(std::stod(e.height), 0.5) << e.layer << " " << e.text;
    }
    // A name and two inverts and a gradient for each of the sample's twelve pipes at least.
    EXPECT_GE(texts, 12 * 3);

    // The next export's dialog shows what was kept; Cancel ends it.
    QString shown;
    whenDialog([&](QWidget* dialog) {
        auto* height = dialog->findChild<QLineEdit*>(QStringLiteral("txtTextHt"));
        ASSERT_NE(height, nullptr);
        shown = height->text();
        clickButton(dialog, "CancelButton");
    });
    chooseMenu({"File", "Export", "AutoCAD", "2D"});
    ASSERT_TRUE(waitFor([&] { return !shown.isEmpty(); }));
    EXPECT_EQ(shown, "0.500");
}

// A placemark of a KML document: its name and its first point (longitude, latitude).
struct KmlPlacemark {
    QString name;
    double lon = 0, lat = 0;
    bool point = false;
};

// The placemarks of a KML document; `error` holds what a reader finds wrong with its XML.
std::vector<KmlPlacemark> ReadKmlPlacemarks(const std::string& kml, QString& error) {
    std::vector<KmlPlacemark> out;
    QXmlStreamReader xml(QByteArray::fromStdString(kml));
    bool inPlacemark = false, inPoint = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            if (xml.name() == QLatin1String("Placemark")) {
                inPlacemark = true;
                out.push_back({});
            } else if (inPlacemark && xml.name() == QLatin1String("name")) {
                out.back().name = xml.readElementText().trimmed();
            } else if (inPlacemark && xml.name() == QLatin1String("Point")) {
                inPoint = true;
            } else if (inPoint && xml.name() == QLatin1String("coordinates") && !out.back().point) {
                const QStringList v = xml.readElementText().trimmed().split(QLatin1Char(','));
                if (v.size() >= 2) {
                    out.back().lon = v[0].toDouble();
                    out.back().lat = v[1].toDouble();
                    out.back().point = true;
                }
            }
        } else if (xml.isEndElement()) {
            if (xml.name() == QLatin1String("Placemark")) inPlacemark = false;
            if (xml.name() == QLatin1String("Point")) inPoint = false;
        }
    }
    if (xml.hasError()) error = xml.errorString() + QStringLiteral(" at line %1").arg(xml.lineNumber());
    return out;
}

TEST_F(ScenarioExport, GoogleEarthKmlPlacesEveryNodeWhereItIs) {
    start();
    openSample();
    const fs::path kml = projectFolder() / "Sample network.kml";
    bool options = false, fileDialog = false;
    whenDialog([&](QWidget* dialog) {
        options = dialog->windowTitle() == "KML Export Options";
        screenshot(dialog, "export-kml-options.png");
        expectWindowsOnScreen();
        ExpectCaptionsWhole(dialog);
        auto* nodes = dialog->findChild<QCheckBox*>(QStringLiteral("exportCheck0"));
        ASSERT_NE(nodes, nullptr);
        if (!nodes->isChecked()) click(nodes, QPoint(8, nodes->height() / 2));
        EXPECT_TRUE(nodes->isChecked());
        clickButton(dialog, "OKButton");
    });
    whenDialog([&](QWidget* dialog) {
        fileDialog = true;
        expectWindowsOnScreen();
        saveAs(dialog, QStringLiteral("Sample network.kml"));
    });
    expectBox("completed", QMessageBox::Ok);
    chooseMenu({"File", "Export", "Google Earth KML"});
    ASSERT_TRUE(waitFor([this] { return boxesMatching("KML") > 0; }, 10000)) << "the export said nothing";
    EXPECT_TRUE(options) << "no export options were asked for";
    EXPECT_TRUE(fileDialog) << "no file was asked for";
    ASSERT_TRUE(fs::exists(kml));

    QString error;
    const std::vector<KmlPlacemark> placemarks = ReadKmlPlacemarks(fileText(kml), error);
    EXPECT_TRUE(error.isEmpty()) << "the KML is not well-formed: " << error.toStdString();
    std::map<QString, KmlPlacemark> byName;
    for (const KmlPlacemark& p : placemarks)
        if (p.point) byName[p.name] = p;
    for (const char* id : {"MH01", "MH02", "MH03", "MH04", "MH05", "MH06", "MH07", "MH08", "MH09", "MH10", "MH11",
                           "MH12", "SW01", "SW02"}) {
        ASSERT_EQ(byName.count(QString::fromLatin1(id)), 1u) << "no placemark at a point named " << id;
        // The sample lies about 400000 E, 200000 N of the British grid: on
        // its central meridian (2 degrees west), near 51.7 degrees north.
        const KmlPlacemark& p = byName[QString::fromLatin1(id)];
        EXPECT_NEAR(p.lon, -2.0, 0.01) << id;
        EXPECT_NEAR(p.lat, 51.72, 0.05) << id;
    }
    // MH02 lies 40 m east and 5 m north of MH01: about 0.00058 degrees of
    // longitude and 0.000045 of latitude there.
    const KmlPlacemark &mh01 = byName["MH01"], &mh02 = byName["MH02"];
    EXPECT_NEAR(mh02.lon - mh01.lon, 40.0 / (111320.0 * std::cos(mh01.lat * M_PI / 180)), 0.00005);
    EXPECT_NEAR(mh02.lat - mh01.lat, 5.0 / 111250.0, 0.00002);
}

}  // namespace
}  // namespace fluvanta::scenario
