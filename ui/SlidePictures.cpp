#include "ui/SlidePictures.h"

#include "framework/CGdiplusSession.h"
#include "framework/CompressedImage.h"
#include "resources/resource.h"

namespace {

const UINT kSlideIds[2] = {IDB_SLIDE1, IDB_SLIDE2};

// Written by the decoding thread only until it ends; read after the wait.
HBITMAP g_slides[2] = {};
HANDLE g_decoder = nullptr;

DWORD WINAPI StartGdiplusAndDecode(void* gdiplus) {
    if (gdiplus) static_cast<CGdiplusSession*>(gdiplus)->Startup();
    for (int i = 0; i < 2; ++i) g_slides[i] = LoadCompressedImage(kSlideIds[i]);
    return 0;
}

void WaitForDecoder() {
    if (!g_decoder) return;
    ::WaitForSingleObject(g_decoder, INFINITE);
    ::CloseHandle(g_decoder);
    g_decoder = nullptr;
}

}  // namespace

void StartDecodingSlides(CGdiplusSession* gdiplus) {
    if (g_decoder || g_slides[0] || g_slides[1]) return;
    g_decoder = ::CreateThread(nullptr, 0, &StartGdiplusAndDecode, gdiplus, 0, nullptr);
    // without a thread, start-up goes on as one
    if (!g_decoder && gdiplus) gdiplus->Startup();
}

HBITMAP TakeSlide(int index) {
    if (index < 0 || index > 1) return nullptr;
    WaitForDecoder();
    HBITMAP slide = g_slides[index];
    g_slides[index] = nullptr;
    return slide ? slide : LoadCompressedImage(kSlideIds[index]);
}

void ReleaseSlides() {
    WaitForDecoder();
    for (HBITMAP& slide : g_slides) {
        if (slide) ::DeleteObject(slide);
        slide = nullptr;
    }
}
