#include "ground/models/SplitArrays.h"

namespace fluvanta::ground {

void CONVERTLONGARRAYINDEX(std::int32_t n, std::int32_t blockSize, std::int32_t& row, std::int32_t& block) {
    if (blockSize <= 0) raiseError(err::DivisionByZero);
    const std::int32_t b = n / blockSize;
    if (b > kMaxSplitBlock) raiseError(err::Overflow);
    row = n % blockSize;
    block = b;
}

}  // namespace fluvanta::ground
