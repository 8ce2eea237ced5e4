// Pictures from outside files: no file brings the program down or makes it
// take memory out of proportion to the file, whatever its extension says.
// The input is the file; its extension is that of the format its bytes
// begin with, or one chosen by its size when they begin with none. The same
// bytes also go to the receiver of the picture reader's stream, since a
// reader that went wrong may send anything.
#include "FuzzSupport.h"

#include "common/printing/PictureLoading.h"
#include "common/printing/PictureReceiver.h"

#include <FreeImage.h>
#include "platform/runtime/RuntimeError.h"

using namespace fluvanta;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Init();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    {
        PictureReceiver receiver(FIF_PNG, 1 << 16);
        const std::string_view stream(reinterpret_cast<const char*>(data), size);
        const bool magic = size > 0 && (data[0] & 1);
        if (!magic || receiver.feed(picture_transfer::kMagic)) receiver.feed(stream);
        if (FIBITMAP* b = receiver.take()) FreeImage_Unload(b);
    }
    static const char* const kExt[] = {".png", ".bmp", ".gif", ".jpg", ".tif", ".ppm", ".pgm", ".pbm",
                                       ".ico", ".tga", ".pcx", ".psd", ".xpm", ".webp", ".jp2", ".hdr"};
    std::string ext = kExt[size % 16];
    {
        FIMEMORY* m = FreeImage_OpenMemory(const_cast<BYTE*>(data), static_cast<DWORD>(size));
        const FREE_IMAGE_FORMAT fif = FreeImage_GetFileTypeFromMemory(m, static_cast<int>(size));
        FreeImage_CloseMemory(m);
        if (fif != FIF_UNKNOWN) {
            const std::string list = FreeImage_GetFIFExtensionList(fif);
            ext = "." + list.substr(0, list.find(','));
        }
    }
    const std::string path = fuzz::WriteFile("input" + ext, data, size);
    try {
        PicturePtr p = LoadPictureFile(path);
        FUZZ_EXPECT(p && p->width > 0 && p->height > 0, "a picture without pixels");
        FUZZ_EXPECT(static_cast<std::int64_t>(p->width) * p->height <= kMaxPicturePixels, "a picture too large");
        // Rescaled on loading, as the file dialog's preview asks.
        (void)LoadPictureFile(path, 0, PictureSize::pixels(64), PictureSize::missing());
    } catch (const RuntimeError& e) {
        FUZZ_EXPECT(e.number() == kErrInvalidPicture, "a picture raised " + std::to_string(e.number()));
    }
    return 0;
}
