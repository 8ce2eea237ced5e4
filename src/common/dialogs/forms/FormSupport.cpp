#include "common/dialogs/forms/FormSupport.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>
#include <QScreen>
#include <QStringList>
#include <QWidget>
#include <cmath>

#include "common/dialogs/DialogState.h"
#include "platform/canvas/WidgetPixels.h"
#include "platform/qt/QtText.h"

namespace fluvanta::forms {
namespace {

QStringList lines(std::string_view text) {
    QString t = toQString(text);
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return t.split(QLatin1Char('\n'));
}

}  // namespace

double twipsPerPixel() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const double dpi = screen ? screen->logicalDotsPerInchX() : 96.0;
    return 1440.0 / (dpi > 0 ? dpi : 96.0);
}

int toPixels(double twips) { return WidgetPixels(twips / twipsPerPixel()); }

QRect toPixels(double left, double top, double width, double height) {
    return QRect(toPixels(left), toPixels(top), toPixels(width), toPixels(height));
}

QSize clientSize(double outerWidth, double outerHeight) {
    return QSize(toPixels(outerWidth - kFrameWidth), toPixels(outerHeight - kFrameHeight));
}

QtDialogMetrics::QtDialogMetrics(const QFont& font) : font_(font) {}

double QtDialogMetrics::textWidth(std::string_view text) const {
    QFontMetricsF fm(font_);
    double widest = 0;
    for (const QString& line : lines(text)) widest = std::max(widest, fm.horizontalAdvance(line));
    return std::ceil(widest) * twipsPerPixel();
}

double QtDialogMetrics::textHeight(std::string_view text) const {
    QFontMetricsF fm(font_);
    return std::ceil(fm.height() * lines(text).size()) * twipsPerPixel();
}

double QtDialogMetrics::wrappedHeight(std::string_view text, double width) const {
    QFontMetricsF fm(font_);
    QString t = toQString(text);
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QRectF r = fm.boundingRect(QRectF(0, 0, std::max(1.0, width / twipsPerPixel()), 1e6),
                               Qt::TextWordWrap, t);
    return std::ceil(std::max(r.height(), fm.height())) * twipsPerPixel();
}

double QtDialogMetrics::screenWidth() const {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return (screen ? screen->availableGeometry().width() : 1024) * twipsPerPixel();
}

double QtDialogMetrics::screenHeight() const {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return (screen ? screen->availableGeometry().height() : 768) * twipsPerPixel();
}

std::int16_t runtimeKeyCode(const QKeyEvent& event) {
    const int key = event.key();
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24) return static_cast<std::int16_t>(112 + (key - Qt::Key_F1));
    if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9))
        return static_cast<std::int16_t>(key);
    switch (key) {
        case Qt::Key_Return:
        case Qt::Key_Enter: return 13;
        case Qt::Key_Escape: return 27;
        case Qt::Key_Space: return 32;
        case Qt::Key_Tab: return 9;
        case Qt::Key_Backspace: return 8;
        case Qt::Key_Delete: return 46;
        case Qt::Key_Insert: return 45;
        case Qt::Key_Home: return 36;
        case Qt::Key_End: return 35;
        case Qt::Key_PageUp: return 33;
        case Qt::Key_PageDown: return 34;
        case Qt::Key_Left: return 37;
        case Qt::Key_Up: return 38;
        case Qt::Key_Right: return 39;
        case Qt::Key_Down: return 40;
        default: return 0;
    }
}

std::int16_t runtimeShift(const QKeyEvent& event) {
    std::int16_t shift = 0;
    const auto mods = event.modifiers();
    if (mods & Qt::ShiftModifier) shift |= kShiftMask;
    if (mods & Qt::ControlModifier) shift |= kCtrlMask;
    if (mods & Qt::AltModifier) shift |= kAltMask;
    return shift;
}

QImage toQImage(const Picture& picture) {
    if (picture.width <= 0 || picture.height <= 0 ||
        picture.pixels.size() < static_cast<std::size_t>(picture.width) * picture.height)
        return {};
    QImage view(reinterpret_cast<const uchar*>(picture.pixels.data()), picture.width, picture.height,
                picture.width * 4, QImage::Format_ARGB32);
    return view.copy();
}

namespace {
class SelectAllFilter : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::FocusIn)
            if (auto* box = qobject_cast<QLineEdit*>(watched)) QTimer::singleShot(0, box, &QLineEdit::selectAll);
        return false;
    }
};
}  // namespace

void selectAllOnFocus(QLineEdit* box) { box->installEventFilter(new SelectAllFilter(box)); }

namespace {
// Whether the key being pressed in a box types into it (a character, or
// Backspace or Delete without Shift): its release then decides.
class TypedKeyFilter : public QObject {
public:
    using QObject::QObject;
    bool typing = false;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            const auto& key = *static_cast<QKeyEvent*>(event);
            const bool command = key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
            const bool erase = (key.key() == Qt::Key_Backspace || key.key() == Qt::Key_Delete) &&
                               !(key.modifiers() & Qt::ShiftModifier);
            typing = !command && (erase || (!key.text().isEmpty() && key.text().front().isPrint()));
        } else if (event->type() == QEvent::KeyRelease || event->type() == QEvent::FocusOut) {
            typing = false;
        }
        return false;
    }
};
}  // namespace

void takeEditsNotTyped(QLineEdit* box, std::function<void()> take) {
    auto* filter = new TypedKeyFilter(box);
    box->installEventFilter(filter);
    QObject::connect(box, &QLineEdit::textEdited, filter, [filter, take = std::move(take)] {
        if (!filter->typing) take();
    });
}

Qt::WindowFlags fixedDialogFlags() {
    return Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint;
}

}  // namespace fluvanta::forms

namespace fluvanta::forms {

void deleteChildWidgets(QWidget& form) {
    const QList<QWidget*> children = form.findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    for (QWidget* child : children) delete child;
}

}  // namespace fluvanta::forms
