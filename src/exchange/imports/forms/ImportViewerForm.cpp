#include "exchange/imports/forms/ImportViewerForm.h"

#include <QAction>
#include <QActionGroup>
#include <QCloseEvent>
#include <QColorDialog>
#include <QComboBox>
#include <QCursor>
#include <QEventLoop>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QSplitter>
#include <QStatusBar>
#include <QStyle>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>

#include <cmath>
#include <tuple>

#include "network/support/ImportedNodes.h"
#include "common/Folders.h"
#include "common/ProjectSettings.h"
#include "common/files/PathHelpers.h"
#include "common/dialogs/forms/FormSupport.h"
#include "common/dialogs/forms/WindowPlacement.h"
#include "exchange/imports/ImportPreview.h"
#include "exchange/imports/ImportSelectionDialogs.h"
#include "exchange/imports/forms/FilePaneWidget.h"
#include "exchange/imports/forms/ImportSelectionForms.h"
#include "platform/grid/Grid.h"
#include "platform/qt/GridView.h"
#include "platform/qt/QtCanvas.h"
#include "platform/qt/QtText.h"
#include "platform/runtime/Numbers.h"

namespace fluvanta::forms {

// The small plan: the points drawn by the preview, the tools' figures on top,
// the mouse handed to the tools in plan units.
class PreviewPane : public QWidget {
public:
    explicit PreviewPane(importViewer& owner) : QWidget(&owner), v_(owner) {
        setObjectName(QStringLiteral("pointsPic"));
        setMouseTracking(true);
        setCursor(Qt::CrossCursor);
        setMinimumSize(160, 120);
        setAutoFillBackground(false);
    }
    // Plan units of a pixel position, through the picture's user scale.
    QPointF toWorld(QPointF p) const {
        const PreviewWindow w = v_.shownWindow();
        return {w.left + p.x() * w.width / std::max(1, width()), w.top + p.y() * w.height / std::max(1, height())};
    }
    QPointF toPixels(double x, double y) const {
        const PreviewWindow w = v_.shownWindow();
        if (w.width == 0 || w.height == 0) return {};
        return {(x - w.left) * width() / w.width, (y - w.top) * height() / w.height};
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), Qt::white);
        if (v_.canvas_) p.drawImage(0, 0, v_.canvas_->image());
        const PreviewOverlay o = v_.tools_.overlay();
        p.setPen(QPen(Qt::black, 1, Qt::DotLine));
        auto box = [&](const OverlayRect& r) { p.drawRect(QRectF(toPixels(r.x1, r.y1), toPixels(r.x2, r.y2))); };
        if (o.band) box(*o.band);
        if (o.rangeBox) {
            p.setPen(QPen(Qt::black, 1, Qt::DashLine));
            box(*o.rangeBox);
        }
        p.setPen(QPen(Qt::black, 1));
        for (std::size_t i = 1; i < o.polygon.size(); ++i)
            p.drawLine(toPixels(o.polygon[i - 1].x, o.polygon[i - 1].y), toPixels(o.polygon[i].x, o.polygon[i].y));
        if (o.rubberEnd && !o.polygon.empty())
            p.drawLine(toPixels(o.polygon.back().x, o.polygon.back().y), toPixels(o.rubberEnd->x, o.rubberEnd->y));
        if (o.marker) {
            const QPointF c = toPixels(o.marker->x, o.marker->y);
            const QPointF edge = toPixels(o.marker->x + o.markerRadius, o.marker->y);
            const double r = std::fabs(edge.x() - c.x());
            p.setPen(QPen(QColor(0, 128, 0), 2));
            p.drawEllipse(c, r, r);
        }
    }
    void resizeEvent(QResizeEvent*) override { v_.drawPreview(true); }
    void mousePressEvent(QMouseEvent* e) override { send(0, e); }
    void mouseMoveEvent(QMouseEvent* e) override { send(1, e); }
    void mouseReleaseEvent(QMouseEvent* e) override { send(2, e); }

private:
    void send(int kind, QMouseEvent* e) {
        const QPointF w = toWorld(e->position());
        int buttons = 0;
        if (kind == 1) {
            buttons = (e->buttons() & Qt::LeftButton ? 1 : 0) | (e->buttons() & Qt::RightButton ? 2 : 0);
        } else {
            buttons = e->button() == Qt::LeftButton ? 1 : e->button() == Qt::RightButton ? 2 : 4;
        }
        v_.planMouse(kind, buttons, w.x(), w.y());
    }
    importViewer& v_;
};

namespace {

const char* const kViewTips[] = {"Pointer", "Zoom Window", "Zoom Real Time", "Pan", "Zoom Extents"};
const char* const kSelectCaptions[] = {"All",         "Rows", "Range", "Manual", "Polygon", "Chainage and Offset",
                                       "Within Another Model", "Column Text", "-", "Clear Selection",
                                       "Reverse Selection"};

// The top toolbar's pictures, drawn here: pointer, zoom window, zoom real
// time, pan, zoom to the points.
QIcon ViewToolIcon(int which) {
    QPixmap pm(20, 20);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 1.4));
    switch (which) {
    case 0:
        p.setBrush(Qt::white);
        p.drawPolygon(QPolygonF({QPointF(5, 2), QPointF(5, 16), QPointF(8.5, 12.5), QPointF(11, 18), QPointF(13, 17),
                                 QPointF(10.5, 11.5), QPointF(15, 11.5)}));
        break;
    case 1:
        p.setPen(QPen(Qt::black, 1, Qt::DashLine));
        p.drawRect(2, 2, 11, 9);
        p.setPen(QPen(Qt::black, 1.6));
        p.drawEllipse(QPointF(12, 12), 4, 4);
        p.drawLine(QPointF(15, 15), QPointF(18.5, 18.5));
        break;
    case 2:
        p.drawEllipse(QPointF(8.5, 8.5), 6, 6);
        p.drawLine(QPointF(13, 13), QPointF(18.5, 18.5));
        p.drawLine(QPointF(5.5, 8.5), QPointF(11.5, 8.5));
        p.drawLine(QPointF(8.5, 5.5), QPointF(8.5, 11.5));
        break;
    case 3:
        p.drawLine(QPointF(10, 1.5), QPointF(10, 18.5));
        p.drawLine(QPointF(1.5, 10), QPointF(18.5, 10));
        for (auto [a, b, c] : {std::tuple{QPointF(10, 1.5), QPointF(7.5, 4.5), QPointF(12.5, 4.5)},
                               {QPointF(10, 18.5), QPointF(7.5, 15.5), QPointF(12.5, 15.5)},
                               {QPointF(1.5, 10), QPointF(4.5, 7.5), QPointF(4.5, 12.5)},
                               {QPointF(18.5, 10), QPointF(15.5, 7.5), QPointF(15.5, 12.5)}}) {
            p.drawLine(a, b);
            p.drawLine(a, c);
        }
        break;
    default:
        p.drawRect(5, 5, 10, 10);
        for (auto [a, b] : {std::pair{QPointF(1.5, 1.5), QPointF(5, 5)}, {QPointF(18.5, 1.5), QPointF(15, 5)},
                            {QPointF(1.5, 18.5), QPointF(5, 15)}, {QPointF(18.5, 18.5), QPointF(15, 15)}})
            p.drawLine(a, b);
        break;
    }
    return QIcon(pm);
}

std::int32_t BgrOf(const QColor& c) { return c.red() | (c.green() << 8) | (c.blue() << 16); }
QColor ColourOf(std::int32_t bgr) { return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF); }

}  // namespace

importViewer::importViewer(QWidget* owner)
    : QMainWindow(owner, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMinMaxButtonsHint) {
    setObjectName(QStringLiteral("importViewer"));
    setWindowTitle(QStringLiteral("File Viewer"));
    if (owner) setWindowIcon(owner->windowIcon());
    vSplitter = new QSplitter(Qt::Horizontal, this);
    hSplitter = new QSplitter(Qt::Vertical, vSplitter);
    pointsPic = new PreviewPane(*this);
    pointsPic->setObjectName(QStringLiteral("pointsPic"));
    pointsGrid = new GridView(logic_.pointsGrid(), hSplitter);
    pointsGrid->setTabsShown(false);
    hSplitter->addWidget(pointsPic);
    hSplitter->addWidget(pointsGrid);
    hSplitter->setStretchFactor(0, 2415);
    hSplitter->setStretchFactor(1, 3135);
    auto* propFrame = new QWidget(vSplitter);
    buildFilePane(propFrame);
    vSplitter->addWidget(hSplitter);
    vSplitter->addWidget(propFrame);
    vSplitter->setStretchFactor(0, 7695);
    vSplitter->setStretchFactor(1, 4215);
    setCentralWidget(vSplitter);
    buildToolbar();
    buildMenus();

    cancelPanel = new QPushButton(QStringLiteral("Cancel"), this);
    pointerPanel = new QLabel(QStringLiteral("X:0.000  Y:0.000"), this);
    importSelectedPanel = new QPushButton(QStringLiteral("Import Selected"), this);
    importAllPanel = new QPushButton(QStringLiteral("Import All"), this);
    for (QPushButton* b : {cancelPanel, importSelectedPanel, importAllPanel}) b->setMinimumWidth(toPixels(1440));
    statusBar()->addWidget(cancelPanel);
    statusBar()->addWidget(pointerPanel, 1);
    statusBar()->addPermanentWidget(importSelectedPanel);
    statusBar()->addPermanentWidget(importAllPanel);
    connect(cancelPanel, &QPushButton::clicked, this, [this] { finishCommand(1); });
    connect(importSelectedPanel, &QPushButton::clicked, this, [this] { finishCommand(3); });
    connect(importAllPanel, &QPushButton::clicked, this, [this] { finishCommand(4); });
    // Moving through the grid marks the row's point.
    connect(pointsGrid->tableView()->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& now, const QModelIndex&) {
                if (!now.isValid()) return;
                tools_.gridRowEntered(now.row() + 1);
                pointsPic->update();
            });
    resize(toPixels(12060), toPixels(6405));
    logic_.MNU_Coord_Click(1);
    showTools();
}

importViewer::~importViewer() {
    delete pointsGrid;  // the view goes before the grid it shows
    pointsGrid = nullptr;
}

void importViewer::buildFilePane(QWidget* propFrame) {
    auto* l = new QVBoxLayout(propFrame);
    l->setContentsMargins(0, 0, 0, 0);
    sideSplitter = new QSplitter(Qt::Vertical, propFrame);
    filePane = new FilePaneWidget(sideSplitter);
    fileTool = filePane->fileTool;
    // A file picked in the pane loads; a folder opens in the pane itself.
    connect(filePane, &FilePaneWidget::filePicked, this, [this](const QString& path) {
        const std::string file = fromQString(path);
        if (!filePane->pane().pick({FileNameFromPath(file), file, false}).empty()) loadFile(file);
    });
    auto* files = filePane;

    auto* propGrid = new QWidget(sideSplitter);
    propGrid->setObjectName(QStringLiteral("propGrid"));
    auto* pl = new QFormLayout(propGrid);
    delimiter = new QComboBox(propGrid);
    delimiter->addItems({QStringLiteral("Comma"), QStringLiteral("Space(s)"), QStringLiteral("Tab"),
                         QStringLiteral("Other")});
    otherDelimiter = new QLineEdit(propGrid);
    pl->addRow(QStringLiteral("Delimiter"), delimiter);
    pl->addRow(QStringLiteral("Other Delimiter"), otherDelimiter);
    sideSplitter->addWidget(files);
    sideSplitter->addWidget(propGrid);
    sideSplitter->setStretchFactor(0, 1);
    sideSplitter->setStretchFactor(1, 0);
    l->addWidget(sideSplitter);
    connect(delimiter, &QComboBox::currentTextChanged, this, [this](const QString& t) {
        logic_.delimiterChoice = fromQString(t);
        logic_.delimiterChanged();
        drawPreview(true);
    });
    connect(otherDelimiter, &QLineEdit::editingFinished, this, [this] {
        if (logic_.otherDelimiter == fromQString(otherDelimiter->text())) return;
        logic_.otherDelimiter = fromQString(otherDelimiter->text());
        logic_.delimiterChanged();
        drawPreview(true);
    });
    filePane->open(gProjectFolder.empty() ? std::string(".") : gProjectFolder);
}

void importViewer::buildToolbar() {
    topToolbar = addToolBar(QStringLiteral("topToolbar"));
    topToolbar->setMovable(false);
    for (int i = 0; i < 5; ++i) {
        viewButtons[i] = topToolbar->addAction(ViewToolIcon(i), QString::fromLatin1(kViewTips[i]));
        if (i < 4) viewButtons[i]->setCheckable(true);
        connect(viewButtons[i], &QAction::triggered, this, [this, i] {
            if (i < 4)
                SetViewTool(i);
            else
                drawPreview(true);
        });
    }
    topToolbar->addSeparator();
    auto* coords = new QActionGroup(topToolbar);
    const char* captions[] = {"Easting / Northing", "Chainage / Offset"};
    for (int i = 0; i < 2; ++i) {
        QAction* a = topToolbar->addAction(QString::fromLatin1(captions[i]));
        a->setCheckable(true);
        coords->addAction(a);
        connect(a, &QAction::triggered, this, [this, i] {
            logic_.MNU_Coord_Click(i + 1);
            showTools();
            drawPreview(true);
        });
        coordItems[i] = a;  // the toolbar's options and the menu share their ticks through showTools
    }
    // The String box: shown only in Chainage / Offset mode (showTools).
    stringFrame[0] = topToolbar->addWidget(new QLabel(QStringLiteral(" String "), topToolbar));
    stringList = new QComboBox(topToolbar);
    stringList->setMinimumWidth(toPixels(1800));
    for (const std::string& name : ImportStringList()) stringList->addItem(toQString(name));
    stringFrame[1] = topToolbar->addWidget(stringList);
    connect(stringList, &QComboBox::activated, this, [this](int index) { stringList_Click(index); });
}

void importViewer::buildMenus() {
    QMenu* edit = menuBar()->addMenu(QStringLiteral("Edit"));
    connect(edit->addAction(QStringLiteral("Selected Row Colour")), &QAction::triggered, this, [this] {
        const QColor c = QColorDialog::getColor(ColourOf(logic_.rowColour), this);
        if (!c.isValid()) return;
        logic_.rowColour = BgrOf(c);
        logic_.ShowSelection();
    });
    QMenu* display = menuBar()->addMenu(QStringLiteral("Display"));
    const char* displayCaptions[] = {"Redraw", "Zoom Window", "Zoom Real Time", "Pan"};
    for (int i = 0; i < 4; ++i) {
        displayItems[i] = display->addAction(QString::fromLatin1(displayCaptions[i]));
        displayItems[i]->setCheckable(i > 0);
        connect(displayItems[i], &QAction::triggered, this, [this, i] { MNU_Display_Click(i); });
    }
    displayItems[0]->setShortcut(QKeySequence(Qt::Key_F5));
    MNU_Cols = menuBar()->addMenu(QStringLiteral("Columns"));
    for (int i = 1; i <= 11; ++i)
        connect(MNU_Cols->addAction(QString::fromLatin1(kImportRoles[i - 1])), &QAction::triggered, this, [this, i] {
            if (logic_.MNU_Cols_Click(i)) drawPreview(true);
        });
    QMenu* select = menuBar()->addMenu(QStringLiteral("Select"));
    for (int i = 1; i <= 11; ++i) {
        if (i == 9) {
            select->addSeparator();
            continue;
        }
        selectItems[i] = select->addAction(QString::fromLatin1(kSelectCaptions[i - 1]));
        selectItems[i]->setCheckable(i >= 3 && i <= 5);
        selectItems[i]->setVisible(i != 7);
        connect(selectItems[i], &QAction::triggered, this, [this, i] { MNU_Select_Click(i); });
    }
    // The Coordinates menu's tick is the mode; its items and the toolbar's
    // options show the same choice (showTools).
    QMenu* coords = menuBar()->addMenu(QStringLiteral("Coordinates"));
    for (int i = 0; i < 2; ++i) {
        coordMenuItems[i] = coords->addAction(coordItems[i]->text());
        coordMenuItems[i]->setCheckable(true);
        connect(coordMenuItems[i], &QAction::triggered, coordItems[i], &QAction::trigger);
    }
    // A right click in the header row pops up the Columns menu.
    logic_.pointsGrid().events().rightClick = [this](int, std::int32_t, std::int32_t row, int, int) {
        if (row < 1) MNU_Cols->popup(QCursor::pos());
    };
}

void importViewer::showTools() {
    for (int i = 0; i < 4; ++i) viewButtons[i]->setChecked(tools_.viewMode == i);
    for (int i = 1; i < 4; ++i) displayItems[i]->setChecked(tools_.viewMode == i);
    for (int i = 3; i <= 5; ++i) selectItems[i]->setChecked(tools_.selectMode == i - 2);
    for (int i = 0; i < 2; ++i) {
        const bool ticked = logic_.chainageMode() == (i == 1);
        coordItems[i]->setChecked(ticked);
        coordMenuItems[i]->setChecked(ticked);
    }
    for (QAction* a : stringFrame) a->setVisible(logic_.chainageMode());
    pointsPic->update();
}

PreviewWindow importViewer::shownWindow() const {
    if (!canvas_) return {};
    return {canvas_->ScaleLeft(), canvas_->ScaleTop(), canvas_->ScaleWidth(), canvas_->ScaleHeight()};
}

void importViewer::loadFile(const std::string& path) {
    logic_.LoadFile(path);
    filePane->pane().fileLoaded(gProjectFolder);
    drawPreview(true);
}

namespace {
// The canvas matching the plan's size (a new one starts fitted).
bool EnsureCanvas(std::unique_ptr<QtCanvas>& canvas, QWidget* pic) {
    const QSize size = pic->size().expandedTo(QSize(160, 120));
    if (canvas && canvas->pixelWidth() == size.width() && canvas->pixelHeight() == size.height()) return false;
    canvas = std::make_unique<QtCanvas>(size.width(), size.height());
    return true;
}
}  // namespace

void importViewer::drawPreview(bool fit) {
    if (EnsureCanvas(canvas_, pointsPic)) fit = true;
    canvas_->setBackColor(0xFFFFFF);
    if (fit)
        DrawPreview(*canvas_, logic_, kPreviewFitPoints, kPreviewFitPoints, -1e38, -1e38);
    else
        DrawPreview(*canvas_, logic_, kPreviewKeepView, 0, 0, 0);
    tools_.previewDrawn(shownWindow());
    pointsPic->update();
}

void importViewer::drawPreviewWindow(double minX, double minY, double maxX, double maxY) {
    EnsureCanvas(canvas_, pointsPic);
    canvas_->setBackColor(0xFFFFFF);
    DrawPreview(*canvas_, logic_, minX, minY, maxX, maxY);
    tools_.previewDrawn(shownWindow());
    pointsPic->update();
}

void importViewer::SetViewTool(int mode) {
    tools_.SetViewTool(mode);
    showTools();
}

void importViewer::SetSelectTool(int mode) {
    const int was = tools_.selectMode;
    if (was == 1 && rangeDialog) {
        rangeDialog->hide();  // the Range tool off: its dialog goes, nothing selected
        tools_.endRange(false);
        rangeDialog->deleteLater();
        rangeDialog = nullptr;
    }
    // Choosing Range while its dialog is open ends it and leaves no tool on.
    const int now = tools_.selectMode == 0 && was == mode ? 0 : tools_.SetSelectTool(mode);
    showTools();
    if (now == 1) startRange();
}

void importViewer::startRange() {
    if (!tools_.beginRange()) {
        showTools();
        drawPreview(false);
        return;
    }
    rangeDialog = new selectRangeDlg(this);
    rangeDialog->setValues(tools_.range());
    rangeDialog->updateRange = [this] {
        const RangeValues typed = rangeDialog->values();
        tools_.range().minx = typed.minx;
        tools_.range().miny = typed.miny;
        tools_.range().maxx = typed.maxx;
        tools_.range().maxy = typed.maxy;
        tools_.UpdateRange();
        pointsPic->update();
    };
    rangeDialog->done = [this](bool ok) {
        tools_.range() = rangeDialog->values();
        tools_.endRange(ok);
        rangeDialog->deleteLater();
        rangeDialog = nullptr;
        showTools();
        drawPreview(false);
    };
    rangeDialog->show();
    pointsPic->update();
}

void importViewer::MNU_Select_Click(int index) {
    switch (index) {
    case 1: logic_.selectAll(); break;
    case 2: {
        selectRowDlg d(this);
        d.setLastRow(logic_.rowCount());
        d.exec();
        if (d.ok) {
            logic_.selectRows(LeadingNumber(fromQString(d.fromBox->text())), LeadingNumber(fromQString(d.toBox->text())));
            logic_.ShowSelection();
        }
        break;
    }
    case 3: SetSelectTool(1); return;  // the range dialog redraws when it closes
    case 4: SetSelectTool(2); break;
    case 5: SetSelectTool(3); break;
    case 6: {
        selectChOffs d(this);
        d.exec();
        const ChainageOffsetChoice& c = d.choice();
        if (c.ok && c.StringNumber >= 0) {
            logic_.selectByChainageOffset(c.StringNumber, LeadingNumber(c.startCh), LeadingNumber(c.endCh), LeadingNumber(c.fromOffs),
                                          LeadingNumber(c.toOffs));
            logic_.ShowSelection();
        }
        break;
    }
    case 8: {
        selectColTextDlg d(this);
        const Grid& g = logic_.pointsGrid();
        for (std::int32_t c = 1; c <= g.maxCols(1); ++c) {
            const CellView t = g.text(1, c, grid::kTitleRow);
            d.colList->addItem(t.empty() ? QStringLiteral("Column %1").arg(c) : toQString(t));
        }
        if (logic_.lastTextColumn < d.colList->count()) d.colList->setCurrentRow(logic_.lastTextColumn);
        d.txtBox->setText(toQString(logic_.lastSearchText));
        d.exec();
        if (d.ok && d.colList->currentRow() >= 0) {
            logic_.selectByColumnText(d.colList->currentRow(), fromQString(d.txtBox->text()));
            logic_.ShowSelection();
        }
        break;
    }
    case 10: logic_.clearSelection(); break;
    case 11: logic_.reverseSelection(); break;
    default: break;
    }
    drawPreview(false);
}

void importViewer::MNU_Display_Click(int index) {
    if (index == 0)
        drawPreview(false);
    else
        SetViewTool(index);
}

void importViewer::applyAction(const ToolAction& a) {
    if (a.activeRow > 0) {
        Grid& g = logic_.pointsGrid();
        g.setActiveCell(1, std::max(1, g.activeCol()), a.activeRow);
        pointsGrid->tableView()->scrollTo(pointsGrid->cellIndex(std::max(1, g.activeCol()), a.activeRow));
    }
    if (a.rangeValuesChanged && rangeDialog) {
        RangeValues v = rangeDialog->values();
        v.minx = tools_.range().minx;
        v.maxx = tools_.range().maxx;
        v.miny = tools_.range().miny;
        v.maxy = tools_.range().maxy;
        rangeDialog->setValues(v);
    }
    switch (a.redraw) {
    case ToolAction::Redraw::KeepView: drawPreview(false); break;
    case ToolAction::Redraw::FitWindow: drawPreviewWindow(a.minX, a.minY, a.maxX, a.maxY); break;
    case ToolAction::Redraw::SetWindow:
        if (canvas_) {
            canvas_->Scale(a.window.left, a.window.top, a.window.left + a.window.width, a.window.top + a.window.height);
            drawPreview(false);
        }
        break;
    case ToolAction::Redraw::None: break;
    }
    if (a.toolsChanged) showTools();
    pointsPic->update();
}

void importViewer::planMouse(int kind, int buttons, double x, double y) {
    if (kind == 1) pointerPanel->setText(toQString(ImportViewerTools::pointerText(x, y)));
    ToolAction a;
    if (kind == 0)
        a = tools_.mouseDown(buttons, x, y);
    else if (kind == 1)
        a = tools_.mouseMove(buttons, x, y, shownWindow());
    else
        a = tools_.mouseUp(buttons, x, y);
    applyAction(a);
}

void importViewer::fileTool_ButtonClick(const QString& key) { filePane->buttonClick(key); }

void importViewer::stringList_Click(int index) {
    if (index <= 0) return;
    if (!logic_.chooseString(fromQString(stringList->itemText(index)))) return;
    drawPreview(true);
}

namespace {

// The viewer as the node import reads it after it has closed.
class ClosedViewer : public NodeImportViewer {
public:
    explicit ClosedViewer(importViewer* w) : w_(w) {}
    ~ClosedViewer() override {
        if (!w_) return;
        std::string stringName;
        if (w_->stringList->currentIndex() > 0) stringName = fromQString(w_->stringList->currentText());
        w_->logic().writeSettings(SettingsFilePath("kyr.ini"), stringName);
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
    std::string nothingImportedReason() const override { return w_ ? w_->logic().nothingHandedOverReason() : std::string(); }
    std::string rowsLeftOutReason() const override { return w_ ? w_->logic().dataRowsLeftOutReason() : std::string(); }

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
    ShowOverOwner(*w);
    QEventLoop wait;
    QObject::connect(w, &importViewer::closed, &wait, &QEventLoop::quit);
    QObject::connect(w, &QObject::destroyed, &wait, &QEventLoop::quit);  // its owner went first
    if (w->isVisible()) wait.exec();
    return std::make_unique<ClosedViewer>(w);
}

void importViewer::finishCommand(int panel) {
    if (rangeDialog) SetSelectTool(tools_.selectMode);  // an open range choice ends unselected
    logic_.command(panel);
    hide();
    emit closed();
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
