// fluvanta-picture-reader: decodes a picture file with FreeImage and writes
// it to standard output as common/printing/PictureTransfer.h describes. The
// program starts it for every picture file it loads, so that a damaged file
// that makes a decoder crash or run away ends this process only.
//
//   fluvanta-picture-reader <file> <load options> <most pixels>
//
// The format is chosen by the file's extension, as the program's picture
// loading does. The picture's size is read from its header first (without
// its pixels) and a picture of more than <most pixels> is refused before
// anything is decoded. Exit code 0 when the stream was written to its end
// (a failure included), 2 for a wrong command line, 3 when the output could
// not be written.
#include "common/printing/PictureTransfer.h"

#include <FreeImage.h>

#include <cerrno>
#include <charconv>
#include <cstdint>
#include <string>
#include <unistd.h>

using namespace fluvanta::picture_transfer;

namespace {

std::string gMessage;

void onMessage(FREE_IMAGE_FORMAT, const char* message) { gMessage = message ? message : ""; }

bool writeAll(const void* data, std::size_t size) {
    const char* p = static_cast<const char*>(data);
    while (size > 0) {
        ssize_t n = ::write(1, p, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        p += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

int fail(Failure kind, const std::string& message) {
    std::string out(kMagic);
    out.push_back('F');
    out.push_back(static_cast<char>(kind));
    putU32(out, static_cast<std::uint32_t>(message.size()));
    out += message;
    return writeAll(out.data(), out.size()) ? 0 : 3;
}

template <class T>
bool number(const char* text, T& out) {
    std::string_view s(text);
    auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

}  // namespace

namespace {
int decode(int argc, char** argv);
}

// Ends at once: what the decoders keep is the system's to take back, and a
// leak check at exit (under LeakSanitizer) must not turn a load into a
// failure.
int main(int argc, char** argv) { ::_exit(decode(argc, argv)); }

namespace {

int decode(int argc, char** argv) {
    if (argc != 4) return 2;
    const char* file = argv[1];
    int options = 0;
    std::int64_t mostPixels = 0;
    if (!number(argv[2], options) || !number(argv[3], mostPixels) || mostPixels <= 0) return 2;
    FreeImage_SetOutputMessage(onMessage);

    const FREE_IMAGE_FORMAT fif = FreeImage_GetFIFFromFilename(file);
    if (fif == FIF_UNKNOWN || !FreeImage_FIFSupportsReading(fif))
        return fail(Failure::UnknownFormat, "is not of a picture format that can be read.");

    // The header first: a few bytes can claim billions of pixels, and the
    // decoders allocate them all before reading the first.
    if (FreeImage_FIFSupportsNoPixels(fif)) {
        FIBITMAP* header = FreeImage_Load(fif, file, options | FIF_LOAD_NOPIXELS);
        if (!header) {
            std::string reason = "could not be read as a picture";
            if (!gMessage.empty()) reason += " (" + gMessage + ")";
            return fail(Failure::Unreadable, reason + ".");
        }
        const std::int64_t w = FreeImage_GetWidth(header), h = FreeImage_GetHeight(header);
        FreeImage_Unload(header);
        if (w <= 0 || h <= 0 || w * h > mostPixels) return fail(Failure::TooLarge, "is too large to be shown.");
    }

    gMessage.clear();
    FIBITMAP* bitmap = FreeImage_Load(fif, file, options);
    if (!bitmap) {
        std::string reason = "could not be read as a picture";
        if (!gMessage.empty()) reason += " (" + gMessage + ")";
        return fail(Failure::Unreadable, reason + ".");
    }
    const std::int64_t w = FreeImage_GetWidth(bitmap), h = FreeImage_GetHeight(bitmap);
    if (w <= 0 || h <= 0 || w * h > mostPixels) {
        FreeImage_Unload(bitmap);
        return fail(Failure::TooLarge, "is too large to be shown.");
    }
    // Pixels of any kind (palettes, 16-bit channels, floating point) become
    // 8-bit BGRA.
    FIBITMAP* source = bitmap;
    FIBITMAP* standard = nullptr;
    if (FreeImage_GetImageType(bitmap) != FIT_BITMAP) {
        standard = FreeImage_ConvertToStandardType(bitmap, TRUE);
        if (!standard) standard = FreeImage_ConvertTo32Bits(bitmap);  // 16-bit RGB(A) types
        source = standard;
    }
    FIBITMAP* bgra = nullptr;
    if (source)
        bgra = FreeImage_GetBPP(source) == 32 && FreeImage_GetImageType(source) == FIT_BITMAP
                   ? source
                   : FreeImage_ConvertTo32Bits(source);
    if (!bgra) return fail(Failure::Unreadable, "could not be converted for display.");

    std::string head(kMagic);
    head.push_back('P');
    putU32(head, static_cast<std::uint32_t>(fif));
    putU32(head, static_cast<std::uint32_t>(w));
    putU32(head, static_cast<std::uint32_t>(h));
    if (!writeAll(head.data(), head.size())) return 3;
    for (std::int64_t y = 0; y < h; ++y)
        if (!writeAll(FreeImage_GetScanLine(bgra, static_cast<int>(y)), static_cast<std::size_t>(w) * 4)) return 3;
    return writeAll("E", 1) ? 0 : 3;
}

}  // namespace
