#pragma once
// How the picture reader (the helper program fluvanta-picture-reader, see
// src/helpers/PictureReaderMain.cpp) hands a decoded picture back. FreeImage
// reads dozens of formats through as many decoders, several of which have
// been seen to crash or read outside their buffers on damaged files; they run
// in the helper, and the program checks what comes back as untrusted input.
//
// Stream: the magic line, then either
//   'P' + format (int32) + width (uint32) + height (uint32), all little-
//       endian, then width x height x 4 bytes of pixels (8-bit blue, green,
//       red, alpha), rows bottom-up as FreeImage keeps them, then 'E'; or
//   'F' + kind (uint8) + length (uint32) + a message, the end of the stream.
// Header only.
#include <cstdint>
#include <string>
#include <string_view>

namespace fluvanta::picture_transfer {

inline constexpr std::string_view kMagic = "FLUVANTA-PIC 1\n";
inline constexpr std::size_t kHeaderBytes = 1 + 4 + 4 + 4;

enum class Failure : std::uint8_t {
    UnknownFormat = 1,  // no reader for the file's extension
    Unreadable = 2,     // the decoder refused the file (message: its reason)
    TooLarge = 3,       // more pixels than the file could hold or a picture may have
};

inline void putU32(std::string& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

inline std::uint32_t getU32(const char* p) {
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(static_cast<unsigned char>(p[i])) << (8 * i);
    return v;
}

// The most pixels a picture file of `fileBytes` may decode to: no more than
// its bytes can describe (1-bit pixels packed at deflate's best ratio, about
// 1032 to 1 - no decoder FreeImage has does much better on a real picture),
// at least a megapixel whatever the size, and never more than `cap`.
inline std::int64_t MaxPicturePixelsForFile(std::uint64_t fileBytes, std::int64_t cap) {
    constexpr std::int64_t kPixelsPerByte = 8 * 1032;
    constexpr std::int64_t kAlwaysAllowed = 1 << 20;
    const std::uint64_t byBytes = fileBytes > static_cast<std::uint64_t>(cap) ? static_cast<std::uint64_t>(cap)
                                                                             : fileBytes * kPixelsPerByte;
    std::int64_t limit = static_cast<std::int64_t>(byBytes);
    if (limit < kAlwaysAllowed) limit = kAlwaysAllowed;
    return limit < cap ? limit : cap;
}

}  // namespace fluvanta::picture_transfer
