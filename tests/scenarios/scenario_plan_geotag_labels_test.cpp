// The sample's geotag pins stand beside MH01 and MH02. With the pins shown
// the manholes' labels are still read on the plan: every pixel of a label
// (what Show > Text adds to the plan) is as it is with the pins hidden.
#include <QAction>

#include <algorithm>
#include <cstdlib>

#include "app/forms/FluvantaMain.h"
#include "plan/forms/PlanPicture.h"
#include "platform/qt/QtCanvas.h"
#include "scenarios/ScenarioHarness.h"

namespace fluvanta::scenario {
namespace {

class ScenarioPlanGeotagLabels : public Scenario {
protected:
    QPoint pointOf(double e, double n) {
        const QtCanvas& c = plan().canvas();
        return QPointF((e - c.ScaleLeft()) * plan().width() / c.ScaleWidth(),
                       (n - c.ScaleTop()) * plan().height() / c.ScaleHeight())
            .toPoint();
    }
    // Show > item ticked or not, with the mouse, then the plan drawn again (F5).
    void setShown(const QString& item, bool shown) {
        QAction* a = menuAction({"Show", item});
        ASSERT_NE(a, nullptr);
        if (a->isChecked() != shown) chooseMenu({"Show", item});
        ASSERT_EQ(a->isChecked(), shown) << item.toStdString();
        key(Qt::Key_F5, Qt::NoModifier, &plan());
        settle(100);
    }
    // Text ink: a dark grey, neither the pipes' blue nor an icon's colour.
    static bool isInk(const QColor& c) {
        const int hi = std::max({c.red(), c.green(), c.blue()}), lo = std::min({c.red(), c.green(), c.blue()});
        return hi < 170 && hi - lo < 30;
    }
    // A picture of the plan around a point, enlarged, to look at.
    void keepCrop(const QImage& image, QRect area, const std::string& name) {
        const QImage crop = image.copy(area).scaled(area.size() * 4, Qt::IgnoreAspectRatio, Qt::FastTransformation);
        crop.save(QString::fromStdString(test::screenshotPath(dir, name)));
    }
};

TEST_F(ScenarioPlanGeotagLabels, TheLabelsOfMH01AndMH02ShowOverThePins) {
    start();
    openSample();
    // The view closer in, as a designer works: the wheel over MH02.
    wheel(&plan(), pointOf(400040, 200005), 2);
    settle(300);
    setShown("Geotag Pins", true);
    setShown("Text", true);
    const QImage withPins = grabPlan();
    setShown("Geotag Pins", false);
    const QImage labelsOnly = grabPlan();
    setShown("Text", false);
    const QImage bare = grabPlan();
    setShown("Text", true);
    setShown("Geotag Pins", true);

    struct Node {
        const char* id;
        double e, n;
    };
    for (const Node& node : {Node{"MH01", 400000, 200000}, Node{"MH02", 400040, 200005}}) {
        const QPoint at = pointOf(node.e, node.n);
        const QRect around(at.x() - 60, at.y() - 40, 120, 80);
        keepCrop(withPins, around, std::string("labels-") + node.id + "-with-pins.png");
        keepCrop(labelsOnly, around, std::string("labels-") + node.id + "-without-pins.png");
        // The label's ink: the grey text pixels the label adds to the plan
        // without pins. With the pins they are the same, give or take the
        // smoothing of the letters' edges.
        int label = 0, hidden = 0;
        for (int y = around.top(); y <= around.bottom(); ++y)
            for (int x = around.left(); x <= around.right(); ++x) {
                if (!withPins.rect().contains(x, y) || labelsOnly.pixel(x, y) == bare.pixel(x, y)) continue;
                const QColor ink = labelsOnly.pixelColor(x, y);
                if (!isInk(ink)) continue;
                ++label;
                const QColor seen = withPins.pixelColor(x, y);
                if (std::abs(seen.red() - ink.red()) > 40 || std::abs(seen.green() - ink.green()) > 40 ||
                    std::abs(seen.blue() - ink.blue()) > 40)
                    ++hidden;
            }
        ASSERT_GT(label, 15) << node.id << " has no label on the plan";
        EXPECT_EQ(hidden, 0) << hidden << " of the " << label << " pixels of the label " << node.id
                             << " are covered with the geotag pins shown";
    }
}

}  // namespace
}  // namespace fluvanta::scenario
