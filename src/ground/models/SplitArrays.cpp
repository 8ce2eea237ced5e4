#include "ground/models/SplitArrays.h"

namespace fluvanta::ground {

void CONVERTLONGARRAYINDEX(std::int32_t n, std::int32_t blockSize, std::int16_t& row, std::int16_t& block) {
    if (blockSize <= 0) raiseError(err::DivisionByZero);
    const std::int32_t b = n / blockSize;
    if (b > kMaxSplitBlock || b < -32768) raiseError(err::Overflow);
    row = static_cast<std::int16_t>(n % blockSize);
    block = static_cast<std::int16_t>(b);
}

}  // namespace fluvanta::ground
