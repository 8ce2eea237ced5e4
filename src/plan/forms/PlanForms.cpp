#include "plan/forms/PlanForms.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QKeyEvent>
#include <QPointer>

#include "common/window/MainWindowState.h"
#include "common/window/forms/MainWindowForm.h"
#include "plan/forms/PlanPicture.h"
#include "plan/drawing/DisplayOrderDialog.h"
#include "plan/drawing/DisplaySettingsDialog.h"
#include "plan/forms/InfoWindowForms.h"
#include "plan/forms/PlanPicture.h"
#include "plan/forms/Pvx_DisplayOrder.h"
#include "plan/forms/Pvx_DisplaySettings.h"
#include "plan/forms/SelPlotAreaDlg.h"
#include "plan/tools/InfoWindows.h"
#include "plan/tools/PlanController.h"
#include "plan/tools/PlanForms.h"
#include "plan/tools/PrintAreaSelection.h"

namespace fluvanta {

namespace {

// An editor open in a cell of a worksheet or list: a widget inside an item
// view's viewport (not the viewport, nor a view laid over it).
bool IsCellEditor(const QWidget* widget) {
    if (qobject_cast<const QAbstractItemView*>(widget)) return false;
    for (const QWidget* w = widget; w->parentWidget(); w = w->parentWidget()) {
        const auto* view = qobject_cast<const QAbstractItemView*>(w->parentWidget());
        if (view && w == view->viewport()) return w != widget;
    }
    return false;
}

// Esc anywhere in the main window goes to the plan tools first. While a cell
// is being edited the key first gives the edit up (the plan's Esc takes the
// focus to the plan, and an editor losing the focus keeps what was typed),
// then the plan tools are reset.
class EscFilter : public QObject {
public:
    explicit EscFilter(MainWindowForm& main) : main_(&main) {}
    bool eventFilter(QObject* watched, QEvent* e) override {
        // A press ends with its release: the next press is another one,
        // wherever it comes from.
        if (e->type() == QEvent::KeyRelease) seenEvent_ = nullptr;
        if (e->type() != QEvent::KeyPress || !main_) return false;
        auto* key = static_cast<QKeyEvent*>(e);
        auto* widget = qobject_cast<QWidget*>(watched);
        if (key->key() != Qt::Key_Escape || !widget || widget->window() != main_.data() || key->isAutoRepeat())
            return false;
        // Qt shows an application's filters a key press at every widget on
        // its way up (the plan picture, its parents, the main window): the
        // plan's Esc runs once, where the press first arrives.
        if (key == seenEvent_ && seenAt_ && widget == seenAt_->parentWidget()) {
            seenAt_ = widget;
            return false;
        }
        seenEvent_ = key;
        seenAt_ = widget;
        if (handling_ || deferred_) return false;
        if (IsCellEditor(widget)) {
            deferred_ = true;
            QMetaObject::invokeMethod(
                this,
                [this] {
                    deferred_ = false;
                    run();
                },
                Qt::QueuedConnection);
            return false;
        }
        run();
        return false;
    }

private:
    void run() {
        if (!main_) return;
        handling_ = true;
        PlanControllerFor(main_->state()).Form_KeyPress(27);
        handling_ = false;
    }
    QPointer<MainWindowForm> main_;
    // The key press last seen and the widget it was last seen at.
    const QKeyEvent* seenEvent_ = nullptr;
    QPointer<QWidget> seenAt_;
    bool handling_ = false;
    bool deferred_ = false;
};

EscFilter* gEscFilter = nullptr;

}  // namespace

void InstallPlanForms(MainWindowForm& main) {
    QPointer<MainWindowForm> owner(&main);
    gPlanForms.displaySettings = [owner](MainWindowState& w, DisplaySettingsDialog& model) {
        Pvx_DisplaySettings dialog(model, w.fluvantaIni(), owner);
        dialog.exec();
    };
    gPlanForms.displayOrder = [owner](MainWindowState&, DisplayOrderDialog& model) {
        Pvx_DisplayOrder dialog(model, owner);
        dialog.exec();
    };
    gPlanForms.attachWindows = [owner](PlanController& plan) {
        if (!owner) return;
        auto* picture = dynamic_cast<PlanPicture*>(owner->planWidget());
        plan.setLayerCache(picture);
        // The print area frame and the two information windows are built
        // at their first showing: until then nothing of them is on the
        // screen. The form built takes its state's hooks over and shows the
        // state as it then stands, as it would have followed it all along;
        // the hook that builds it is replaced on the way, so it reads what
        // it needs first. (The frame's focus hook is only ever asked by the
        // frame's own boxes, and the frame sets it.)
        PrintAreaFrame& frame = plan.printArea().frame();
        frame.changed = [&plan, &frame, client = QPointer<QWidget>(owner->clientArea()),
                         drawn = QPointer<PlanPicture>(picture)] {
            if (!frame.visible || !client) return;
            PlanController& controller = plan;
            PlanPicture* const over = drawn.data();
            QWidget* const parent = client.data();
            (new SelPlotAreaDlg(controller, over, parent))->follow();
        };
        const auto atFirstShowing = [owner](InfoWindowState& state, int lists, const char* name, const char* caption,
                                            std::function<void()> closing) {
            state.changed = [&state, lists, name, caption, closing = std::move(closing), owner] {
                if (!owner || !state.loaded || !state.visible) return;
                InfoWindowState& shown = state;
                std::function<void()> closes = closing;
                const int count = lists;
                const char* const objectName = name;
                const char* const title = caption;
                QWidget* const parent = owner.data();
                (new InfoWindowForm(shown, count, objectName, title, std::move(closes), parent))->follow();
            };
        };
        InfoWindows& info = plan.infoWindows();
        atFirstShowing(info.info(), 2, "Pvx_InfoNodePipe", "Node & Pipe Info", [&info] { info.closeInfo(); });
        atFirstShowing(info.shift(), 1, "Pvx_ShiftNodeDlg", "Shift Node Pipe Lengths",
                       [&info] { info.closeShiftInfo(); });
    };
    gEscFilter = new EscFilter(main);
    qApp->installEventFilter(gEscFilter);
}

void RemovePlanForms() {
    if (gEscFilter) {
        qApp->removeEventFilter(gEscFilter);
        delete gEscFilter;
        gEscFilter = nullptr;
    }
    ResetPlanFormHooks();
}

}  // namespace fluvanta
