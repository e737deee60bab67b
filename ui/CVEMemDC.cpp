#include "ui/CVEMemDC.h"

// Redirects drawing to a bitmap as large as the area in device pixels, and gives it the target's
// mapping so logical coordinates carry over.
CVEMemDC::CVEMemDC(HDC target, const RECT* area) {
    m_target.Attach(target);
    if (area)
        m_rcArea = *area;
    else
        m_target.GetClipBox(&m_rcArea);

    if (!CreateCompatibleDC(target)) {
        // No off-screen context: draw straight onto the target instead.
        Attach(target);
        return;
    }
    RECT device = m_rcArea;
    m_target.LPtoDP(&device);
    if (!m_bitmap.CreateCompatibleBitmap(target, device.right - device.left, device.bottom - device.top)) {
        Attach(target);
        return;
    }
    m_hOldBitmap = SelectObject(static_cast<HBITMAP>(m_bitmap));
    m_bValid = true;

    SetMapMode(m_target.GetMapMode());
    SetWindowExt(m_target.GetWindowExt());
    SetViewportExt(m_target.GetViewportExt());
    m_target.DPtoLP(&device);
    m_rcArea = device;
    // The window origin at the area's top-left corner makes area coordinates land at bitmap pixel
    // (0, 0).
    SetWindowOrg(m_rcArea.left, m_rcArea.top);
}

CVEMemDC::~CVEMemDC() {
    if (m_bValid) {
        // Copies the whole area back to the same logical position on the target.
        m_target.BitBlt(m_rcArea.left, m_rcArea.top, m_rcArea.right - m_rcArea.left, m_rcArea.bottom - m_rcArea.top,
                m_hDC, m_rcArea.left, m_rcArea.top, SRCCOPY);
        SelectObject(m_hOldBitmap);
        m_bitmap.DeleteObject();
        DeleteDC();
    } else {
        Detach();
    }
    m_target.Detach();
}
