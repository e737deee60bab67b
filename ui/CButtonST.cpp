#include "ui/CButtonST.h"

#include "ui/CVEMemDC.h"

void CButtonST::SetFlat(bool flat) {
    m_bFlat = flat;
    if (m_hWnd) Invalidate(false);
}

void CButtonST::SetColor(ColorSlot slot, COLORREF color) {
    if (slot < 0 || slot >= kColorSlots) return;
    m_crColors[slot] = color;
    if (m_hWnd) Invalidate(false);
}

void CButtonST::SetCursor(HCURSOR cursor) {
    m_hCursor = cursor;
}

void CButtonST::PreSubclassWindow() {
    ::SetWindowLongPtrW(m_hWnd, GWL_STYLE, static_cast<LONG_PTR>(GetStyle() | BS_OWNERDRAW));
    CButton::PreSubclassWindow();
}

LRESULT CButtonST::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_SETCURSOR:
        if (m_hCursor) {
            ::SetCursor(m_hCursor);
            return TRUE;
        }
        break;
    case WM_MOUSEMOVE:
        if (!m_bMouseInside) {
            TRACKMOUSEEVENT track = {sizeof(track), TME_LEAVE, m_hWnd, 0};
            m_bMouseInside = ::TrackMouseEvent(&track) != FALSE;
            if (m_bMouseInside) Invalidate(false);
        }
        break;
    case WM_MOUSELEAVE:
        m_bMouseInside = false;
        Invalidate(false);
        break;
    }
    return CButton::WindowProc(message, wParam, lParam);
}

bool CButtonST::OnReflectedDrawItem(DRAWITEMSTRUCT* item) {
    const bool pressed = (item->itemState & ODS_SELECTED) != 0;
    const bool focused = (item->itemState & ODS_FOCUS) != 0;
    ColorSlot background = kBkOut;
    ColorSlot foreground = kFgOut;
    if (m_bMouseInside || pressed) {
        background = kBkIn;
        foreground = kFgIn;
    } else if (focused) {
        background = kBkFocus;
        foreground = kFgFocus;
    }

    CVEMemDC dc(item->hDC, &item->rcItem);
    dc.FillSolidRect(item->rcItem, m_crColors[background]);
    RECT frame = item->rcItem;
    if (!m_bFlat) ::DrawEdge(dc, &frame, pressed ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
    HGDIOBJ previousFont = dc.SelectObject(GetFont() ? GetFont() : static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT)));
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor((item->itemState & ODS_DISABLED) ? ::GetSysColor(COLOR_GRAYTEXT) : m_crColors[foreground]);
    RECT text = item->rcItem;
    if (pressed) ::OffsetRect(&text, 1, 1);
    dc.DrawText(GetWindowText(), &text, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    dc.SelectObject(previousFont);
    return true;
}
