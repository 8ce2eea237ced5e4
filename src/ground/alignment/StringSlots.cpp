#include "ground/alignment/StringSlots.h"

#include "common/Globals.h"
#include "common/IniSettings.h"
#include "common/ProjectSettings.h"
#include "platform/runtime/Numbers.h"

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
        slot = std::move(fresh);
    }
    NoteStringTableChange();
}

void CommitStringSlot(int slot, StringSlot&& scratch) {
    StringSlot& s = StringSlotAt(slot);
    scratch.slotUsed = s.slotUsed;
    scratch.slotName = std::move(s.slotName);
    scratch.slotLocks = s.slotLocks;
    s = std::move(scratch);
    NoteStringTableChange();
}

void ResetStringSlots() {
    for (StringSlot& slot : gStringSlots) slot = StringSlot{};
    gNextSlotToFree = 0;
    gChainageName = "Chainage";
    gRailGauge = kDefaultRailGauge;
    NoteStringTableChange();
}

void ReadChainageName(const std::string& kyrIni) {
    std::string name = ReadIniString("settings", "chainage name", kyrIni);
    gChainageName = (IsAbsent(name) || name.empty()) ? std::string("Chainage") : name;
}

std::string RailGaugeFile() {
    std::string parent, title;
    SplitParentFolder(gProjectFolder, parent, title);
    if (title.empty()) title = gProjectName;
    std::string folder = gProjectFolder;
    if (!folder.empty() && folder.back() != '/' && folder.back() != '\\') folder += '/';
    return folder + title + ".ini";
}

void ReadRailGauge() {
    std::string value = ReadIniString("rail", "gauge", RailGaugeFile());
    gRailGauge = TryParseNumber(value).value_or(kDefaultRailGauge);
}

void DimensionGlobalArrays() { DimensionStringSlotTables(); }

}  // namespace fluvanta
