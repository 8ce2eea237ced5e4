#pragma once
// The manhole builder editor: a sketch pad on which the components of a
// manhole are stacked by hand, to scale (1 mm of height per twip). A click on
// a size in one of the seven component lists adds a box under the others;
// a box dropped on another moves to that place in the stack; Reset empties
// it. Nothing is read from or written to the network.
#include <array>
#include <string>
#include <vector>

#include "network/library/DefinitionRecords.h"

namespace fluvanta::reports {

// The seven lists, in the order of their item types 1..7.
enum class BuilderList { Covers = 1, Bricks, Slabs, ShaftRings, Reducers, ChamberRings, Landings };

struct BuilderListInfo {
    const char* control;  // "Coversizes" ...
    const char* title;    // the list's column
    std::vector<const char*> sizes;
};
const BuilderListInfo& BuilderListOf(BuilderList list);

inline constexpr double kBuildBoxWidth = 2955;   // twips
inline constexpr double kBuildBoxHeight = 7095;
inline constexpr double kBuildGap = 10;          // heightTolerance of every box

class ManholeBuilderEditor {
public:
    std::vector<BuildBoxItem> items;  // in stack order, top first
    // Where each item's box is shown (twips from the build box's top, left
    // always 0): its item's top until the box is dragged by itself.
    std::vector<double> boxTops;

    // A click on `size` (metres, as the list shows it) in `list`.
    void AddItem(BuilderList list, double size);
    void btnReset_Click() {
        items.clear();
        boxTops.clear();
    }
    // The box of `dragged` (1-based), taken `grabY` twips below its top,
    // released on the empty build box or on itself at `dropY` twips from the
    // build box's top: shown there (at dropY less grabY). Only the box
    // moves; its item keeps its top.
    void DropBox(std::size_t dragged, double dropY, double grabY);
    // The box shown at (x, y) (twips from the build box's top left), the
    // last drawn on top; 0 none. `skip` (1-based) is passed over (the box
    // being dragged).
    std::size_t BoxAt(double x, double y, std::size_t skip = 0) const;
    // Where an item added at position `next` (1-based) starts: the heights and
    // gaps of the items above it.
    double StackBottom(std::size_t next) const;
    // The dragged item (1-based) dropped at y (twips from the target's top)
    // on the target item: it takes the target's place when y is in the
    // target's upper half, else the place after it; the tops are then laid
    // out again so that the boxes stack without overlapping, and every box
    // is shown at its item's place again.
    void RestackItems(std::size_t dragged, std::size_t target, double y);
    // The text a box shows ("shaftring 500" for a 0.5 m shaft ring; "" otherwise).
    static std::string BoxLabel(const BuildBoxItem& item);
};

}  // namespace fluvanta::reports
