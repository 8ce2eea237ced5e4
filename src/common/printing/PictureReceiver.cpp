#include "common/printing/PictureReceiver.h"

#include <FreeImage.h>

#include <algorithm>
#include <climits>
#include <cstring>

namespace fluvanta {

using namespace picture_transfer;

PictureReceiver::~PictureReceiver() {
    if (bitmap_) FreeImage_Unload(bitmap_);
}

bool PictureReceiver::breakOff() {
    broken_ = true;
    return false;
}

void PictureReceiver::next(Stage s) {
    head_.clear();
    stage_ = s;
}

void PictureReceiver::finishFailure() {
    failed_ = true;
    next(Stage::Done);
}

bool PictureReceiver::feed(std::string_view bytes) {
    for (std::size_t i = 0; i < bytes.size();) {
        if (broken_) return false;
        if (stage_ == Stage::Pixels) {
            const std::size_t rowBytes = static_cast<std::size_t>(width_) * 4;
            const std::size_t n = std::min(rowBytes - offset_, bytes.size() - i);
            std::memcpy(FreeImage_GetScanLine(bitmap_, static_cast<int>(row_)) + offset_, bytes.data() + i, n);
            i += n;
            offset_ += n;
            if (offset_ == rowBytes) {
                offset_ = 0;
                if (++row_ == height_) stage_ = Stage::End;
            }
            continue;
        }
        if (stage_ == Stage::Done) return breakOff();  // bytes after the end
        head_.push_back(bytes[i++]);
        if (!takeHead()) return false;
    }
    return !broken_;
}

// Consumes head_ as far as the current stage needs.
bool PictureReceiver::takeHead() {
    switch (stage_) {
        case Stage::Magic:
            if (kMagic.substr(0, head_.size()) != head_) return breakOff();
            if (head_.size() == kMagic.size()) next(Stage::Tag);
            return true;
        case Stage::Tag:
            if (head_ == "P") next(Stage::Picture);
            else if (head_ == "F") next(Stage::FailureHead);
            else return breakOff();
            return true;
        case Stage::Picture: {
            if (head_.size() < 12) return true;
            const auto format = static_cast<std::int32_t>(getU32(head_.data()));
            width_ = getU32(head_.data() + 4);
            height_ = getU32(head_.data() + 8);
            if (format != format_ || width_ == 0 || height_ == 0 || width_ > INT32_MAX / 4 || height_ > INT32_MAX ||
                static_cast<std::int64_t>(width_) * static_cast<std::int64_t>(height_) > most_)
                return breakOff();
            bitmap_ = FreeImage_Allocate(static_cast<int>(width_), static_cast<int>(height_), 32, FI_RGBA_RED_MASK,
                                         FI_RGBA_GREEN_MASK, FI_RGBA_BLUE_MASK);
            if (!bitmap_) return breakOff();
            next(Stage::Pixels);
            return true;
        }
        case Stage::FailureHead:
            if (head_.size() < 5) return true;
            failure_ = static_cast<Failure>(static_cast<unsigned char>(head_[0]));
            length_ = getU32(head_.data() + 1);
            if (length_ > 4096) return breakOff();
            next(Stage::FailureText);
            if (length_ == 0) finishFailure();
            return true;
        case Stage::FailureText:
            if (head_.size() == length_) {
                message_ = head_;
                finishFailure();
            }
            return true;
        case Stage::End:
            if (head_ != "E") return breakOff();
            next(Stage::Done);
            return true;
        default:
            return breakOff();
    }
}

FIBITMAP* PictureReceiver::take() {
    if (stage_ != Stage::Done || broken_ || failed_) return nullptr;
    FIBITMAP* b = bitmap_;
    bitmap_ = nullptr;
    return b;
}

}  // namespace fluvanta
