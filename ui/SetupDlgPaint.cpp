// The setup dialog's painting: banner, slide with its dots, title, drawn
// buttons, all through one off-screen context; the slide timer; the
// colours of the static controls.
#include "ui/SetupDlg.h"

#include "base/LangStrings.h"
#include "base/ProductConfig.h"
#include "framework/CPaintDC.h"
#include "framework/GdiplusHeaders.h"
#include "ui/CVEMemDC.h"
#include "ui/CaptionText.h"
#include "ui/SetupPaintGeometry.h"

namespace {

using namespace Gdiplus;
using namespace Gdiplus::DllExports;

const COLORREF kTitleColor = RGB(255, 255, 255);
const int kTitleWeight = 100;
const int kTitleEnlargement = 2;
const int kTitleLeft = 30;
const int kTitleTop = 6;
const int kTitleIconLeft = 10;
const int kTitleIconSize = 16;

ARGB Opaque(COLORREF color) {
    return 0xFF000000u | static_cast<ARGB>(GetRValue(color)) << 16 | static_cast<ARGB>(GetGValue(color)) << 8 |
           GetBValue(color);
}

void DrawDot(GpGraphics* graphics, POINT origin, COLORREF color) {
    GpPen* pen = nullptr;
    if (GdipCreatePen1(Opaque(color), 1.0f, UnitPixel, &pen) == Ok) {
        GdipDrawEllipseI(graphics, pen, origin.x, origin.y, kSlideDotSize, kSlideDotSize);
        GdipDeletePen(pen);
    }
    GpSolidFill* fill = nullptr;
    if (GdipCreateSolidFill(Opaque(color), &fill) == Ok) {
        GdipFillEllipseI(graphics, fill, origin.x, origin.y, kSlideDotSize, kSlideDotSize);
        GdipDeleteBrush(fill);
    }
}

}  // namespace

void CSetupDlg::OnPaint() {
    if (IsIconic()) {
        CPaintDC dc(m_hWnd);
        SendMessage(WM_ICONERASEBKGND, reinterpret_cast<WPARAM>(dc.GetSafeHdc()), 0);
        RECT client;
        GetClientRect(&client);
        const int x = (client.right - client.left - ::GetSystemMetrics(SM_CXICON) + 1) / 2;
        const int y = (client.bottom - client.top - ::GetSystemMetrics(SM_CYICON) + 1) / 2;
        dc.DrawIcon(x, y, m_hIcon);
        return;
    }

    CPaintDC paint(m_hWnd);
    RECT client;
    GetClientRect(&client);
    CVEMemDC dc(paint, &client);
    dc.SetStretchBltMode(HALFTONE);

    const int bannerBottom = BannerBottom(client.bottom);
    dc.FillSolidRect(RECT{client.left, client.top, client.right, bannerBottom}, m_crBanner);
    dc.FillSolidRect(RECT{client.left, bannerBottom, client.right, client.bottom}, m_crBack);

    const int slide = m_nSlide ? 1 : 0;
    const SIZE slideSize = m_bmpSlide[slide].GetSize();
    if (m_bmpSlide[slide].GetSafeHandle()) {
        CDC source;
        if (source.CreateCompatibleDC(dc)) {
            HBITMAP previous = source.SelectObject(static_cast<HBITMAP>(m_bmpSlide[slide]));
            dc.BitBlt(client.left, client.top, slideSize.cx, slideSize.cy, source, 0, 0, SRCCOPY);
            source.SelectObject(previous);
        }
    }

    GpGraphics* graphics = nullptr;
    if (GdipCreateFromHDC(dc, &graphics) == Ok) {
        GdipSetSmoothingMode(graphics, SmoothingModeHighQuality);
        for (int i = 0; i < 2; ++i)
            DrawDot(graphics, SlideDotOrigin(client.right, slideSize.cy, i), SlideDotColor(i, slide));
        GdipDeleteGraphics(graphics);
    }

    const VEStringW title = LangText(kIdsWindowTitle);
    RECT measured = {0, 0, 0, 0};
    DrawCaptionText(dc, kTitleWeight, &measured, title, kTitleEnlargement, kTitleColor,
            DT_SINGLELINE | DT_CALCRECT, true);
    const int titleHeight = measured.bottom - measured.top;
    dc.DrawIconEx(kTitleIconLeft, TitleIconTop(titleHeight), m_hIcon, kTitleIconSize, kTitleIconSize, DI_NORMAL);
    RECT titleRect = {kTitleLeft, kTitleTop, client.right, kTitleTop + 4 + titleHeight};
    DrawCaptionText(dc, kTitleWeight, &titleRect, title, kTitleEnlargement, kTitleColor,
            DT_SINGLELINE | DT_VCENTER, false);

    m_duiButton[kDrawnClose].Draw(dc);
    m_duiButton[kDrawnMinimize].Draw(dc);
    dc.SelectClipRgn(nullptr);
}

BOOL CSetupDlg::OnEraseBkgnd(HDC) {
    // Everything is painted by OnPaint.
    return TRUE;
}

HBRUSH CSetupDlg::OnCtlColor(HDC dc, HWND control, UINT ctlType) {
    const LRESULT answer = DefWindowProc(WM_CTLCOLORMSGBOX + ctlType, reinterpret_cast<WPARAM>(dc),
            reinterpret_cast<LPARAM>(control));
    ::SetBkMode(dc, TRANSPARENT);
    if (ctlType == CTLCOLOR_STATIC) return m_brBackground;
    return reinterpret_cast<HBRUSH>(answer);
}

void CSetupDlg::OnSlideTimer() {
    m_nSlide = m_nSlide == 0 ? 1 : 0;
    Invalidate(false);
}

void CSetupDlg::ReleaseSlides() {
    m_bmpSlide[0].DeleteObject();
    m_bmpSlide[1].DeleteObject();
}
