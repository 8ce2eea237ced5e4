#pragma once
// The operator's rights in the suite's modules, as the login loaded them
// (users/accounts/UserFile.h reads and writes them): 17 slots of levels,
// 0 demo, 3 read-only, 6 add new data, 9 change existing data,
// 12 supervisor. Slot 5 is this program's.
#include <array>
#include <cstdint>

namespace fluvanta {

inline std::array<std::int16_t, 17> gModuleRights{};

inline constexpr int kModuleSlots = 17;
inline constexpr int kThisModuleSlot = 5;
inline constexpr std::int16_t kLevelDemo = 0;
inline constexpr std::int16_t kLevelReadOnly = 3;
inline constexpr std::int16_t kLevelAddData = 6;
inline constexpr std::int16_t kLevelChangeData = 9;
inline constexpr std::int16_t kLevelSupervisor = 12;

}  // namespace fluvanta
