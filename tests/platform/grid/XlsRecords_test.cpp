// The records in which the .xls reading helper hands a workbook back: what
// the writer puts out, and the decoder's reading of it and of anything else
// a helper gone wrong might send.
#include "platform/grid/XlsRecords.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace fluvanta::xls_records {
namespace {

// What a Writer puts out, caught in memory.
class Written {
public:
    Written() : fd_(::memfd_create("records", 0)) {}
    ~Written() { ::close(fd_); }
    int fd() const { return fd_; }
    std::string bytes() const {
        std::string out;
        char buf[4096];
        ::lseek(fd_, 0, SEEK_SET);
        for (ssize_t n; (n = ::read(fd_, buf, sizeof buf)) > 0;) out.append(buf, static_cast<std::size_t>(n));
        return out;
    }

private:
    int fd_;
};

// Every record the decoder hands on, as one line each.
struct Log : Sink {
    std::vector<std::string> lines;
    int stopAtCell = 0;  // answer false to this cell (1-based), 0 never
    int cells = 0;
    bool sheet(std::string name) override {
        lines.push_back("sheet " + name);
        return true;
    }
    bool cell(std::int32_t row, std::int32_t col, std::string text) override {
        lines.push_back("cell " + std::to_string(row) + "," + std::to_string(col) + " " + text);
        return ++cells != stopAtCell;
    }
    void problem(std::string line) override { lines.push_back("problem " + line); }
};

std::string u32(std::uint32_t v) {
    std::string s;
    for (int i = 0; i < 4; ++i) s += static_cast<char>((v >> (8 * i)) & 0xFF);
    return s;
}

std::string record(char tag, const std::string& payload) {
    return std::string(1, tag) + u32(static_cast<std::uint32_t>(payload.size())) + payload;
}

// Feeds the bytes in pieces of 1, 4, 13, 40 ... bytes; false when a piece is
// refused.
bool feedInPieces(Decoder& d, std::string_view bytes) {
    std::size_t pos = 0, step = 1;
    while (pos < bytes.size()) {
        const std::size_t n = std::min(step, bytes.size() - pos);
        if (!d.feed(bytes.substr(pos, n))) return false;
        pos += n;
        step = step * 3 + 1;
    }
    return true;
}

TEST(XlsRecords, WhatTheWriterPutsOutIsReadBackRecordByRecord) {
    Written out;
    {
        Writer w(out.fd());
        w.sheet("Survey");
        w.cell(1, 1, "MH1");
        w.cell(2, 3, "100.250");
        w.problem("sheet 2 holds a chart");
        w.sheet("Levels");
        w.cell(70000, 256, "x");
        w.end();
        EXPECT_TRUE(w.ok());
    }
    const std::string bytes = out.bytes();
    // The magic line, then tag, little-endian length, payload: a cell's
    // payload is its row and column, then its text.
    ASSERT_EQ(bytes.substr(0, kMagic.size()), kMagic);
    EXPECT_EQ(bytes.substr(kMagic.size(), 11), std::string("S\x06\0\0\0Survey", 11));
    EXPECT_EQ(bytes.substr(kMagic.size() + 11, 16), std::string("C\x0B\0\0\0\x01\0\0\0\x01\0\0\0MH1", 16));
    EXPECT_EQ(bytes.substr(bytes.size() - 5), std::string("E\0\0\0\0", 5));
    const std::string lastCell = record('C', u32(70000) + u32(256) + "x");
    EXPECT_NE(bytes.find(lastCell), std::string::npos);

    for (bool whole : {true, false}) {
        SCOPED_TRACE(whole ? "fed whole" : "fed in pieces");
        Log log;
        Decoder d(log);
        EXPECT_TRUE(d.feed({}));  // a read that brought nothing is no fault
        EXPECT_TRUE(whole ? d.feed(bytes) : feedInPieces(d, bytes));
        EXPECT_TRUE(d.feed({}));
        EXPECT_EQ(log.lines, (std::vector<std::string>{"sheet Survey", "cell 1,1 MH1", "cell 2,3 100.250",
                                                       "problem sheet 2 holds a chart", "sheet Levels",
                                                       "cell 70000,256 x"}));
        EXPECT_TRUE(d.complete());
        EXPECT_FALSE(d.failed());
        EXPECT_FALSE(d.broken());
    }
}

TEST(XlsRecords, AFailureEndsTheStreamWithItsReason) {
    const std::pair<std::string, std::string> cases[] = {
        {"the workbook is protected by a password", "the workbook is protected by a password"},
        {"", "the file is damaged"},  // a helper that gives no reason
    };
    for (const auto& [why, shown] : cases) {
        Written out;
        {
            Writer w(out.fd());
            w.sheet("Survey");
            w.failure(why);
        }
        Log log;
        Decoder d(log);
        EXPECT_TRUE(feedInPieces(d, out.bytes()));
        EXPECT_TRUE(d.complete());
        EXPECT_TRUE(d.failed());
        EXPECT_EQ(d.failure(), shown);
        EXPECT_FALSE(d.broken());
    }
}

// Whatever breaks the format is refused with a reason, and nothing after it
// is taken; a stream cut short is neither complete nor broken.
TEST(XlsRecords, AMalformedStreamIsRefusedWithItsReason) {
    const std::string magic(kMagic);
    const std::string sheet = record('S', "Survey");
    const std::string end = record('E', "");
    const struct {
        const char* name;
        std::string bytes;
        std::string error;  // empty: not broken
        bool complete;
    } cases[] = {
        {"not the magic line", "PK\x03\x04 a zip", "not a record stream", false},
        {"a cell before any sheet", magic + record('C', u32(1) + u32(1) + "x") + end, "a cell outside any sheet", false},
        {"a cell without text", magic + sheet + record('C', u32(1) + u32(1)) + end, "a cell record is too short",
         false},
        {"an unknown tag", magic + sheet + record('Z', "?") + end, "an unknown record", false},
        {"an end record with a payload", magic + sheet + record('E', "x"), "a malformed end record", false},
        {"a length beyond any record", magic + sheet + "C" + u32(kMaxPayload + 1), "a record is too long", false},
        {"the longest record is taken", magic + record('S', std::string(kMaxPayload, 'a')) + end, "", true},
        {"bytes after the end", magic + sheet + end + "S", "bytes after the end of the stream", false},
        {"a record after a failure", magic + record('F', "no") + sheet, "bytes after the end of the stream", false},
        {"cut short inside a record", magic + sheet + record('C', u32(1) + u32(1) + "MH1").substr(0, 9), "", false},
        {"cut short before the end record", magic + sheet, "", false},
        {"the magic line only", magic, "", false},
    };
    for (const auto& c : cases) {
        for (bool whole : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (whole ? ", fed whole" : ", fed in pieces"));
            Log log;
            Decoder d(log);
            const bool taken = whole ? d.feed(c.bytes) : feedInPieces(d, c.bytes);
            EXPECT_EQ(taken, c.error.empty());
            EXPECT_EQ(d.broken(), !c.error.empty());
            EXPECT_EQ(d.error(), c.error);
            EXPECT_EQ(d.complete(), c.complete);
            if (!c.error.empty()) {
                EXPECT_FALSE(d.feed(end));  // nothing more is taken
            }
        }
    }
}

TEST(XlsRecords, ASinkThatAsksToStopStopsTheReading) {
    Written out;
    {
        Writer w(out.fd());
        w.sheet("Survey");
        for (int r = 1; r <= 3; ++r) w.cell(r, 1, "MH" + std::to_string(r));
        w.end();
    }
    Log log;
    log.stopAtCell = 2;
    Decoder d(log);
    EXPECT_FALSE(d.feed(out.bytes()));
    EXPECT_EQ(log.lines, (std::vector<std::string>{"sheet Survey", "cell 1,1 MH1", "cell 2,1 MH2"}));
    EXPECT_TRUE(d.broken());
    EXPECT_EQ(d.error(), "");  // not the stream's fault
    EXPECT_FALSE(d.complete());
    EXPECT_FALSE(d.feed("E"));
}

// A text longer than the longest record (no sane workbook holds one) is cut
// to fit, so that the stream stays one the decoder takes.
TEST(XlsRecords, ATextBeyondTheLongestRecordIsCutToFit) {
    Written out;
    {
        Writer w(out.fd());
        w.sheet("Survey");
        w.cell(1, 1, "Note " + std::string(kMaxPayload + 100, 'x'));
        w.problem("Sheet " + std::string(kMaxPayload + 1, 'p'));
        w.end();
    }
    struct Sizes : Sink {
        std::size_t cellSize = 0, problemSize = 0;
        std::string cellStart, problemStart;  // the text is cut at its end
        bool sheet(std::string) override { return true; }
        bool cell(std::int32_t, std::int32_t, std::string text) override {
            cellSize = text.size();
            cellStart = text.substr(0, 6);
            return true;
        }
        void problem(std::string line) override {
            problemSize = line.size();
            problemStart = line.substr(0, 7);
        }
    } sizes;
    Decoder d(sizes);
    EXPECT_TRUE(d.feed(out.bytes()));
    EXPECT_TRUE(d.complete());
    EXPECT_EQ(sizes.cellSize, kMaxPayload - 8);  // the row and column take 8 bytes of the record
    EXPECT_EQ(sizes.problemSize, kMaxPayload);
    EXPECT_EQ(sizes.cellStart, "Note x");
    EXPECT_EQ(sizes.problemStart, "Sheet p");
}

// A writer whose output cannot be written says so and gives up at once.
TEST(XlsRecords, AWriterThatCannotWriteSaysSo) {
    const int fd = ::open("/dev/null", O_RDONLY);  // every write fails
    ASSERT_GE(fd, 0);
    Writer w(fd);
    w.sheet("Survey");
    w.cell(1, 1, "MH1");
    EXPECT_TRUE(w.ok());  // nothing written yet
    w.end();
    EXPECT_FALSE(w.ok());
    ::close(fd);
}

// Many records pass through the writer's buffer in more than one write.
TEST(XlsRecords, AStreamLongerThanTheWritersBufferArrivesWhole) {
    Written out;
    const int rows = 20000;
    {
        Writer w(out.fd());
        w.sheet("Survey");
        for (int r = 1; r <= rows; ++r) w.cell(r, 2, std::to_string(100.0 - r * 0.001));
        w.end();
        EXPECT_TRUE(w.ok());
    }
    struct Count : Sink {
        int cells = 0, wrong = 0;
        bool sheet(std::string) override { return true; }
        bool cell(std::int32_t row, std::int32_t col, std::string text) override {
            ++cells;
            if (row != cells || col != 2 || text != std::to_string(100.0 - row * 0.001)) ++wrong;
            return true;
        }
        void problem(std::string) override {}
    } count;
    Decoder d(count);
    EXPECT_TRUE(feedInPieces(d, out.bytes()));
    EXPECT_TRUE(d.complete());
    EXPECT_EQ(count.cells, rows);
    EXPECT_EQ(count.wrong, 0);
}

}  // namespace
}  // namespace fluvanta::xls_records
