#pragma once
// A window handle with a C++ object behind it. Binding an existing window
// (SubclassWindow) routes its messages through the one virtual WindowProc;
// whatever WindowProc leaves to DefWindowProc goes to the procedure the
// window had before.
//
// A bound parent first offers WM_CTLCOLOR* and WM_DRAWITEM of a bound child
// to that child (OnReflectedCtlColor, OnReflectedDrawItem); the child's
// answer wins and the parent's WindowProc then does not see the message.
#include <windows.h>

#include "base/VEString.h"

class CWnd {
public:
    CWnd() = default;
    virtual ~CWnd();
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;

    HWND GetSafeHwnd() const { return m_hWnd; }
    operator HWND() const { return m_hWnd; }

    // The wrapper bound to a window, or null.
    static CWnd* FromHandle(HWND hWnd);

    // Binds this object to an existing window and calls PreSubclassWindow.
    // Fails when this object or the window is bound already.
    bool SubclassWindow(HWND hWnd);
    bool SubclassDlgItem(int id, HWND parent);
    // Unbinds; the window's previous procedure comes back when no one has
    // replaced the procedure since. Returns the window.
    HWND UnsubclassWindow();

    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // The window's previous procedure (the class's own for a plain window).
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);

    // Reflected from the parent: a brush to colour this control with, or
    // null to leave the message to the parent. ctlType is CTLCOLOR_*.
    virtual HBRUSH OnReflectedCtlColor(HDC hdc, UINT ctlType);
    // Reflected from the parent: true when this control drew itself.
    virtual bool OnReflectedDrawItem(DRAWITEMSTRUCT* item);

    // Thin helpers over the window functions.
    HWND GetDlgItem(int id) const { return ::GetDlgItem(m_hWnd, id); }
    HWND GetParent() const { return ::GetParent(m_hWnd); }
    void SetWindowText(const wchar_t* text) { ::SetWindowTextW(m_hWnd, text); }
    VEStringW GetWindowText() const;
    // Copies at most size - 1 units and a zero; returns the units copied.
    int GetWindowText(wchar_t* buffer, int size) const { return ::GetWindowTextW(m_hWnd, buffer, size); }
    void SetDlgItemText(int id, const wchar_t* text) { ::SetDlgItemTextW(m_hWnd, id, text); }
    // Returns whether the window was disabled before.
    bool EnableWindow(bool enable = true) { return ::EnableWindow(m_hWnd, enable ? TRUE : FALSE) != FALSE; }
    bool IsWindowEnabled() const { return ::IsWindowEnabled(m_hWnd) != FALSE; }
    // Returns whether the window was visible before.
    bool ShowWindow(int command) { return ::ShowWindow(m_hWnd, command) != FALSE; }
    bool IsWindowVisible() const { return ::IsWindowVisible(m_hWnd) != FALSE; }
    bool IsIconic() const { return ::IsIconic(m_hWnd) != FALSE; }
    bool IsZoomed() const { return ::IsZoomed(m_hWnd) != FALSE; }
    void MoveWindow(int x, int y, int width, int height, bool repaint = true);
    void MoveWindow(const RECT& rect, bool repaint = true);
    bool SetWindowPos(HWND insertAfter, int x, int y, int cx, int cy, UINT flags);
    void GetClientRect(RECT* rect) const { ::GetClientRect(m_hWnd, rect); }
    void GetWindowRect(RECT* rect) const { ::GetWindowRect(m_hWnd, rect); }
    void ScreenToClient(POINT* point) const { ::ScreenToClient(m_hWnd, point); }
    void ScreenToClient(RECT* rect) const;
    void ClientToScreen(POINT* point) const { ::ClientToScreen(m_hWnd, point); }
    void ClientToScreen(RECT* rect) const;
    void Invalidate(bool erase = true) { ::InvalidateRect(m_hWnd, nullptr, erase ? TRUE : FALSE); }
    void InvalidateRect(const RECT* rect, bool erase = true) { ::InvalidateRect(m_hWnd, rect, erase ? TRUE : FALSE); }
    void UpdateWindow() { ::UpdateWindow(m_hWnd); }
    UINT_PTR SetTimer(UINT_PTR id, UINT elapseMs) { return ::SetTimer(m_hWnd, id, elapseMs, nullptr); }
    bool KillTimer(UINT_PTR id) { return ::KillTimer(m_hWnd, id) != FALSE; }
    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
    bool PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
    DWORD GetStyle() const { return static_cast<DWORD>(::GetWindowLongPtrW(m_hWnd, GWL_STYLE)); }
    DWORD GetExStyle() const { return static_cast<DWORD>(::GetWindowLongPtrW(m_hWnd, GWL_EXSTYLE)); }
    // Remove, then add style bits; with swpFlags, apply them through
    // SetWindowPos (for example SWP_FRAMECHANGED). True when the style changed.
    bool ModifyStyle(DWORD remove, DWORD add, UINT swpFlags = 0);
    bool ModifyStyleEx(DWORD remove, DWORD add, UINT swpFlags = 0);
    void SetFont(HFONT font, bool redraw = true);
    HFONT GetFont() const;
    HICON SetIcon(HICON icon, bool big);
    HWND SetFocus() { return ::SetFocus(m_hWnd); }
    HMENU GetSystemMenu(bool revert) const { return ::GetSystemMenu(m_hWnd, revert ? TRUE : FALSE); }
    // The system owns `region` afterwards: detach it from its CRgn.
    int SetWindowRgn(HRGN region, bool redraw) { return ::SetWindowRgn(m_hWnd, region, redraw ? TRUE : FALSE); }
    bool DestroyWindow();
    // Centres the window over its visible owner, or else in the work area of
    // the monitor nearest to it; it stays inside that work area.
    void CenterWindow();

    HWND m_hWnd = nullptr;

protected:
    // Called once the window is bound and its messages reach WindowProc.
    virtual void PreSubclassWindow();

private:
    static LRESULT CALLBACK SubclassProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT Dispatch(UINT message, WPARAM wParam, LPARAM lParam);
    bool ReflectToChild(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
    void Unbind(bool restoreProcedure);

    WNDPROC m_pfnSuper = nullptr;
};
