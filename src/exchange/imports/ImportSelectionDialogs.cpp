#include "exchange/imports/ImportSelectionDialogs.h"

#include "common/files/FileSearch.h"
#include "common/ProjectSettings.h"
#include "common/dialogs/GeneralDialogs.h"
#include "ground/alignment/StringFiles.h"
#include "ground/alignment/StringSlots.h"
#include "network/worksheets/Worksheets.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Numbers.h"

namespace fluvanta {

std::string ClampEndRowText(const std::string& text, std::int32_t lastRow) {
    return LeadingNumber(text) > lastRow ? std::to_string(lastRow) : text;
}

bool RangeBoxMovesBox(int index, const std::string& textOnFocus, const std::string& text) {
    return (index == 0 || index == 1) && text != textOnFocus;
}

std::vector<std::string> ImportStringList() {
    std::vector<std::string> names{kNoStringEntry};
    if (!gProjectFolder.empty()) GetStringList(Return_StringPath(gProjectFolder), names);
    return names;
}

bool ReadImportString(const std::string& name, std::int16_t& slot) {
    if (name.empty() || name == kNoStringEntry) return false;
    bool success = false;
    std::int16_t s = 0;
    ReadString(gProjectFolder, name, 0, s, success);
    if (success) slot = s;
    return success;
}

void ChainageOffsetChoice::chooseString(int index, const std::string& name) {
    if (index <= 0) return;
    std::int16_t slot = StringNumber;
    if (!ReadImportString(name, slot)) return;
    StringNumber = slot;
    const StringSlot& s = StringSlotAt(slot);
    if (s.horzCount < 1) return;
    startCh = Format(s.horzChainage[1], gNumberFormat);
    endCh = Format(s.horzChainage[s.horzCount], gNumberFormat);
}

}  // namespace fluvanta
