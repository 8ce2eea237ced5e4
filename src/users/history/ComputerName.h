#pragma once
// The name of this computer, as the history names who did an event:
// "<operator> on <computer>".
#include <string>

namespace fluvanta {

// The machine's host name (gethostname), cut at its first NUL and trimmed
// of blanks (CutAtNullAndTrim). When the system gives no name, the 32 "X"
// the buffer was filled with come back, so a record still names something.
std::string ComputerName();

}  // namespace fluvanta
