#include "plan/forms/NetworkForm.h"

#include <algorithm>
#include <utility>

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QHideEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTimer>

#include "common/dialogs/forms/FormSupport.h"
#include "platform/qt/QtCanvas.h"
#include "platform/qt/QtText.h"

namespace fluvanta::forms {

namespace {
// How long a modeless form just shown waits for the window system to make it
// active before it hides all the same.
constexpr int kActivationWaitMs = 500;
}  // namespace

NetworkForm::NetworkForm(DialogModelBase& model, QWidget* parent, Qt::WindowFlags flags, bool modal)
    : QDialog(parent, flags), base_(&model), modal_(modal) {
    setModal(modal);
    base_->onChanged = [this] { refresh(); };
}

NetworkForm::~NetworkForm() { detach(); }

void NetworkForm::detach() {
    if (base_) base_->onChanged = nullptr;
    base_ = nullptr;
    // The boxes' focus watchers act on the model: they go with it.
    for (QObject* w : findChildren<QObject*>(QStringLiteral("boxWatcher"))) delete w;
}

void NetworkForm::refresh() {
    if (!base_ || syncing_) return;
    syncing_ = true;
    sync();
    syncing_ = false;
    if (!base_->visible() && isVisible()) {
        if (modal_)
            done(QDialog::Accepted);
        else
            hideOnceActive();
    }
}

// Put away just as it was shown (Escape at once), a window the window system
// has been asked to activate but has not yet would be made active hidden,
// leaving the keyboard nowhere: it hides once the activation is in, or once
// a moment has passed without it.
void NetworkForm::hideOnceActive() {
    if (!hidesOnceActive_ || isActiveWindow() || !shownAt_.isValid() || shownAt_.elapsed() >= kActivationWaitMs) {
        hidePending_ = false;
        hide();
        return;
    }
    if (hidePending_) return;
    hidePending_ = true;
    QTimer::singleShot(kActivationWaitMs - static_cast<int>(shownAt_.elapsed()), this, [this] { hidePending(); });
}

void NetworkForm::hidePending() {
    if (!hidePending_) return;
    hidePending_ = false;
    if (base_ && !base_->visible() && isVisible()) hide();
}

void NetworkForm::place() {
    if (base_ && base_->placed()) {
        move(toPixels(base_->left()), toPixels(base_->top()));
    } else if (parentWidget()) {
        const QRect p = parentWidget()->frameGeometry();
        move(p.center() - rect().center());
    }
}

void NetworkForm::fixClientSize(QSize designed) {
    const QRect used = childrenRect();
    setFixedSize(std::max(designed.width(), used.right() + 9), std::max(designed.height(), used.bottom() + 9));
}

bool NetworkForm::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate && hidePending_) {
        QTimer::singleShot(0, this, [this] { hidePending(); });
    }
    if (event->type() == QEvent::Show) {
        shownAt_.start();
        hidePending_ = false;
        const QList<QPushButton*> buttons = findChildren<QPushButton*>();
        const bool hasDefault = std::any_of(buttons.begin(), buttons.end(), [](QPushButton* b) { return b->isDefault(); });
        // Without a default, Enter in a box presses nothing; autoDefault
        // buttons would make it press the first of them.
        if (hasDefault)
            for (QPushButton* b : buttons) b->setAutoDefault(true);
    }
    return QDialog::event(event);
}

void NetworkForm::closeEvent(QCloseEvent* event) {
    if (base_ && base_->visible()) onCloseBox();
    event->accept();
}

void NetworkForm::reject() {
    if (base_ && base_->visible())
        onCloseBox();
    else
        QDialog::reject();
}

void NetworkForm::hideEvent(QHideEvent* event) {
    QDialog::hideEvent(event);
    QWidget* owner = parentWidget() ? parentWidget()->window() : nullptr;
    if (!owner || !owner->isVisible() || event->spontaneous()) return;
    const QWidget* active = QApplication::activeWindow();
    if (!active || active == this) owner->activateWindow();
}

void NetworkForm::moveEvent(QMoveEvent* event) {
    QDialog::moveEvent(event);
    if (base_ && isVisible()) base_->setPlace(x() * twipsPerPixel(), y() * twipsPerPixel());
}

// ---- picture box ----------------------------------------------------------------------------

PictureBox::PictureBox(QWidget* parent, std::uint32_t background) : QWidget(parent), background_(background) {}

PictureBox::~PictureBox() = default;

void PictureBox::redraw() {
    const int w = std::max(1, width()), h = std::max(1, height());
    if (!canvas_ || canvas_->pixelWidth() != w || canvas_->pixelHeight() != h)
        canvas_ = std::make_unique<QtCanvas>(w, h);
    canvas_->setBackColor(background_);
    canvas_->setAntialiasing(true);
    canvas_->Cls();
    if (draw) draw(*canvas_);
    update();
}

void PictureBox::paintEvent(QPaintEvent*) {
    if (!canvas_) redraw();
    QPainter p(this);
    p.drawImage(0, 0, canvas_->composed());
    p.setPen(QColor(128, 128, 128));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

void PictureBox::resizeEvent(QResizeEvent*) { redraw(); }

// ---- controls ----------------------------------------------------------------------------------

namespace {
template <class W>
W* Placed(W* w, double l, double t, double width, double h, const char* name) {
    w->setGeometry(toPixels(l, t, width, h));
    if (name) w->setObjectName(QString::fromLatin1(name));
    return w;
}
}  // namespace

QLabel* MakeLabel(QWidget* parent, const std::string& text, double l, double t, double w, double h, const char* name) {
    auto* label = Placed(new QLabel(toQString(text), parent), l, t, w, h, name);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return label;
}

QPushButton* MakeButton(QWidget* parent, const std::string& caption, double l, double t, double w, double h,
                        const char* name) {
    auto* b = Placed(new QPushButton(toQString(caption), parent), l, t, w, h, name);
    b->setAutoDefault(false);
    return b;
}

QLineEdit* MakeEdit(QWidget* parent, double l, double t, double w, double h, const char* name) {
    return Placed(new QLineEdit(parent), l, t, w, h, name);
}

QRadioButton* MakeOption(QWidget* parent, const std::string& caption, double l, double t, double w, double h,
                         const char* name) {
    auto* o = Placed(new QRadioButton(toQString(caption), parent), l, t, w, h, name);
    o->setAutoExclusive(false);
    return o;
}

QCheckBox* MakeCheck(QWidget* parent, const std::string& caption, double l, double t, double w, double h,
                     const char* name) {
    return Placed(new QCheckBox(toQString(caption), parent), l, t, w, h, name);
}

QComboBox* MakeCombo(QWidget* parent, double l, double t, double w, double h, const char* name) {
    return Placed(new QComboBox(parent), l, t, w, h, name);
}

QGroupBox* MakeFrame(QWidget* parent, const std::string& caption, double l, double t, double w, double h,
                     const char* name) {
    return Placed(new QGroupBox(toQString(caption), parent), l, t, w, h, name);
}

void ShowList(QComboBox* combo, const ItemList& list) {
    const QSignalBlocker hold(combo);
    bool same = combo->count() == list.ListCount();
    for (int i = 0; same && i < list.ListCount(); ++i) same = combo->itemText(i) == toQString(list.List(i));
    if (!same) {
        combo->clear();
        for (int i = 0; i < list.ListCount(); ++i) combo->addItem(toQString(list.List(i)));
    }
    combo->setCurrentIndex(list.ListIndex());
}

void TakeTypedEntry(QComboBox* combo, const ItemList& list, const std::function<void(const std::string&)>& choose) {
    const auto chosen = [&list] {
        const int i = list.ListIndex();
        return i >= 0 && i < list.ListCount() ? toQString(list.List(i)) : QString();
    };
    if (combo->currentText() == chosen()) return;
    choose(fromQString(combo->currentText()));
    if (combo->currentText() != chosen()) {
        const QSignalBlocker hold(combo);
        combo->setEditText(chosen());
    }
}

void ShowText(QLineEdit* edit, const std::string& text) {
    const QString t = toQString(text);
    if (edit->text() != t) {
        const QSignalBlocker hold(edit);
        edit->setText(t);
    }
}

void ShowChecked(QRadioButton* option, bool checked) {
    const QSignalBlocker hold(option);
    option->setChecked(checked);
}

void ShowChecked(QCheckBox* check, bool checked) {
    const QSignalBlocker hold(check);
    check->setChecked(checked);
}

void ShowBackground(QWidget* widget, std::int32_t colour, bool on) {
    if (!on) {
        widget->setStyleSheet(QString());
        return;
    }
    const QColor c(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
    widget->setStyleSheet(QStringLiteral("background-color: %1;").arg(c.name()));
}

std::string TextOf(const QLineEdit* edit) { return fromQString(edit->text()); }

}  // namespace fluvanta::forms

#include <QApplication>
#include <QTimer>

namespace fluvanta::forms {

namespace {

class BoxWatcher : public QObject {
public:
    BoxWatcher(QLineEdit* box, QWidget* cancel, std::function<void(bool)> leave)
        : QObject(box), box_(box), cancel_(cancel), leave_(std::move(leave)) {
        setObjectName(QStringLiteral("boxWatcher"));
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == box_ && event->type() == QEvent::FocusIn) {
            // Selected once the click that gave the focus is done.
            QTimer::singleShot(0, box_, [b = box_] { b->selectAll(); });
        } else if (watched == box_ && event->type() == QEvent::FocusOut && leave_) {
            // The box's window giving the keys to another is not the user
            // leaving the box when that window is one coming up over the
            // box's own (the box that tells of a wrong entry among them), nor
            // when the text has not changed since the box was last checked
            // (the main window taking the keys as such a box goes): the
            // check would say what it said.
            if (static_cast<const QFocusEvent*>(event)->reason() == Qt::ActiveWindowFocusReason) {
                const QWidget* over = QApplication::activeModalWidget();
                if ((over && over != box_->window()) || (checked_ && box_->text() == checkedText_)) return false;
            }
            const QWidget* next = QApplication::focusWidget();
            leave_(cancel_ && next == cancel_);
            checked_ = true;
            checkedText_ = box_->text();
        }
        return false;
    }

private:
    QLineEdit* box_;
    QWidget* cancel_;
    std::function<void(bool)> leave_;
    // The text as the last check left it.
    bool checked_ = false;
    QString checkedText_;
};

// Whether the last press on a button found the focus elsewhere: the press
// has moved the focus already, to the button or back to a box that refused
// its text.
class PressWatcher : public QObject {
public:
    explicit PressWatcher(QPushButton* button) : QObject(button), button_(button) {}
    bool takeRefused() { return std::exchange(refused_, false); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == button_ && event->type() == QEvent::MouseButtonPress) refused_ = !button_->hasFocus();
        return false;
    }

private:
    QPushButton* button_;
    bool refused_ = false;
};

}  // namespace

void WatchBox(QLineEdit* box, QWidget* cancel, std::function<void(bool toCancel)> leave) {
    box->installEventFilter(new BoxWatcher(box, cancel, std::move(leave)));
}

void ConnectOkAfterBoxes(QPushButton* ok, std::function<void()> click) {
    auto* watcher = new PressWatcher(ok);
    ok->installEventFilter(watcher);
    QObject::connect(ok, &QPushButton::clicked, watcher, [watcher, click = std::move(click)] {
        if (!watcher->takeRefused()) click();
    });
}

}  // namespace fluvanta::forms
