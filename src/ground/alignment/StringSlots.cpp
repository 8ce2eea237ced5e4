#include "ground/alignment/StringSlots.h"

namespace fluvanta {

std::size_t StringGroupRows::groupIndex(int group) {
    if (group < 1 || group > kStringGroups) raiseError(err::SubscriptOutOfRange);
    return static_cast<std::size_t>(group - 1);
}

StringSlot& StringSlotAt(int slot) {
    if (slot < 0 || slot >= kStringSlotCount) raiseError(err::SubscriptOutOfRange);
    return gStringSlots[static_cast<std::size_t>(slot)];
}

std::string& gStringSlotName(int slot) { return StringSlotAt(slot).slotName; }

void DimensionStringSlotTables() {
    for (StringSlot& slot : gStringSlots) {
        StringSlot fresh;
        fresh.slotUsed = slot.slotUsed;
        fresh.slotName = std::move(slot.slotName);
        fresh.slotLocks = slot.slotLocks;
        fresh.fileDate = 1.0;
        slot = std::move(fresh);
    }
}

void ResetStringSlots() {
    for (StringSlot& slot : gStringSlots) slot = StringSlot{};
    gNextSlotToFree = 0;
}

}  // namespace fluvanta
