#pragma once
// The logic of the Point Beyond Model Boundary dialog (form
// ground/forms/Pvx_ExtendOptsDlg): the plan snapshot of the model round the
// point with its zoom and pan tools, the small section from the model's
// nearest edge point to the point, the pointer read-out, the row of the
// model's point list to show, and the six choices.
//
// The snapshot and the section are drawn on Canvases the form owns; mouse
// positions come in the snapshot's own (model) coordinates. The window zoom
// draws its rubber line with the XOR pen, so a canvas with an overlay shows
// it without touching the picture.
//
// Choices go through ConfirmBeyondChoice (SecondModelLevels.h): Cancel Run
// asks for confirmation, Extend Slope and Manual ask for the slope or the
// level; a choice that is backed out of leaves the dialog open. The keys
// I, T, S, N, M and C (the buttons' accelerators) act as their buttons do.
#include <cstdint>
#include <string>

#include "ground/levels/SecondModelLevels.h"

namespace fluvanta {
class Canvas;
}

namespace fluvanta::ground {

class BeyondBoundaryDialog {
public:
    enum class Tool { None, Window, Realtime, Pan };
    struct PointerText {
        std::string x, y, z;
    };

    explicit BeyondBoundaryDialog(const BeyondBoundaryQuestion& question);

    const BeyondBoundaryQuestion& question() const { return question_; }
    // The answer being made: the tick boxes and the model list write here;
    // choice is set by choose / key.
    BeyondBoundaryAnswer& answer() { return answer_; }
    const BeyondBoundaryAnswer& answer() const { return answer_; }
    bool done() const { return done_; }

    // The caption under choice k (only Extend Tri and Near Level show one).
    std::string candidateText(int choice) const;
    static bool candidateVisible(int choice) { return choice == 1 || choice == 3; }

    // ---- pictures ----
    // The first view: the box of the triangle being levelled (the point and
    // its two other corners), widened on each side by the point's distance
    // from the box's middle.
    void drawFirstView(Canvas& snapshot, Canvas& section);
    // The whole model (the fourth tool button).
    void drawWholeModel(Canvas& snapshot, Canvas& section);
    // The snapshot for a view (bounds in any order), shifted, and the section.
    void drawView(Canvas& snapshot, Canvas& section, double left, double right, double bottom, double top,
                  double shiftX = 0, double shiftY = 0);
    // The section from the nearest edge point to the point; false when the
    // model has no edge (the picture is left clear).
    bool drawSection(Canvas& section) const;

    // ---- tools and pointer ----
    void setTool(Tool tool);
    Tool tool() const { return tool_; }
    // Left button down: the model point nearest (x, y) when no tool takes
    // the click (its number, 1..points, for the list to show and select),
    // else 0.
    std::int32_t mouseDown(Canvas& snapshot, double x, double y);
    void mouseMove(Canvas& snapshot, Canvas& section, double x, double y, bool leftButton);
    void mouseUp(Canvas& snapshot, Canvas& section, double x, double y);
    // Pointer position and the model's level under it ("n/a" off the model).
    PointerText pointerText(double x, double y) const;

    // ---- choices ----
    // A button: true when the choice stands and the dialog closes.
    bool choose(int choice);
    // A key typed: acts as the button whose accelerator it is; false for
    // any other key, or when the choice was backed out of.
    bool key(char c);
    // The window closed other than by a button: as Cancel Run.
    bool closeRequested() { return choose(kExtendCancelRun); }

private:
    void xorLine(Canvas& snapshot, double x2, double y2) const;

    BeyondBoundaryQuestion question_;
    BeyondBoundaryAnswer answer_;
    bool done_ = false;
    Tool tool_ = Tool::None;
    bool firstCorner_ = false;
    int skip_ = 0;
    double startX_ = 0, startY_ = 0, endX_ = 0, endY_ = 0, lastY_ = 0;
};

}  // namespace fluvanta::ground
