// FreeImage on demand. The program reads and rescales pictures through
// FreeImage, but seldom, and never to show its first window: so it does not
// link the library (and the dozen image libraries it brings) to start.
// Each FreeImage function the program calls is defined here, with
// FreeImage.h's own declaration, and goes to the library's function of that
// name, the library loaded the first time any of them is called and kept for
// the rest of the run. Where the library cannot be loaded, every call
// answers as FreeImage does for a picture it cannot read: no bitmap, no
// format, FALSE, 0.
//
// A FreeImage function the program begins to use is added here; until it
// is, the program does not link (no definition of it).
#include <FreeImage.h>

#include "platform/runtime/OnDemandLibrary.h"

namespace {

void* FreeImageLibrary() {
    static void* const library = fluvanta::ondemand::Load({"libfreeimage.so.3", "libfreeimage.so"});
    return library;
}

// The library's function `F` named `name`, found once; nullptr when the
// library or the function is missing.
template <auto F>
auto Resolved(const char* name) {
    return fluvanta::ondemand::Function<F>(FreeImageLibrary, name);
}

}  // namespace

// The functions, each calling its namesake in the library or answering as
// for a picture that cannot be read.
#define FLUVANTA_FREEIMAGE_CALL(name, fallback, ...)                      \
    if (const auto f = Resolved<&name>(#name)) return f(__VA_ARGS__); \
    return fallback

extern "C" {

void DLL_CALLCONV FreeImage_Unload(FIBITMAP* dib) {
    if (const auto f = Resolved<&FreeImage_Unload>("FreeImage_Unload")) f(dib);
}
void DLL_CALLCONV FreeImage_SetOutputMessage(FreeImage_OutputMessageFunction omf) {
    if (const auto f = Resolved<&FreeImage_SetOutputMessage>("FreeImage_SetOutputMessage")) f(omf);
}
void DLL_CALLCONV FreeImage_CloseMemory(FIMEMORY* stream) {
    if (const auto f = Resolved<&FreeImage_CloseMemory>("FreeImage_CloseMemory")) f(stream);
}
BYTE* DLL_CALLCONV FreeImage_GetScanLine(FIBITMAP* dib, int scanline) {
    FLUVANTA_FREEIMAGE_CALL(FreeImage_GetScanLine, nullptr, dib, scanline);
}
unsigned DLL_CALLCONV FreeImage_GetWidth(FIBITMAP* dib) { FLUVANTA_FREEIMAGE_CALL(FreeImage_GetWidth, 0u, dib); }
unsigned DLL_CALLCONV FreeImage_GetHeight(FIBITMAP* dib) { FLUVANTA_FREEIMAGE_CALL(FreeImage_GetHeight, 0u, dib); }
unsigned DLL_CALLCONV FreeImage_GetBPP(FIBITMAP* dib) { FLUVANTA_FREEIMAGE_CALL(FreeImage_GetBPP, 0u, dib); }
FREE_IMAGE_TYPE DLL_CALLCONV FreeImage_GetImageType(FIBITMAP* dib) {
    FLUVANTA_FREEIMAGE_CALL(FreeImage_GetImageType, FIT_UNKNOWN, dib);
}
FIBITMAP* DLL_CALLCONV FreeImage_Allocate(int width, int height, int bpp, unsigned red_mask, unsigned green_mask,
                                          unsigned blue_mask) {
    FLUVANTA_FREEIMAGE_CALL(FreeImage_Allocate, nullptr, width, height, bpp, red_mask, green_mask, blue_mask);
}
FIBITMAP* DLL_CALLCONV FreeImage_ConvertTo32Bits(FIBITMAP* dib) {
    FLUVANTA_FREEIMAGE_CALL(FreeImage_ConvertTo32Bits, nullptr, dib);
}
FIBITMAP* DLL_CALLCONV FreeImage_ConvertToStandardType(FIBITMAP* src, BOOL scale_linear) {
    FLUVANTA_FREEIMAGE_CALL(FreeImage_ConvertToStandardType, nullptr, src, scale_linear);
}
FIBITMAP* DLL_CALLCONV FreeImage_ColorQuantize(FIBITMAP* dib, FREE_IMAGE_QUANTIZE quantize) {
    FLUVANTA_FREEIMAGE_CALL(FreeImage_ColorQuantize, nullptr, dib, quantize);
}
FIBITMAP* DLL_CALLCONV FreeImage_Rescale(FIBITMAP* dib, int dst_width, int dst_height, FREE_IMAGE_FILTER filter) {
    FLUVANTA_FREEIMAGE_CALL(FreeImage_Rescale, nullptr, dib, dst_width, dst_height, filter);
}
FIBITMAP* DLL_CALLCONV FreeImage_Load(FREE_IMAGE_FORMAT fif, const char* filename, int flags) {
    FLUVANTA_FREEIMAGE_CALL(FreeImage_Load, nullptr, fif, filename, flags);
}
BOOL DLL_CALLCONV FreeImage_Save(FREE_IMAGE_FORMAT fif, FIBITMAP* dib, const char* filename, int flags) {
    FLUVANTA_FREEIMAGE_CALL(FreeImage_Save, FALSE, fif, dib, filename, flags);
}
FIMEMORY* DLL_CALLCONV FreeImage_OpenMemory(BYTE* data, DWORD size_in_bytes) {
    FLUVANTA_FREEIMAGE_CALL(FreeImage_OpenMemory, nullptr, data, size_in_bytes);
}
BOOL DLL_CALLCONV FreeImage_AcquireMemory(FIMEMORY* stream, BYTE** data, DWORD* size_in_bytes) {
    FLUVANTA_FREEIMAGE_CALL(FreeImage_AcquireMemory, FALSE, stream, data, size_in_bytes);
}
FIBITMAP* DLL_CALLCONV FreeImage_LoadFromMemory(FREE_IMAGE_FORMAT fif, FIMEMORY* stream, int flags) {
    FLUVANTA_FREEIMAGE_CALL(FreeImage_LoadFromMemory, nullptr, fif, stream, flags);
}
BOOL DLL_CALLCONV FreeImage_SaveToMemory(FREE_IMAGE_FORMAT fif, FIBITMAP* dib, FIMEMORY* stream, int flags) {
    FLUVANTA_FREEIMAGE_CALL(FreeImage_SaveToMemory, FALSE, fif, dib, stream, flags);
}
FREE_IMAGE_FORMAT DLL_CALLCONV FreeImage_GetFileTypeFromMemory(FIMEMORY* stream, int size) {
    FLUVANTA_FREEIMAGE_CALL(FreeImage_GetFileTypeFromMemory, FIF_UNKNOWN, stream, size);
}
FREE_IMAGE_FORMAT DLL_CALLCONV FreeImage_GetFIFFromFilename(const char* filename) {
    FLUVANTA_FREEIMAGE_CALL(FreeImage_GetFIFFromFilename, FIF_UNKNOWN, filename);
}
const char* DLL_CALLCONV FreeImage_GetFIFExtensionList(FREE_IMAGE_FORMAT fif) {
    FLUVANTA_FREEIMAGE_CALL(FreeImage_GetFIFExtensionList, nullptr, fif);
}
BOOL DLL_CALLCONV FreeImage_FIFSupportsReading(FREE_IMAGE_FORMAT fif) {
    FLUVANTA_FREEIMAGE_CALL(FreeImage_FIFSupportsReading, FALSE, fif);
}
BOOL DLL_CALLCONV FreeImage_FIFSupportsNoPixels(FREE_IMAGE_FORMAT fif) {
    FLUVANTA_FREEIMAGE_CALL(FreeImage_FIFSupportsNoPixels, FALSE, fif);
}

}  // extern "C"
