#include "users/history/ComputerName.h"

#include <unistd.h>

#include "common/TextHelpers.h"

namespace fluvanta {

std::string ComputerName() {
    // Room for the longest host name the system allows; the 32 "X" stand
    // where the system writes nothing.
    std::string buffer(256, '\0');
    buffer.replace(0, 32, 32, 'X');
    if (::gethostname(buffer.data(), buffer.size() - 1) != 0) buffer.replace(0, 32, 32, 'X');
    return CutAtNullAndTrim(buffer);
}

}  // namespace fluvanta
