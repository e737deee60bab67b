#pragma once
// A soft drop shadow for a frameless window: a layered window of class
// "UPWnd" owned by the window, kept under and around it. It attaches itself
// by replacing the owner's window procedure, so it follows every move,
// resize, show, hide and minimise without the owner's code knowing.
#include <windows.h>

#include <vector>

class CDropShadow {
public:
    CDropShadow() = default;
    // Gives the owner its window procedure back and destroys the shadow window.
    ~CDropShadow();
    CDropShadow(const CDropShadow&) = delete;
    CDropShadow& operator=(const CDropShadow&) = delete;

    void SetSize(int size);
    void SetDarkness(unsigned darkness);
    void SetSharpness(unsigned sharpness);
    void SetPosition(int xOffset, int yOffset);
    void SetColor(COLORREF color);
    void SetResizeBorder(bool on) { m_bResizeBorder = on; }
    // Registers "UPWnd", creates the shadow window and attaches to `owner`.
    bool Create(HWND owner);

    HWND GetShadowWindow() const { return m_hWnd; }

    // The premultiplied BGRA picture (top row first) for an owner of
    // `width` x `height` without a window region, with these settings.
    static std::vector<DWORD> RenderPicture(int width, int height, int size, int sharpness, int darkness,
                                            int xOffset, int yOffset, COLORREF color);

    HWND m_hWnd = reinterpret_cast<HWND>(-1);
    bool m_bResizeBorder = true;
    WNDPROC m_pfnOwnerProc = nullptr;
    BYTE m_nStatus = 0;  // bit 0 enabled, bit 1 shown, bit 2 owner visible
    BYTE m_nDarkness = 150;
    BYTE m_nSharpness = 5;
    signed char m_nSize = 0;
    signed char m_nxOffset = 5;
    signed char m_nyOffset = 5;
    LPARAM m_WndSize = 0;
    bool m_bUpdate = false;
    COLORREF m_Color = RGB(0, 0, 0);

    // With the resize border on: the sizing hit code of a point on the
    // shadow around `owner` (screen coordinates), HTNOWHERE over the owner.
    static LRESULT ResizeHitTest(const RECT& owner, POINT point);

private:
    static LRESULT CALLBACK AttachProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK ShadowProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
    // True when the message was answered (with *result) and must not be passed on.
    bool OnOwnerMessage(HWND owner, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
    void OnOwnerSize(HWND owner, WPARAM type, LPARAM size);
    void OnOwnerShow(HWND owner, bool showing);
    // Renders the picture for the owner's outline and shows it around the owner.
    void Update(HWND owner);
    void RenderIfShown();
    bool HasShadowWindow() const;
    void Detach();

    HWND m_hOwner = nullptr;
};
