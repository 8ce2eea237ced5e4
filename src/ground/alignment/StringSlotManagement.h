#pragma once
// Handing out, recycling and emptying the five string slots, and the
// temporary two-point string of the live section window.
//
// Slots are 0 to 4; -1 means no slot. A slot is free, reserved (used with an
// empty name while a reader fills it) or holds a string (used and named).
// When all five are taken they are recycled in turn from gNextSlotToFree:
// 0, 1, 2, 3, 4, 0, ... (a slot whose lock is above 0 is passed over;
// nothing raises a lock, so a slot can always be had).
#include <cstdint>

namespace fluvanta {

// Reserves the first free slot (freeing one in turn when all are taken):
// used, no name, not from a DOS file. -1 when none can be had.
std::int16_t GetFreeSlot();

// Empties the next unlocked slot from gNextSlotToFree (modulo 5) and moves
// the position one past it. False, with nothing changed, when every slot
// looked at is locked.
bool FreeOneSlot();

// Empties a slot: not used, no name, no date, every count 0. The rows, the
// DOS flag, the partial flag, the line file and the low-rail flag stay. A
// slot below 0 is left alone.
void FreeStringSlot(std::int16_t& slot);

// A straight string of two rows from the first point to the second in the
// first slot not in use (else one from GetFreeSlot): chainages startChainage
// and startChainage + the distance, both rows on the bearing between the
// points, the first row with `radius`. The slot is marked used and keeps no
// name. False when no slot can be had.
bool CreateString(double x1, double y1, double x2, double y2, std::int16_t& slot, double radius,
                  double startChainage);

}  // namespace fluvanta
