#include "platform/qt/ProgramApplication.h"

#include <QIconEngine>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleOption>
#include <QWidget>
#include <QWindow>

#include <optional>

#include "platform/qt/QtText.h"
#include "platform/runtime/EventErrors.h"

namespace fluvanta {

namespace {

// A standard icon of the style, read when it is first drawn or measured.
class StandardIconOnDemand : public QIconEngine {
public:
    StandardIconOnDemand(const QStyle* style, QStyle::StandardPixmap which, Qt::LayoutDirection direction)
        : style_(const_cast<QStyle*>(style)), which_(which), direction_(direction) {}

    void paint(QPainter* p, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
        icon().paint(p, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return icon().pixmap(size, 1.0, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return icon().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        return icon().availableSizes(mode, state);
    }
    QIconEngine* clone() const override { return new StandardIconOnDemand(*this); }
    QString key() const override { return QStringLiteral("StandardIconOnDemand"); }
    // The style's own pictures of these icons are always there.
    bool isNull() override { return made_ ? icon_.isNull() : false; }

private:
    const QIcon& icon() {
        if (!made_) {
            QStyleOption option;
            option.direction = direction_;
            const QStyle* style = style_ ? style_.data() : QApplication::style();
            icon_ = style->standardIcon(which_, &option, nullptr);
            made_ = true;
        }
        return icon_;
    }

    QPointer<QStyle> style_;
    QStyle::StandardPixmap which_;
    Qt::LayoutDirection direction_;
    bool made_ = false;
    QIcon icon_;
};

// The platform's style, with the extension buttons' arrows of every tool
// bar and menu bar read only when a bar is too narrow for its buttons and
// shows them: each bar asks for its arrow as it is made, and reading the
// arrow's pictures was a good part of what making a tool bar cost.
class ProgramStyle : public QProxyStyle {
public:
    explicit ProgramStyle(const QString& base) : QProxyStyle(base) {}

    QIcon standardIcon(StandardPixmap which, const QStyleOption* option, const QWidget* widget) const override {
        if (which == SP_ToolBarHorizontalExtensionButton || which == SP_ToolBarVerticalExtensionButton) {
            // As the style reads it: the option's, or else the program's.
            const Qt::LayoutDirection direction = option ? option->direction : QGuiApplication::layoutDirection();
            return QIcon(new StandardIconOnDemand(baseStyle(), which, direction));
        }
        return QProxyStyle::standardIcon(which, option, widget);
    }
};

}  // namespace

ProgramApplication::ProgramApplication(int& argc, char** argv) : QApplication(argc, argv) {
    setStyle(new ProgramStyle(style()->name()));
}

bool ProgramApplication::notify(QObject* receiver, QEvent* event) {
    const QPointer<QObject> still(receiver);  // the event may have ended its receiver
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        ReportEventError(fromQString(EventErrorContext(still.data())));
        // The event's work ended at the error: it is not offered to anyone else.
        return true;
    }
}

QString EventErrorContext(const QObject* receiver) {
    if (!receiver) return {};
    if (const auto* w = qobject_cast<const QWidget*>(receiver)) return w->window()->windowTitle();
    if (const auto* w = qobject_cast<const QWindow*>(receiver)) return w->title();
    return {};
}

}  // namespace fluvanta
