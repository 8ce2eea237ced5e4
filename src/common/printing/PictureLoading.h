#pragma once
// Loading pictures for image controls, picture boxes and the printer.
//
// A picture comes back as a canvas Picture (width x height pixels, top row
// first, each 0xAARRGGBB), ready for Canvas::stretchPicture / PaintPicture
// and for the forms, which turn it into a QImage. "None" is a null pointer.
//
// Files are read with FreeImage: any format it reads (PNG, BMP, JPEG, TIFF,
// GIF ...), the format chosen by the file's extension. Windows metafiles
// (.wmf) have no reader here: they are refused with the same error as an
// unreadable file.
//
// Picture files come from outside, and FreeImage's many decoders are not all
// safe on damaged ones: a file is decoded by the helper program
// fluvanta-picture-reader, which hands back the pixels (PictureTransfer.h),
// so a decoder that crashes or runs away fails the load and nothing else.
// The picture's size is read from its header before anything is decoded,
// and a picture is refused when it has more pixels than kMaxPicturePixels or
// than its file's bytes can describe (MaxPicturePixelsForFile): a 101-byte
// file claiming a billion pixels costs nothing. The bitmap a file gives is
// always 32-bit BGRA. Pictures from bytes (the program's own resources) are
// decoded in the program.
//
// A format with no end marker whose size follows from its header - plain
// BMP, Targa (as stored or run-length coded), binary PBM, PGM and PPM - is
// refused when the file ends before its last pixel ("cut short"): FreeImage
// would make up the rest.
//
// Errors: a file that cannot be read as a picture - unknown extension,
// missing, unreadable, corrupt, cut short or too large - raises RuntimeError 481
// ("Invalid picture", with the file name and FreeImage's reason in the
// description) to the caller. The conversions and LoadPictureFromBytes never
// raise: they answer none.
//
// FreeImage bitmaps: a FIBITMAP* is owned by whoever holds it. The functions
// with an `unloadSource` flag take ownership of the bitmap they are given
// when the flag is set (and release it); without the flag the caller keeps it.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/canvas/Canvas.h"

struct FIBITMAP;

namespace fluvanta {

using PicturePtr = std::shared_ptr<const Picture>;

inline constexpr int kErrInvalidPicture = 481;
// FreeImage's answer when no format is known.
inline constexpr int kUnknownPictureFormat = -1;
// Pictures with more pixels than this are refused rather than risk running
// out of memory while converting them (about 1 GB of pixels).
inline constexpr std::int64_t kMaxPicturePixels = 256LL * 1024 * 1024;
// A rescale makes no picture larger than this (4096 x 4096) unless its source
// is already larger: a thumbnail asked of a 1 x 200,000 strip would otherwise
// grow a tiny file into gigabytes. Such a request leaves the picture as read.
inline constexpr std::int64_t kMaxRescaledPixels = 4096LL * 4096;

// One side of a size request. Missing, or a value of 0 or less, means "not
// given". A Factor multiplies the picture's own size (or is a percentage
// when the percent flag is set); Pixels is a size in whole pixels. The kind
// decides, not the value: Factor(2.0) doubles a side, Pixels(2) makes it 2.
struct PictureSize {
    enum class Kind { Missing, Pixels, Factor };
    Kind kind = Kind::Missing;
    double value = 0;

    static PictureSize missing() { return {}; }
    static PictureSize pixels(long n) { return {Kind::Pixels, static_cast<double>(n)}; }
    static PictureSize factor(double f) { return {Kind::Factor, f}; }
};

// The size a bitmap of W x H pixels is rescaled to, or nullopt when it stays
// as it is:
// - each requested side: a factor v gives v x side rounded (halves to even),
//   then, with `percent`, / 100 rounded; pixels are taken as given;
// - both sides given: rescaled only when both differ from the picture's own
//   (a change of one side alone keeps the picture) or `force` is set;
// - one side given: the other follows the aspect ratio, rounded, when that
//   side differs or `force` is set;
// - neither given: unchanged.
std::optional<std::pair<int, int>> RescaleTarget(int W, int H, PictureSize width, PictureSize height, bool percent,
                                                 bool force);

// Loads a picture file, optionally rescaled; the format code found goes to
// *format (kUnknownPictureFormat when none). No file name gives none.
PicturePtr LoadPictureFile(const std::optional<std::string>& fileName, int loadOptions = 0,
                           PictureSize width = {}, PictureSize height = {}, bool percent = false, int filter = 0,
                           int* format = nullptr);

// The FreeImage bitmap of a file (owned by the caller), rescaled when a size
// is asked for. Raises 481 when it cannot be read.
FIBITMAP* LoadFreeImageFile(const std::string& fileName, int loadOptions, PictureSize width, PictureSize height,
                            bool percent, int filter, int& format);

// A rescaled copy (see RescaleTarget), or `bitmap` itself when nothing was
// rescaled or FreeImage could not rescale it. With `unloadSource` the given
// bitmap is released when a new one is returned.
FIBITMAP* RescaleFreeImage(FIBITMAP* bitmap, PictureSize width, PictureSize height, bool percent, bool unloadSource,
                           int filter, bool force);

// The bitmap's pixels as a Picture; none for a null bitmap or one that cannot
// be converted. With `unloadSource` the bitmap is released in every case.
PicturePtr FreeImageToPicture(FIBITMAP* bitmap, bool unloadSource);

// Whether FreeImage reads the format.
bool FreeImageCanRead(int format);

// Releases a bitmap (null is ignored).
void FreeImageUnload(FIBITMAP* bitmap);
int FreeImageWidth(FIBITMAP* bitmap);
int FreeImageHeight(FIBITMAP* bitmap);

// A picture from the bytes of an encoded picture file (a built-in resource,
// say); none for no bytes or bytes that are not a picture.
PicturePtr LoadPictureFromBytes(const std::vector<std::uint8_t>& bytes);

}  // namespace fluvanta
