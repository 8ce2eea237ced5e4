#pragma once
// Small helpers that the dialogs share. Those that worked on a control in
// the original work here on what the control holds (its entries, its text,
// its style bits); the form applies the result. Angle entry is in
// common/AngleText.h.
#include "platform/runtime/Collection.h"

namespace fluvanta { class Canvas; }

#include <string>
#include <string_view>
#include <vector>

namespace fluvanta {

// Whether a box's text may stand where a number is expected (a number, "" or
// a single blank). When not, warns "<value> is not a valid number." (OK,
// exclamation icon, the program's title) through the user-interface service.
bool CheckValidNumber(std::string_view value);

// The index (from 0) of the first entry equal to `text` without regard to
// case; -1 for none, and always -1 for an empty text. Callers set the box's
// current entry from the result.
int SelectListItemByText(const std::vector<std::string>& entries, std::string_view text);
// The image combo's lookup: the first entry from `start` whose text equals
// `text` without regard to case; -1 for none.
int FindImageComboItem(const std::vector<std::string>& entries, std::string_view text, int start);
// The combo box's own search: the first entry that begins with `text`,
// without regard to case; -1 for none.
int FindComboString(const std::vector<std::string>& entries, std::string_view text);

// The selection that selects a box's whole text.
struct TextSelection {
    int start = 0;
    int length = 0;
};
TextSelection SelectAllText(std::string_view text);

// The parts of a "\"-separated path: the text before the third-last "\"
// (head), the last three folder names (grandparent, parent) and the file
// name split at its first point into base name and extension. Missing parts
// are "".
struct FilePathParts {
    std::string head;
    std::string grandparent;
    std::string parent;
    std::string baseName;
    std::string extension;
};
FilePathParts SplitFilePath(std::string_view path);

// Up to 8 characters of the text, in lower case, keeping only letters,
// digits and _^$~!#%&-{}()@'` ("My Job.2024" gives "myjob202").
std::string MakeShortFileName(std::string_view text);

// An edit box's style with the digits-only bit (ES_NUMBER) set or cleared.
inline constexpr long ES_NUMBER = 0x2000;
inline long SetNumericOnly(long style, bool on) { return on ? (style | ES_NUMBER) : (style & ~ES_NUMBER); }

// Step a counter in place.
template <class T>
void Increment(T& value) {
    value += 1;
}
template <class T>
void Decrement(T& value) {
    value -= 1;
}

// Whether the collection holds the key (false for no collection).
template <class T>
bool CollectionHasKey(std::string_view key, const Collection<T>* collection) {
    return collection != nullptr && collection->Contains(key);
}

// Draws the outline of the rectangle (x1, y1)-(x2, y2), in the canvas's
// scale and fore colour, without fill. With `invert` the outline is drawn in
// invert mode with a 1-pixel pen, so drawing the same box twice removes it;
// the canvas's draw mode and width are restored afterwards.
void DrawInvertBox(Canvas& box, float x1, float y1, float x2, float y2, bool invert);

}  // namespace fluvanta
