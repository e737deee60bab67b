#include "ui/CButtonEx.h"

#include "framework/CPaintDC.h"
#include "ui/CVEMemDC.h"
#include "ui/CaptionText.h"

namespace {

const COLORREF kDefaultDisabledText = RGB(160, 160, 160);
const int kHotNone = -1;
const int kHotClient = 0;

// Each component: (from * percent + to * (100 - percent)) / 100.
COLORREF Mix(COLORREF from, COLORREF to, int percent) {
    const int rest = 100 - percent;
    return RGB((GetRValue(from) * percent + GetRValue(to) * rest) / 100,
               (GetGValue(from) * percent + GetGValue(to) * rest) / 100,
               (GetBValue(from) * percent + GetBValue(to) * rest) / 100);
}

COLORREF OrDefault(COLORREF color, COLORREF fallback) {
    return color == CButtonEx::kDerived ? fallback : color;
}

}  // namespace

COLORREF CButtonEx::DeriveHoverFace(COLORREF face) {
    return Mix(face, RGB(255, 255, 255), 60);
}

COLORREF CButtonEx::DerivePressedFace(COLORREF face) {
    return Mix(face, RGB(0, 0, 0), 80);
}

void CButtonEx::SetCornerEllipse(int width, int height) {
    m_nCornerWidth = width;
    m_nCornerHeight = height;
    if (!m_hWnd) return;
    RebuildRegions();
    Invalidate(false);
}

void CButtonEx::SetBorder(COLORREF color) {
    const bool changed = !m_bBorder || m_crBorder != color || !m_brBorder.GetSafeHandle();
    m_bBorder = true;
    m_crBorder = color;
    if (!changed) return;
    m_brBorder.CreateSolidBrush(color);
    if (!m_hWnd) return;
    RebuildRegions();
    Invalidate(false);
}

void CButtonEx::SetFaceColor(COLORREF color) {
    m_crFace = color;
    Repaint();
}

void CButtonEx::SetTextColor(COLORREF color) {
    m_crText = color;
    Repaint();
}

void CButtonEx::SetDisabledFaceColor(COLORREF color) {
    m_crDisabledFace = color;
    Repaint();
}

void CButtonEx::SetDisabledTextColor(COLORREF color) {
    m_crDisabledText = color;
    Repaint();
}

void CButtonEx::SetCaptionWeight(int weight) {
    m_nCaptionWeight = weight;
    Repaint();
}

void CButtonEx::SetCaptionEnlargement(int pixels) {
    m_nCaptionEnlargement = pixels;
    Repaint();
}

void CButtonEx::Repaint() {
    if (m_hWnd) Invalidate(false);
}

void CButtonEx::PreSubclassWindow() {
    ::SetWindowLongPtrW(m_hWnd, GWL_STYLE, static_cast<LONG_PTR>(GetStyle() | BS_OWNERDRAW));
    CButton::PreSubclassWindow();
    // The regions and the text rectangle need the control's final size.
    PostMessage(WM_SIZE, 0, 0);
}

void CButtonEx::RebuildRegions() {
    RECT client;
    GetClientRect(&client);
    m_rgnWindow.CreateRoundRectRgn(client.left, client.top, client.right + 1, client.bottom + 1, m_nCornerWidth,
            m_nCornerHeight);
    m_rgnClip.CreateRoundRectRgn(client.left, client.top, client.right + 1, client.bottom + 1, m_nCornerWidth,
            m_nCornerHeight);
    // The system owns the window region from here on.
    if (SetWindowRgn(static_cast<HRGN>(m_rgnWindow), true))
        m_rgnWindow.Detach();
}

CButtonEx::Colors CButtonEx::ChooseColors(bool disabled, bool pressed, bool hover, int hotPart) const {
    Colors chosen;
    chosen.face = m_crFace;
    chosen.text = m_crText;
    if (disabled) {
        chosen.face = OrDefault(m_crDisabledFace, m_crFace);
        chosen.text = OrDefault(m_crDisabledText, kDefaultDisabledText);
    } else if (pressed) {
        chosen.face = OrDefault(m_crPressedFace, DerivePressedFace(m_crFace));
        if (hotPart == kHotClient) chosen.text = OrDefault(m_crPressedText, m_crText);
    } else if (hover) {
        chosen.face = OrDefault(m_crHoverFace, DeriveHoverFace(m_crFace));
        if (hotPart == kHotClient) chosen.text = OrDefault(m_crHoverText, m_crText);
    }
    // Pressed and dragged off: the normal face until the pointer returns.
    chosen.fill = (hotPart == kHotClient || (hotPart == kHotNone && disabled)) ? chosen.face : m_crFace;
    return chosen;
}

void CButtonEx::Paint() {
    CPaintDC paint(m_hWnd);
    if (m_rgnClip.GetSafeHandle()) paint.SelectClipRgn(m_rgnClip);
    RECT client;
    GetClientRect(&client);
    {
        CVEMemDC dc(paint, &client);
        dc.SetBkMode(TRANSPARENT);
        const Colors colors = ChooseColors(!IsWindowEnabled(), m_bPressed != 0, m_bHover != 0, m_nHotPart);
        dc.FillSolidRect(client, colors.fill);
        if (m_bShowCaption) {
            RECT text = ::IsRectEmpty(&m_rcText) ? client : m_rcText;
            if (m_bPressed) ::OffsetRect(&text, m_ptPressedOffset.x, m_ptPressedOffset.y);
            const VEStringW caption = GetWindowText();
            DrawCaptionText(dc, m_nCaptionWeight, &text, caption.c_str(), m_nCaptionEnlargement, colors.text,
                    DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_WORD_ELLIPSIS, false);
        }
        if (m_bBorder && m_brBorder.GetSafeHandle() && m_rgnClip.GetSafeHandle())
            dc.FrameRgn(m_rgnClip, m_brBorder, m_nBorderWidth, m_nBorderWidth);
    }
    paint.SelectClipRgn(nullptr);
}

int CButtonEx::HitPart() const {
    POINT cursor;
    ::GetCursorPos(&cursor);
    ScreenToClient(&cursor);
    RECT client;
    GetClientRect(&client);
    return ::PtInRect(&client, cursor) ? kHotClient : kHotNone;
}

void CButtonEx::ResetMouseState() {
    m_bHover = 0;
    m_bPressed = 0;
    m_nHotPart = kHotNone;
    Invalidate(false);
}

void CButtonEx::OnMouseMove() {
    if (!m_bHover) {
        TRACKMOUSEEVENT track = {sizeof(track), TME_LEAVE, m_hWnd, 0};
        m_bHover = ::TrackMouseEvent(&track) ? 1 : 0;
        if (m_bHover) {
            m_nHotPart = HitPart();
            Invalidate(false);
        }
    } else if (!m_bPressed) {
        const int part = HitPart();
        if (part != m_nHotPart) {
            m_nHotPart = part;
            Invalidate(false);
        }
    }
}

LRESULT CButtonEx::OnLButtonUp(WPARAM wParam, LPARAM lParam) {
    const int pressPart = m_nHotPart;
    m_bPressed = 0;
    Invalidate(false);
    if (HitPart() == pressPart) return DefWindowProc(WM_LBUTTONUP, wParam, lParam);
    // Released away from where the press began: no click.
    if (::GetCapture() == m_hWnd) ::ReleaseCapture();
    return 0;
}

LRESULT CButtonEx::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_ERASEBKGND:
        return TRUE;
    case WM_PAINT:
        Paint();
        return 0;
    case WM_SIZE: {
        const LRESULT result = DefWindowProc(message, wParam, lParam);
        RebuildRegions();
        GetClientRect(&m_rcText);
        return result;
    }
    case WM_SETTEXT: {
        const LRESULT result = DefWindowProc(message, wParam, lParam);
        Invalidate(false);
        return result;
    }
    case WM_MOUSEMOVE:
        OnMouseMove();
        break;
    case WM_MOUSELEAVE:
        m_bHover = 0;
        m_nHotPart = kHotNone;
        Invalidate(false);
        break;
    case WM_LBUTTONDOWN: {
        const LRESULT result = DefWindowProc(message, wParam, lParam);
        m_bPressed = 1;
        m_nHotPart = HitPart();
        Invalidate(false);
        return result;
    }
    case WM_LBUTTONUP:
        return OnLButtonUp(wParam, lParam);
    case WM_ENABLE: {
        const LRESULT result = DefWindowProc(message, wParam, lParam);
        ResetMouseState();
        return result;
    }
    case WM_ACTIVATE:
        if (LOWORD(wParam) != WA_INACTIVE) break;
        [[fallthrough]];
    case WM_CANCELMODE:
    case WM_KILLFOCUS: {
        const LRESULT result = DefWindowProc(message, wParam, lParam);
        if (m_bHover || m_bPressed) ResetMouseState();
        return result;
    }
    }
    return CButton::WindowProc(message, wParam, lParam);
}

HBRUSH CButtonEx::OnReflectedCtlColor(HDC hdc, UINT) {
    ::SetBkMode(hdc, TRANSPARENT);
    return static_cast<HBRUSH>(::GetStockObject(NULL_BRUSH));
}

bool CButtonEx::OnReflectedDrawItem(DRAWITEMSTRUCT*) {
    // The button paints itself in WM_PAINT.
    return true;
}
