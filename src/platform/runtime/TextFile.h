#pragma once
// Whole-file text input and output, crash-safe writing, and the finder that
// turns a path stored by the Windows program ("C:\Projects\Job1\NET.PVX",
// "..\Data\net.pvx") into a path that names the file on this machine.
//
// Bytes are kept exactly as the files hold them (Windows-1252); nothing here
// converts characters or changes letter case.
//
// Errors are RuntimeErrors with the run time's file error numbers:
//   70 permission denied, 76 path not found, 61 disk full,
//   75 path/file access error (anything else, e.g. the path is a folder).
#include <sys/stat.h>
#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace fluvanta {

// ---- Reading -------------------------------------------------------------

// Reads the whole file into `bytes`. Returns false (and empties `bytes`) when
// the file, or a folder on its path, does not exist. Raises 70 when it may not
// be read and 75 when the path names a folder or reading fails.
bool ReadFileBytes(const std::string& path, std::string& bytes);
// The same for the first `limit` bytes at most (all of a shorter file).
bool ReadFileStart(const std::string& path, std::size_t limit, std::string& bytes);

// Whether the file holds exactly `bytes`: read a piece at a time and
// compared, without taking room for the whole file. False when it differs
// in any byte or in length, and when it is missing or cannot be read.
bool FileHoldsBytes(const std::string& path, std::string_view bytes);

// A file's bytes held whole, for readers of large files. The memory is the
// program's own mapping, taken from the system at the file's size (on large
// pages where the system offers them) and filled by the read alone: a text
// of tens of megabytes costs a few page faults, where a string's would be
// zero-filled first and fault 4 KiB at a time, afresh on every read (the
// heap gives memory of that size back when it is freed). Move-only.
class FileBytes {
public:
    FileBytes() noexcept = default;
    FileBytes(FileBytes&& other) noexcept;
    FileBytes& operator=(FileBytes&& other) noexcept;
    FileBytes(const FileBytes&) = delete;
    FileBytes& operator=(const FileBytes&) = delete;
    ~FileBytes();

    std::string_view view() const noexcept { return {data_, size_}; }
    std::size_t size() const noexcept { return size_; }
    bool empty() const noexcept { return size_ == 0; }
    // Empty, the memory given back.
    void clear() noexcept;

private:
    friend bool ReadFileBytes(const std::string& path, FileBytes& bytes);
    char* data_ = nullptr;
    std::size_t size_ = 0;
    std::size_t room_ = 0;  // bytes mapped at data_
};

// ReadFileBytes into FileBytes: answers, raises and reads a file that grows
// or shrinks meanwhile as the string form does.
bool ReadFileBytes(const std::string& path, FileBytes& bytes);

// Receives a file's text a piece at a time (ReadFileInLines).
class TextPieces {
public:
    virtual void text(std::string_view wholeLines) = 0;

protected:
    ~TextPieces() = default;
};

// Reads the file in pieces of about `piece` bytes without holding it whole,
// for readers that look at a large file once. Each piece handed on ends
// right after a line feed or at the file's end, so no line (by the rule of
// SplitLines) is cut between two pieces, and walking each piece with a
// LineCursor gives the lines of the whole text in turn (a piece grows until
// a line feed comes). Answers and raises as ReadFileBytes.
bool ReadFileInLines(const std::string& path, TextPieces& into, std::size_t piece = std::size_t{1} << 18);

// Splits text into lines. A line ends with CR LF, LF or a lone CR; the ends
// are not part of the lines. A final line without an end counts; text that
// ends with a line end has no empty line after it; "" gives no lines.
std::vector<std::string> SplitLines(std::string_view text);

// The first CR or LF in [p, end), or end when there is none.
const char* FindLineBreak(const char* p, const char* end);

// Walks text line by line by the rule of SplitLines without copying it, for
// readers of large files. The views point into the text.
class LineCursor {
public:
    explicit LineCursor(std::string_view text) : text_(text) {}
    // The next line; false at the end of the text.
    bool next(std::string_view& line);
    // The same, and whether the line holds a NUL character (found in the
    // same pass as the line's end).
    bool next(std::string_view& line, bool& nul);
    // Bytes of the text consumed so far (line ends included).
    std::size_t position() const { return pos_; }
    bool atEnd() const { return pos_ >= text_.size(); }
    // Moves on to the start of the next line that holds `c` (the line the
    // cursor stands at included), passing over the lines between without
    // looking at them one by one; false, at the end, when no line does.
    bool skipToLineWith(char c);

private:
    // The line from the cursor to j (where its end stands, or the text's
    // end), and the cursor past that end.
    void take(std::size_t j, std::string_view& line);
    std::string_view text_;
    std::size_t pos_ = 0;
};

// Reads a file line by line without holding it whole, for readers that ask
// for its lines one at a time: pieces of about `piece` bytes are read as the
// lines are asked for, each ending right after a line feed (or at the file's
// end), and walked with a LineCursor, so the lines are those SplitLines
// gives of the whole text. A line's view lasts until the next call.
class FileLines {
public:
    FileLines() = default;
    FileLines(const FileLines&) = delete;
    FileLines& operator=(const FileLines&) = delete;
    ~FileLines();

    // Opens the file and reads its first piece. Answers and raises as
    // ReadFileBytes.
    bool open(const std::string& path, std::size_t piece = std::size_t{1} << 18);
    // The next line; false at the end of the file. A failed read raises its
    // file error (75, ...).
    bool next(std::string_view& line);
    // Whether every line has been given (true for an empty file).
    bool atEnd() const { return cursor_.atEnd() && eof_; }
    // Bytes of the file the lines given so far took, line ends included.
    std::uint64_t position() const { return passed_ + cursor_.position(); }
    // The file's size when it was opened.
    std::uint64_t size() const { return size_; }

private:
    // Moves on to the next piece; false when the file is done.
    bool nextPiece();
    int fd_ = -1;
    std::size_t piece_ = 0;
    std::string buf_;
    std::size_t held_ = 0;  // bytes in buf_: the piece and what follows it
    std::size_t cut_ = 0;   // the piece's end in buf_
    std::uint64_t passed_ = 0;  // bytes of the pieces before this one
    std::uint64_t size_ = 0;
    bool eof_ = true;
    LineCursor cursor_{std::string_view()};
};

struct TextLines {
    bool existed = false;             // false: no such file (lines is empty)
    std::vector<std::string> lines;
};

// ReadFileBytes + SplitLines.
TextLines ReadTextLines(const std::string& path);

// ---- Writing -------------------------------------------------------------

// Replaces the file with `bytes` without ever leaving a half-written file:
// writes a temporary file in the same folder, flushes it to the disc, then
// renames it over the target (keeping the old file's permission bits, and
// its owner and group where the system lets the writer give them: where it
// does not, and the change would take from the old owner or the old group's
// members what they could do with the file, the user is asked first, and No
// leaves the old file as it was and raises 70; a symbolic link is followed
// and its target replaced; a file that may not be written is refused with
// 70 as on Windows). On any failure the old
// file is untouched, the temporary file is removed, and a RuntimeError is
// raised (70, 76, 61 or 75 as above); a file-size limit is a failure like a
// full disc (61), not the end of the program (SIGXFSZ is ignored from the
// first save on). Temporary files that killed saves left in the folder
// (".<name>.tmp-<pid>-<n>" of this user, whose writer no longer runs and
// which have not changed for a minute) are removed first.
void WriteFileAtomic(const std::string& path, std::string_view bytes);

// A new name beside the file at `path` for a temporary file of its save:
// "." + the file's name + ".tmp-" + this process's id + "-" + a counter, the
// file's name shortened where the whole would be longer than a folder takes.
// Such files a killed save left behind are cleared by the next save into the
// folder (WriteFileAtomic).
std::string TemporaryPathBeside(const std::string& path);

// Takes the bytes of a file being written, piece by piece.
class ByteSink {
public:
    virtual void put(std::string_view bytes) = 0;
    // The pieces in turn, as one put of them joined: a writer may hand them
    // to the system together instead of joining them first.
    virtual void putPieces(const std::string_view* pieces, std::size_t count) {
        for (std::size_t i = 0; i < count; ++i) put(pieces[i]);
    }
    // Says that what was handed on so far may go on its way to the disc now:
    // the maker has other work to do before its next bytes. Only a hint.
    virtual void sendOn() {}

protected:
    ~ByteSink() = default;
};

// Gives a file its bytes a piece at a time (WriteFileAtomic).
class BytesProducer {
public:
    virtual void produce(ByteSink& out) = 0;

protected:
    ~BytesProducer() = default;
};

// WriteFileAtomic for a text made while it is written, so that a large file
// is never held whole: `bytes` hands its pieces to the temporary file. When
// it raises, the temporary file is removed, the old file stays as it was and
// the error goes on to the caller.
void WriteFileAtomic(const std::string& path, BytesProducer& bytes);

// Writes every line followed by CR LF, through WriteFileAtomic.
void WriteTextLines(const std::string& path, const std::vector<std::string>& lines);

// The name of an account (as a file's owner), or "user <number>" for a
// number that names none.
std::string AccountName(uid_t uid);

// The call that gives a file its owner and group (fchown). A test puts in
// one that refuses as the system refuses an ordinary user; null puts fchown
// back. Returns the call it replaces.
using ChangeOwnerCall = int (*)(int fd, uid_t owner, gid_t group);
ChangeOwnerCall SetChangeOwnerCall(ChangeOwnerCall call);

// ---- Files and folders ---------------------------------------------------

// The run time's file error number of a system error (errno): 70 permission
// denied, 76 path not found, 61 disk full, 75 anything else.
int FileErrorNumber(int systemError);

// Copies a file's bytes to `dest` through WriteFileAtomic (an existing file
// there is replaced whole or not at all). Raises 53 when the source is
// missing, and the reading or writing error otherwise.
void FileCopy(const std::string& source, const std::string& dest);

// True when the path names something that is not a folder (a file, or a
// link to one). The path is used as given: call ResolvePath for stored paths.
bool FileExists(const std::string& path);
// True when the path names a folder (or a link to one).
bool DirExists(const std::string& path);

// ---- Stored Windows paths --------------------------------------------------

// Turns a stored path into a working one:
//  * every "\" becomes "/";
//  * each component is looked up in its folder: the exact name when it
//    exists, otherwise the first entry (in byte order of the names) equal
//    without regard to case (EqualsNoCase). Components from the first one
//    that cannot be found onward are kept as stored, so a path for a file
//    still to be created keeps the case the user gave;
//  * a drive prefix ("C:", any letter, directly at the start) is dropped
//    only when the rest of the path then resolves: the whole path exists, or
//    all but its last component do (the folder of a file to be created).
//    Otherwise the prefix is kept and the path is returned with "/" only;
//  * a relative path is looked up from `base` when given (and the result
//    starts with `base`), else from the current folder (and stays relative);
//  * "." and ".." are kept as they are; repeated "/" are kept as one;
//    a trailing "/" is kept.
// Letter case is never changed except to take a name found on the disc.
std::string ResolvePath(const std::string& stored, const std::string& base = {});

// What ResolvePath's looks at the disc told of the path it gives back
// (without a trailing "/"), for a caller that looks at the file next and
// takes this answer rather than asking again: `found`, with stat's answer
// in `st`, for a path there as written; `missing` for a path given back as
// written because nothing of its name is in its folder, which is there.
// Both are false for a path found any other way, or not known to be missing.
struct PathLook {
    bool found = false;
    bool missing = false;
    struct stat st {};
};
std::string ResolvePath(const std::string& stored, const std::string& base, PathLook* look);

}  // namespace fluvanta
