#pragma once
// The records in which the .xls reader (the helper program
// fluvanta-xls-reader, see src/helpers/XlsReaderMain.cpp) hands a workbook's
// sheets back to the program. Internal to platform/grid.
//
// Older-format workbooks are read with libfreexl, which has been seen to
// crash and to read outside its buffers on damaged files. It runs in the
// helper, so none of that reaches the program: whatever the helper sends is
// checked here as untrusted input, and a helper that dies, hangs or sends
// anything malformed makes the read fail as a damaged file.
//
// Stream: the magic line, then records of a tag byte, a 32-bit little-endian
// payload length and the payload; the last record is End or Failure.
//   'S' sheet   the sheet's name (Windows-1252); its cells follow
//   'C' cell    row and column (32-bit little-endian, 1-based), then the
//               cell's text (Windows-1252, never empty)
//   'P' problem one line for the reading log
//   'F' failure why the workbook cannot be read; the stream ends
//   'E' end     the workbook has been read; the stream ends
#include <cstdint>
#include <string>
#include <string_view>

namespace fluvanta::xls_records {

inline constexpr std::string_view kMagic = "FLUVANTA-XLS 1\n";
// No record of a sane workbook comes near this (a cell holds at most 32,767
// characters).
inline constexpr std::uint32_t kMaxPayload = 1u << 20;

// Writes records to a file descriptor (the helper's standard output).
class Writer {
public:
    explicit Writer(int fd);
    void sheet(std::string_view name);
    void cell(std::int32_t row, std::int32_t col, std::string_view text);
    void problem(std::string_view line);
    void failure(std::string_view why);
    void end();
    // False once a write failed (the program stopped listening).
    bool ok() const { return ok_; }

private:
    void record(char tag, std::string_view head, std::string_view text);
    void flush();
    int fd_;
    bool ok_ = true;
    std::string buf_;
};

// What the decoder hands on, record by record. A callback answers false to
// stop the reading (the decoder then refuses every further byte).
class Sink {
public:
    virtual ~Sink() = default;
    virtual bool sheet(std::string name) = 0;
    virtual bool cell(std::int32_t row, std::int32_t col, std::string text) = 0;
    virtual void problem(std::string line) = 0;
};

// Decodes the stream piece by piece as it arrives.
class Decoder {
public:
    explicit Decoder(Sink& sink) : sink_(sink) {}
    // False when the bytes break the format (see error()) or the sink asked
    // to stop; nothing more is taken after that.
    bool feed(std::string_view bytes);
    // The stream ended with End or Failure and nothing after it.
    bool complete() const { return done_ && !broken_ && pending_.empty(); }
    bool failed() const { return failed_; }
    const std::string& failure() const { return failure_; }
    bool broken() const { return broken_; }
    const std::string& error() const { return error_; }

private:
    bool take(char tag, std::string_view payload);
    bool breakWith(std::string why);
    Sink& sink_;
    std::string pending_;
    bool magicSeen_ = false;
    bool inSheet_ = false;
    bool done_ = false;
    bool failed_ = false;
    bool broken_ = false;
    std::string failure_;
    std::string error_;
};

}  // namespace fluvanta::xls_records
