#include "ui/VEProgress.h"

#include "framework/CPaintDC.h"
#include "ui/CVEMemDC.h"

namespace {

const COLORREF kRestColor = RGB(153, 217, 234);

}  // namespace

bool VEProgress::SetPos(int percent) {
    if (percent < 0) percent = 0;
    if (percent > 100) percent = 100;
    if (percent == m_nPos) return false;
    m_nPos = percent;
    if (m_hWnd) Invalidate(false);
    return true;
}

VEProgress::Band VEProgress::GetBand(int doneWidth, int i) {
    Band band;
    band.left = doneWidth * i / kBandCount;
    band.right = doneWidth * (i + 1) / kBandCount;
    band.color = RGB(34 * i / kBandCount, (255 * kBandCount - 78 * i) / kBandCount, 76 * i / kBandCount);
    return band;
}

LRESULT VEProgress::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_ERASEBKGND:
        return TRUE;
    case WM_PAINT: {
        CPaintDC dc(m_hWnd);
        ExcludeSiblingsAbove(dc);
        PaintTo(dc);
        return 0;
    }
    case WM_PRINTCLIENT:
        PaintTo(reinterpret_cast<HDC>(wParam));
        return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}

void VEProgress::ExcludeSiblingsAbove(HDC dc) const {
    if (GetStyle() & WS_CLIPSIBLINGS) return;
    RECT mine;
    GetWindowRect(&mine);
    for (HWND sibling = ::GetWindow(m_hWnd, GW_HWNDPREV); sibling; sibling = ::GetWindow(sibling, GW_HWNDPREV)) {
        RECT other;
        if (!::IsWindowVisible(sibling) || !::GetWindowRect(sibling, &other)) continue;
        RECT overlap;
        if (!::IntersectRect(&overlap, &mine, &other)) continue;
        // The sibling's shape in the bar's client coordinates.
        HRGN shape = ::CreateRectRgn(0, 0, other.right - other.left, other.bottom - other.top);
        ::GetWindowRgn(sibling, shape);
        POINT origin = {other.left, other.top};
        ScreenToClient(&origin);
        ::OffsetRgn(shape, origin.x, origin.y);
        ::ExtSelectClipRgn(dc, shape, RGN_DIFF);
        ::DeleteObject(shape);
    }
}

void VEProgress::PaintTo(HDC target) {
    RECT client;
    GetClientRect(&client);
    CVEMemDC dc(target, &client);
    const int width = client.right - client.left;
    int done = DoneWidth(width, m_nPos);
    if (done < 0) done = 0;
    if (done > width) done = width;
    for (int i = 0; i < kBandCount; ++i) {
        const Band band = GetBand(done, i);
        if (band.right <= band.left) continue;
        const RECT part = {client.left + band.left, client.top, client.left + band.right, client.bottom};
        dc.FillSolidRect(part, band.color);
    }
    const RECT rest = {client.left + done, client.top, client.right, client.bottom};
    dc.FillSolidRect(rest, kRestColor);
}
