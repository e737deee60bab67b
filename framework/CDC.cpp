#include "framework/CDC.h"

CDC::~CDC() {
    DeleteDC();
}

void CDC::Attach(HDC hdc) {
    DeleteDC();
    m_hDC = hdc;
    m_bOwned = false;
}

HDC CDC::Detach() {
    HDC hdc = m_hDC;
    m_hDC = nullptr;
    m_bOwned = false;
    return hdc;
}

bool CDC::CreateCompatibleDC(HDC reference) {
    DeleteDC();
    m_hDC = ::CreateCompatibleDC(reference);
    m_bOwned = m_hDC != nullptr;
    return m_bOwned;
}

bool CDC::DeleteDC() {
    if (!m_hDC) return false;
    const bool deleted = m_bOwned && ::DeleteDC(m_hDC) != FALSE;
    m_hDC = nullptr;
    m_bOwned = false;
    return deleted;
}

SIZE CDC::SetWindowExt(int cx, int cy) {
    SIZE previous = {};
    ::SetWindowExtEx(m_hDC, cx, cy, &previous);
    return previous;
}

SIZE CDC::GetWindowExt() const {
    SIZE size = {};
    ::GetWindowExtEx(m_hDC, &size);
    return size;
}

SIZE CDC::SetViewportExt(int cx, int cy) {
    SIZE previous = {};
    ::SetViewportExtEx(m_hDC, cx, cy, &previous);
    return previous;
}

SIZE CDC::GetViewportExt() const {
    SIZE size = {};
    ::GetViewportExtEx(m_hDC, &size);
    return size;
}

POINT CDC::SetWindowOrg(int x, int y) {
    POINT previous = {};
    ::SetWindowOrgEx(m_hDC, x, y, &previous);
    return previous;
}

POINT CDC::GetWindowOrg() const {
    POINT origin = {};
    ::GetWindowOrgEx(m_hDC, &origin);
    return origin;
}

POINT CDC::SetViewportOrg(int x, int y) {
    POINT previous = {};
    ::SetViewportOrgEx(m_hDC, x, y, &previous);
    return previous;
}

POINT CDC::GetViewportOrg() const {
    POINT origin = {};
    ::GetViewportOrgEx(m_hDC, &origin);
    return origin;
}

void CDC::FillSolidRect(const RECT& rect, COLORREF color) {
    const COLORREF previous = ::SetBkColor(m_hDC, color);
    ::ExtTextOutW(m_hDC, 0, 0, ETO_OPAQUE, &rect, nullptr, 0, nullptr);
    ::SetBkColor(m_hDC, previous);
}

void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF color) {
    const RECT rect = {x, y, x + cx, y + cy};
    FillSolidRect(rect, color);
}

bool CDC::TransparentBlt(int x, int y, int width, int height, HDC source, int xSource, int ySource,
        int sourceWidth, int sourceHeight, UINT transparent) {
    return ::GdiTransparentBlt(m_hDC, x, y, width, height, source, xSource, ySource, sourceWidth, sourceHeight,
                   transparent) != FALSE;
}
