#include "app/forms/FluvantaMain.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QCursor>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QRubberBand>
#include <QScreen>
#include <QStatusBar>
#include <QToolBar>
#include <QTimer>
#include <QToolButton>
#include <QWindow>

#include <algorithm>
#include <cmath>

#include "common/document/DocumentState.h"
#include "common/Globals.h"
#include "common/commands/CommandRegistry.h"
#include "common/dialogs/forms/FormSupport.h"
#include "common/dialogs/forms/Kyr_About.h"
#include "ground/forms/bgModelDlg.h"
#include "network/library/forms/Pvx_DefinitionEditor.h"
#include "network/worksheets/MarkedCells.h"
#include "network/library/forms/Pvx_SetLibrary.h"
#include "plan/forms/PlanPicture.h"
#include "platform/canvas/WidgetPixels.h"
#include "platform/qt/GridView.h"
#include "platform/qt/QtCanvas.h"
#include "platform/qt/QtText.h"

namespace fluvanta {

namespace mainwindow {

// The splitter bar between plan and worksheets: dragged with the left
// button, dropped on the plan or the grid.
class SplitterBar : public QWidget {
public:
    SplitterBar(FluvantaMain& owner, QWidget* parent) : QWidget(parent), owner_(owner) {
        setObjectName("resizebar");
        setCursor(Qt::SizeVerCursor);
    }

protected:
    void mousePressEvent(QMouseEvent* e) override {
        const int button = e->button() == Qt::LeftButton ? 1 : e->button() == Qt::RightButton ? 2 : 4;
        owner_.logic().resizebar_MouseDown(button, e->position().y() * owner_.tpp());
        if (button != 1) return;
        outline_ = new QRubberBand(QRubberBand::Line, parentWidget());
        outline_->setGeometry(0, y(), parentWidget()->width(), height());
        outline_->show();
        grabY_ = static_cast<int>(e->position().y());
    }
    void mouseMoveEvent(QMouseEvent* e) override {
        if (!outline_) return;
        const QPoint at = parentWidget()->mapFromGlobal(e->globalPosition().toPoint());
        outline_->setGeometry(0, at.y() - grabY_, parentWidget()->width(), height());
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        if (!outline_) return;
        delete outline_;
        outline_ = nullptr;
        owner_.splitterDroppedAt(e->globalPosition().toPoint());
    }

private:
    FluvantaMain& owner_;
    QRubberBand* outline_ = nullptr;
    int grabY_ = 0;
};

}  // namespace mainwindow

namespace {

// The pictures of the toolbar buttons: small line drawings by key.
QIcon ToolIcon(const std::string& key) {
    QPixmap pm(20, 20);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor ink(40, 40, 40), node(0, 90, 170), add(0, 140, 0), del(190, 0, 0);
    QPen pen(ink, 1.6);
    p.setPen(pen);
    const auto circle = [&](QColor c, bool fill = false) {
        p.setPen(QPen(c, 1.6));
        if (fill) p.setBrush(c);
        p.drawEllipse(QPointF(8, 10), 5, 5);
        p.setBrush(Qt::NoBrush);
    };
    const auto pipe = [&](QColor c) {
        p.setPen(QPen(c, 2.2));
        p.drawLine(QPointF(2, 16), QPointF(14, 4));
    };
    const auto plus = [&] {
        p.setPen(QPen(add, 2));
        p.drawLine(QPointF(15, 14), QPointF(15, 19));
        p.drawLine(QPointF(12.5, 16.5), QPointF(17.5, 16.5));
    };
    const auto cross = [&] {
        p.setPen(QPen(del, 2));
        p.drawLine(QPointF(12, 13), QPointF(18, 19));
        p.drawLine(QPointF(18, 13), QPointF(12, 19));
    };
    const auto arrow = [&] {
        p.setPen(QPen(add, 1.8));
        p.drawLine(QPointF(12, 17), QPointF(18, 11));
        p.drawLine(QPointF(18, 11), QPointF(14, 11));
        p.drawLine(QPointF(18, 11), QPointF(18, 15));
    };
    const auto lens = [&] {
        p.setPen(QPen(ink, 1.6));
        p.drawEllipse(QPointF(8, 8), 5, 5);
        p.drawLine(QPointF(12, 12), QPointF(18, 18));
    };
    if (key == "selectpt") {
        QPainterPath a;
        a.moveTo(5, 2);
        a.lineTo(5, 17);
        a.lineTo(9, 13);
        a.lineTo(12, 19);
        a.lineTo(14, 18);
        a.lineTo(11, 12);
        a.lineTo(16, 12);
        a.closeSubpath();
        p.setBrush(Qt::white);
        p.drawPath(a);
    } else if (key == "zoomin") {
        lens();
        p.drawLine(QPointF(5.5, 8), QPointF(10.5, 8));
        p.drawLine(QPointF(8, 5.5), QPointF(8, 10.5));
    } else if (key == "zoomreal") {
        lens();
        p.drawLine(QPointF(5.5, 8), QPointF(10.5, 8));
    } else if (key == "zoomextents") {
        p.drawRect(QRectF(5, 5, 10, 10));
        for (auto [x, y, dx, dy] : {std::array<double, 4>{2, 2, 3, 3}, {18, 2, -3, 3}, {2, 18, 3, -3}, {18, 18, -3, -3}})
            p.drawLine(QPointF(x, y), QPointF(x + dx, y + dy));
    } else if (key == "pan") {
        p.drawLine(QPointF(10, 2), QPointF(10, 18));
        p.drawLine(QPointF(2, 10), QPointF(18, 10));
        for (auto [x, y, a, b, c, d] : {std::array<double, 6>{10, 2, 7, 5, 13, 5}, {10, 18, 7, 15, 13, 15},
                                        {2, 10, 5, 7, 5, 13}, {18, 10, 15, 7, 15, 13}}) {
            p.drawLine(QPointF(x, y), QPointF(a, b));
            p.drawLine(QPointF(x, y), QPointF(c, d));
        }
    } else if (key == "ptadd") {
        circle(node);
        plus();
    } else if (key == "ptshift") {
        circle(node);
        arrow();
    } else if (key == "ptdelete") {
        circle(node);
        cross();
    } else if (key == "lineadd") {
        pipe(node);
        plus();
    } else if (key == "lineshift") {
        pipe(node);
        arrow();
    } else if (key == "linedelete") {
        pipe(node);
        cross();
    } else if (key == "juncadd") {
        p.setPen(QPen(node, 2.2));
        p.drawLine(QPointF(2, 6), QPointF(18, 6));
        p.drawLine(QPointF(10, 6), QPointF(10, 18));
    } else if (key == "selMan") {
        circle(del);
        p.setPen(QPen(ink, 1.4));
        p.drawLine(QPointF(13, 13), QPointF(18, 18));
    } else if (key == "selAll") {
        for (auto [x, y] : {std::pair{5.0, 5.0}, {15.0, 5.0}, {5.0, 15.0}, {15.0, 15.0}}) {
            p.setBrush(del);
            p.setPen(Qt::NoPen);
            p.drawEllipse(QPointF(x, y), 3, 3);
        }
    } else if (key == "selPoly") {
        p.setPen(QPen(del, 1.6));
        p.drawPolygon(QPolygonF({QPointF(3, 14), QPointF(8, 3), QPointF(17, 6), QPointF(14, 17)}));
    } else if (key == "selRange") {
        p.setPen(QPen(del, 1.4, Qt::DashLine));
        p.drawRect(QRectF(3, 4, 14, 12));
    } else if (key == "selPipe") {
        p.setPen(QPen(node, 2));
        p.drawPolyline(QPolygonF({QPointF(2, 16), QPointF(8, 8), QPointF(13, 12), QPointF(18, 4)}));
    } else if (key == "selNone") {
        circle(ink);
    } else if (key == "selDelete") {
        circle(del, true);
        cross();
    } else if (key == "toolSections") {
        p.setPen(QPen(QColor(120, 80, 20), 1.8));
        p.drawPolyline(QPolygonF({QPointF(2, 14), QPointF(6, 9), QPointF(11, 12), QPointF(15, 6), QPointF(18, 8)}));
        p.setPen(QPen(ink, 1));
        p.drawLine(QPointF(2, 18), QPointF(18, 18));
    } else if (key == "toolRuler") {
        p.setBrush(QColor(240, 210, 120));
        p.drawRect(QRectF(2, 7, 16, 7));
        for (int i = 4; i < 18; i += 3) p.drawLine(QPointF(i, 7), QPointF(i, 10));
    }
    return QIcon(pm);
}

// The captions of a menu as shown, each with an access key of its own.
std::vector<std::string> MenuCaptions(const MenuDef& def) {
    std::vector<std::string> captions;
    for (const MenuItemDef& item : def.items) captions.emplace_back(item.caption);
    // The items of the Recent list are file names, built as files are opened.
    if (def.id == Menu::Recent) return captions;
    if (def.id == Menu::Settings) captions.emplace_back(MenuDefinition(Menu::DefaultLib).items.front().caption);
    return CaptionsWithAccessKeys(captions);
}

QKeySequence StandardKey(StandardShortcut key) {
    switch (key) {
        case StandardShortcut::New: return QKeySequence(QKeySequence::New);
        case StandardShortcut::Open: return QKeySequence(QKeySequence::Open);
        case StandardShortcut::Save: return QKeySequence(QKeySequence::Save);
        case StandardShortcut::Print: return QKeySequence(QKeySequence::Print);
        case StandardShortcut::Quit: return QKeySequence(QKeySequence::Quit);
        case StandardShortcut::None: break;
    }
    return {};
}

// The prompt icon of the "msg" panel (the picture of picMsg).
QPixmap PromptPicture() {
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(255, 220, 90));
    p.setPen(QColor(120, 90, 0));
    p.drawEllipse(QRectF(1, 1, 14, 14));
    p.drawText(QRectF(1, 1, 14, 14), Qt::AlignCenter, "i");
    return pm;
}

}  // namespace

MainWindowState& FluvantaMain::state() { return *logic_; }
QWidget* FluvantaMain::planWidget() { return picMain; }

FluvantaMain::FluvantaMain(Grid& worksheets, const std::string& commandLine, QWidget* parent)
    : MainWindowForm(parent), worksheets_(worksheets) {
    setObjectName("FluvantaMain");
    surface = new QWidget(this);
    surface->setObjectName("surface");
    setCentralWidget(surface);
    buildToolbars();
    buildFrames();
    picMain = new PlanPicture([this]() -> MainWindow& { return logic(); }, surface);
    resizebar = new mainwindow::SplitterBar(*this, surface);
    fpS = new GridView(worksheets_, surface);
    fpS->setObjectName("fpS");
    // An orange cell tells why it is orange.
    fpS->setCellNotes([this](int sheet, std::int32_t col, std::int32_t row) {
        return MarkedCellReason(worksheets_, sheet, col, row);
    });
    buildStatusBar();
    logic_ = std::make_unique<MainWindow>(*this, worksheets_, commandLine);
    modelsHost_ = std::make_unique<MainWindowModelsHost>(*logic_);
    // Load > Ground Model and the button beside the model list.
    gCommands.showBackgroundModels = [this](MainWindowState&) { ShowBackgroundModels(this, modelsHost_.get()); };
    buildMenus();
    surface->installEventFilter(this);
    resize(1024, 700);
    // Edits mark the network changed wherever they are made: the caption
    // follows the mark.
    auto* modifiedWatch = new QTimer(this);
    connect(modifiedWatch, &QTimer::timeout, this, [this] { showModified(); });
    modifiedWatch->start(200);
}

FluvantaMain::~FluvantaMain() {
    gCommands.showBackgroundModels = nullptr;
    // The Background Models window goes before the host it was given.
    for (bgModelDlg* models : findChildren<bgModelDlg*>()) delete models;
    modelsHost_.reset();
    logic_.reset();
}

void FluvantaMain::load() {
    logic_->Form_Load();
    loaded_ = true;
}

double FluvantaMain::tpp() const {
    const double dpi = logicalDpiX() > 0 ? logicalDpiX() : 96;
    return 1440.0 / dpi;
}

int FluvantaMain::px(double twips) const { return WidgetPixels(twips / tpp()); }

// ---- controls ---------------------------------------------------------------------

void FluvantaMain::buildToolbars() {
    for (int t = 1; t <= kToolbarCount; ++t) {
        QToolBar* bar = new QToolBar(surface);
        bar->setObjectName(QString("Toolbar(%1)").arg(t));
        bar->setMovable(false);
        bar->setFloatable(false);
        bar->setIconSize(QSize(20, 20));
        for (const ToolbarButtonDef& b : ToolbarButtons(t)) {
            QToolButton* button = new QToolButton(bar);
            const std::string key(b.key);
            button->setObjectName(QString::fromStdString(key));
            button->setIcon(ToolIcon(key));
            button->setToolTip(toQString(b.toolTip));
            button->setAutoRaise(true);
            bar->addWidget(button);
            buttons_[{t, key}] = button;
            connect(button, &QToolButton::clicked, this, [this, t, key] {
                takeOpenEdit();
                logic_->Toolbar_ButtonClick(t, key);
            });
        }
        if (t == 4) {
            txtRulerDist = new QLineEdit(bar);
            txtRulerDist->setObjectName("txtRulerDist");
            txtRulerDist->setReadOnly(true);
            txtRulerDist->setFixedWidth(90);
            txtRulerDist->setVisible(false);
            bar->addWidget(txtRulerDist)->setVisible(false);
        }
        bar->adjustSize();
        Toolbar[static_cast<std::size_t>(t)] = bar;
    }
}

void FluvantaMain::buildFrames() {
    frameGround = new QFrame(surface);
    frameGround->setObjectName("frameGround");
    auto* row = new QHBoxLayout(frameGround);
    row->setContentsMargins(4, 2, 4, 2);
    row->addWidget(new QLabel("Background Models:", frameGround));
    ShowModels = new QPushButton(frameGround);
    ShowModels->setObjectName("ShowModels");
    ShowModels->setToolTip("Show Background Model");
    ShowModels->setIcon(ToolIcon("toolSections"));
    ShowModels->setFixedWidth(30);
    row->addWidget(ShowModels);
    PrimaryList = new QComboBox(frameGround);
    PrimaryList->setObjectName("PrimaryList");
    PrimaryList->setMinimumWidth(180);
    row->addWidget(PrimaryList);
    frameGround->adjustSize();
    connect(ShowModels, &QPushButton::clicked, this, [this] { logic_->ShowModels_Click(); });
    connect(PrimaryList, &QComboBox::activated, this, [this](int index) { logic_->PrimaryList_Click(index); });

    frameCad = new QFrame(surface);
    frameCad->setObjectName("frameCad");
    auto* cadRow = new QHBoxLayout(frameCad);
    cadRow->setContentsMargins(4, 2, 4, 2);
    cadRow->addWidget(new QLabel("CAD Drawing:", frameCad));
    cadRow->addWidget(new QPushButton(frameCad));
    frameCad->adjustSize();
    frameCad->hide();  // placed, never shown
}

void FluvantaMain::buildStatusBar() {
    StatusBar = new QStatusBar(surface);
    StatusBar->setObjectName("StatusBar");
    StatusBar->setSizeGripEnabled(false);
    auto* msg = new QWidget(StatusBar);
    auto* row = new QHBoxLayout(msg);
    row->setContentsMargins(0, 0, 0, 0);
    msgPicture_ = new QLabel(msg);
    msgPicture_->setPixmap(PromptPicture());
    msgPicture_->hide();
    row->addWidget(msgPicture_);
    auto* msgText = new QLabel(msg);
    row->addWidget(msgText, 1);
    panels_[std::string(kPanelMsg)] = msgText;
    StatusBar->addWidget(msg, 1);
    for (std::string_view key : {kPanelNdf, kPanelMouse, kPanelSelectedNodes, kPanelTriSurface, kPanelTriHeight}) {
        auto* label = new QLabel(StatusBar);
        label->setObjectName(QString::fromUtf8(key.data(), static_cast<int>(key.size())));
        label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        label->setMinimumWidth(key == kPanelNdf ? 180 : 90);
        StatusBar->addPermanentWidget(label);
        panels_[std::string(key)] = label;
    }
}

QMenu* FluvantaMain::buildMenu(Menu id, QWidget* parent) {
    const MenuDef& def = MenuDefinition(id);
    auto* qmenu = new QMenu(parent);
    qmenu->setObjectName(toQString(def.name));
    menus_[id] = qmenu;
    const std::vector<std::string> captions = MenuCaptions(def);
    int index = def.firstIndex;
    for (std::size_t i = 0; i < def.items.size(); ++i) {
        const MenuItemDef& item = def.items[i];
        const QString caption = toQString(captions[i]);
        QAction* action = nullptr;
        if (item.caption == "-") {
            action = qmenu->addSeparator();
        } else if (item.submenu != Menu::None) {
            QMenu* child = buildMenu(item.submenu, qmenu);
            child->setTitle(caption);
            action = qmenu->addMenu(child);
            // An item that opens a sub-menu gets its own click as it opens.
            connect(child, &QMenu::aboutToShow, this, [this, id, index] { logic_->MenuClick(id, index); });
        } else {
            action = qmenu->addAction(caption);
            if (!item.shortcut.empty()) action->setShortcut(QKeySequence(toQString(item.shortcut)));
            else if (item.standard != StandardShortcut::None) action->setShortcut(StandardKey(item.standard));
            action->setCheckable(item.toggle);
            connect(action, &QAction::triggered, this, [this, id, index, action] {
                takeOpenEdit();
                logic_->MenuClick(id, index);
                // The tick is the logic's to give: a click does not toggle it.
                if (action->isCheckable()) action->setChecked(logic_->menus.checked(id, index));
            });
        }
        actions_[{id, index}] = action;
        ++index;
    }
    if (id == Menu::Settings) {
        QAction* lib = qmenu->addAction(toQString(captions.back()));
        actions_[{Menu::DefaultLib, 1}] = lib;
        connect(lib, &QAction::triggered, this, [this] {
            takeOpenEdit();
            logic_->MenuClick(Menu::DefaultLib, 1);
        });
    }
    return qmenu;
}

void FluvantaMain::buildMenus() {
    const MenuDef& bar = MenuDefinition(Menu::Main);
    const std::vector<std::string> captions = MenuCaptions(bar);
    int index = 1;
    for (const MenuItemDef& item : bar.items) {
        QMenu* top = buildMenu(item.submenu, this);
        top->setTitle(toQString(captions[static_cast<std::size_t>(index - 1)]));
        QAction* action = menuBar()->addMenu(top);
        actions_[{Menu::Main, index}] = action;
        // Whichever menu opens, the worksheet items are set first; opened as
        // a context menu, it shows the items as its opener set them.
        connect(top, &QMenu::aboutToShow, this, [this, index] {
            if (!poppingUp_) logic_->MenuClick(Menu::Main, index);
        });
        // The Show menu is also the plan's context menu: its top-level action
        // must stay with the bar.
        ++index;
    }
    // "hidGrid": the worksheet pop-up, never in the bar.
    buildMenu(Menu::Grid, this);
    // Shortcuts work while the window has the focus anywhere.
    for (auto& [key, action] : actions_) addAction(action);
}

QMenu* FluvantaMain::menu(Menu m) const {
    auto it = menus_.find(m);
    return it == menus_.end() ? nullptr : it->second;
}

QAction* FluvantaMain::action(Menu m, int index) const {
    auto it = actions_.find({m, index});
    return it == actions_.end() ? nullptr : it->second;
}

// ---- MainWindowView --------------------------------------------------------------------

// The caption ends in the desktop's mark of unsaved changes ("*"), shown
// while the network holds edits that are not saved.
void FluvantaMain::setCaption(const std::string& text) {
    setWindowTitle(toQString(text) + QStringLiteral("[*]"));
    showModified();
}

std::string FluvantaMain::caption() const {
    QString t = windowTitle();
    t.remove(QStringLiteral("[*]"));
    return fromQString(t);
}

void FluvantaMain::showModified() {
    if (isWindowModified() != gNetworkModified) setWindowModified(gNetworkModified);
}

double FluvantaMain::captionTextWidth(const std::string& text) const {
    return QFontMetrics(font()).horizontalAdvance(toQString(text)) * tpp();
}

WindowGeometry FluvantaMain::geometry() const {
    const QRect f = frameGeometry();
    WindowGeometry g;
    g.left = f.x() * tpp();
    g.top = f.y() * tpp();
    g.width = f.width() * tpp();
    g.height = f.height() * tpp();
    g.state = isMinimized() ? kWindowMinimised : isMaximized() ? kWindowMaximised : kWindowNormal;
    return g;
}

void FluvantaMain::moveTo(double left, double top) {
    move(px(left), px(top));
    keepOnScreen();
}

QRect FluvantaMain::workArea() const {
    const QScreen* s = QMainWindow::screen() ? QMainWindow::screen() : QGuiApplication::primaryScreen();
    return s ? s->availableGeometry() : QRect();
}

void FluvantaMain::keepOnScreen() {
    const QRect a = workArea();
    if (a.isEmpty() || isMaximized() || isMinimized()) return;
    const QRect f = frameGeometry();
    const QSize outer = pendingFramedSize_ ? *pendingFramedSize_ : f.size();
    const int x = std::clamp(f.x(), a.left(), std::max(a.left(), a.right() + 1 - outer.width()));
    const int y = std::clamp(f.y(), a.top(), std::max(a.top(), a.bottom() + 1 - outer.height()));
    if (x != f.x() || y != f.y()) move(x, y);
}

void FluvantaMain::resize(double width, double height) {
    if (isMaximized()) return;
    // Never larger than the screen's working area: the whole window is seen.
    QSize outer(px(width), px(height));
    if (const QRect a = workArea(); !a.isEmpty()) outer = outer.boundedTo(a.size());
    const QSize frame = frameGeometry().size() - size();
    QMainWindow::resize(std::max(200, outer.width() - frame.width()), std::max(150, outer.height() - frame.height()));
    // Before the window is first shown the desktop has not framed it yet:
    // the size asked for is the framed one, made good once the frame is known.
    if (!isVisible()) pendingFramedSize_ = outer;
    else pendingFramedSize_.reset();
    keepOnScreen();
    settleLayout();
}

void FluvantaMain::settleLayout() {
    // The controls take their places at once, so that the layout measures
    // the client area the window has now, also before it is shown.
    if (QLayout* l = layout()) l->activate();
}

void FluvantaMain::applyFramedSize() { applyFramedSize(frameGeometry().size() - size()); }

void FluvantaMain::applyFramedSize(QSize frame) {
    if (!pendingFramedSize_ || isMaximized() || isMinimized()) return;
    if (frame.width() <= 0 && frame.height() <= 0) return;  // not framed yet
    const QSize outer = *pendingFramedSize_;
    pendingFramedSize_.reset();
    QMainWindow::resize(std::max(200, outer.width() - frame.width()), std::max(150, outer.height() - frame.height()));
}

bool FluvantaMain::setWindowState(int state) {
    Qt::WindowStates s = windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized);
    if (state == kWindowMinimised)
        s |= Qt::WindowMinimized;
    else if (state == kWindowMaximised) {
        s |= Qt::WindowMaximized;
        // Without a window manager the state alone changes nothing: take the
        // screen's working area as well.
        if (const QScreen* scr = QMainWindow::screen()) setGeometry(scr->availableGeometry());
        pendingFramedSize_.reset();
    }
    else if (state != kWindowNormal)
        return false;
    QMainWindow::setWindowState(s);
    settleLayout();
    return true;
}

ScreenMetrics FluvantaMain::screen() const {
    const QScreen* s = QMainWindow::screen() ? QMainWindow::screen() : QGuiApplication::primaryScreen();
    ScreenMetrics m;
    m.twipsPerPixelX = m.twipsPerPixelY = tpp();
    if (s) {
        const QRect r = s->availableGeometry();
        m.width = r.width() * tpp();
        m.height = r.height() * tpp();
    }
    return m;
}

LayoutMetrics FluvantaMain::layoutMetrics() const {
    LayoutMetrics m;
    m.scaleWidth = surface->width() * tpp();
    m.scaleHeight = surface->height() * tpp();
    for (int t = 1; t <= kToolbarCount; ++t) {
        const QSize s = Toolbar[static_cast<std::size_t>(t)]->sizeHint();
        m.toolbarWidth[static_cast<std::size_t>(t)] = s.width() * tpp();
        m.toolbarHeight[static_cast<std::size_t>(t)] = s.height() * tpp();
    }
    m.frameGroundWidth = frameGround->sizeHint().width() * tpp();
    m.frameCadWidth = frameCad->sizeHint().width() * tpp();
    m.statusBarHeight = StatusBar->sizeHint().height() * tpp();
    m.resizebarHeight = 60;
    return m;
}

void FluvantaMain::applyLayout(const MainLayout& l) {
    const auto place = [this](QWidget* w, const TwipsRect& r) {
        w->setGeometry(px(r.left), px(r.top), std::max(0, px(r.width)), std::max(0, px(r.height)));
    };
    for (int t = 1; t <= kToolbarCount; ++t) {
        const TwipsRect& r = l.toolbar[static_cast<std::size_t>(t)];
        if (r.width > 0) place(Toolbar[static_cast<std::size_t>(t)], r);
    }
    const TwipsRect ground = l.frameGround;
    frameGround->setGeometry(px(ground.left), px(ground.top), frameGround->sizeHint().width(),
                             Toolbar[1]->sizeHint().height());
    place(frameCad, {l.frameCad.left, 0, l.frameCad.width, l.toolbar[1].height});
    place(picMain, l.picMain);
    place(resizebar, l.resizebar);
    place(fpS, l.fpS);
    place(StatusBar, l.statusBar);
    panels_[std::string(kPanelMsg)]->parentWidget()->setMinimumWidth(std::max(0, px(l.msgPanelWidth) - 40));
}

void FluvantaMain::setPanelText(std::string_view panel, const std::string& text) {
    auto it = panels_.find(panel);
    if (it != panels_.end()) it->second->setText(toQString(text));
}

std::string FluvantaMain::panelText(std::string_view panel) const {
    auto it = panels_.find(panel);
    return it == panels_.end() ? std::string() : fromQString(it->second->text());
}

void FluvantaMain::setPanelPicture(std::string_view panel, bool shown) {
    if (panel == kPanelMsg) msgPicture_->setVisible(shown);
}

void FluvantaMain::setStatusBarSimple(bool simple) {
    for (auto& [key, label] : panels_) label->parentWidget() == StatusBar ? label->setVisible(!simple) : void();
    if (simple)
        StatusBar->showMessage(QString());
    else
        StatusBar->clearMessage();
}

void FluvantaMain::rebuildRecentMenu(const MenuBarState& state) {
    QMenu* recent = menu(Menu::Recent);
    if (!recent) return;
    for (auto it = actions_.begin(); it != actions_.end();) {
        if (it->first.first == Menu::Recent) {
            removeAction(it->second);
            it = actions_.erase(it);
        } else {
            ++it;
        }
    }
    recent->clear();
    for (int i = 0; i < state.recentItemCount(); ++i) {
        const MenuItemState& item = state.item(Menu::Recent, i);
        QAction* a = recent->addAction(toQString(item.caption));
        a->setVisible(item.visible);
        a->setEnabled(item.enabled);
        actions_[{Menu::Recent, i}] = a;
        connect(a, &QAction::triggered, this, [this, i] {
            takeOpenEdit();
            logic_->MenuClick(Menu::Recent, i);
        });
    }
}

void FluvantaMain::showMenus(const MenuBarState& state) {
    rebuildRecentMenu(state);
    for (auto& [key, action] : actions_) {
        const auto [m, index] = key;
        if (m == Menu::Recent) continue;
        const MenuItemState& item = state.item(m, index);
        action->setEnabled(item.enabled);
        action->setVisible(item.visible);
        if (action->isCheckable()) action->setChecked(item.checked);
    }
}

void FluvantaMain::showToolbars(const ToolbarState& state) {
    for (int t = 1; t <= kToolbarCount; ++t) Toolbar[static_cast<std::size_t>(t)]->setEnabled(state.enabled(t));
    for (auto& [key, button] : buttons_) {
        button->setCheckable(true);
        button->setChecked(state.button(key.first, key.second).value == 1);
    }
}

void FluvantaMain::showModelList(const ModelListState& list) {
    const QSignalBlocker quiet(PrimaryList);
    PrimaryList->clear();
    for (const std::string& item : list.items) PrimaryList->addItem(toQString(item));
    PrimaryList->setCurrentIndex(list.listIndex);
}

void FluvantaMain::popupMenu(Menu m) {
    QMenu* pop = menu(m);
    if (!pop) return;
    // The plan's right click has set the Show items for the tool in use (the
    // section line's among them): the menu opens with them as they are.
    poppingUp_ = true;
    pop->popup(QCursor::pos());
    poppingUp_ = false;
}

void FluvantaMain::setRulerBoxVisible(bool visible) {
    for (QAction* a : Toolbar[4]->actions())
        if (Toolbar[4]->widgetForAction(a) == txtRulerDist) a->setVisible(visible);
    txtRulerDist->setVisible(visible);
}

void FluvantaMain::setRulerText(const std::string& text) { txtRulerDist->setText(toQString(text)); }

Canvas& FluvantaMain::planCanvas() { return picMain->canvas(); }

void FluvantaMain::planChanged() { picMain->update(); }

void FluvantaMain::setPlanPointer(PlanPointer pointer) {
    switch (pointer) {
        case PlanPointer::CrossHair: picMain->setCursor(Qt::CrossCursor); break;
        case PlanPointer::Hourglass: picMain->setCursor(Qt::WaitCursor); break;
        case PlanPointer::SizeNS: picMain->setCursor(Qt::SizeVerCursor); break;
        case PlanPointer::UpArrow: picMain->setCursor(Qt::UpArrowCursor); break;
        case PlanPointer::Custom: picMain->setCursor(Qt::OpenHandCursor); break;
        default: picMain->unsetCursor(); break;
    }
}

void FluvantaMain::focusWorksheets() { fpS->setFocus(); }

void FluvantaMain::focusPlan() { picMain->setFocus(); }

LibraryEditorOutcome FluvantaMain::showLibraryEditor(const std::string& libraryFile, const std::string& projectFolder) {
    Pvx_DefinitionEditor editor(this);
    editor.editor().projectFolder = projectFolder;
    editor.editor().setLibraryFile(libraryFile);
    editor.Form_Load();
    editor.exec();
    return {editor.editor().ok(), editor.editor().libraryFile(), editor.editor().depthBox,
            editor.editor().savedFiles()};
}

void FluvantaMain::showSetStartupLibrary(const std::string& projectFolder, const std::string& projectName,
                                         const std::string& startupLibrary) {
    Pvx_SetLibrary dialog(projectFolder, projectName, startupLibrary, this);
    dialog.exec();
}

void FluvantaMain::showAbout() { forms::ShowAboutBox(gVersionText, this); }

int FluvantaMain::closeOtherWindows() {
    int open = 0;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w == this || !w->isVisible() || qobject_cast<QMenu*>(w)) continue;
        w->hide();
        if (!w->close()) ++open;
    }
    return open;
}

void FluvantaMain::closeMainWindow() { close(); }

// ---- events ------------------------------------------------------------------------------

void FluvantaMain::resizeEvent(QResizeEvent* e) {
    QMainWindow::resizeEvent(e);
    applyFramedSize();
}

void FluvantaMain::moveEvent(QMoveEvent* e) {
    QMainWindow::moveEvent(e);
    applyFramedSize();
}

bool FluvantaMain::eventFilter(QObject* watched, QEvent* e) {
    if (watched == surface && e->type() == QEvent::Resize && loaded_) logic_->Form_Resize();
    return QMainWindow::eventFilter(watched, e);
}

void FluvantaMain::activate() {
    if (!loaded_ || activating_) return;
    activating_ = true;
    activatedOnce_ = true;
    logic_->Form_Activate();
    activating_ = false;
}

void FluvantaMain::changeEvent(QEvent* e) {
    QMainWindow::changeEvent(e);
    if (e->type() == QEvent::ActivationChange && isActiveWindow()) activate();
}

void FluvantaMain::setVisible(bool visible) {
    // The first showing makes the window on the desktop. A platform that
    // knows the frame from then on has the window take the size it will
    // have before the showing lays it out and draws the plan: otherwise both
    // are done once at the unframed size and again when the platform tells
    // the framed one.
    if (visible && !testAttribute(Qt::WA_WState_Created)) {
        create();
        const QWindow* handle = windowHandle();
        const QMargins m = handle ? handle->frameMargins() : QMargins();
        if (isMaximized()) {
            // Maximised, the frame stands within the working area.
            if (!m.isNull()) setGeometry(workArea().marginsRemoved(m));
        } else {
            applyFramedSize(QSize(m.left() + m.right(), m.top() + m.bottom()));
        }
    }
    QMainWindow::setVisible(visible);
}

void FluvantaMain::showEvent(QShowEvent* e) {
    QMainWindow::showEvent(e);
    // The first showing activates the window even where no window manager
    // hands it the focus.
    QTimer::singleShot(0, this, [this] {
        applyFramedSize();
        if (!activatedOnce_) activate();
    });
    // A desktop frames the window a moment after it is shown; a size still
    // waiting for its frame by then is dropped (the user may be sizing it).
    QTimer::singleShot(2000, this, [this] { pendingFramedSize_.reset(); });
}

// The window's commands and its close take a value still being typed into a
// worksheet cell first.
void FluvantaMain::takeOpenEdit() {
    if (fpS) fpS->commitOpenEdit();
}

void FluvantaMain::closeEvent(QCloseEvent* e) {
    takeOpenEdit();
    bool cancel = false;
    logic_->Form_QueryUnload(cancel);
    if (cancel) {
        e->ignore();
        return;
    }
    logic_->Form_Unload();
    e->accept();
}

void FluvantaMain::splitterDroppedAt(const QPoint& globalPos) {
    const QPoint at = surface->mapFromGlobal(globalPos);
    if (picMain->geometry().contains(at)) {
        logic_->picMain_SplitterDrop((at.y() - picMain->y()) * tpp());
    } else if (fpS->geometry().contains(at)) {
        logic_->fpS_SplitterDrop((at.y() - fpS->y()) * tpp());
    } else {
        logic_->splitterDragging = false;  // dropped elsewhere: nothing changes
    }
}

}  // namespace fluvanta
