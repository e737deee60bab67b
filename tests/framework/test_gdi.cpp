// Device-context and GDI object wrappers free what they own; GDI+ session.
#include <gtest/gtest.h>

#include <functional>
#include "framework/GdiplusHeaders.h"

#include "framework/CBitmap.h"
#include "framework/CBrush.h"
#include "framework/CDC.h"
#include "framework/CFont.h"
#include "framework/CGdiplusSession.h"
#include "framework/CPen.h"
#include "framework/CRgn.h"

namespace {

struct GdiCase {
    const char* name;
    DWORD type;
    std::function<HGDIOBJ(CGdiObject*&)> create;  // makes the wrapper, returns its handle
};

template <typename T>
T* Make(CGdiObject*& holder) {
    T* object = new T;
    holder = object;
    return object;
}

std::vector<GdiCase> GdiCases() {
    return {
        {"brush", OBJ_BRUSH, [](CGdiObject*& h) {
             Make<CBrush>(h)->CreateSolidBrush(RGB(1, 2, 3));
             return h->GetSafeHandle();
         }},
        {"pen", OBJ_PEN, [](CGdiObject*& h) {
             Make<CPen>(h)->CreatePen(PS_SOLID, 1, RGB(1, 2, 3));
             return h->GetSafeHandle();
         }},
        {"font", OBJ_FONT, [](CGdiObject*& h) {
             LOGFONTW lf = {};
             lf.lfHeight = -12;
             lstrcpyW(lf.lfFaceName, L"Tahoma");
             Make<CFont>(h)->CreateFontIndirect(&lf);
             return h->GetSafeHandle();
         }},
        {"bitmap", OBJ_BITMAP, [](CGdiObject*& h) {
             HDC screen = ::GetDC(nullptr);
             Make<CBitmap>(h)->CreateCompatibleBitmap(screen, 8, 4);
             ::ReleaseDC(nullptr, screen);
             return h->GetSafeHandle();
         }},
        {"round region", OBJ_REGION, [](CGdiObject*& h) {
             Make<CRgn>(h)->CreateRoundRectRgn(0, 0, 20, 10, 2, 2);
             return h->GetSafeHandle();
         }},
        {"rectangle region", OBJ_REGION, [](CGdiObject*& h) {
             Make<CRgn>(h)->CreateRectRgn(0, 0, 20, 10);
             return h->GetSafeHandle();
         }},
    };
}

}  // namespace

TEST(GdiObjects, WrappersDeleteWhatTheyOwnAndDetachGivesItUp) {
    for (const GdiCase& c : GdiCases()) {
        SCOPED_TRACE(c.name);
        CGdiObject* wrapper = nullptr;
        HGDIOBJ owned = c.create(wrapper);
        ASSERT_NE(owned, nullptr);
        EXPECT_EQ(::GetObjectType(owned), c.type);
        delete wrapper;
        EXPECT_EQ(::GetObjectType(owned), 0u);

        HGDIOBJ detached = c.create(wrapper);
        EXPECT_EQ(wrapper->Detach(), detached);
        delete wrapper;
        EXPECT_EQ(::GetObjectType(detached), c.type);
        ::DeleteObject(detached);
    }
}

TEST(GdiObjects, AttachReplacesAndMoveTransfersOwnership) {
    CBrush first;
    first.CreateSolidBrush(RGB(9, 9, 9));
    HGDIOBJ replaced = first.GetSafeHandle();
    first.CreateSolidBrush(RGB(8, 8, 8));
    EXPECT_EQ(::GetObjectType(replaced), 0u);

    HGDIOBJ kept = first.GetSafeHandle();
    {
        CBrush second(std::move(first));
        EXPECT_EQ(first.GetSafeHandle(), nullptr);
        EXPECT_EQ(second.GetSafeHandle(), kept);
    }
    EXPECT_EQ(::GetObjectType(kept), 0u);
}

TEST(GdiObjects, BitmapAndFontReportTheirProperties) {
    CBitmap empty;
    EXPECT_EQ(empty.GetSize().cx, 0);
    HDC screen = ::GetDC(nullptr);
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateCompatibleBitmap(screen, 104, 24));
    ::ReleaseDC(nullptr, screen);
    EXPECT_EQ(bitmap.GetSize().cx, 104);
    EXPECT_EQ(bitmap.GetSize().cy, 24);
    EXPECT_FALSE(bitmap.LoadBitmap(31999));
    EXPECT_EQ(bitmap.GetSafeHandle(), nullptr);

    LOGFONTW in = {};
    in.lfHeight = -14;
    in.lfWeight = 100;
    lstrcpyW(in.lfFaceName, L"Tahoma");
    CFont font;
    ASSERT_TRUE(font.CreateFontIndirect(&in));
    LOGFONTW out = {};
    ASSERT_TRUE(font.GetLogFont(&out));
    EXPECT_EQ(out.lfHeight, -14);
    EXPECT_EQ(out.lfWeight, 100);
}

TEST(DeviceContext, OwnedContextIsDeletedBorrowedOneIsNot) {
    HDC owned = nullptr;
    {
        CDC dc;
        ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
        owned = dc.GetSafeHdc();
        EXPECT_EQ(::GetObjectType(owned), static_cast<DWORD>(OBJ_MEMDC));
    }
    EXPECT_EQ(::GetObjectType(owned), 0u);

    HDC borrowed = ::CreateCompatibleDC(nullptr);
    {
        CDC dc;
        dc.Attach(borrowed);
        EXPECT_EQ(dc.GetSafeHdc(), borrowed);
    }
    EXPECT_EQ(::GetObjectType(borrowed), static_cast<DWORD>(OBJ_MEMDC));
    ::DeleteDC(borrowed);
}

TEST(DeviceContext, SelectFillAndMapping) {
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateCompatibleBitmap(dc, 20, 10));
    HBITMAP original = dc.SelectObject(bitmap);
    ASSERT_NE(original, nullptr);

    dc.SetBkColor(RGB(1, 1, 1));
    dc.FillSolidRect(2, 3, 5, 4, RGB(255, 255, 255));
    EXPECT_EQ(dc.GetPixel(2, 3), RGB(255, 255, 255));
    EXPECT_EQ(dc.GetPixel(6, 6), RGB(255, 255, 255));
    EXPECT_EQ(dc.GetPixel(7, 6), RGB(0, 0, 0));
    EXPECT_EQ(dc.GetPixel(6, 7), RGB(0, 0, 0));
    EXPECT_EQ(::GetBkColor(dc), RGB(1, 1, 1));

    dc.SetWindowOrg(10, 20);
    RECT rect = {10, 20, 30, 25};
    dc.LPtoDP(&rect);
    EXPECT_EQ(rect.left, 0);
    EXPECT_EQ(rect.top, 0);
    EXPECT_EQ(rect.right, 20);
    EXPECT_EQ(rect.bottom, 5);
    dc.DPtoLP(&rect);
    EXPECT_EQ(rect.right, 30);

    EXPECT_EQ(dc.SelectObject(original), static_cast<HBITMAP>(bitmap));
}

TEST(GdiplusSession, StartsRunsFlatCallsAndShutsDown) {
    CGdiplusSession session;
    EXPECT_FALSE(session.IsRunning());
    ASSERT_TRUE(session.Startup());
    EXPECT_NE(session.GetToken(), 0u);

    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    Gdiplus::GpGraphics* graphics = nullptr;
    EXPECT_EQ(Gdiplus::DllExports::GdipCreateFromHDC(dc, &graphics), Gdiplus::Ok);
    ASSERT_NE(graphics, nullptr);
    Gdiplus::DllExports::GdipDeleteGraphics(graphics);

    session.Shutdown();
    EXPECT_FALSE(session.IsRunning());
    EXPECT_EQ(session.GetToken(), 0u);
    ASSERT_TRUE(session.Startup());
    EXPECT_TRUE(session.IsRunning());
}
