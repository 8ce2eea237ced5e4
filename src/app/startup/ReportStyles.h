#pragma once
// The five report text styles (0 Title, 1 Heading, 2 Report, 3 Caption,
// 4 Footer) from a settings section "STYLES": of kyr.ini at start-up, and of
// every network file opened. A value is "font name,size,bold,italic"
// (Arial,10,-1,0). The styles themselves live with the printing state
// (common/printing/PrintingState.h: gReportFontNames ...).
#include <array>
#include <string>

namespace fluvanta {

class Canvas;

// The keys of the styles, by index.
inline constexpr std::array<const char*, 5> kReportStyleKeys = {"Title", "Heading", "Report", "Caption", "Footer"};

// Reads the styles of `file` into the globals. Nothing is read when
// `defaultFont` is empty. A style whose value is absent (empty or "Not
// Found" once trimmed) keeps what it has; otherwise its fields replace the
// current values one by one as far as given (fields beyond the fourth carry
// nothing), then an empty name becomes `defaultFont` and a size of 0 becomes
// 10. Sizes are lenient numbers; bold and italic are lenient numbers rounded
// half to even, on when not 0. Errors are passed over.
void ReadReportStyles(const std::string& file, const std::string& defaultFont);

// Gives the plan picture the Caption style's font: name, size, bold, italic.
// A value the picture refuses (an empty name, a size of 0) is skipped.
void ApplyPlanFont(Canvas& planPicture);

}  // namespace fluvanta
