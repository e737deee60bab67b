#pragma once
// A device context. Attach borrows a handle (never deleted here); a context
// made by CreateCompatibleDC is owned and deleted with the wrapper.
#include <windows.h>

#include "base/VEString.h"

class CDC {
public:
    CDC() = default;
    virtual ~CDC();
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;

    HDC GetSafeHdc() const { return m_hDC; }
    operator HDC() const { return m_hDC; }

    // Borrows `hdc`; an owned context held before is deleted.
    void Attach(HDC hdc);
    // Lets go of the context without deleting it.
    HDC Detach();
    // An owned memory context compatible with `reference` (null: the screen).
    bool CreateCompatibleDC(HDC reference);
    // Deletes an owned context; a borrowed one is only let go.
    bool DeleteDC();

    HGDIOBJ SelectObject(HGDIOBJ object) { return ::SelectObject(m_hDC, object); }
    HBITMAP SelectObject(HBITMAP bitmap) { return static_cast<HBITMAP>(::SelectObject(m_hDC, bitmap)); }
    HFONT SelectObject(HFONT font) { return static_cast<HFONT>(::SelectObject(m_hDC, font)); }
    HBRUSH SelectObject(HBRUSH brush) { return static_cast<HBRUSH>(::SelectObject(m_hDC, brush)); }
    HPEN SelectObject(HPEN pen) { return static_cast<HPEN>(::SelectObject(m_hDC, pen)); }
    // Null removes the clip region.
    int SelectClipRgn(HRGN region) { return ::SelectClipRgn(m_hDC, region); }
    int GetClipBox(RECT* rect) const { return ::GetClipBox(m_hDC, rect); }

    int SetBkMode(int mode) { return ::SetBkMode(m_hDC, mode); }
    COLORREF SetBkColor(COLORREF color) { return ::SetBkColor(m_hDC, color); }
    COLORREF SetTextColor(COLORREF color) { return ::SetTextColor(m_hDC, color); }
    int SetStretchBltMode(int mode) { return ::SetStretchBltMode(m_hDC, mode); }

    int SetMapMode(int mode) { return ::SetMapMode(m_hDC, mode); }
    int GetMapMode() const { return ::GetMapMode(m_hDC); }
    SIZE SetWindowExt(int cx, int cy);
    SIZE SetWindowExt(SIZE size) { return SetWindowExt(size.cx, size.cy); }
    SIZE GetWindowExt() const;
    SIZE SetViewportExt(int cx, int cy);
    SIZE SetViewportExt(SIZE size) { return SetViewportExt(size.cx, size.cy); }
    SIZE GetViewportExt() const;
    POINT SetWindowOrg(int x, int y);
    POINT GetWindowOrg() const;
    POINT SetViewportOrg(int x, int y);
    POINT GetViewportOrg() const;
    void LPtoDP(POINT* points, int count = 1) const { ::LPtoDP(m_hDC, points, count); }
    void LPtoDP(RECT* rect) const { LPtoDP(reinterpret_cast<POINT*>(rect), 2); }
    void DPtoLP(POINT* points, int count = 1) const { ::DPtoLP(m_hDC, points, count); }
    void DPtoLP(RECT* rect) const { DPtoLP(reinterpret_cast<POINT*>(rect), 2); }

    // Fills with a colour through ExtTextOut; the background colour is kept.
    void FillSolidRect(const RECT& rect, COLORREF color);
    void FillSolidRect(int x, int y, int cx, int cy, COLORREF color);
    void FillRect(const RECT& rect, HBRUSH brush) { ::FillRect(m_hDC, &rect, brush); }
    void FrameRect(const RECT& rect, HBRUSH brush) { ::FrameRect(m_hDC, &rect, brush); }
    bool FrameRgn(HRGN region, HBRUSH brush, int width, int height) {
        return ::FrameRgn(m_hDC, region, brush, width, height) != FALSE;
    }
    bool MoveTo(int x, int y) { return ::MoveToEx(m_hDC, x, y, nullptr) != FALSE; }
    bool LineTo(int x, int y) { return ::LineTo(m_hDC, x, y) != FALSE; }
    COLORREF GetPixel(int x, int y) const { return ::GetPixel(m_hDC, x, y); }
    int DrawText(const wchar_t* text, int count, RECT* rect, UINT format) {
        return ::DrawTextW(m_hDC, text, count, rect, format);
    }
    int DrawText(const VEStringW& text, RECT* rect, UINT format) {
        return ::DrawTextW(m_hDC, text.c_str(), text.GetLength(), rect, format);
    }
    bool DrawIcon(int x, int y, HICON icon) { return ::DrawIcon(m_hDC, x, y, icon) != FALSE; }
    bool DrawIconEx(int x, int y, HICON icon, int cx, int cy, UINT flags = DI_NORMAL) {
        return ::DrawIconEx(m_hDC, x, y, icon, cx, cy, 0, nullptr, flags) != FALSE;
    }
    bool BitBlt(int x, int y, int width, int height, HDC source, int xSource, int ySource, DWORD rop) {
        return ::BitBlt(m_hDC, x, y, width, height, source, xSource, ySource, rop) != FALSE;
    }
    // Copies leaving out the pixels of colour `transparent`.
    bool TransparentBlt(int x, int y, int width, int height, HDC source, int xSource, int ySource,
            int sourceWidth, int sourceHeight, UINT transparent);

    HDC m_hDC = nullptr;

protected:
    bool m_bOwned = false;
};
