#include "common/printing/PictureLoading.h"

#include <FreeImage.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>

#include "common/printing/PictureReceiver.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/runtime/Text.h"
#include "platform/shell/HelperProgram.h"

namespace fluvanta {
namespace {

// FreeImage reports why a load failed through one global callback; the last
// message of this thread is kept for the error description.
thread_local std::string tLastFreeImageMessage;

void onFreeImageMessage(FREE_IMAGE_FORMAT, const char* message) {
    tLastFreeImageMessage = message ? message : "";
}

void hookFreeImageMessages() {
    static const bool hooked = [] {
        FreeImage_SetOutputMessage(onFreeImageMessage);
        return true;
    }();
    (void)hooked;
}

[[noreturn]] void raiseInvalidPicture(const std::string& fileName, const std::string& reason) {
    std::string text = "Invalid picture: \"" + fileName + "\" " + reason;
    throw RuntimeError(kErrInvalidPicture, text, "LoadPictureFile");
}

// One requested side in pixels; 0 when not given.
int requestedSide(PictureSize s, int own, bool percent) {
    if (s.kind == PictureSize::Kind::Missing || !(s.value > 0)) return 0;
    double v = s.value;
    if (s.kind == PictureSize::Kind::Factor) {
        v = RoundHalfEven(v * own);
        if (percent) v = RoundHalfEven(v / 100.0);
    } else {
        v = RoundHalfEven(v);
    }
    if (v > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    return static_cast<int>(v);
}

bool tooLarge(std::int64_t w, std::int64_t h) { return w <= 0 || h <= 0 || w * h > kMaxPicturePixels; }

// Decodes the file in the helper program; raises 481 with the reason when
// no picture comes back.
bool cutShortByHeader(const std::string& fileName, FREE_IMAGE_FORMAT fif);

FIBITMAP* decodeInHelper(const std::string& fileName, int format, int loadOptions) {
    std::error_code ec;
    const auto bytes = std::filesystem::file_size(fileName, ec);
    const std::int64_t most = picture_transfer::MaxPicturePixelsForFile(ec ? 0 : bytes, kMaxPicturePixels);
    HelperLimits limits;
    limits.memoryBytes = std::min<std::uint64_t>((512ull << 20) + 32ull * static_cast<std::uint64_t>(most), 8ull << 30);
    limits.cpuSeconds = 60;
    limits.wallSeconds = 90;
    PictureReceiver receiver(format, most);
    HelperRun run = RunHelperProgram("fluvanta-picture-reader",
                                     {fileName, std::to_string(loadOptions), std::to_string(most)}, limits,
                                     [&](std::string_view piece) { return receiver.feed(piece); });
    if (!run.started) raiseInvalidPicture(fileName, "cannot be read here: " + run.startError + ".");
    if (run.succeeded() && receiver.failed()) raiseInvalidPicture(fileName, receiver.message());
    FIBITMAP* bitmap = run.succeeded() ? receiver.take() : nullptr;
    if (!bitmap) {
        // FreeImage can break down (abort) on some files cut short, and not
        // always: the cut is then the reason given, whatever the reader did.
        if (cutShortByHeader(fileName, static_cast<FREE_IMAGE_FORMAT>(format)))
            raiseInvalidPicture(fileName, "is cut short.");
        std::string why = run.timedOut ? "reading it did not come to an end"
                          : run.signal ? "its reader stopped on signal " + std::to_string(run.signal)
                                       : "it is damaged";
        raiseInvalidPicture(fileName, "could not be read as a picture (" + why + ").");
    }
    return bitmap;
}

// An uncompressed BMP whose rows of pixels run past the end of the file.
// FreeImage reads such a file without complaint and shows rows that the file
// never held.
bool bmpCutShort(const std::string& fileName) {
    std::ifstream in(fileName, std::ios::binary | std::ios::ate);
    const auto fileSize = static_cast<std::uint64_t>(std::max<std::streamoff>(0, in.tellg()));
    unsigned char h[34] = {};
    in.seekg(0);
    in.read(reinterpret_cast<char*>(h), sizeof h);
    const auto got = static_cast<std::size_t>(in.gcount());
    if (got < 26 || h[0] != 'B' || h[1] != 'M') return false;
    auto u16 = [&](int at) { return unsigned(h[at]) | unsigned(h[at + 1]) << 8; };
    auto u32 = [&](int at) { return std::uint32_t(u16(at)) | std::uint32_t(u16(at + 2)) << 16; };
    const std::uint32_t pixelsAt = u32(10), headerSize = u32(14);
    std::int64_t width = 0, height = 0;
    unsigned bits = 0;
    if (headerSize == 12) {
        // The OS/2 header: 16-bit sizes, never compressed.
        width = u16(18);
        height = u16(20);
        bits = u16(24);
    } else {
        // Only the plain layouts (no run-length or embedded compression)
        // have a size that follows from the header.
        const std::uint32_t compression = u32(30);
        if (got < sizeof h || headerSize < 40 || (compression != 0 && compression != 3)) return false;
        width = static_cast<std::int32_t>(u32(18));
        height = static_cast<std::int32_t>(u32(22));
        bits = u16(28);
    }
    if (width <= 0 || bits == 0) return false;
    const std::uint64_t rowBytes = (std::uint64_t(width) * bits + 31) / 32 * 4;
    const std::uint64_t rows = static_cast<std::uint64_t>(height < 0 ? -height : height);
    return fileSize < pixelsAt + rowBytes * rows;
}

// Reads a file a byte at a time through a buffer; -1 at its end.
class ByteReader {
public:
    explicit ByteReader(const std::string& fileName) : in_(fileName, std::ios::binary) {}
    bool open() const { return static_cast<bool>(in_); }
    int next() {
        if (at_ == size_) {
            if (!in_) return -1;
            consumed_ += size_;
            size_ = at_ = 0;
            in_.read(buffer_, sizeof buffer_);
            size_ = static_cast<std::size_t>(in_.gcount());
            at_ = 0;
            if (size_ == 0) return -1;
        }
        return static_cast<unsigned char>(buffer_[at_++]);
    }
    std::uint64_t consumed() const { return consumed_ + at_; }

private:
    std::ifstream in_;
    char buffer_[64 * 1024];
    std::size_t size_ = 0, at_ = 0;
    std::uint64_t consumed_ = 0;
};

bool pnmSpace(int c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

// The next whole number of a PNM header, past blanks and "#" comments;
// false at the end of the file or at anything but a digit. `after` is the
// character that ended the number.
bool pnmNumber(ByteReader& in, std::uint64_t& value, int& after) {
    int c = in.next();
    for (;;) {
        if (c == '#') {
            while (c != -1 && c != '\n' && c != '\r') c = in.next();
        } else if (pnmSpace(c)) {
            c = in.next();
        } else {
            break;
        }
    }
    if (c < '0' || c > '9') return false;
    value = 0;
    while (c >= '0' && c <= '9') {
        if (value < (1ull << 40)) value = value * 10 + static_cast<unsigned>(c - '0');
        c = in.next();
    }
    after = c;
    return true;
}

// A binary portable bitmap, grey map or pixmap (P4 to P6) that ends before
// its last sample. FreeImage fills what is missing with made-up pixels.
bool pnmCutShort(const std::string& fileName) {
    ByteReader in(fileName);
    if (!in.open() || in.next() != 'P') return false;
    // Text samples (P1 to P3) are not looked at: the reader stops at a
    // missing one.
    const int kind = in.next() - '0';
    if (kind < 4 || kind > 6) return false;
    std::uint64_t width = 0, height = 0, maxValue = 1;
    int after = 0;
    if (!pnmNumber(in, width, after) || !pnmNumber(in, height, after)) return false;
    if (kind != 4 && !pnmNumber(in, maxValue, after)) return false;
    if (width == 0 || height == 0 || maxValue == 0 || !pnmSpace(after)) return false;
    if (width > (1ull << 31) || height > (1ull << 31) || width * height > (1ull << 40)) return false;
    // The samples start after the one blank that ends the header.
    const std::uint64_t channels = kind == 6 ? 3 : 1, bytesPerSample = maxValue > 255 ? 2 : 1;
    const std::uint64_t bytes = kind == 4 ? (width + 7) / 8 * height : width * height * channels * bytesPerSample;
    std::error_code ec;
    const std::uint64_t fileSize = std::filesystem::file_size(fileName, ec);
    return !ec && fileSize - std::min(fileSize, in.consumed()) < bytes;
}

// A Targa picture whose pixels - stored as they are or run-length coded -
// run past the end of the file. FreeImage reads such a file without complaint
// and shows pixels that the file never held.
bool tgaCutShort(const std::string& fileName) {
    ByteReader in(fileName);
    if (!in.open()) return false;
    unsigned char h[18];
    for (unsigned char& b : h) {
        const int c = in.next();
        if (c < 0) return false;  // too short for a header: the reader refuses it
        b = static_cast<unsigned char>(c);
    }
    auto u16 = [&](int at) { return unsigned(h[at]) | unsigned(h[at + 1]) << 8; };
    const unsigned idLength = h[0], mapType = h[1], imageType = h[2];
    const unsigned mapLength = u16(5), mapEntryBits = h[7];
    const std::uint64_t width = u16(12), height = u16(14);
    const unsigned pixelBytes = (unsigned(h[16]) + 7) / 8;
    const bool coded = imageType >= 9 && imageType <= 11;
    if (!(imageType >= 1 && imageType <= 3) && !coded) return false;
    if (width == 0 || height == 0 || pixelBytes == 0) return false;
    std::uint64_t skip = idLength + (mapType == 1 ? std::uint64_t(mapLength) * ((mapEntryBits + 7) / 8) : 0);
    const std::uint64_t pixels = width * height;
    if (!coded) {
        std::error_code ec;
        const std::uint64_t fileSize = std::filesystem::file_size(fileName, ec);
        return !ec && fileSize < 18 + skip + pixels * pixelBytes;
    }
    for (; skip > 0; --skip)
        if (in.next() < 0) return true;
    // Packets: a count byte, then one pixel repeated (high bit set) or as
    // many pixels as the count says.
    for (std::uint64_t read = 0; read < pixels;) {
        const int head = in.next();
        if (head < 0) return true;
        const unsigned count = (unsigned(head) & 0x7F) + 1;
        const std::uint64_t bytes = (head & 0x80) ? pixelBytes : std::uint64_t(count) * pixelBytes;
        for (std::uint64_t b = 0; b < bytes; ++b)
            if (in.next() < 0) return true;
        read += count;
    }
    return false;
}

// Whether a file of a format whose size follows from its header holds fewer
// bytes than its pixels need.
bool cutShortByHeader(const std::string& fileName, FREE_IMAGE_FORMAT fif) {
    switch (fif) {
        case FIF_PBM: case FIF_PBMRAW: case FIF_PGM: case FIF_PGMRAW: case FIF_PPM: case FIF_PPMRAW:
            return pnmCutShort(fileName);
        case FIF_TARGA:
            return tgaCutShort(fileName);
        default:
            return false;
    }
}

}  // namespace

std::optional<std::pair<int, int>> RescaleTarget(int W, int H, PictureSize width, PictureSize height, bool percent,
                                                 bool force) {
    if (W <= 0 || H <= 0) return std::nullopt;
    int w = requestedSide(width, W, percent);
    int h = requestedSide(height, H, percent);
    if (w > 0 && h > 0) {
        if (force || (w != W && h != H)) return std::pair{w, h};
        return std::nullopt;
    }
    if (h > 0) {
        if (h == H && !force) return std::nullopt;
        int nw = static_cast<int>(RoundHalfEven(static_cast<double>(W) / H * h));
        return std::pair{nw, h};
    }
    if (w > 0) {
        if (w == W && !force) return std::nullopt;
        int nh = static_cast<int>(RoundHalfEven(w / (static_cast<double>(W) / H)));
        return std::pair{w, nh};
    }
    return std::nullopt;
}

bool FreeImageCanRead(int format) {
    if (format < 0) return false;
    return FreeImage_FIFSupportsReading(static_cast<FREE_IMAGE_FORMAT>(format)) == TRUE;
}

void FreeImageUnload(FIBITMAP* bitmap) {
    if (bitmap) FreeImage_Unload(bitmap);
}

int FreeImageWidth(FIBITMAP* bitmap) { return bitmap ? static_cast<int>(FreeImage_GetWidth(bitmap)) : 0; }
int FreeImageHeight(FIBITMAP* bitmap) { return bitmap ? static_cast<int>(FreeImage_GetHeight(bitmap)) : 0; }

FIBITMAP* LoadFreeImageFile(const std::string& fileName, int loadOptions, PictureSize width, PictureSize height,
                            bool percent, int filter, int& format) {
    hookFreeImageMessages();
    FREE_IMAGE_FORMAT fif = FreeImage_GetFIFFromFilename(fileName.c_str());
    format = static_cast<int>(fif);
    if (fif == FIF_UNKNOWN || !FreeImageCanRead(format))
        raiseInvalidPicture(fileName, "is not of a picture format that can be read.");

    std::error_code ec;
    if (!std::filesystem::is_regular_file(fileName, ec)) raiseInvalidPicture(fileName, "was not found.");
    if (fif == FIF_BMP && bmpCutShort(fileName)) raiseInvalidPicture(fileName, "is cut short.");

    FIBITMAP* bitmap = decodeInHelper(fileName, format, loadOptions);
    // Checked once the reader has taken the file: a header claiming more
    // pixels than its file can hold is refused as too large first.
    if (cutShortByHeader(fileName, fif)) {
        FreeImage_Unload(bitmap);
        raiseInvalidPicture(fileName, "is cut short.");
    }
    if (width.kind == PictureSize::Kind::Missing && height.kind == PictureSize::Kind::Missing) return bitmap;
    return RescaleFreeImage(bitmap, width, height, percent, true, filter, false);
}

FIBITMAP* RescaleFreeImage(FIBITMAP* bitmap, PictureSize width, PictureSize height, bool percent, bool unloadSource,
                           int filter, bool force) {
    if (!bitmap) return bitmap;
    const int W = FreeImageWidth(bitmap), H = FreeImageHeight(bitmap);
    auto target = RescaleTarget(W, H, width, height, percent, force);
    if (!target || tooLarge(target->first, target->second)) return bitmap;
    const std::int64_t most = std::max<std::int64_t>(std::int64_t(W) * H, kMaxRescaledPixels);
    if (std::int64_t(target->first) * target->second > most) return bitmap;
    FIBITMAP* scaled =
        FreeImage_Rescale(bitmap, target->first, target->second, static_cast<FREE_IMAGE_FILTER>(filter));
    if (!scaled) return bitmap;
    if (unloadSource) FreeImage_Unload(bitmap);
    return scaled;
}

PicturePtr FreeImageToPicture(FIBITMAP* bitmap, bool unloadSource) {
    if (!bitmap) return nullptr;
    struct Release {
        FIBITMAP* b;
        bool on;
        ~Release() {
            if (on && b) FreeImage_Unload(b);
        }
    } releaseSource{bitmap, unloadSource};

    const int w = FreeImageWidth(bitmap);
    const int h = FreeImageHeight(bitmap);
    if (tooLarge(w, h)) return nullptr;

    // Pixels of any kind (palettes, 16-bit channels, floating point) become
    // 8-bit BGRA first.
    FIBITMAP* standard = nullptr;
    FIBITMAP* source = bitmap;
    if (FreeImage_GetImageType(bitmap) != FIT_BITMAP) {
        standard = FreeImage_ConvertToStandardType(bitmap, TRUE);
        if (!standard) standard = FreeImage_ConvertTo32Bits(bitmap);  // 16-bit RGB(A) types
        if (!standard) return nullptr;
        source = standard;
    }
    FIBITMAP* bgra = FreeImage_GetBPP(source) == 32 && FreeImage_GetImageType(source) == FIT_BITMAP
                         ? source
                         : FreeImage_ConvertTo32Bits(source);
    if (!bgra) {
        FreeImageUnload(standard);
        return nullptr;
    }

    auto picture = std::make_shared<Picture>();
    picture->width = w;
    picture->height = h;
    picture->pixels.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    for (int y = 0; y < h; ++y) {
        // FreeImage keeps rows bottom-up.
        const BYTE* line = FreeImage_GetScanLine(bgra, h - 1 - y);
        std::uint32_t* out = picture->pixels.data() + static_cast<std::size_t>(y) * w;
        for (int x = 0; x < w; ++x) {
            const BYTE* px = line + 4 * x;
            out[x] = (std::uint32_t(px[FI_RGBA_ALPHA]) << 24) | (std::uint32_t(px[FI_RGBA_RED]) << 16) |
                     (std::uint32_t(px[FI_RGBA_GREEN]) << 8) | std::uint32_t(px[FI_RGBA_BLUE]);
        }
    }
    if (bgra != source) FreeImage_Unload(bgra);
    FreeImageUnload(standard);
    return picture;
}

PicturePtr LoadPictureFile(const std::optional<std::string>& fileName, int loadOptions, PictureSize width,
                           PictureSize height, bool percent, int filter, int* format) {
    if (format) *format = kUnknownPictureFormat;
    if (!fileName) return nullptr;
    if (EqualsNoCase(Right(*fileName, 4), ".wmf"))
        raiseInvalidPicture(*fileName, "is a Windows metafile, which cannot be shown here.");
    int found = kUnknownPictureFormat;
    FIBITMAP* bitmap = nullptr;
    try {
        bitmap = LoadFreeImageFile(*fileName, loadOptions, width, height, percent, filter, found);
    } catch (...) {
        if (format) *format = found;
        throw;
    }
    if (format) *format = found;
    PicturePtr picture = FreeImageToPicture(bitmap, true);
    if (!picture) raiseInvalidPicture(*fileName, "could not be converted for display.");
    return picture;
}

PicturePtr LoadPictureFromBytes(const std::vector<std::uint8_t>& bytes) {
    if (bytes.empty() || bytes.size() > std::numeric_limits<DWORD>::max()) return nullptr;
    hookFreeImageMessages();
    FIMEMORY* memory = FreeImage_OpenMemory(const_cast<BYTE*>(bytes.data()), static_cast<DWORD>(bytes.size()));
    if (!memory) return nullptr;
    PicturePtr picture;
    FREE_IMAGE_FORMAT fif = FreeImage_GetFileTypeFromMemory(memory, 0);
    if (fif != FIF_UNKNOWN && FreeImageCanRead(fif)) {
        FIBITMAP* bitmap = FreeImage_LoadFromMemory(fif, memory, 0);
        picture = FreeImageToPicture(bitmap, true);
    }
    FreeImage_CloseMemory(memory);
    return picture;
}

}  // namespace fluvanta
