#pragma once
// ExpandEnvironmentStrings: "%NAME%" replaced by the value of the environment
// variable NAME.
//
// - A name is looked up as written, then without regard to case (Windows
//   names have no case; texts written there say %Temp% as often as %TEMP%).
// - A few Windows names that Linux does not set have stand-ins: TEMP and TMP
//   give $TMPDIR or /tmp, USERPROFILE gives $HOME, USERNAME gives $USER.
// - An unknown name is left as it stands, signs included: the first "%" is
//   copied and the scan goes on after it, so "%NOPE%HOME%" keeps "%NOPE" and
//   expands "%HOME%". "%%" and a lone "%" stay as they are.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace fluvanta {

std::string ExpandEnvironmentStrings(std::string_view text);

// The same with the variables taken from `lookup` (no stand-ins, no case
// folding beyond what `lookup` does); for tests and special callers.
std::string ExpandEnvironmentStrings(
    std::string_view text, const std::function<std::optional<std::string>(std::string_view)>& lookup);

}  // namespace fluvanta
