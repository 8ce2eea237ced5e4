#pragma once
// Receives the picture reader's stream (PictureTransfer.h) into a 32-bit
// FreeImage bitmap as it arrives, checking every figure before it is used:
// the format must be the one asked for and the size within the most pixels
// allowed, before any memory is taken for the pixels.
#include <cstdint>
#include <string>
#include <string_view>

#include "common/printing/PictureTransfer.h"

struct FIBITMAP;

namespace fluvanta {

class PictureReceiver {
public:
    PictureReceiver(int format, std::int64_t mostPixels) : format_(format), most_(mostPixels) {}
    ~PictureReceiver();
    PictureReceiver(const PictureReceiver&) = delete;
    PictureReceiver& operator=(const PictureReceiver&) = delete;

    // False once the stream breaks its form (nothing more is taken).
    bool feed(std::string_view bytes);
    // The bitmap, once a picture has been received whole (the caller owns
    // it); null otherwise.
    FIBITMAP* take();
    // The helper refused the file: why.
    bool failed() const { return failed_; }
    picture_transfer::Failure failure() const { return failure_; }
    const std::string& message() const { return message_; }
    bool broken() const { return broken_; }

private:
    enum class Stage { Magic, Tag, Picture, FailureHead, FailureText, Pixels, End, Done };
    bool breakOff();
    bool takeHead();
    void next(Stage s);
    void finishFailure();

    const int format_;
    const std::int64_t most_;
    Stage stage_ = Stage::Magic;
    std::string head_;
    std::uint32_t width_ = 0, height_ = 0, length_ = 0;
    std::uint32_t row_ = 0;
    std::size_t offset_ = 0;
    FIBITMAP* bitmap_ = nullptr;
    bool broken_ = false, failed_ = false;
    picture_transfer::Failure failure_{};
    std::string message_;
};

}  // namespace fluvanta
