#include "platform/runtime/TextFile.h"

#include "platform/runtime/RuntimeError.h"
#include "platform/ui/RecordingUi.h"
#include "support/TestSupport.h"

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <gtest/gtest.h>
#include <csignal>
#include <ctime>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/uio.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace fluvanta;
using fluvanta::test::readFileBytes;
using fluvanta::test::TempDir;
using fluvanta::test::writeFileBytes;
namespace fs = std::filesystem;

namespace {
// How many bytes the system takes of each writev in this program, as a
// network share or a pipe may take part of what it is handed: 0 for all.
std::atomic<std::size_t> gSystemTakesAtMost{0};
}  // namespace

extern "C" ssize_t writev(int fd, const struct iovec* iov, int count) {
    const std::size_t most = gSystemTakesAtMost.load();
    if (most == 0) return static_cast<ssize_t>(::syscall(SYS_writev, fd, iov, count));
    iovec part[16];
    int n = 0;
    for (std::size_t left = most; n < count && n < 16 && left > 0; ++n) {
        part[n] = {iov[n].iov_base, std::min(iov[n].iov_len, left)};
        left -= part[n].iov_len;
    }
    return static_cast<ssize_t>(::syscall(SYS_writev, fd, part, n));
}

namespace {

int errorOfTextFile(const std::function<void()>& f) {
    try {
        f();
    } catch (const RuntimeError& e) {
        return e.number();
    }
    return 0;
}

std::string backslashes(std::string p) {
    for (char& c : p)
        if (c == '/') c = '\\';
    return p;
}

bool isRoot() { return ::geteuid() == 0; }

}  // namespace

TEST(SplitLines, EveryLineEndAndAFinalLineWithoutOne) {
    struct Case {
        std::string text;
        std::vector<std::string> lines;
    } cases[] = {
        {"", {}},
        {"a", {"a"}},
        {"a\r\nb", {"a", "b"}},
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\n\nb\n", {"a", "", "b"}},
        {"a\rb\r", {"a", "b"}},
        {"a\r\r\nb", {"a", "", "b"}},  // lone CR, then CR LF
        {"\r\n", {""}},
        {"x\n\r\ny", {"x", "", "y"}},
    };
    for (const auto& c : cases) EXPECT_EQ(SplitLines(c.text), c.lines) << testing::PrintToString(c.text);
}

// Long lines are searched many characters at a time: a line end anywhere
// in them, of each kind, ends the line at its place.
TEST(SplitLines, LineEndsAtEveryPlaceOfLongLines) {
    const char* ends[] = {"\r\n", "\n", "\r"};
    for (std::size_t length = 0; length <= 40; ++length)
        for (const char* end : ends) {
            std::string text;
            std::vector<std::string> lines;
            for (std::size_t k = 0; k < 3; ++k) {
                std::string line(length + k, static_cast<char>('a' + k));
                if (!line.empty()) line[line.size() / 2] = '"';
                lines.push_back(line);
                text += line + end;
            }
            EXPECT_EQ(SplitLines(text), lines) << length << " " << testing::PrintToString(std::string(end));
        }
}

// A large file read a piece at a time gives the lines of the whole text:
// pieces of every size cut the text at every place, CR LF pairs and lone
// CRs included, and each piece but the last ends with a line feed.
// ReadFileInLines hands the lines on in pieces; FileLines gives them one at
// a time; both give the lines of the whole text.
TEST(ReadFileInLines, PiecesGiveTheLinesOfTheWholeText) {
    TempDir dir;
    const std::string texts[] = {
        "", "a", "one\r\ntwo\r\n", "a\n\nb\n", "a\rb\r", "a\r\r\nb", "x\n\r\ny", "\r\n",
        "[Nodes]\r\n\"MH1\",\"401.125\"\r\nlast line without an end", "\r\r\r\n\n\r",
    };
    struct Pieces final : TextPieces {
        std::vector<std::string> lines, pieces;
        void text(std::string_view t) override {
            pieces.emplace_back(t);
            LineCursor cursor(t);
            std::string_view line;
            while (cursor.next(line)) lines.emplace_back(line);
        }
    };
    for (const std::string& text : texts) {
        const std::string path = dir.file("t.txt");
        writeFileBytes(path, text);
        for (std::size_t piece : {1, 2, 3, 5, 8, 1 << 18}) {
            Pieces got;
            ASSERT_TRUE(ReadFileInLines(path, got, piece));
            EXPECT_EQ(got.lines, SplitLines(text)) << testing::PrintToString(text) << " in pieces of " << piece;
            std::string whole;
            for (std::size_t k = 0; k < got.pieces.size(); ++k) {
                whole += got.pieces[k];
                if (k + 1 < got.pieces.size()) { EXPECT_EQ(got.pieces[k].back(), '\n'); }
            }
            EXPECT_EQ(whole, text);

            // Asked for one at a time: the same lines, each ending where the
            // whole text's cursor says.
            FileLines lines;
            ASSERT_TRUE(lines.open(path, piece));
            EXPECT_EQ(lines.size(), text.size());
            EXPECT_EQ(lines.atEnd(), text.empty());
            LineCursor cursor(text);
            std::string_view want, line;
            while (cursor.next(want)) {
                ASSERT_TRUE(lines.next(line)) << testing::PrintToString(text) << " in pieces of " << piece;
                EXPECT_EQ(line, want);
                EXPECT_EQ(lines.position(), cursor.position());
            }
            EXPECT_FALSE(lines.next(line));
            EXPECT_TRUE(lines.atEnd());
            EXPECT_EQ(lines.position(), text.size());
        }
    }
    FileLines noLines;
    EXPECT_FALSE(noLines.open(dir.file("none.txt")));
    EXPECT_EQ(errorOfTextFile([&] { noLines.open(dir.path().string()); }), err::PathFileAccess);
    Pieces none;
    EXPECT_FALSE(ReadFileInLines(dir.file("none.txt"), none));
    EXPECT_TRUE(none.pieces.empty());
    EXPECT_EQ(errorOfTextFile([&] { ReadFileInLines(dir.path().string(), none); }), err::PathFileAccess);
}

// A file read whole into FileBytes holds its bytes exactly, at every size
// about the page and about where the text leaves the heap for a mapping of
// its own, and when the file gives more than its size said (a pipe, whose
// size is 0, grown past the heap's sizes); a move hands the bytes on.
TEST(ReadFileBytes, FileBytesHoldTheWholeFileAtEverySize) {
    TempDir dir;
    const std::size_t page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    const std::size_t mapped = std::size_t{32} << 20;
    const auto textOf = [](std::size_t n) {
        std::string t(n, '\0');
        std::uint32_t x = 12345;
        for (char& c : t) {
            x = x * 1103515245u + 12345u;
            c = static_cast<char>(x >> 24);
        }
        return t;
    };
    for (std::size_t n : {std::size_t{0}, std::size_t{1}, page - 1, page, page + 1, (std::size_t{1} << 20) + 3,
                          mapped - page - 1, mapped - page, mapped + 5}) {
        const std::string text = textOf(n);
        const std::string path = dir.file("t.bin");
        writeFileBytes(path, text);
        FileBytes got;
        ASSERT_TRUE(ReadFileBytes(path, got));
        EXPECT_EQ(got.size(), n);
        EXPECT_TRUE(got.view() == text) << n << " bytes";
        FileBytes moved(std::move(got));
        EXPECT_TRUE(got.empty());
        EXPECT_TRUE(moved.view() == text) << n << " bytes";
    }
    const std::string fifo = dir.file("pipe");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string piped = textOf(mapped + 3 * page + 7);
    std::thread writer([&] { writeFileBytes(fifo, piped); });
    FileBytes got;
    ASSERT_TRUE(ReadFileBytes(fifo, got));
    writer.join();
    EXPECT_EQ(got.size(), piped.size());
    EXPECT_TRUE(got.view() == piped);
    got = FileBytes();
    EXPECT_TRUE(got.empty());

    FileBytes none;
    EXPECT_FALSE(ReadFileBytes(dir.file("none.txt"), none));
    EXPECT_TRUE(none.empty());
    EXPECT_EQ(errorOfTextFile([&] { ReadFileBytes(dir.path().string(), none); }), err::PathFileAccess);
}

// A file compared with bytes held in memory: equal only when every byte and
// the length agree, wherever the first difference falls (the comparison goes
// a piece at a time; 128 KiB falls inside the text below).
// The start of a file, for a reader that looks at its head alone: the
// first bytes exactly, a shorter file whole, a missing one told.
TEST(ReadFileStart, GivesTheFirstBytesOrTheWholeOfAShorterFile) {
    TempDir dir;
    const std::string text = "Pvx file version 1.85\r\n[settings]\r\n";  // 35 bytes
    writeFileBytes(dir.file("net.pvx"), text);
    std::string bytes = "left from before";
    const std::pair<std::size_t, std::string> cases[] = {
        {0, ""}, {1, "P"}, {8, "Pvx file"}, {35, text}, {36, text}, {1 << 20, text}};
    for (const auto& [limit, expected] : cases) {
        ASSERT_TRUE(ReadFileStart(dir.file("net.pvx"), limit, bytes)) << limit;
        EXPECT_EQ(bytes, expected) << limit;
    }
    EXPECT_FALSE(ReadFileStart(dir.file("none.pvx"), 8, bytes));
    EXPECT_TRUE(bytes.empty());
}

TEST(FileHoldsBytes, EqualOnlyWhenEveryByteAndTheLengthAgree) {
    TempDir dir;
    std::string text;
    for (int n = 0; text.size() < (std::size_t{3} << 18); ++n)
        text += "\"NODE_" + std::to_string(n) + "\",\"" + std::to_string(400000 + n) + ".250\",\"49.875\",\r\n";
    const auto changedAt = [&](std::size_t at) {
        std::string t = text;
        t[at] = t[at] == 'x' ? 'y' : 'x';
        return t;
    };
    const std::size_t piece = std::size_t{1} << 17;
    struct Case {
        std::string what, file, held;
        bool holds;
    };
    const std::vector<Case> cases = {
        {"the same bytes", text, text, true},
        {"first byte", changedAt(0), text, false},
        {"last byte of a piece", changedAt(piece - 1), text, false},
        {"first byte of the next piece", changedAt(piece), text, false},
        {"one byte further", changedAt(piece + 1), text, false},
        {"last byte", changedAt(text.size() - 1), text, false},
        {"file one byte short", text.substr(0, text.size() - 1), text, false},
        {"file one byte longer", text + "\n", text, false},
        {"file of a whole piece, one more held", text.substr(0, piece), text.substr(0, piece + 1), false},
        {"both a whole piece", text.substr(0, piece), text.substr(0, piece), true},
        {"both empty", "", "", true},
        {"empty file", "", "[Display]\r\n", false},
        {"nothing held", "[Display]\r\n", "", false},
    };
    const std::string path = dir.file("NETWORK.PVX");
    for (const Case& c : cases) {
        writeFileBytes(path, c.file);
        EXPECT_EQ(FileHoldsBytes(path, c.held), c.holds) << c.what;
        EXPECT_EQ(readFileBytes(path), c.file) << c.what;
    }
    EXPECT_FALSE(FileHoldsBytes(dir.file("none.pvx"), ""));
    EXPECT_FALSE(FileHoldsBytes(dir.path().string(), ""));
    if (!isRoot()) {
        writeFileBytes(path, "[Display]\r\n");
        ASSERT_EQ(::chmod(path.c_str(), 0), 0);
        EXPECT_FALSE(FileHoldsBytes(path, "[Display]\r\n"));
    }
}

// A line's NULs are told with the line: the lines are those of the plain
// walk, whatever ends them, and a NUL anywhere in a line (its first
// character, its last, beyond sixteen characters, more than one) marks that
// line and no other.
TEST(LineCursor, TellsTheLinesThatHoldANul) {
    using namespace std::string_literals;
    struct Case {
        std::string text;
        std::vector<std::pair<std::string, bool>> lines;  // each line and whether it holds a NUL
        std::size_t size = std::string::npos;  // the text walked: its first `size` characters
    } cases[] = {
        {"a\0b\r\nc"s, {{"a\0b"s, true}, {"c", false}}},
        {"\0"s, {{"\0"s, true}}},
        {"ab\ncd\0"s, {{"ab", false}, {"cd\0"s, true}}},
        {"x\r\0\n\n"s, {{"x", false}, {"\0"s, true}, {"", false}}},
        {"0123456789abcdefghij\0k\0\r\nno NUL here, but longer than sixteen\r\n"s,
         {{"0123456789abcdefghij\0k\0"s, true}, {"no NUL here, but longer than sixteen", false}}},
        {"", {}},
        {"a\r\n"s, {{"a", false}}, 2},  // a CR at the end of the text walked, its LF beyond it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.text));
        const std::string_view text = std::string_view(c.text).substr(0, c.size);
        LineCursor cursor(text), plain(text);
        std::string_view line, want;
        bool nul = true;
        for (const auto& [text, holds] : c.lines) {
            ASSERT_TRUE(cursor.next(line, nul));
            ASSERT_TRUE(plain.next(want));
            EXPECT_EQ(line, text);
            EXPECT_EQ(line, want);
            EXPECT_EQ(nul, holds) << testing::PrintToString(std::string(line));
            EXPECT_EQ(cursor.position(), plain.position());
        }
        EXPECT_FALSE(cursor.next(line, nul));
        EXPECT_TRUE(cursor.atEnd());
        EXPECT_EQ(cursor.position(), text.size());
    }
}

// Skipping to the next line that holds a character lands at that line's
// start whatever ends the lines before it, and at the end when none does.
TEST(LineCursor, SkipsToTheStartOfTheNextLineHoldingACharacter) {
    struct Case {
        std::string text;
        std::size_t linesFirst;  // lines read before skipping
        const char* found;       // the line read after it; null: none
    } cases[] = {
        {"a\r\nb[1]\r\nc", 0, "b[1]"},
        {"x [y]\nz", 0, "x [y]"},     // the line the cursor stands at counts
        {"[a]\nb\n[c]", 1, "[c]"},   // not a line already read
        {"a\rb\r\n[c\rd", 0, "[c"},
        {"a\n\n  [x", 0, "  [x"},
        {"abc\r\ndef", 0, nullptr},
        {"", 0, nullptr},
        {"[a]", 1, nullptr},
    };
    for (const Case& c : cases) {
        LineCursor cursor(c.text);
        std::string_view line;
        for (std::size_t k = 0; k < c.linesFirst; ++k) ASSERT_TRUE(cursor.next(line));
        const bool found = cursor.skipToLineWith('[');
        EXPECT_EQ(found, c.found != nullptr) << testing::PrintToString(c.text);
        if (!c.found) {
            EXPECT_TRUE(cursor.atEnd());
            continue;
        }
        ASSERT_TRUE(cursor.next(line));
        EXPECT_EQ(line, c.found) << testing::PrintToString(c.text);
    }
}

TEST(TextFile, ReadsLinesAndReportsWhetherTheFileExisted) {
    TempDir dir;
    auto missing = ReadTextLines(dir.file("none.txt"));
    EXPECT_FALSE(missing.existed);
    EXPECT_TRUE(missing.lines.empty());
    auto inMissingFolder = ReadTextLines(dir.file("no/such/file.txt"));
    EXPECT_FALSE(inMissingFolder.existed);

    writeFileBytes(dir.file("a.txt"), "one\r\ntwo\nthree");
    auto t = ReadTextLines(dir.file("a.txt"));
    EXPECT_TRUE(t.existed);
    EXPECT_EQ(t.lines, (std::vector<std::string>{"one", "two", "three"}));

    writeFileBytes(dir.file("empty.txt"), "");
    auto e = ReadTextLines(dir.file("empty.txt"));
    EXPECT_TRUE(e.existed);
    EXPECT_TRUE(e.lines.empty());

    EXPECT_EQ(errorOfTextFile([&] { ReadTextLines(dir.path().string()); }), err::PathFileAccess);
}

TEST(TextFile, WritesLinesWithCrLf) {
    TempDir dir;
    WriteTextLines(dir.file("out.txt"), {"a", "", "\xE9t\xE9"});
    EXPECT_EQ(readFileBytes(dir.file("out.txt")), "a\r\n\r\n\xE9t\xE9\r\n");
}

TEST(WriteFileAtomic, ReplacesTheFileKeepingItsPermissionsAndLeavesNoTemporary) {
    TempDir dir;
    std::string path = dir.file("net.pvx");
    writeFileBytes(path, "old");
    ::chmod(path.c_str(), 0640);
    WriteFileAtomic(path, std::string("new\0bytes", 9));
    EXPECT_EQ(readFileBytes(path), std::string("new\0bytes", 9));
    struct stat st;
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    int entries = 0;
    for (auto& e : fs::directory_iterator(dir.path())) {
        (void)e;
        ++entries;
    }
    EXPECT_EQ(entries, 1);
}

// Mended: a file whose name is long, up to the 255 bytes a name may have, is
// written (new and replaced) like any other: the temporary file beside it
// takes a shortened name instead of one too long for the folder.
TEST(WriteFileAtomic, FilesWithTheLongestNamesAreWritten) {
    // While the bytes are written, the folder holds the temporary file: "."
    // and the file's name (shortened when it must be), ".tmp-", the process
    // and a count; no longer than a name can be.
    struct Watch final : BytesProducer {
        std::string folder;
        std::vector<std::string> seen;
        void produce(ByteSink& out) override {
            for (auto& e : fs::directory_iterator(folder)) seen.push_back(e.path().filename().string());
            out.put("[settings]\r\n");
        }
    };
    const std::string tag = ".tmp-" + std::to_string(::getpid()) + "-";
    for (std::size_t length : {std::size_t{7}, std::size_t{200}, std::size_t{240}, std::size_t{255}}) {
        SCOPED_TRACE(length);
        TempDir dir;
        const std::string name = std::string(length - 4, 'p') + ".ini";
        const std::string path = dir.file(name);
        Watch watch;
        watch.folder = dir.path().string();
        WriteFileAtomic(path, watch);
        EXPECT_EQ(readFileBytes(path), "[settings]\r\n");
        ASSERT_EQ(watch.seen.size(), 1u);
        const std::string& temp = watch.seen[0];
        EXPECT_LE(temp.size(), 255u);
        const std::size_t at = temp.find(tag);
        ASSERT_NE(at, std::string::npos) << temp;
        EXPECT_EQ(temp.substr(0, at), "." + name.substr(0, at - 1)) << temp;
        if (1 + name.size() + tag.size() + 1 <= 255) {
            EXPECT_EQ(at, 1 + name.size()) << temp;  // the name whole when it fits
        }
        WriteFileAtomic(path, std::string("[rail]\r\n"));
        EXPECT_EQ(readFileBytes(path), "[rail]\r\n");
        std::vector<std::string> entries;
        for (auto& e : fs::directory_iterator(dir.path())) entries.push_back(e.path().filename().string());
        EXPECT_EQ(entries, std::vector<std::string>{name});
    }
}

// A text made while it is written reaches the file whole; when its maker
// fails half way, the old file stays and no temporary file is left.
TEST(WriteFileAtomic, ATextMadeWhileWritingIsAllOrNothing) {
    TempDir dir;
    const std::string path = dir.file("net.pvx");
    writeFileBytes(path, "old network");
    struct Lines final : BytesProducer {
        int failAt = -1;
        void produce(ByteSink& out) override {
            for (int k = 0; k < 1000; ++k) {
                if (k == failAt) raiseError(err::DiskFull);
                out.put("\"MH" + std::to_string(k) + "\",\"10.000\"\r\n");
            }
        }
    } lines;
    lines.failAt = 600;
    EXPECT_EQ(errorOfTextFile([&] { WriteFileAtomic(path, lines); }), err::DiskFull);
    EXPECT_EQ(readFileBytes(path), "old network");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);

    lines.failAt = -1;
    WriteFileAtomic(path, lines);
    const std::string bytes = readFileBytes(path);
    EXPECT_EQ(bytes.substr(0, 16), "\"MH0\",\"10.000\"\r\n");
    EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\n'), 1000);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
}

// Pieces handed on together reach the file in their order, however many
// there are (more than the system takes in one call, empty ones among them)
// and however large (blocks of rows, more than a megabyte in all); a
// file-size limit met part way fails the save and leaves the old file. A
// system that takes 97 bytes a call cuts the 18-byte rows MH100 to MH499 at
// every place in them (18 and 97 share no factor): at a row's end, one byte
// into a row, inside a block; what it did not take is handed it again.
TEST(WriteFileAtomic, PiecesHandedOnTogetherReachTheFileInTheirOrder) {
    TempDir dir;
    const std::string path = dir.file("net.pvx");
    writeFileBytes(path, "old network");
    struct Rows final : BytesProducer {
        std::vector<std::string> rows;
        void produce(ByteSink& out) override {
            const std::vector<std::string_view> pieces(rows.begin(), rows.end());
            out.putPieces(pieces.data(), pieces.size());
        }
    } rows;
    std::string block;  // 20,000 rows, about 400 KB
    for (int r = 0; r < 20000; ++r) block += "\"CP" + std::to_string(r) + "\",\"52.125\"\r\n";
    std::string whole;
    for (int k = 0; k < 3000; ++k) {
        rows.rows.push_back(k % 1000 == 500 ? block
                            : k % 7 == 3    ? std::string()
                                            : "\"MH" + std::to_string(k) + "\",\"10.000\"\r\n");
        whole += rows.rows.back();
    }
    ASSERT_GT(whole.size(), std::size_t{1} << 20);
    auto saveUnderALimit = [&] {
        std::signal(SIGXFSZ, SIG_IGN);
        struct rlimit small {};
        small.rlim_cur = small.rlim_max = 40000;
        ::setrlimit(RLIMIT_FSIZE, &small);
        int number = errorOfTextFile([&] { WriteFileAtomic(path, rows); });
        std::exit(number == err::DiskFull ? 0 : 10 + number);
    };
    EXPECT_EXIT(saveUnderALimit(), ::testing::ExitedWithCode(0), "");
    EXPECT_EQ(readFileBytes(path), "old network");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
    WriteFileAtomic(path, rows);
    EXPECT_EQ(readFileBytes(path), whole);
    writeFileBytes(path, "old network");
    struct TakenInParts {
        TakenInParts() { gSystemTakesAtMost = 97; }
        ~TakenInParts() { gSystemTakesAtMost = 0; }
    };
    {
        const TakenInParts parts;
        WriteFileAtomic(path, rows);
    }
    EXPECT_EQ(readFileBytes(path), whole);
}

TEST(WriteFileAtomic, FollowsASymbolicLink) {
    TempDir dir;
    writeFileBytes(dir.file("real.ini"), "old");
    fs::create_symlink(dir.file("real.ini"), dir.file("link.ini"));
    WriteFileAtomic(dir.file("link.ini"), "new");
    EXPECT_TRUE(fs::is_symlink(dir.file("link.ini")));
    EXPECT_EQ(readFileBytes(dir.file("real.ini")), "new");
}

TEST(WriteFileAtomic, FailuresRaiseTheFileErrorAndLeaveTheOldFileWhole) {
    TempDir dir;
    EXPECT_EQ(errorOfTextFile([&] { WriteFileAtomic(dir.file("no/such/folder/x.ini"), "x"); }), err::PathNotFound);
    EXPECT_FALSE(fs::exists(dir.file("no")));
    EXPECT_EQ(errorOfTextFile([&] { WriteFileAtomic(dir.path().string(), "x"); }), err::PathFileAccess);
    // A name that ends as a folder's does (a file name is missing) makes nothing.
    EXPECT_EQ(errorOfTextFile([&] { WriteFileAtomic(dir.file("report.txt/"), "x"); }), err::PathFileAccess);
    EXPECT_FALSE(fs::exists(dir.file("report.txt")));

    fs::create_directory(dir.file("locked"));
    std::string path = dir.file("locked/kyr.ini");
    writeFileBytes(path, "good");
    ::chmod(dir.file("locked").c_str(), 0555);
    if (!isRoot()) {
        EXPECT_EQ(errorOfTextFile([&] { WriteFileAtomic(path, "bad"); }), err::PermissionDenied);
        EXPECT_EQ(readFileBytes(path), "good");
    }
    ::chmod(dir.file("locked").c_str(), 0755);

    // A read-only file in a writable folder is not replaced either, even
    // when the program runs as root.
    ::chmod(path.c_str(), 0444);
    EXPECT_EQ(errorOfTextFile([&] { WriteFileAtomic(path, "bad"); }), err::PermissionDenied);
    EXPECT_EQ(readFileBytes(path), "good");
    // One write bit, for anyone, makes it writable to whom the system lets write.
    ::chmod(path.c_str(), 0644);
    WriteFileAtomic(path, "new");
    EXPECT_EQ(readFileBytes(path), "new");
    EXPECT_EQ(fs::status(path).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read);
}

// A file shared through its group keeps its owner and group when saved
// over: the rest of the group can go on saving it.
TEST(WriteFileAtomic, KeepsTheOwnerAndGroupOfTheFileItReplaces) {
    if (!isRoot()) GTEST_SKIP() << "only root can make files of other owners to save over";
    TempDir dir;
    struct Case {
        uid_t owner;
        gid_t group;
        mode_t mode;
    } const cases[] = {{4242, 4343, 0664}, {0, 4343, 0660}, {4242, 0, 0644}, {4242, 4343, 02664}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.owner) + ":" + std::to_string(c.group));
        const std::string path = dir.file("shared.pvx");
        writeFileBytes(path, "old network");
        ASSERT_EQ(::chown(path.c_str(), c.owner, c.group), 0);
        ASSERT_EQ(::chmod(path.c_str(), c.mode), 0);
        WriteFileAtomic(path, "new network");
        EXPECT_EQ(readFileBytes(path), "new network");
        struct stat st;
        ASSERT_EQ(::stat(path.c_str(), &st), 0);
        EXPECT_EQ(st.st_uid, c.owner);
        EXPECT_EQ(st.st_gid, c.group);
        EXPECT_EQ(st.st_mode & 07777, c.mode);
    }
}

namespace {

// fchown as the system answers an ordinary user: the owner may not change;
// the group may, to any group (as for a member of every group).
int refuseOwner(int fd, uid_t owner, gid_t group) {
    struct stat st;
    if (::fstat(fd, &st) != 0) return -1;
    if (owner != static_cast<uid_t>(-1) && owner != st.st_uid) {
        errno = EPERM;
        return -1;
    }
    return ::fchown(fd, static_cast<uid_t>(-1), group);
}

// fchown as the system answers a user who is in none of the groups.
int refuseBoth(int fd, uid_t owner, gid_t group) {
    struct stat st;
    if (::fstat(fd, &st) != 0) return -1;
    if ((owner != static_cast<uid_t>(-1) && owner != st.st_uid) ||
        (group != static_cast<gid_t>(-1) && group != st.st_gid)) {
        errno = EPERM;
        return -1;
    }
    return 0;
}

struct ChangeOwnerOverride {
    ChangeOwnerCall before;
    explicit ChangeOwnerOverride(ChangeOwnerCall call) : before(SetChangeOwnerCall(call)) {}
    ~ChangeOwnerOverride() { SetChangeOwnerCall(before); }
};

}  // namespace

// Where the system will not let the saver keep the owner or group, and the
// change would take from the old owner or the old group's members what they
// could do with the file, the user is asked before the file changes hands:
// No keeps the old file as it was; Yes saves it as the saver's own, keeping
// whatever the system allowed. Where nobody loses anything, nobody is asked.
// (Account 1 is daemon, of group 1; 4242 and 4343 name no account or group.)
TEST(WriteFileAtomic, AnOwnerThatCannotBeKeptIsAskedAboutFirst) {
    if (!isRoot()) GTEST_SKIP() << "only root can make files of other owners to save over";
    TempDir dir;
    const std::string path = dir.file("shared.pvx");
    struct Case {
        const char* what;
        ChangeOwnerCall call;
        uid_t owner;
        gid_t group;
        mode_t mode;
        int answer;  // 0: no question expected
        uid_t ownerAfter;
        gid_t groupAfter;
        const char* wasAndWillBe;  // the question's middle part
    } const cases[] = {
        {"the owner would lose writing", refuseOwner, 4242, 4343, 0664, vbNo, 4242, 4343,
         "user 4242, group 4343. Saved by you, it will belong to root, group 4343"},
        {"the owner would lose writing", refuseOwner, 4242, 4343, 0664, vbYes, 0, 4343,
         "user 4242, group 4343. Saved by you, it will belong to root, group 4343"},
        {"the owner keeps all through the group", refuseOwner, 1, 1, 0664, 0, 0, 1, ""},
        {"the owner keeps reading and writing through the group", refuseOwner, 1, 1, 0764, 0, 0, 1, ""},
        {"the owner would lose writing through the group", refuseOwner, 1, 1, 0644, vbNo, 1, 1,
         "daemon, group daemon. Saved by you, it will belong to root, group daemon"},
        {"the owner would lose reading", refuseBoth, 2, 1, 0640, vbYes, 0, 0,
         "bin, group daemon. Saved by you, it will belong to root, group root"},
        {"the saver's own file: its group follows", refuseOwner, 0, 4343, 0664, 0, 0, 4343, ""},
        {"the group would lose writing", refuseBoth, 0, 4343, 0664, vbYes, 0, 0,
         "root, group 4343. Saved by you, it will belong to root, group root"},
        {"the group would lose writing", refuseBoth, 0, 4343, 0664, vbNo, 0, 4343,
         "root, group 4343. Saved by you, it will belong to root, group root"},
        {"the group would lose reading", refuseBoth, 0, 4343, 0640, vbNo, 0, 4343,
         "root, group 4343. Saved by you, it will belong to root, group root"},
        {"the group has no more than others", refuseBoth, 0, 4343, 0604, 0, 0, 0, ""},
        {"the group may only run it", refuseBoth, 0, 4343, 0610, 0, 0, 0, ""},
        {"everyone may write it", refuseBoth, 4242, 4343, 0666, 0, 0, 0, ""},
        {"nothing to change", refuseBoth, 0, 0, 0664, 0, 0, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.what) + ", answer " + std::to_string(c.answer));
        writeFileBytes(path, "old network");
        ASSERT_EQ(::chown(path.c_str(), c.owner, c.group), 0);
        ASSERT_EQ(::chmod(path.c_str(), c.mode), 0);
        ScriptedUi ui;
        UiOverride guard(ui);
        ChangeOwnerOverride refusing(c.call);
        if (c.answer) ui.pushAnswer(c.answer);
        int error = 0;
        std::string why;
        try {
            WriteFileAtomic(path, "new network");
        } catch (const RuntimeError& e) {
            error = e.number();
            why = e.description();
        }
        EXPECT_EQ(error, c.answer == vbNo ? err::PermissionDenied : 0);
        EXPECT_EQ(why, c.answer == vbNo ? "shared.pvx was not replaced, so that it keeps its owner and group" : "");
        EXPECT_EQ(readFileBytes(path), c.answer == vbNo ? "old network" : "new network");
        struct stat st;
        ASSERT_EQ(::stat(path.c_str(), &st), 0);
        EXPECT_EQ(st.st_uid, c.ownerAfter);
        EXPECT_EQ(st.st_gid, c.groupAfter);
        EXPECT_EQ(st.st_mode & 07777, c.mode);
        EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
        if (!c.answer) {
            EXPECT_TRUE(ui.boxes().empty());
            continue;
        }
        ASSERT_EQ(ui.boxes().size(), 1u);
        const UiEvent box = ui.boxes()[0];
        EXPECT_EQ(box.text, path + " belongs to " + c.wasAndWillBe +
                                ", and some who could read or change it until now may no longer be able to.\r\n\r\n"
                                "Replace it all the same?");
        EXPECT_EQ(box.title, "Replacing shared.pvx");
        EXPECT_EQ(box.buttons, MsgButtons::YesNo);
        EXPECT_EQ(box.defaultButton, 2);  // Enter keeps the old file
    }
}

namespace {

// A process id that no process holds: a child that has ended and been reaped.
pid_t endedProcess() {
    pid_t pid = ::fork();
    if (pid == 0) ::_exit(0);
    int status = 0;
    ::waitpid(pid, &status, 0);
    return pid;
}

void setAge(const std::string& path, int seconds) {
    const time_t t = ::time(nullptr) - seconds;
    struct timespec times[2] = {{t, 0}, {t, 0}};
    ::utimensat(AT_FDCWD, path.c_str(), times, 0);
}

}  // namespace

// What a killed save leaves behind is removed when the folder is next saved
// into; nothing that may still be in use, or is not ours, is touched.
TEST(WriteFileAtomic, TemporaryFilesOfKilledSavesAreRemovedOnTheNextSave) {
    TempDir dir;
    const std::string dead = std::to_string(endedProcess());
    const std::string alive = std::to_string(::getppid());
    struct Case {
        std::string name;
        int age;
        bool removed;
    };
    const std::vector<Case> cases = {
        {".net.pvx.tmp-" + dead + "-3", 120, true},       // another file's, in the same folder
        {".pipes.ndf.tmp-" + dead + "-0", 3600, true},
        {".net.pvx.tmp-" + dead + "-4", 5, false},        // too fresh: may be a save on another machine
        {".net.pvx.tmp-" + alive + "-1", 3600, false},    // its writer still runs
        {"net.pvx.tmp-" + dead + "-1", 3600, false},      // not our naming
        {".net.pvx.tmp-x" + dead + "-1", 3600, false},
        {".net.pvx.tmp-" + dead + "-", 3600, false},
        {".net.pvx.tmp-" + dead + "-1.bak", 3600, false},
        // Process ids have at most nine digits here (the system's run to
        // 4194304), counters at most ten: longer numbers are not ours.
        {".net.pvx.tmp-1234567890-1", 3600, false},
        {".net.pvx.tmp-" + dead + "-12345678901", 3600, false},
    };
    for (const auto& c : cases) {
        writeFileBytes(dir.file(c.name), "half a save");
        setAge(dir.file(c.name), c.age);
    }
    WriteFileAtomic(dir.file("net.pvx"), "Pvx file version 1.85\r\n");
    for (const auto& c : cases) EXPECT_EQ(!fs::exists(dir.file(c.name)), c.removed) << c.name;
    EXPECT_EQ(readFileBytes(dir.file("net.pvx")), "Pvx file version 1.85\r\n");
}

// A file-size limit fails the save with "disk full" instead of ending the
// program by SIGXFSZ; the old file stays whole. The good file is itself a
// save, and the signal's default is put back after it: each save guards
// itself, not only the first of the process.
TEST(WriteFileAtomic, AFileSizeLimitFailsTheSaveInsteadOfEndingTheProgram) {
    TempDir dir;
    const std::string path = dir.file("net.pvx");
    WriteFileAtomic(path, "the last good file");
    auto saveUnderALimit = [&] {
        std::signal(SIGXFSZ, SIG_DFL);  // as a program starts, or a library sets it back
        struct rlimit small {};
        small.rlim_cur = small.rlim_max = 1000;
        ::setrlimit(RLIMIT_FSIZE, &small);
        int number = errorOfTextFile([&] { WriteFileAtomic(path, std::string(100000, 'x')); });
        std::exit(number == err::DiskFull ? 0 : 10 + number);
    };
    EXPECT_EXIT(saveUnderALimit(), ::testing::ExitedWithCode(0), "");
    EXPECT_EQ(readFileBytes(path), "the last good file");
    for (const auto& e : fs::directory_iterator(dir.path()))
        EXPECT_EQ(e.path().filename(), "net.pvx");  // no temporary file left
}

TEST(TextFile, FileAndFolderExistence) {
    TempDir dir;
    writeFileBytes(dir.file("f.txt"), "x");
    EXPECT_TRUE(FileExists(dir.file("f.txt")));
    EXPECT_FALSE(FileExists(dir.path().string()));
    EXPECT_FALSE(FileExists(dir.file("g.txt")));
    EXPECT_FALSE(FileExists(""));
    EXPECT_TRUE(DirExists(dir.path().string()));
    EXPECT_FALSE(DirExists(dir.file("f.txt")));
    EXPECT_FALSE(DirExists(dir.file("nothing")));
}

TEST(ResolvePath, TellsWhatItsOneLookFoundOfAPathThereAsWritten) {
    TempDir dir;
    const std::string root = dir.path().string();
    fs::create_directories(dir.file("Projects/Job1"));
    writeFileBytes(dir.file("Projects/Job1/NET.PVX"), "12345");
    struct stat onDisc {};
    ASSERT_EQ(::stat(dir.file("Projects/Job1/NET.PVX").c_str(), &onDisc), 0);

    PathLook look;
    EXPECT_EQ(ResolvePath("Projects\\Job1\\NET.PVX", root, &look), root + "/Projects/Job1/NET.PVX");
    EXPECT_TRUE(look.found);
    EXPECT_EQ(look.st.st_ino, onDisc.st_ino);
    EXPECT_EQ(look.st.st_size, 5);
    EXPECT_EQ(ResolvePath("C:" + backslashes(root) + "\\Projects\\Job1\\NET.PVX", "", &look),
              root + "/Projects/Job1/NET.PVX");
    EXPECT_TRUE(look.found);
    EXPECT_EQ(look.st.st_ino, onDisc.st_ino);
    EXPECT_EQ(ResolvePath("Projects\\Job1", root, &look), root + "/Projects/Job1");
    EXPECT_TRUE(look.found);
    EXPECT_TRUE(S_ISDIR(look.st.st_mode));

    // A file not in its folder (which is there as written) under any case
    // is told missing, with or without a drive.
    const std::string missing[][2] = {
        {"Projects\\Job1\\NEW.PVX", root + "/Projects/Job1/NEW.PVX"},
        {"D:" + backslashes(root) + "\\Projects\\Job1\\NEW.PVX", root + "/Projects/Job1/NEW.PVX"},
        {"Projects\\NEW.PVX", root + "/Projects/NEW.PVX"},  // a folder and a name only
    };
    for (const auto& [stored, resolved] : missing) {
        EXPECT_EQ(ResolvePath(stored, stored[1] == ':' ? std::string() : root, &look), resolved);
        EXPECT_FALSE(look.found) << stored;
        EXPECT_TRUE(look.missing) << stored;
    }

    // Found in another case, lost in a folder found in another case or not
    // there, with a trailing separator, or with the drive kept: nothing is
    // told (a look found before is forgotten).
    const std::string notTold[][2] = {
        {"projects\\job1\\net.pvx", root + "/Projects/Job1/NET.PVX"},
        {"Projects\\Job1\\net.pvx", root + "/Projects/Job1/NET.PVX"},
        {"projects\\job1\\NEW.PVX", root + "/Projects/Job1/NEW.PVX"},
        {"Projects\\Job2\\NEW.PVX", root + "/Projects/Job2/NEW.PVX"},
        {"Projects\\Job1\\", root + "/Projects/Job1/"},
        {"Projects\\Job1\\NEW\\", root + "/Projects/Job1/NEW/"},
        {"C:\\NoSuchRoot\\a.ini", "C:/NoSuchRoot/a.ini"},
    };
    for (const auto& c : notTold) {
        ASSERT_EQ(ResolvePath("Projects\\Job1\\NET.PVX", root, &look), root + "/Projects/Job1/NET.PVX");
        ASSERT_TRUE(look.found);
        EXPECT_EQ(ResolvePath(c[0], c[0][1] == ':' ? std::string() : root, &look), c[1]) << c[0];
        EXPECT_FALSE(look.found) << c[0];
        EXPECT_FALSE(look.missing) << c[0];
    }
    ASSERT_EQ(ResolvePath("Projects\\Job1\\NEW.PVX", root, &look), root + "/Projects/Job1/NEW.PVX");
    ASSERT_TRUE(look.missing);
    ResolvePath("Projects\\Job1\\NET.PVX", root, &look);
    EXPECT_FALSE(look.missing);
}

TEST(ResolvePath, FindsStoredWindowsPathsWhateverTheirCase) {
    TempDir dir;
    const std::string root = dir.path().string();
    fs::create_directories(dir.file("Projects/Job1"));
    fs::create_directories(dir.file("DATA"));
    writeFileBytes(dir.file("Projects/Job1/NET.PVX"), "x");
    writeFileBytes(dir.file("DATA/Net.PVX"), "x");
    writeFileBytes(dir.file("Projects/a.ini"), "x");
    writeFileBytes(dir.file("Projects/A.INI"), "x");
    writeFileBytes(dir.file("Projects/B.ini"), "x");
    writeFileBytes(dir.file("Projects/b.INI"), "x");

    struct Case {
        std::string stored, base, expected;
    } cases[] = {
        // Relative to a base folder.
        {"projects\\JOB1\\net.pvx", root, root + "/Projects/Job1/NET.PVX"},
        {"Projects\\Job1\\..\\..\\data\\net.pvx", root, root + "/Projects/Job1/../../DATA/Net.PVX"},
        // The exact name wins; otherwise the first match in byte order.
        {"Projects\\a.ini", root, root + "/Projects/a.ini"},
        {"Projects\\A.INI", root, root + "/Projects/A.INI"},
        {"Projects\\A.ini", root, root + "/Projects/A.INI"},
        {"Projects\\b.ini", root, root + "/Projects/B.ini"},
        // A path that exists as stored comes back in its own case, with one
        // separator between components and its trailing one kept.
        {"Projects\\\\Job1\\NET.PVX", root, root + "/Projects/Job1/NET.PVX"},
        {"Projects\\Job1\\", root + "/", root + "/Projects/Job1/"},
        {"Projects\\Job1\\..\\B.ini", root, root + "/Projects/Job1/../B.ini"},
        {"DATA", root, root + "/DATA"},
        {backslashes(root) + "\\DATA\\Net.PVX", root + "/Projects", root + "/DATA/Net.PVX"},
        {"E:" + backslashes(root) + "\\DATA\\Net.PVX", "", root + "/DATA/Net.PVX"},
        // In a folder found as written, only the file's name is looked for:
        // in another case, as a new file, after "..", under a file.
        {"Projects\\Job1\\net.pvx", root, root + "/Projects/Job1/NET.PVX"},
        {"Projects\\Job1\\New.ini", root, root + "/Projects/Job1/New.ini"},
        {"Projects\\..\\data", root, root + "/Projects/../DATA"},
        {backslashes(root) + "\\Projects\\B.INI", "", root + "/Projects/B.ini"},
        {"Projects\\a.ini\\x", root, root + "/Projects/a.ini/x"},
        // From the first missing component on, the path stays as stored.
        {"projects\\NewJob\\New.INI", root, root + "/Projects/NewJob/New.INI"},
        {"projects\\job1\\", root, root + "/Projects/Job1/"},
        // Absolute, with and without a drive letter.
        {backslashes(root) + "\\PROJECTS\\job1\\Net.pvx", "", root + "/Projects/Job1/NET.PVX"},
        {"C:" + backslashes(root) + "\\PROJECTS\\job1\\Net.pvx", "", root + "/Projects/Job1/NET.PVX"},
        {"d:" + backslashes(root) + "\\projects\\Fresh.ini", "", root + "/Projects/Fresh.ini"},
        // Any letter, either case, is a drive; "C:" alone is kept as it
        // stands, "C:\\" is the root; a colon after anything else is a name.
        {"A:" + backslashes(root) + "\\DATA\\Net.PVX", "", root + "/DATA/Net.PVX"},
        {"Z:" + backslashes(root) + "\\DATA\\Net.PVX", "", root + "/DATA/Net.PVX"},
        {"z:" + backslashes(root) + "\\DATA\\Net.PVX", "", root + "/DATA/Net.PVX"},
        {"C:", root, "C:"},
        {"C:\\", "", "/"},
        {"1:\\Net.PVX", "", "1:/Net.PVX"},
        {"[:\\Net.PVX", "", "[:/Net.PVX"},
        {"~:\\Net.PVX", "", "~:/Net.PVX"},
        // The drive stays when the rest does not resolve.
        {"C:" + backslashes(root) + "\\Nowhere\\x\\y.ini", "", "C:" + root + "/Nowhere/x/y.ini"},
        {"C:\\NoSuchRoot\\Job\\a.ini", "", "C:/NoSuchRoot/Job/a.ini"},
    };
    for (const auto& c : cases) EXPECT_EQ(ResolvePath(c.stored, c.base), c.expected) << c.stored;
}
