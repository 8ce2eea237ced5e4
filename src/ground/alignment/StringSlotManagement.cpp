#include "ground/alignment/StringSlotManagement.h"

#include "common/ErrorHandler.h"
#include "common/geometry/PlaneGeometry.h"
#include "ground/alignment/StringSlots.h"

namespace fluvanta {

namespace {
std::int16_t FirstFree() {
    for (std::int16_t s = 0; s < kStringSlotCount; ++s)
        if (!gStringSlots[static_cast<std::size_t>(s)].slotUsed) return s;
    return -1;
}
}  // namespace

std::int16_t GetFreeSlot() {
    std::int16_t slot = FirstFree();
    if (slot < 0) {
        if (!FreeOneSlot()) return -1;
        slot = FirstFree();
        if (slot < 0) return -1;
    }
    StringSlot& s = StringSlotAt(slot);
    s.slotUsed = true;
    s.slotName.clear();
    s.fromStg = false;
    return slot;
}

bool FreeOneSlot() {
    int found = -1;
    for (int i = 0; i < kStringSlotCount; ++i) {
        int s = (gNextSlotToFree + i) % kStringSlotCount;
        if (s < 0) s += kStringSlotCount;
        if (gStringSlots[static_cast<std::size_t>(s)].slotLocks <= 0) {
            found = s;
            break;
        }
    }
    if (found < 0) return false;
    gStringSlots[static_cast<std::size_t>(found)].slotLocks = 0;
    gNextSlotToFree = static_cast<std::int16_t>(found);
    std::int16_t slot = static_cast<std::int16_t>(found);
    FreeStringSlot(slot);
    ++gNextSlotToFree;
    return true;
}

void FreeStringSlot(std::int16_t& slot) {
    if (slot < 0) return;
    StringSlot& s = StringSlotAt(slot);
    s.slotUsed = false;
    s.slotName.clear();
    s.fileDate.reset();
    s.horzCount = 0;
    s.leftVertCount = 0;
    s.rightVertCount = 0;
    s.stgTableACount = 0;
    s.stgTableBCount = 0;
    s.vrgTableACount = 0;
    s.vrgTableBCount = 0;
    s.railCount = 0;
    s.leftBatterCount = 0;
    s.leftVergeCount = 0;
    s.leftCwCount = 0;
    s.rightBatterCount = 0;
    s.rightVergeCount = 0;
    s.rightCwCount = 0;
    s.centreVergeCount = 0;
    NoteStringTableChange();
}

bool CreateString(double x1, double y1, double x2, double y2, std::int16_t& slot, double radius,
                  double startChainage) {
    bool made = false;
    ErrorTrap trap(HandlerFor("Creating String"));
    trap.step([&] {
        double bearing = 0, distance = 0;
        Join(x1, y1, x2, y2, bearing, distance);
        std::int16_t target = FirstFree();
        if (target < 0) target = GetFreeSlot();
        if (target < 0) return;
        StringSlot& s = StringSlotAt(target);
        if (s.horzChainage.upper() < 2) {
            s.horzChainage.redimPreserve(2);
            s.horzStartChainage.redimPreserve(2);
            s.horzEasting.redimPreserve(2);
            s.horzNorthing.redimPreserve(2);
            s.horzBearing.redimPreserve(2);
            s.horzRadius.redimPreserve(2);
            s.horzTransition.redimPreserve(2);
        }
        s.horzChainage[1] = startChainage;
        s.horzChainage[2] = startChainage + distance;
        s.horzStartChainage[1] = startChainage;
        s.horzStartChainage[2] = startChainage + distance;
        s.horzEasting[1] = x1;
        s.horzNorthing[1] = y1;
        s.horzEasting[2] = x2;
        s.horzNorthing[2] = y2;
        s.horzBearing[1] = bearing;
        s.horzBearing[2] = bearing;
        s.horzRadius[1] = radius;
        s.horzRadius[2] = 0;
        s.horzTransition[1] = 0;
        s.horzTransition[2] = 0;
        s.horzCount = 2;
        s.slotUsed = true;
        slot = target;
        made = true;
    });
    return made && !trap.left();
}

}  // namespace fluvanta
