#pragma once
// What a history record records: an event group, which names the kind of
// action by a verb ("Add", "Delete", "Shift" ...), and an event number, which
// picks the event within its group. The numbers and texts are a vocabulary
// shared with the suite's other programs, which write most of the records:
// each number and each text here is binding.
//
// Groups 1..22; every other number names no group. Groups with an event table
// number their events from 1; groups without one use 0 and ignore the number.
// The events this program itself records are the note written when a file is
// saved with a description (group 14, event 0) and the project wizard's
// "Create New" (16, 1) and "Register Existing" (16, 3).
#include <cstdint>
#include <string>

namespace fluvanta {

inline constexpr std::int16_t kEventGroupNote = 14;
inline constexpr std::int16_t kEventNumberNote = 0;
inline constexpr std::int16_t kEventGroupProject = 16;
inline constexpr std::int16_t kEventCreateNew = 1;
inline constexpr std::int16_t kEventChangeSettings = 2;
inline constexpr std::int16_t kEventRegisterExisting = 3;
inline constexpr std::int16_t kEventGroupImport = 9;
// The name of the Import group's event 6, the import from the field data
// logger; its lower-case form is also a tracking phrase (EventPhrases.h).
inline constexpr const char* kImportFromLoggerText = "From Psion";

// The group name; "" for a number outside 1..22.
std::string HistoryGroupName(std::int16_t group);

// The name of an event. The event's own text when the group has one for the
// number; otherwise the bare group name ("" outside 1..22). With withGroup, a
// text that does not begin with its group name (case counting) gets the
// group name and a hyphen in front: 19/2 "Shift-By Coordinates", 21/1
// "Undo-add line", 2/any "Break-Line".
std::string HistoryEventName(std::int16_t group, std::int16_t event, bool withGroup);

}  // namespace fluvanta
