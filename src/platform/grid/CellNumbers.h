#pragma once
// The text of a number in a Number cell: as the cell shows it, and as a
// number typed or pasted into the cell is stored, so that what a cell shows
// is what the program reads from it.
#include <string>
#include <string_view>

namespace fluvanta {

// Whether the text is wholly one finite number (a leading "+" allowed, no
// blanks), and that number.
bool ReadCellNumber(std::string_view text, double& value);

// The number with that many decimals (0 to 15), rounded as every number the
// program writes is: half away from zero on its decimal text, so 0.125 to
// two places is 0.13 and 2.5 to none is 3; a value that rounds to zero
// shows without a sign.
std::string CellNumberText(double value, int decimals);

// A text entered into a Number cell of that many decimals, as stored: a
// number as the cell shows it; any other text (an empty one too) as it
// stands.
std::string EnteredCellNumber(std::string_view text, int decimals);

}  // namespace fluvanta
