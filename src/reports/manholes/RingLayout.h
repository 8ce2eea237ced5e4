#pragma once
// How a manhole's chamber rings are shared out over the chamber sections
// that its landing slabs separate. Heights in metres.
//
// The top section (directly below the shaft) is filled first, as far as the
// rings together with everything above the chamber stay within 6 m and the
// rest can still make up the lower sections; the remaining rings go to the
// lower sections in turn. No section is ever filled above 6 m; a section may
// stay below its 2 m minimum and is written as it is.
//
// Ring layout string: the sections from the top down, each its ring heights
// in ascending order joined by ";", with "|" landing height "|" between two
// sections ("0.5;1|0.15|0.25;0.75"). Numbers as their shortest decimal text.
#include <string>
#include <string_view>
#include <vector>

namespace fluvanta {
struct ManholeDetails;
}

namespace fluvanta::reports {

inline constexpr double kSectionMinHeight = 2.0;
inline constexpr double kSectionMaxHeight = 6.0;

// The heights of a build string's slots ("0.150|2,0.500|1," gives 0.15,
// 0.15, 0.5): each entry's count rounded to a whole number, halves to even;
// entries without a second part are skipped.
std::vector<double> BuildStringSlots(std::string_view buildString);

// The height above the chamber: |cover depth| + |others| + |slab depth|
// + |shaft ring height x count| + |taper depth|.
double HeightAboveChamber(const ManholeDetails& node);

// Appends the node's layout to its bld_ringLayoutString (empty when the node
// has no landing slab). Returns the heights of the rings that fitted no
// section (higher than a section may be); they are not in the layout, and the
// caller tells the user.
std::vector<double> BuildRingLayout(ManholeDetails& node);

// The sections and landings of a layout string: sections[i] the ring
// heights of section i from the top; landings[i] the slab below section i.
struct RingLayoutSections {
    std::vector<std::vector<double>> sections;
    std::vector<double> landings;
};
RingLayoutSections ParseRingLayout(std::string_view layout);

}  // namespace fluvanta::reports
