#include "platform/grid/XlsRecords.h"

#include <cerrno>
#include <unistd.h>

namespace fluvanta::xls_records {
namespace {

void putU32(std::string& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

std::uint32_t getU32(std::string_view s, std::size_t at) {
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(static_cast<unsigned char>(s[at + i])) << (8 * i);
    return v;
}

constexpr std::size_t kFlushAt = 1 << 16;

}  // namespace

// ---- Writer -------------------------------------------------------------------

Writer::Writer(int fd) : fd_(fd) { buf_.assign(kMagic); }

void Writer::record(char tag, std::string_view head, std::string_view text) {
    if (head.size() + text.size() > kMaxPayload) text = text.substr(0, kMaxPayload - head.size());
    buf_.push_back(tag);
    putU32(buf_, static_cast<std::uint32_t>(head.size() + text.size()));
    buf_.append(head);
    buf_.append(text);
    if (buf_.size() >= kFlushAt) flush();
}

void Writer::flush() {
    std::size_t done = 0;
    while (ok_ && done < buf_.size()) {
        ssize_t n = ::write(fd_, buf_.data() + done, buf_.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) ok_ = false;
        else done += static_cast<std::size_t>(n);
    }
    buf_.clear();
}

void Writer::sheet(std::string_view name) { record('S', {}, name); }

void Writer::cell(std::int32_t row, std::int32_t col, std::string_view text) {
    std::string head;
    putU32(head, static_cast<std::uint32_t>(row));
    putU32(head, static_cast<std::uint32_t>(col));
    record('C', head, text);
}

void Writer::problem(std::string_view line) { record('P', {}, line); }

void Writer::failure(std::string_view why) {
    record('F', {}, why);
    flush();
}

void Writer::end() {
    record('E', {}, {});
    flush();
}

// ---- Decoder ------------------------------------------------------------------

bool Decoder::breakWith(std::string why) {
    broken_ = true;
    error_ = std::move(why);
    pending_.clear();
    return false;
}

bool Decoder::feed(std::string_view bytes) {
    if (broken_) return false;
    if (bytes.empty()) return true;
    if (done_) return breakWith("bytes after the end of the stream");
    pending_.append(bytes);
    std::size_t pos = 0;
    if (!magicSeen_) {
        std::size_t n = std::min(pending_.size(), kMagic.size());
        if (std::string_view(pending_).substr(0, n) != kMagic.substr(0, n)) return breakWith("not a record stream");
        if (pending_.size() < kMagic.size()) return true;
        magicSeen_ = true;
        pos = kMagic.size();
    }
    while (pending_.size() - pos >= 5) {
        const char tag = pending_[pos];
        const std::uint32_t len = getU32(pending_, pos + 1);
        if (len > kMaxPayload) return breakWith("a record is too long");
        if (pending_.size() - pos - 5 < len) break;
        std::string_view payload(pending_.data() + pos + 5, len);
        pos += 5 + len;
        if (!take(tag, payload)) {
            if (!broken_) broken_ = true;  // the sink asked to stop
            pending_.clear();
            return false;
        }
        if (done_) {
            if (pos != pending_.size()) return breakWith("bytes after the end of the stream");
            break;
        }
    }
    pending_.erase(0, pos);
    return true;
}

bool Decoder::take(char tag, std::string_view payload) {
    switch (tag) {
        case 'S':
            inSheet_ = true;
            return sink_.sheet(std::string(payload));
        case 'C': {
            if (!inSheet_) return breakWith("a cell outside any sheet");
            if (payload.size() < 9) return breakWith("a cell record is too short");
            auto row = static_cast<std::int32_t>(getU32(payload, 0));
            auto col = static_cast<std::int32_t>(getU32(payload, 4));
            return sink_.cell(row, col, std::string(payload.substr(8)));
        }
        case 'P':
            sink_.problem(std::string(payload));
            return true;
        case 'F':
            failed_ = true;
            failure_ = std::string(payload);
            if (failure_.empty()) failure_ = "the file is damaged";
            done_ = true;
            return true;
        case 'E':
            if (!payload.empty()) return breakWith("a malformed end record");
            done_ = true;
            return true;
        default:
            return breakWith("an unknown record");
    }
}

}  // namespace fluvanta::xls_records
