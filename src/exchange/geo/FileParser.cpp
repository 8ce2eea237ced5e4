#include "exchange/geo/FileParser.h"

#include <algorithm>
#include <filesystem>

#include "common/ErrorHandler.h"
#include "common/TextHelpers.h"
#include "ground/models/OpenBackgroundModel.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/runtime/TextFile.h"
#include "platform/ui/UiService.h"
#include "platform/runtime/FlagScope.h"

namespace fluvanta::exchange {

namespace {

constexpr const char* kReadContext = "Reading File.";

// Whether (x, y) lies on the triangles of background model `index`.
bool OnModel(double x, double y, std::int16_t index) {
    using ground::gBackgroundModels;
    if (index < 0 || static_cast<std::size_t>(index) >= gBackgroundModels.size() || !gBackgroundModels[index])
        throw RuntimeError(err::SubscriptOutOfRange, errorDescription(err::SubscriptOutOfRange));
    return gBackgroundModels[index]->CalcLevel(x, y, false) != -999.0;
}

}  // namespace

void FileParser::storeLine(std::string line) {
    if (rows_.size() <= static_cast<std::size_t>(numberOfRows_)) rows_.resize(numberOfRows_ + 100);
    rows_[numberOfRows_++] = std::move(line);
}

bool FileParser::ReadFilteredLines(const std::string& fileName, std::int16_t xCol, std::int16_t yCol,
                                   std::int16_t backgroundidx) {
    rows_.assign(100, {});
    numberOfRows_ = 0;
    const bool filter = xCol > 0 && yCol > 0 && backgroundidx > 0;

    std::string bytes;
    for (;;) {
        try {
            if (!std::filesystem::is_regular_file(fileName)) {
                std::error_code ec;
                if (!std::filesystem::exists(fileName, ec)) return false;
            }
            if (!ReadFileBytes(fileName, bytes)) return false;
            break;
        } catch (const RuntimeError& e) {
            const int answer = HandleError(e, kReadContext);
            if (answer == 0) continue;
            if (answer == 1) break;
            return false;
        } catch (const std::filesystem::filesystem_error&) {
            return false;
        }
    }

    LineCursor cursor(bytes);
    std::string_view view;
    std::vector<std::string> fields;
    const double total = bytes.empty() ? 1.0 : static_cast<double>(bytes.size());
    std::int32_t sinceUpdate = 0;
    while (cursor.next(view)) {
        if (!view.empty()) {
            bool keep = true;
            if (filter) {
                for (;;) {
                    try {
                        int count = 0;
                        SplitFields(view, ",", true, true, fields, count);
                        if (count < xCol || count < yCol) {
                            keep = false;
                        } else {
                            keep = OnModel(Val(fields[xCol]), Val(fields[yCol]), backgroundidx);
                        }
                        break;
                    } catch (const RuntimeError& e) {
                        const int answer = HandleError(e, kReadContext);
                        if (answer == 0) continue;
                        if (answer == 1) {
                            keep = false;
                            break;
                        }
                        return false;
                    }
                }
            }
            if (keep) storeLine(std::string(view));
        }
        // In place of asking whether input is waiting: the progress display
        // (which may carry Cancel) every thousand lines.
        if (progress_ && ++sinceUpdate >= 1000) {
            sinceUpdate = 0;
            if (progress_->update(static_cast<int>(100.0 * cursor.position() / total))) cancelit = true;
        }
        if (cancelit) {
            cancelit = false;
            return false;
        }
    }
    return numberOfRows_ > 0;
}

void FileParser::ParseRows() {
    const FlagScope parsing(busy);
    cancelit = false;
    haveTable_ = true;
    cells_.assign(numberOfRows_, {});
    if (delimitedBy_.empty()) delimitedBy_.assign(1, ',');
    std::vector<std::string> fields;
    for (std::int32_t r = 0; r < numberOfRows_; ++r) {
        int count = 0;
        SplitFields(rows_[r], delimitedBy_, true, true, fields, count);
        auto& cells = cells_[r];
        cells.reserve(count);
        for (int i = 1; i <= count; ++i) cells.push_back(std::move(fields[i]));
        if (count > numberOfCols_) numberOfCols_ = static_cast<std::int16_t>(std::min(count, 32767));
        if (cancelit) break;
    }
}

bool FileParser::getFile(const std::string& fileName, std::int16_t xCol, std::int16_t yCol,
                         std::int16_t backgroundidx) {
    const FlagScope reading(busy);
    cancelit = false;
    const bool ok = ReadFilteredLines(fileName, xCol, yCol, backgroundidx);
    if (ok) ParseRows();
    return ok;
}

bool FileParser::setFile(const std::string&, const std::vector<std::string>& lines, std::int32_t numLines) {
    rows_.clear();
    numberOfRows_ = 0;
    for (std::int32_t i = 1; i <= numLines; ++i)
        storeLine(static_cast<std::size_t>(i) < lines.size() ? lines[i] : std::string());
    ParseRows();
    return true;
}

std::string FileParser::getValue(std::int32_t column, std::int32_t row) const {
    if (row <= 0 || row > numberOfRows_ || !haveTable_ || column <= 0) return {};
    if (static_cast<std::size_t>(row) > cells_.size()) return {};
    const auto& r = cells_[row - 1];
    if (static_cast<std::size_t>(column) > r.size()) return {};
    return r[column - 1];
}

void FileParser::DelimitedBy(const std::string& delimiter) {
    delimitedBy_ = delimiter;
    if (numberOfRows_ > 0) ParseRows();
}

void FileParser::tearDown() {
    haveTable_ = false;
    cells_.clear();
    rows_.clear();
    numberOfRows_ = 0;
}

}  // namespace fluvanta::exchange
