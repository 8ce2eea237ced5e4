#pragma once
// The project history file "History.bin": one record per event that the
// suite's programs recorded about the project's files.
//
// Byte layout (little-endian, no padding anywhere):
//   0   20 bytes  header, exactly "Kyr Binary File 2010" (no length, no NUL)
//   20  int16     format version, written as 1, read and ignored
//   22  int32     last record index = number of records - 1 (negative: none)
//   26  records, back to back:
//       int16 file kind, int16 file index, int16 user index,
//       int16 event group, int16 event number,
//       float64 date and time (days since 30 December 1899, time as fraction),
//       uint16 detail length n, then n detail bytes (Windows-1252)
// Bytes after the last record are ignored.
//
// File names and user texts are not in the file: a record holds positions in
// the project settings file's sections "History Files" and "History Users"
// (see HistoryStore.h). Texts are Windows-1252 bytes as the program holds
// them, so they are written and read byte for byte.
//
// Nothing here opens a file; the store reads and writes through these
// encoders so that every reader and writer agrees on the bytes.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace fluvanta {

struct HistoryRecord {
    std::int16_t fileKind = 0;
    std::int16_t fileIndex = 0;    // position in "History Files"; -1: no file yet (never written)
    std::int16_t userIndex = 0;    // position in "History Users"
    std::int16_t eventGroup = 0;   // see HistoryEvents.h
    std::int16_t eventNumber = 0;
    double when = 0;               // days since 30 December 1899, local time
    std::string detail;            // at most 65535 bytes are stored
    bool operator==(const HistoryRecord&) const = default;
};

inline constexpr std::string_view kHistoryHeader = "Kyr Binary File 2010";
inline constexpr std::int16_t kHistoryVersion = 1;
inline constexpr std::size_t kHistoryHeadBytes = 26;
inline constexpr std::size_t kHistoryCountOffset = 22;
// A record without its detail.
inline constexpr std::size_t kHistoryRecordFixedBytes = 20;
inline constexpr const char* kHistoryFileName = "History.bin";
inline constexpr const char* kInvalidHistoryFile = "Invalid History File";

// Little-endian writers and readers of the file's number fields. The readers
// take the bytes at `pos` and move it on; they return false (pos unchanged)
// when fewer bytes remain than the field needs.
void PutInt16(std::string& out, std::int16_t v);
void PutUInt16(std::string& out, std::uint16_t v);
void PutInt32(std::string& out, std::int32_t v);
void PutDouble(std::string& out, double v);
bool GetInt16(std::string_view in, std::size_t& pos, std::int16_t& v);
bool GetUInt16(std::string_view in, std::size_t& pos, std::uint16_t& v);
bool GetInt32(std::string_view in, std::size_t& pos, std::int32_t& v);
bool GetDouble(std::string_view in, std::size_t& pos, double& v);
// A text preceded by its 16-bit byte length (longer texts are cut to 65535).
void PutCountedText(std::string& out, std::string_view text);
bool GetCountedText(std::string_view in, std::size_t& pos, std::string& text);

// The 26-byte head: header text, version, last record index.
std::string EncodeHistoryHead(std::int32_t lastRecordIndex);
// One record as it stands in the file.
void EncodeHistoryRecord(std::string& out, const HistoryRecord& record);
std::size_t EncodedSize(const HistoryRecord& record);
// Reads one record at pos; false (pos unchanged) when the bytes end inside it.
bool DecodeHistoryRecord(std::string_view in, std::size_t& pos, HistoryRecord& record);

// What the head of a history file says.
struct HistoryHead {
    enum class Kind { Empty, Valid, WrongHeader, Short };
    Kind kind = Kind::Empty;      // Empty: no bytes; Short: fewer than 26 bytes after a good header
    std::int32_t lastIndex = -1;  // Valid only
};
HistoryHead ReadHistoryHead(std::string_view bytes);

// The file kind of a file name: by its extension after the last full stop,
// when that extension has exactly three characters (compared in lower case):
// gpf 1, pdf 2, sec 3, nst 4, tun 5, rep 6, dxf or dwg 7; anything else 0.
std::int16_t FileKindOfName(std::string_view name);

// The project's history file: gProjectFolder, a separator unless it ends in
// one, "History.bin".
std::string HistoryFilePath();
// The project settings file that holds the name lists (ProjectSettingsFile).
std::string HistoryIniPath();

}  // namespace fluvanta
