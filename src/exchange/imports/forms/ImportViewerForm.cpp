#include "exchange/imports/forms/ImportViewerForm.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QPixmap>
#include <QPushButton>
#include <QSplitter>
#include <QStatusBar>
#include <QToolBar>

#include <QCloseEvent>
#include <QEventLoop>
#include <QPointer>

#include "app/support/ImportedNodes.h"
#include "common/Folders.h"
#include "common/dialogs/forms/FormSupport.h"
#include "exchange/imports/ImportPreview.h"
#include "platform/qt/GridView.h"
#include "platform/qt/QtCanvas.h"
#include "platform/qt/QtText.h"

namespace fluvanta::forms {

importViewer::importViewer(QWidget* owner)
    : QMainWindow(owner, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMinMaxButtonsHint) {
    setObjectName(QStringLiteral("importViewer"));
    setWindowTitle(QStringLiteral("File Viewer"));
    if (owner) setWindowIcon(owner->windowIcon());
    auto* split = new QSplitter(this);
    pointsGrid = new GridView(logic_.pointsGrid(), split);
    pointsGrid->setTabsShown(false);
    pointsPic = new QLabel(split);
    pointsPic->setMinimumSize(200, 200);
    pointsPic->setAlignment(Qt::AlignCenter);
    split->addWidget(pointsGrid);
    split->addWidget(pointsPic);
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 2);
    setCentralWidget(split);

    auto* top = addToolBar(QStringLiteral("top"));
    top->addWidget(new QLabel(QStringLiteral(" Delimiter ")));
    delimiter = new QComboBox(top);
    delimiter->addItems({QStringLiteral("Comma"), QStringLiteral("Space(s)"), QStringLiteral("Tab"),
                         QStringLiteral("Other")});
    top->addWidget(delimiter);
    connect(delimiter, &QComboBox::currentTextChanged, this, [this](const QString& t) {
        logic_.delimiterChoice = fromQString(t);
        logic_.delimiterChanged();
        drawPreview(true);
    });

    QMenu* cols = menuBar()->addMenu(QStringLiteral("Columns"));
    for (int i = 1; i <= 11; ++i)
        connect(cols->addAction(QString::fromLatin1(kImportRoles[i - 1])), &QAction::triggered, this, [this, i] {
            if (logic_.MNU_Cols_Click(i)) drawPreview(true);
        });
    QMenu* coords = menuBar()->addMenu(QStringLiteral("Coordinates"));
    connect(coords->addAction(QStringLiteral("Easting / Northing")), &QAction::triggered, this, [this] {
        logic_.MNU_Coord_Click(1);
        drawPreview(true);
    });
    connect(coords->addAction(QStringLiteral("Chainage / Offset")), &QAction::triggered, this, [this] {
        logic_.MNU_Coord_Click(2);
        drawPreview(true);
    });
    QMenu* select = menuBar()->addMenu(QStringLiteral("Select"));
    connect(select->addAction(QStringLiteral("All")), &QAction::triggered, this, [this] {
        logic_.selectAll();
        drawPreview(false);
    });
    connect(select->addAction(QStringLiteral("Clear Selection")), &QAction::triggered, this, [this] {
        logic_.clearSelection();
        drawPreview(false);
    });
    connect(select->addAction(QStringLiteral("Reverse Selection")), &QAction::triggered, this, [this] {
        logic_.reverseSelection();
        drawPreview(false);
    });
    QMenu* display = menuBar()->addMenu(QStringLiteral("Display"));
    QAction* redraw = display->addAction(QStringLiteral("Redraw"));
    redraw->setShortcut(QKeySequence(Qt::Key_F5));
    connect(redraw, &QAction::triggered, this, [this] { drawPreview(false); });

    cancelPanel = new QPushButton(QStringLiteral("Cancel"), this);
    importSelectedPanel = new QPushButton(QStringLiteral("Import Selected"), this);
    importAllPanel = new QPushButton(QStringLiteral("Import All"), this);
    statusBar()->addWidget(cancelPanel);
    statusBar()->addWidget(new QLabel(QStringLiteral("  "), this), 1);
    statusBar()->addPermanentWidget(importSelectedPanel);
    statusBar()->addPermanentWidget(importAllPanel);
    connect(cancelPanel, &QPushButton::clicked, this, [this] { finishCommand(1); });
    connect(importSelectedPanel, &QPushButton::clicked, this, [this] { finishCommand(3); });
    connect(importAllPanel, &QPushButton::clicked, this, [this] { finishCommand(4); });
    resize(toPixels(12000), toPixels(7000));
}

importViewer::~importViewer() {
    delete pointsGrid;  // the view goes before the grid it shows
    pointsGrid = nullptr;
}

void importViewer::loadFile(const std::string& path) {
    logic_.LoadFile(path);
    drawPreview(true);
}

void importViewer::drawPreview(bool fit) {
    logic_.ShowSelection();
    const QSize size = pointsPic->size().expandedTo(QSize(200, 200));
    if (!canvas_ || canvas_->pixelWidth() != size.width() || canvas_->pixelHeight() != size.height()) {
        canvas_ = std::make_unique<QtCanvas>(size.width(), size.height());
        fit = true;
    }
    canvas_->setBackColor(0xFFFFFF);
    if (fit)
        DrawPreview(*canvas_, logic_, kPreviewFitPoints, kPreviewFitPoints, -1e38, -1e38);
    else
        DrawPreview(*canvas_, logic_, kPreviewKeepView, 0, 0, 0);
    pointsPic->setPixmap(QPixmap::fromImage(canvas_->image()));
}

void importViewer::finishCommand(int panel) {
    logic_.command(panel);
    hide();
    emit closed();
}

namespace {

// The viewer as the node import reads it after it has closed.
class ClosedViewer : public NodeImportViewer {
public:
    explicit ClosedViewer(importViewer* w) : w_(w) {}
    ~ClosedViewer() override {
        if (!w_) return;
        w_->logic().writeSettings(SettingsFilePath("kyr.ini"), "");
        delete w_.data();
    }
    bool ok() const override { return w_ && w_->logic().ok(); }
    std::vector<std::string> GetArrayData(std::string_view title) override {
        std::vector<std::string> values;
        std::int32_t count = 0;
        if (!w_) return {};
        w_->logic().GetArrayData(std::string(title), values, count);
        // Entries 1..count are the rows; the node import counts from 0.
        if (values.empty()) return {};
        return {values.begin() + 1, values.begin() + 1 + count};
    }

private:
    QPointer<importViewer> w_;
};

}  // namespace

std::unique_ptr<NodeImportViewer> RunNodeImportViewer(QWidget* owner) {
    // One import at a time: while the viewer waits, the menu command only
    // brings it to the front.
    static QPointer<importViewer> running;
    if (running) {
        running->raise();
        running->activateWindow();
        return nullptr;
    }
    auto* w = new importViewer(owner);
    running = w;
    w->logic().readSettings(SettingsFilePath("kyr.ini"));
    w->show();
    QEventLoop wait;
    QObject::connect(w, &importViewer::closed, &wait, &QEventLoop::quit);
    if (w->isVisible()) wait.exec();
    return std::make_unique<ClosedViewer>(w);
}

void importViewer::closeEvent(QCloseEvent* e) {
    // The viewer has no close box; a close from the window system is Cancel.
    if (isVisible()) {
        e->ignore();
        finishCommand(1);
        return;
    }
    QMainWindow::closeEvent(e);
}

void importViewer::resizeEvent(QResizeEvent* e) {
    QMainWindow::resizeEvent(e);
    if (canvas_) drawPreview(true);
}

}  // namespace fluvanta::forms
