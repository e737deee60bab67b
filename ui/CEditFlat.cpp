/*
 * Draws the non-client area of a flat edit control: WM_NCCALCSIZE shrinks the client area to a
 * band one line high, WM_NCPAINT fills the area around it and draws the border, and mouse-tracking
 * and focus messages repaint that border in its hot or normal colours. Font changes go through
 * ApplyFrameChange so that the band is measured again.
 */
#include "ui/CEditFlat.h"

#include "framework/CClientDC.h"
#include "framework/CPen.h"
#include "framework/CWindowDC.h"

namespace {

// Sample of the tallest Latin and CJK glyphs the line has to fit.
const wchar_t kSampleText[] = L"Ky\x8D62";
// The text band is the line height plus two pixels above and below.
const int kBandPadding = 4;

enum Side { kLeft, kTop, kRight, kBottom };

}  // namespace

void CEditFlat::PreSubclassWindow() {
    CEdit::PreSubclassWindow();
    if (!m_brBackground.GetSafeHandle()) m_brBackground.CreateSolidBrush(m_crBackground);
    // Multiline edits keep their normal client area, so only single-line ones have their frame
    // recalculated.
    if (!(GetStyle() & ES_MULTILINE)) ApplyFrameChange();
}

void CEditFlat::ApplyFrameChange() {
    // SWP_FRAMECHANGED sends WM_NCCALCSIZE, which runs CenterTextBand again with the current font.
    SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_FRAMECHANGED);
}

void CEditFlat::SetFontHeight(int height) {
    LOGFONTW lf = {};
    HFONT current = GetFont();
    if (!current) current = static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
    ::GetObjectW(current, sizeof(lf), &lf);
    // A height of 0 keeps the current font's height.
    if (height != 0) lf.lfHeight = height;
    lf.lfWeight = FW_THIN;
    // The edit keeps using the old font until WM_SETFONT: keep it alive until then.
    CFont replaced;
    replaced.Attach(m_font.Detach());
    m_font.CreateFontIndirect(&lf);
    SetFont(m_font, true);
    ApplyFrameChange();
    Invalidate();
}

void CEditFlat::SetFlatColors(COLORREF background, COLORREF border) {
    m_crBackground = background;
    m_brBackground.CreateSolidBrush(background);
    for (int side = 0; side < 4; ++side) {
        m_crHotBorder[side] = border;
        m_crNormalBorder[side] = border;
    }
    if (!m_hWnd) return;
    ::RedrawWindow(m_hWnd, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE);
}

int CEditFlat::MeasureLineHeight() {
    CClientDC dc(m_hWnd);
    HFONT font = GetFont();
    HGDIOBJ previous = font ? dc.SelectObject(font) : nullptr;
    RECT sample = {0, 0, 0, 0};
    // DT_CALCRECT only measures: it sets the height of sample and draws nothing.
    dc.DrawText(kSampleText, -1, &sample, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
    if (previous) dc.SelectObject(previous);
    return sample.bottom - sample.top;
}

void CEditFlat::CenterTextBand(RECT* proposed) {
    const int lineHeight = MeasureLineHeight();
    const int height = proposed->bottom - proposed->top;
    // A 30-pixel box with a 16-pixel line gives top += (30 - 16 - 4) / 2 = 5 and a 20-pixel band;
    // a line taller than the box moves the top upward.
    proposed->top += (height - lineHeight - kBandPadding) / 2;
    proposed->bottom = proposed->top + lineHeight + kBandPadding;
}

bool CEditFlat::IsHot() const {
    return (m_bHighlightOnHover && m_bTracking) || (m_bHighlightOnFocus && m_bFocused);
}

void CEditFlat::DrawBorder() {
    CWindowDC dc(m_hWnd);
    RECT window;
    GetWindowRect(&window);
    const int right = window.right - window.left;
    const int bottom = window.bottom - window.top;
    // Each array is indexed by Side, so each edge can have its own colour.
    const COLORREF* colors = IsHot() ? m_crHotBorder : m_crNormalBorder;
    struct Line {
        Side side;
        int x1, y1, x2, y2;
    };
    const Line lines[] = {
        {kLeft, 0, 0, 0, bottom},
        {kTop, -1, 0, right + 1, 0},
        {kRight, right - 1, 1, right - 1, bottom - 1},
        {kBottom, -1, bottom - 1, right + 1, bottom - 1},
    };
    for (const Line& line : lines) {
        CPen pen;
        pen.CreatePen(PS_SOLID, 1, colors[line.side]);
        HGDIOBJ previous = dc.SelectObject(static_cast<HPEN>(pen));
        dc.MoveTo(line.x1, line.y1);
        dc.LineTo(line.x2, line.y2);
        dc.SelectObject(previous);
    }
}

void CEditFlat::PaintNonClient() {
    CWindowDC dc(m_hWnd);
    RECT window;
    GetWindowRect(&window);
    RECT client;
    GetClientRect(&client);
    // The client rectangle is converted to coordinates relative to the window's top-left corner,
    // which is where a window DC has its origin.
    ClientToScreen(&client);
    ::OffsetRect(&client, -window.left, -window.top);
    ::OffsetRect(&window, -window.left, -window.top);

    const RECT above = {window.left, window.top, window.right, client.top};
    const RECT below = {window.left, client.bottom, window.right, window.bottom};
    const RECT right = {client.right, client.top, window.right, client.bottom};
    dc.FillSolidRect(above, m_crBackground);
    dc.FillSolidRect(below, m_crBackground);
    dc.FillSolidRect(right, m_crBackground);
    RECT inner = window;
    ::InflateRect(&inner, -1, -1);
    // Paints a one-pixel ring in the background colour just inside the outer edge, and DrawBorder
    // then draws the outermost pixels.
    if (m_brBackground.GetSafeHandle()) dc.FrameRect(inner, m_brBackground);
    DrawBorder();
}

LRESULT CEditFlat::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_NCCALCSIZE:
        // wParam non-zero means rgrc[0] is the proposed client rectangle; the centred band is then
        // passed on to default processing.
        if (wParam) CenterTextBand(&reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam)->rgrc[0]);
        break;
    case WM_NCPAINT:
        PaintNonClient();
        return 0;
    case WM_NCHITTEST: {
        RECT window;
        GetWindowRect(&window);
        const POINT point = {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
        // Every point in the window, the border included, counts as client area.
        if (::PtInRect(&window, point)) return HTCLIENT;
        break;
    }
    case WM_MOUSEMOVE:
        if (!m_bTracking) {
            TRACKMOUSEEVENT track = {sizeof(track), TME_LEAVE, m_hWnd, 0};
            // TrackMouseEvent has to be requested again after each WM_MOUSELEAVE, so it is
            // requested once for each time the pointer enters.
            m_bTracking = ::TrackMouseEvent(&track) ? 1 : 0;
            if (m_bTracking) DrawBorder();
        }
        break;
    case WM_MOUSELEAVE:
        m_bTracking = 0;
        DrawBorder();
        break;
    case WM_SETFOCUS:
    case WM_KILLFOCUS: {
        // Default processing runs first, so focus has already changed when the border is redrawn.
        const LRESULT result = DefWindowProc(message, wParam, lParam);
        m_bFocused = message == WM_SETFOCUS ? 1 : 0;
        DrawBorder();
        return result;
    }
    }
    return CEdit::WindowProc(message, wParam, lParam);
}

HBRUSH CEditFlat::OnReflectedCtlColor(HDC hdc, UINT) {
    // The brush is created here if no brush exists yet.
    if (!m_brBackground.GetSafeHandle()) m_brBackground.CreateSolidBrush(m_crBackground);
    ::SetBkColor(hdc, m_crBackground);
    ::SetBkMode(hdc, TRANSPARENT);
    ::SetTextColor(hdc, m_crText);
    return m_brBackground;
}
