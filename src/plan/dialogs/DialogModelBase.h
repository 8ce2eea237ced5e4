#pragma once
// The part every network dialog model shares (plan/dialogs/NetworkDialogHost.h
// says how the models are shown): whether it is shown, where its window
// stands, and the hook by which its bound form shows it again. Apart from
// the host so that the models need not include it: the hosts include the
// models they show.
#include <functional>

namespace fluvanta {

// What every dialog model shares: shown or not, and the form's refresh.
class DialogModelBase {
public:
    virtual ~DialogModelBase() = default;
    bool visible() const { return visible_; }
    // The form shows the model again after logic wrote into it.
    void changed() const {
        if (onChanged) onChanged();
    }
    // Set by a bound form; empty otherwise.
    std::function<void()> onChanged;
    // Marks the dialog shown (the host) or hidden (its own buttons).
    void setVisible(bool v) {
        visible_ = v;
        changed();
    }
    // Where the window stands (outer left and top, twips): set by logic to
    // place it before it is shown, and by the form when the user moves it.
    void setPlace(double left, double top) {
        left_ = left;
        top_ = top;
        placed_ = true;
    }
    bool placed() const { return placed_; }
    double left() const { return left_; }
    double top() const { return top_; }

private:
    bool visible_ = false;
    bool placed_ = false;
    double left_ = 0, top_ = 0;
};

}  // namespace fluvanta
