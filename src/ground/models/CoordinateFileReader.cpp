#include "ground/models/CoordinateFileReader.h"

#include <algorithm>
#include <cstdio>

#include "common/files/PathHelpers.h"
#include "common/ErrorHandler.h"
#include "common/Globals.h"
#include "common/ProjectSettings.h"
#include "common/TextHelpers.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Encoding.h"
#include "platform/runtime/LargePages.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/Text.h"
#include "platform/runtime/TextFile.h"
#include "platform/ui/UiService.h"

namespace fluvanta::ground {

namespace {

constexpr const char* kContextCoordinateFileReader = "Reading Coordinate file";

bool hasFolder(const std::string& name) {
    return name.find('\\') != std::string::npos || name.find('/') != std::string::npos;
}

// "Name" with ".GPF" when it holds no "." at all, as the existence tests take it.
std::string withExtension(const std::string& name, const std::string& extension) {
    return name.find('.') == std::string::npos ? name + "." + extension : name;
}

// Replaces every " LINE " (any case, the blanks included) by "/", first
// occurrence first.
std::string rewriteLine(std::string text) {
    for (;;) {
        const std::size_t at = InStr(1, text, " LINE ", true);
        if (at == 0) return text;
        text.replace(at - 1, 6, "/");
    }
}

// The first line of a file, "" for an empty one; false when it cannot be
// opened. The byte-order mark an editor may put before a UTF-8 text is no
// part of the file's first line or its first point.
bool readFirstLine(const std::string& path, std::string& line) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    line.clear();
    for (int c; (c = std::fgetc(f)) != EOF;) {
        if (c == '\r' || c == '\n') break;
        line.push_back(static_cast<char>(c));
    }
    std::fclose(f);
    DropUtf8ByteOrderMark(line);
    return true;
}

// Asks the error handler about a failing step: true to try it again; sets
// `leave` when the user leaves the procedure.
bool retryAfter(const RuntimeError& e, const char* context, bool& leave) {
    const ErrorAnswer a = toErrorAnswer(HandleError(e, context));
    if (a == ErrorAnswer::Retry) return true;
    if (a == ErrorAnswer::Leave) leave = true;
    return false;
}

// The last block the arrays grow to when point n's block b lies beyond their
// last block `current`: the file's length over the bytes read so far (in
// whole 128-byte units), times b, rounded half to even, plus 2; at least
// b + 1. So that a file whose first lines are short and whose rest is long
// cannot make the arrays far larger than the points it holds, one growth at
// most doubles them; and never beyond the largest block a split array holds
// while b itself fits.
std::int32_t estimateLastBlock(std::size_t fileLength, std::size_t position, std::int32_t b, std::int32_t current) {
    const double read128 = static_cast<double>(std::max<std::size_t>(position / 128, 1) * 128);
    double estimate = RoundHalfEven(static_cast<double>(fileLength) / read128 * b) + 2;
    estimate = std::min(estimate, 2.0 * (current + 1));
    if (estimate <= b) estimate = b + 1;
    if (estimate > kMaxSplitBlock) estimate = std::max(b, kMaxSplitBlock);
    return static_cast<std::int32_t>(estimate);
}

void readPoints(const std::string& fileName, bool version2, SplitTextArray& labels,
                SplitArray<double>& X, SplitArray<double>& Y, SplitArray<double>& Z, std::int32_t& count,
                ModelPointRecords& records, bool& success, ProgressScope* progress) {
    const std::string path = ResolveModelFileName(fileName, "GPF");
    if (!FileExists(path)) {
        success = false;
        return;
    }
    std::string bytes;
    if (!ReadCoordinateFileBytes(path, bytes)) {
        success = false;
        return;
    }
    bool leave = false;

    DropUtf8ByteOrderMark(bytes);
    count = 0;
    std::int32_t lineNumber = 0;
    bool stop = false;
    records.readTime = Now();
    const std::size_t minFields = version2 ? 5 : 4;
    LineCursor cursor(bytes);
    std::string_view raw;
    if (version2) cursor.next(raw);  // the header, not counted
    std::vector<std::string> fields;
    int fieldCount = 0;
    int lastPercent = -1;
    // Room for a point a line of the file, set aside when the arrays first
    // grow: growing them by the estimates below then moves nothing, and
    // cutting them back to the points read (a point a line) leaves only a
    // few blocks to spare. Only the memory the points fill is taken up.
    bool roomSetAside = false;
    auto setRoomAside = [&](std::int32_t last) {
        roomSetAside = true;
        const auto breaks = static_cast<std::size_t>(
            std::max(std::count(bytes.begin(), bytes.end(), '\n'), std::count(bytes.begin(), bytes.end(), '\r')));
        const bool endsWithBreak = !bytes.empty() && (bytes.back() == '\n' || bytes.back() == '\r');
        const std::size_t lines = breaks + (endsWithBreak ? 0 : 1);
        const std::size_t points = lines - (version2 && lines > 0 ? 1 : 0);
        if (points > static_cast<std::size_t>(kMaxSplitElement)) return;
        // The estimates run a few blocks past the file's points.
        const std::int32_t blocks = LastBlockFor(static_cast<std::int32_t>(points));
        const std::int32_t room = static_cast<std::int32_t>(
            std::min<std::int64_t>(std::int64_t{blocks} + blocks / 64 + 16, kMaxSplitBlock));
        if (room <= last) return;
        labels.reserve(room);
        X.reserve(room);
        Y.reserve(room);
        Z.reserve(room);
        records.reserve(room);
        // Modelling reads the coordinates in no particular order.
        const std::size_t held = (static_cast<std::size_t>(room) + 1) * kSplitBlockSize * sizeof(double);
        for (SplitArray<double>* a : {&X, &Y, &Z}) AdviseLargePages(a->data(), held);
    };

    while (!stop && !leave && cursor.next(raw)) {
        ++lineNumber;
        if (progress) {
            const int percent = static_cast<int>(cursor.position() * 100 / std::max<std::size_t>(bytes.size(), 1));
            if (percent != lastPercent) {
                lastPercent = percent;
                if (progress->update(percent)) {
                    stop = true;
                    break;
                }
            }
        }
        const std::string line = Trim(raw);
        if (line.empty()) continue;
        for (;;) {
            const std::int32_t n = count + 1;
            try {
                if (n > kMaxSplitElement) raiseError(err::Overflow);
                if (BlockOf(n) > X.lastBlock()) {
                    const std::int32_t last = estimateLastBlock(bytes.size(), cursor.position(), BlockOf(n), X.lastBlock());
                    if (!roomSetAside) setRoomAside(last);
                    labels.redimPreserve(last);
                    X.redimPreserve(last);
                    Y.redimPreserve(last);
                    Z.redimPreserve(last);
                    records.redimPreserve(last);
                }
                SplitFields(line, ",", true, true, fields, fieldCount);
                if (fieldCount < static_cast<int>(minFields)) {
                    const int answer = ui().messageBox(MessageBoxRequest::fromStyle(
                        InvalidModelLineMessage(path, lineNumber, true), vbOKCancel + vbExclamation));
                    if (answer == vbCancel) stop = true;
                    break;
                }
                std::string number, label;
                const std::string first = rewriteLine(fields[1]);
                int xField = 3;
                if (version2) {
                    number = first;
                    label = fields[2];
                } else {
                    const std::string trimmed = Trim(first);
                    std::size_t digits = 0;
                    while (digits < trimmed.size() && trimmed[digits] >= '0' && trimmed[digits] <= '9') ++digits;
                    if (digits > 0) {
                        std::size_t lead = 0;
                        while (lead + 1 < digits && trimmed[lead] == '0') ++lead;
                        number = trimmed.substr(lead, digits - lead);
                    }
                    label = trimmed.substr(digits);
                    xField = 2;
                }
                double x = 0, y = 0, z = 0;
                std::string problem = ReadModelCoordinate(fields[xField], x);
                if (problem.empty()) problem = ReadModelCoordinate(fields[xField + 1], y);
                if (problem.empty()) problem = ReadModelCoordinate(fields[xField + 2], z);
                if (!problem.empty()) {
                    const int answer = ui().messageBox(MessageBoxRequest::fromStyle(
                        InvalidModelLineMessage(path, lineNumber, true) + gCrLf + problem, vbOKCancel + vbExclamation));
                    if (answer == vbCancel) stop = true;
                    break;
                }
                std::int32_t flags = kPointFromCoordinateFile;
                if (fieldCount > static_cast<int>(minFields)) flags += kPointHadExtraFields;
                X[n] = x;
                Y[n] = y;
                Z[n] = z;
                labels.set(n, label);
                records.setPointNumber(n, number);
                records.setFlags(n, flags);
                count = n;
                break;
            } catch (const RuntimeError& e) {
                // Retry handles the line again; "next" drops its point.
                if (!retryAfter(e, kContextCoordinateFileReader, leave) || leave) break;
            }
        }
    }
    success = !stop && !leave;
}

}  // namespace

std::string ResolveModelFileName(const std::string& name, const std::string& extension) {
    std::string full = withExtension(name, extension);
    if (!hasFolder(full))
        full = AddBackslashToPath(AddBackslashToPath(gProjectFolder) + gCoordFolder) + full;
    return ResolvePath(full);
}

namespace {

bool passedOverByVal(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Whether `text`, from its position `at` on, spells `word` (any case), with
// the blanks Val passes over anywhere between its letters.
bool spells(std::string_view text, std::size_t at, std::string_view word) {
    for (char w : word) {
        while (at < text.size() && passedOverByVal(text[at])) ++at;
        if (at >= text.size() || (text[at] | 0x20) != w) return false;
        ++at;
    }
    return true;
}

// Whether the text names a number that is not finite, in the forms that C
// libraries and Windows programs print.
bool namesNonFiniteNumber(std::string_view text) {
    std::size_t at = 0;
    while (at < text.size() && passedOverByVal(text[at])) ++at;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
    while (at < text.size() && passedOverByVal(text[at])) ++at;
    if (spells(text, at, "inf") || spells(text, at, "nan")) return true;
    // "1.#INF", "-1.#IND", "1.#QNAN", "1.#SNAN": digits, a point, "#" and
    // the kind.
    while (at < text.size() && ((text[at] >= '0' && text[at] <= '9') || passedOverByVal(text[at]))) ++at;
    if (at >= text.size() || text[at] != '.') return false;
    ++at;
    while (at < text.size() && passedOverByVal(text[at])) ++at;
    if (at >= text.size() || text[at] != '#') return false;
    ++at;
    return spells(text, at, "inf") || spells(text, at, "ind") || spells(text, at, "qnan") || spells(text, at, "snan");
}

}  // namespace

std::string ReadModelCoordinate(std::string_view text, double& value) {
    value = Val(text);
    if (namesNonFiniteNumber(text)) return "A coordinate is not a number: " + Trim(text) + ".";
    if (!IsModelCoordinateInRange(value)) return "A coordinate lies beyond 1,000,000,000 m.";
    return {};
}

std::string InvalidModelLineMessage(const std::string& path, std::int32_t lineNumber, bool coordinateFile) {
    std::string m = "Invalid Line in" + gCrLf + path + gCrLf + "at line " + std::to_string(lineNumber);
    if (coordinateFile) m += "." + gCrLf + "Will ignore it.";
    return m;
}

bool ReadCoordinateFileBytes(const std::string& path, std::string& bytes) {
    for (;;) {
        try {
            // Found a moment ago, gone now (deleted, or a drive that dropped
            // out): the same failure as a file that cannot be opened, never
            // an empty file read to its end.
            if (!ReadFileBytes(path, bytes)) raiseError(err::FileNotFound, path);
            return true;
        } catch (const RuntimeError& e) {
            bool leave = false;
            if (!retryAfter(e, kContextCoordinateFileReader, leave) || leave) {
                bytes.clear();
                return false;
            }
        }
    }
}

int CheckCoordinateVersion(const std::string& fileName) {
    const std::string path = ResolveModelFileName(fileName, "GPF");
    if (!FileExists(path)) return 0;
    std::string line;
    while (!readFirstLine(path, line)) {
        bool leave = false;
        if (!retryAfter(RuntimeError(err::PermissionDenied, errorDescription(err::PermissionDenied)),
                        "Check Coordinate Version", leave))
            return 0;
    }
    const std::string upper = UCase(line);
    if (upper.rfind(";KYR GROUND PLOT FILE", 0) == 0) {
        const std::size_t at = upper.find("VERSION 2");
        if (at != std::string::npos && at + 1 >= 23) return 2;
    }
    return 1;
}

void ReadCoordinateFile(const std::string& fileName, SplitTextArray& labels, SplitArray<double>& X,
                        SplitArray<double>& Y, SplitArray<double>& Z, std::int32_t& count,
                        ModelPointRecords& records, bool& success, ProgressScope* progress) {
    if (!FileExists(ResolveModelFileName(fileName, "GPF"))) {
        success = false;
        return;
    }
    if (CheckCoordinateVersion(fileName) == 2)
        ReadCoordinateFileV2(fileName, labels, X, Y, Z, count, records, success, progress);
    else
        ReadCoordinateFileV1(fileName, labels, X, Y, Z, count, records, success, progress);
}

void ReadCoordinateFileV2(const std::string& fileName, SplitTextArray& labels, SplitArray<double>& X,
                          SplitArray<double>& Y, SplitArray<double>& Z, std::int32_t& count,
                          ModelPointRecords& records, bool& success, ProgressScope* progress) {
    readPoints(fileName, true, labels, X, Y, Z, count, records, success, progress);
}

void ReadCoordinateFileV1(const std::string& fileName, SplitTextArray& labels, SplitArray<double>& X,
                          SplitArray<double>& Y, SplitArray<double>& Z, std::int32_t& count,
                          ModelPointRecords& records, bool& success, ProgressScope* progress) {
    readPoints(fileName, false, labels, X, Y, Z, count, records, success, progress);
}

}  // namespace fluvanta::ground
