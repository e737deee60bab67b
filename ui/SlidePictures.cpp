#include "ui/SlidePictures.h"

#include "base/VESystemLibrary.h"
#include "framework/CGdiplusSession.h"
#include "framework/CompressedImage.h"
#include "resources/resource.h"

namespace {

const UINT kSlideIds[2] = {IDB_SLIDE1, IDB_SLIDE2};

// Written by the decoding thread only until it ends; read after the wait.
HBITMAP g_slides[2] = {};
HANDLE g_decoder = nullptr;

// Where GDI+ has no codecs of its own (Wine), it decodes through the
// Windows Imaging Component, which COM loads by its bare name with a search
// that starts in the program's folder: a planted copy there would load.
// Loaded from the system directory first (and kept), it is the one that COM
// finds already loaded.
HBITMAP DecodeSlide(int index) {
    ::LoadSystemLibrary(L"windowscodecs.dll");
    return LoadCompressedImage(kSlideIds[index]);
}

DWORD WINAPI StartGdiplusAndDecode(void* gdiplus) {
    if (gdiplus) static_cast<CGdiplusSession*>(gdiplus)->Startup();
    for (int i = 0; i < 2; ++i) g_slides[i] = DecodeSlide(i);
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
    return slide ? slide : DecodeSlide(index);
}

void ReleaseSlides() {
    WaitForDecoder();
    for (HBITMAP& slide : g_slides) {
        if (slide) ::DeleteObject(slide);
        slide = nullptr;
    }
}
