#include "ground/models/TriangleFileReader.h"

#include <algorithm>
#include <cmath>

#include "common/ErrorHandler.h"
#include "common/Globals.h"
#include "common/TextHelpers.h"
#include "ground/models/CoordinateFileReader.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/TextFile.h"
#include "platform/ui/UiService.h"

namespace fluvanta::ground {

namespace {

constexpr const char* kContextTriangleFileReader = "Reading Triangle file";

[[noreturn]] void raisePastEnd() { raiseError(err::InputPastEnd); }

// Whether a field begins with a number as the leading-number rule reads it
// (blanks passed over, a sign, then a digit or a point and a digit): a field
// that does not reads as 0 and says nothing of the file.
bool beginsWithNumber(std::string_view text) {
    std::size_t at = 0;
    const auto blanks = [&] {
        while (at < text.size() && (text[at] == ' ' || text[at] == '\t')) ++at;
    };
    const auto digit = [&](std::size_t i) { return i < text.size() && text[i] >= '0' && text[i] <= '9'; };
    blanks();
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
    blanks();
    if (at < text.size() && text[at] == '.') ++at;
    return digit(at);
}

// Whether the header line gives both its counts: the lines to skip and the
// triangles, each a number, with a comma between.
bool headerGivesBothCounts(const std::vector<std::string>& fields, int fieldCount) {
    return fieldCount >= 2 && beginsWithNumber(fields[1]) && beginsWithNumber(fields[2]);
}

}  // namespace

std::int16_t TriangleFlagValue(double field, bool& isLayer) {
    const double f = std::fabs(field);
    isLayer = f > 1.0005 && f < 1.2555;
    if (isLayer) return CInt((f - 1.0) * 1000.0);
    return CInt(field);
}

void ReadTriangleFile(const std::string& fileName, SplitArray<TriSlots>& tri, SplitArray<TriSlots>& adj,
                      SplitArray<std::int16_t>& flags, std::int32_t& count, std::int16_t& maxLayer,
                      ProgressScope* progress) {
    maxLayer = 0;
    const std::string path = ResolveModelFileName(fileName, "Tri");
    const std::int32_t start = count;
    std::int32_t declared = 0;
    bool stop = false;

    // Runs one step with the reader's error handling: true when it ran, false
    // when the user stopped the reading (leave, or "next" past the file's end).
    auto step = [&](auto&& body) -> bool {
        for (;;) {
            try {
                body();
                return true;
            } catch (const RuntimeError& e) {
                const ErrorAnswer a = toErrorAnswer(HandleError(e, kContextTriangleFileReader));
                if (a == ErrorAnswer::Retry) continue;
                if (a == ErrorAnswer::Leave || e.number() == err::InputPastEnd) {
                    stop = true;
                    return false;
                }
                return true;  // next statement
            }
        }
    };

    if (FileExists(path)) {
        // The file is read a piece at a time as its lines are taken: the
        // tables are all it leaves behind.
        FileLines lines;
        if (step([&] { lines.open(path); })) {
            std::string_view raw;
            std::vector<std::string> fields;
            int fieldCount = 0;
            std::int32_t skip = 0;
            std::int32_t lineNumber = 0;
            // A line is taken in a step of its own and read in the next: a
            // retry reads the same line again, never the one after it.
            if (!lines.atEnd() && step([&] {
                    lines.next(raw);
                    lineNumber = 1;
                })) {
                step([&] {
                    SplitFields(raw, ",", true, false, fields, fieldCount);
                    if (!headerGivesBothCounts(fields, fieldCount)) {
                        // A header cut short or not a header at all: what
                        // follows cannot be told apart, so no triangle is
                        // read, and the user learns why the model has none.
                        ui().msgBox(InvalidModelLineMessage(path, 1, false) + gCrLf +
                                        "The first line does not give the number of triangles. No triangle is read.",
                                    vbOKOnly + vbExclamation);
                        stop = true;
                        return;
                    }
                    skip = std::max(0, CLng(Val(fields[1])));
                    declared = std::max(0, CLng(Val(fields[2])));
                });
            }
            for (std::int32_t i = 0; i < skip && !stop; ++i) {
                step([&] {
                    if (!lines.next(raw)) raisePastEnd();
                    ++lineNumber;
                });
            }
            if (!stop && declared > 0) {
                // Room set aside once for every declared triangle the rest
                // of the file can hold (a line takes at least a byte); the
                // tables take up memory only as they grow into it, a block
                // at a time as the triangles are read.
                const std::uint64_t rest = lines.size() > lines.position() ? lines.size() - lines.position() : 0;
                const std::int64_t room = static_cast<std::int64_t>(
                    std::min<std::uint64_t>(static_cast<std::uint64_t>(declared), rest));
                const std::int64_t last = std::min<std::int64_t>(static_cast<std::int64_t>(start) + room, kMaxSplitElement);
                const auto lastBlock = static_cast<std::int32_t>(last / kSplitBlockSize);
                if (lastBlock > tri.lastBlock()) {
                    tri.reserve(lastBlock);
                    adj.reserve(lastBlock);
                    flags.reserve(lastBlock);
                }
            }
            std::string mainSep, otherSep;
            int lastPercent = -1;
            for (std::int32_t k = 1; k <= declared && !stop; ++k) {
                if (progress) {
                    const int percent = static_cast<int>(static_cast<std::int64_t>(k) * 100 / declared);
                    if (percent != lastPercent) {
                        lastPercent = percent;
                        if (progress->update(percent)) {
                            stop = true;
                            break;
                        }
                    }
                }
                std::int32_t e = 0;
                bool taken = false;
                if (!step([&] {
                        if (!lines.next(raw)) raisePastEnd();
                        ++lineNumber;
                        if (static_cast<std::int64_t>(start) + k > kMaxSplitElement) raiseError(err::Overflow);
                        e = start + k;
                        tri.ensureElement(e);
                        adj.ensureElement(e);
                        flags.ensureElement(e);
                        // Nothing an earlier read left here passes for this triangle.
                        tri[e] = TriSlots{};
                        adj[e] = TriSlots{};
                        flags[e] = 0;
                        taken = true;
                    }))
                    break;
                if (!taken) continue;
                step([&] {
                    if (mainSep.empty()) {
                        const bool comma = raw.find(',') != std::string_view::npos;
                        mainSep = comma ? "," : " ";
                        otherSep = comma ? " " : ",";
                    }
                    SplitFields(raw, mainSep, mainSep == ",", false, fields, fieldCount);
                    if (fieldCount == 1) {
                        SplitFields(raw, otherSep, otherSep == ",", false, fields, fieldCount);
                        std::swap(mainSep, otherSep);
                    }
                    if (fieldCount == 7) {
                        TriSlots v{}, n{};
                        for (int c = 0; c < 3; ++c) {
                            v[c] = CLng(Val(fields[1 + c]));
                            n[c] = CLng(Val(fields[4 + c]));
                        }
                        bool isLayer = false;
                        const std::int16_t flag = TriangleFlagValue(Val(fields[7]), isLayer);
                        tri[e] = v;
                        adj[e] = n;
                        flags[e] = flag;
                        if (isLayer && flag > maxLayer) maxLayer = flag;
                    } else {
                        // The triangle keeps its number and stays empty.
                        const int answer = ui().messageBox(MessageBoxRequest::fromStyle(
                            InvalidModelLineMessage(path, lineNumber, false), vbOKCancel + vbExclamation));
                        if (answer == vbCancel) stop = true;
                    }
                });
            }
            if (stop) declared = 0;
            count = start + declared;
        }
    }
    if (maxLayer == 0) maxLayer = 255;
}

}  // namespace fluvanta::ground
