#include "framework/CompressedImage.h"

#include <shlwapi.h>
#include <string.h>

#include "framework/GdiplusHeaders.h"

namespace {

using namespace Gdiplus;
using namespace Gdiplus::DllExports;

const int kBitsPerPixel = 24;

// A stream over the resource's bytes (copied), or null.
IStream* OpenResourceStream(UINT resourceId) {
    HMODULE module = ::GetModuleHandleW(nullptr);
    HRSRC found = ::FindResourceW(module, MAKEINTRESOURCEW(resourceId), RT_RCDATA);
    if (!found) return nullptr;
    HGLOBAL loaded = ::LoadResource(module, found);
    const void* bytes = loaded ? ::LockResource(loaded) : nullptr;
    const DWORD size = ::SizeofResource(module, found);
    if (!bytes || size == 0) return nullptr;
    return ::SHCreateMemStream(static_cast<const BYTE*>(bytes), size);
}

int RowBytes(int width) {
    return (width * kBitsPerPixel / 8 + 3) & ~3;
}

HBITMAP CreateBottomUpDib(int width, int height, BYTE** bits) {
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = kBitsPerPixel;
    info.bmiHeader.biCompression = BI_RGB;
    void* pixels = nullptr;
    HBITMAP dib = ::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &pixels, nullptr, 0);
    *bits = static_cast<BYTE*>(pixels);
    return dib;
}

// GDI+'s top-down rows, in its 24-bit format (blue, green, red), become the
// DIB's bottom-up rows.
bool CopyPixels(GpBitmap* picture, int width, int height, BYTE* bits) {
    const GpRect all(0, 0, width, height);
    BitmapData locked = {};
    if (GdipBitmapLockBits(picture, &all, ImageLockModeRead, PixelFormat24bppRGB, &locked) != Ok) return false;
    const BYTE* source = static_cast<const BYTE*>(locked.Scan0);
    for (int y = 0; y < height; ++y)
        memcpy(bits + (height - 1 - y) * RowBytes(width), source + y * locked.Stride, width * 3);
    GdipBitmapUnlockBits(picture, &locked);
    return true;
}

HBITMAP DecodeToDib(GpBitmap* picture) {
    UINT width = 0, height = 0;
    if (GdipGetImageWidth(picture, &width) != Ok || GdipGetImageHeight(picture, &height) != Ok || width == 0 ||
        height == 0)
        return nullptr;
    BYTE* bits = nullptr;
    HBITMAP dib = CreateBottomUpDib(static_cast<int>(width), static_cast<int>(height), &bits);
    if (dib && !CopyPixels(picture, static_cast<int>(width), static_cast<int>(height), bits)) {
        ::DeleteObject(dib);
        dib = nullptr;
    }
    return dib;
}

}  // namespace

HBITMAP LoadCompressedImage(UINT resourceId) {
    IStream* stream = OpenResourceStream(resourceId);
    if (!stream) return nullptr;
    HBITMAP dib = nullptr;
    GpBitmap* picture = nullptr;
    if (GdipCreateBitmapFromStream(stream, &picture) == Ok) {
        dib = DecodeToDib(picture);
        GdipDisposeImage(picture);
    }
    stream->Release();
    return dib;
}
