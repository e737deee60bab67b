/*
 * Keeps a layered popup window sized and placed around an owner window and fills it with a
 * rendered shadow picture. Create swaps in AttachProc as the owner's window procedure. AttachProc
 * finds this object and the previous procedure through window properties and sends each message to
 * OnOwnerMessage first. Move, size, show, paint and end-of-drag messages then move, re-render,
 * show or hide the shadow. The m_nStatus bits and m_bUpdate carry state between those messages,
 * and Detach or WM_DESTROY reset it. m_hWnd holds -1 whenever there is no shadow window.
 */
#include "ui/CDropShadow.h"

#include <algorithm>
#include <cstring>

#include "ui/ShadowPicture.h"

namespace {

const wchar_t kClassName[] = L"UPWnd";
const wchar_t kSizeProp[] = L"SIZE";
const wchar_t kResizeProp[] = L"RESIZE";
const wchar_t kThisProp[] = L"THIS";
const wchar_t kWindowProcProp[] = L"WINDOWPROC";

const BYTE kEnabled = 1;
const BYTE kShown = 2;
const BYTE kOwnerVisible = 4;

// Limits the value to [low, high] before narrowing, so 200 stored as a signed char becomes 127 and
// does not wrap.
template <typename T>
T Clamp(int value, int low, int high) {
    return static_cast<T>(std::min(std::max(value, low), high));
}

}  // namespace

CDropShadow::~CDropShadow() {
    Detach();
}

void CDropShadow::Detach() {
    // The owner may already be gone, and then its procedure and properties go with it.
    if (m_hOwner && ::IsWindow(m_hOwner)) {
        const WNDPROC current = reinterpret_cast<WNDPROC>(::GetWindowLongPtrW(m_hOwner, GWLP_WNDPROC));
        // Someone who replaced the procedure after us still forwards to it:
        // then the properties must stay, and the procedure does nothing but forward.
        if (current == &CDropShadow::AttachProc) {
            ::SetWindowLongPtrW(m_hOwner, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnOwnerProc));
            ::RemovePropW(m_hOwner, kThisProp);
            ::RemovePropW(m_hOwner, kWindowProcProp);
        } else if (::GetPropW(m_hOwner, kThisProp) == this) {
            ::SetPropW(m_hOwner, kThisProp, nullptr);
        }
    }
    if (HasShadowWindow()) ::DestroyWindow(m_hWnd);
    // -1 is the "no shadow window" marker that HasShadowWindow checks.
    m_hWnd = reinterpret_cast<HWND>(-1);
    m_hOwner = nullptr;
    m_nStatus = 0;
}

bool CDropShadow::HasShadowWindow() const {
    return m_hWnd != reinterpret_cast<HWND>(-1) && ::IsWindow(m_hWnd);
}

void CDropShadow::SetSize(int size) {
    m_nSize = Clamp<signed char>(size, -127, 127);
    RenderIfShown();
}

void CDropShadow::SetDarkness(unsigned darkness) {
    m_nDarkness = static_cast<BYTE>(std::min(darkness, 255u));
    RenderIfShown();
}

void CDropShadow::SetSharpness(unsigned sharpness) {
    m_nSharpness = static_cast<BYTE>(std::min(sharpness, 255u));
    RenderIfShown();
}

void CDropShadow::SetPosition(int xOffset, int yOffset) {
    m_nxOffset = Clamp<signed char>(xOffset, -127, 127);
    m_nyOffset = Clamp<signed char>(yOffset, -127, 127);
    RenderIfShown();
}

void CDropShadow::SetColor(COLORREF color) {
    m_Color = color;
    RenderIfShown();
}

void CDropShadow::RenderIfShown() {
    if (!(m_nStatus & kShown) || !HasShadowWindow()) return;
    // The shadow is a popup owned by the owner, so GetParent returns that owner.
    if (HWND owner = ::GetParent(m_hWnd)) Update(owner);
}

bool CDropShadow::Create(HWND owner) {
    // The properties tie one shadow to one owner.
    if (!::IsWindow(owner) || HasShadowWindow() || ::GetPropW(owner, kWindowProcProp)) return false;
    HINSTANCE instance = ::GetModuleHandleW(nullptr);
    WNDCLASSEXW wc = {};
    wc.cbSize = sizeof(wc);
    wc.style = CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = &CDropShadow::ShadowProc;
    wc.hInstance = instance;
    wc.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszClassName = kClassName;
    ::RegisterClassExW(&wc);  // fails harmlessly when the class exists already

    // The window starts with zero size, and the first Update gives it both its size and its
    // picture.
    m_hWnd = ::CreateWindowExW(WS_EX_LAYERED, kClassName, nullptr, WS_POPUP | WS_CLIPSIBLINGS | WS_CLIPCHILDREN,
            CW_USEDEFAULT, 0, 0, 0, owner, nullptr, instance, nullptr);
    if (!m_hWnd) {
        m_hWnd = reinterpret_cast<HWND>(-1);
        return false;
    }
    m_hOwner = owner;
    // Only the enabled bit is set here; the shadow is shown only on the owner's first
    // non-minimised WM_SIZE or WM_SHOWWINDOW.
    m_nStatus = kEnabled;
    ::SetPropW(m_hWnd, kSizeProp, reinterpret_cast<HANDLE>(static_cast<INT_PTR>(m_nSize)));
    ::SetPropW(m_hWnd, kResizeProp, this);

    // The old procedure is read and stored in the properties before the swap, so AttachProc can
    // forward the first message it receives.
    m_pfnOwnerProc = reinterpret_cast<WNDPROC>(::GetWindowLongPtrW(owner, GWLP_WNDPROC));
    ::SetPropW(owner, kThisProp, this);
    ::SetPropW(owner, kWindowProcProp, reinterpret_cast<HANDLE>(m_pfnOwnerProc));
    ::SetWindowLongPtrW(owner, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&CDropShadow::AttachProc));
    ::UpdateWindow(owner);
    return true;
}

std::vector<DWORD> CDropShadow::RenderPicture(int width, int height, int size, int sharpness, int darkness,
                                              int xOffset, int yOffset, COLORREF color) {
    // Each row is one span from 0 to width, which is the outline of a rectangular owner; a
    // negative height gives no rows.
    const std::vector<ShadowSpan> rows(height > 0 ? height : 0, ShadowSpan{0, width});
    const ShadowParams params = {size, sharpness, darkness, xOffset, yOffset, color};
    return RenderShadowPicture(rows, width, params);
}

void CDropShadow::Update(HWND owner) {
    RECT window;
    ::GetWindowRect(owner, &window);
    const int ownerWidth = window.right - window.left;
    const int ownerHeight = window.bottom - window.top;
    const ShadowParams params = {m_nSize, m_nSharpness, m_nDarkness, m_nxOffset, m_nyOffset, m_Color};
    const std::vector<DWORD> pixels =
            RenderShadowPicture(GetOwnerRowSpans(owner, ownerWidth, ownerHeight), ownerWidth, params);
    // The picture goes past the owner by m_nSize on every side, so a 200 x 100 owner with size 10
    // gets a 220 x 120 shadow.
    const int width = ownerWidth + 2 * m_nSize;
    const int height = ownerHeight + 2 * m_nSize;
    if (pixels.empty()) return;

    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;  // top row first
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP picture = ::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!picture || !bits) {
        if (picture) ::DeleteObject(picture);
        return;
    }
    std::memcpy(bits, pixels.data(), pixels.size() * sizeof(DWORD));

    HDC memory = ::CreateCompatibleDC(nullptr);
    HGDIOBJ previous = ::SelectObject(memory, picture);
    // With the owner at (100, 100), offset 5 and size 10, the shadow's top-left corner is at (95,
    // 95).
    POINT position = {window.left + m_nxOffset - m_nSize, window.top + m_nyOffset - m_nSize};
    SIZE extent = {width, height};
    POINT source = {0, 0};
    // The constant alpha is 255 and AC_SRC_ALPHA makes each pixel's own alpha blend it, which is
    // why the picture is premultiplied.
    BLENDFUNCTION blend = {AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    ::SetWindowPos(m_hWnd, nullptr, position.x, position.y, width, height, SWP_NOACTIVATE | SWP_NOZORDER);
    ::UpdateLayeredWindow(m_hWnd, nullptr, &position, &extent, memory, &source, 0, &blend, ULW_ALPHA);
    ::SelectObject(memory, previous);
    ::DeleteDC(memory);
    ::DeleteObject(picture);
}

// The properties are read from the window each time, so Detach can turn this procedure into a
// plain forwarder by clearing THIS.
LRESULT CALLBACK CDropShadow::AttachProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    CDropShadow* self = static_cast<CDropShadow*>(::GetPropW(hWnd, kThisProp));
    WNDPROC previous = reinterpret_cast<WNDPROC>(::GetPropW(hWnd, kWindowProcProp));
    // If the previous procedure is unknown there is nothing to forward to, so the message is
    // answered with 0.
    if (!previous) return 0;
    if (!self) return ::CallWindowProcW(previous, hWnd, message, wParam, lParam);
    LRESULT result = 0;
    if (self->OnOwnerMessage(hWnd, message, wParam, lParam, &result)) return result;
    return ::CallWindowProcW(previous, hWnd, message, wParam, lParam);
}

bool CDropShadow::OnOwnerMessage(HWND owner, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    switch (message) {
    case WM_MOVE:
        if (m_nStatus & kShown) {
            RECT window;
            ::GetWindowRect(owner, &window);
            ::SetWindowPos(m_hWnd, nullptr, window.left + m_nxOffset - m_nSize, window.top + m_nyOffset - m_nSize,
                    0, 0, SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOZORDER);
        }
        return false;
    case WM_SIZE:
        OnOwnerSize(owner, wParam, lParam);
        return false;
    case WM_PAINT:
        *result = ::CallWindowProcW(m_pfnOwnerProc, owner, message, wParam, lParam);
        if (m_bUpdate) {
            Update(owner);
            m_bUpdate = false;
        }
        // The owner procedure has already run, so returning true stops AttachProc from calling it
        // a second time.
        return true;
    case WM_SHOWWINDOW:
        // If the shadow is disabled, the message goes to the owner procedure through AttachProc as
        // usual.
        if (!(m_nStatus & kEnabled)) return false;
        *result = ::CallWindowProcW(m_pfnOwnerProc, owner, message, wParam, lParam);
        OnOwnerShow(owner, wParam != FALSE);
        return true;
    case WM_EXITSIZEMOVE:
        if (m_nStatus & kShown) Update(owner);
        ::SetWindowLongPtrW(owner, GWL_STYLE, ::GetWindowLongPtrW(owner, GWL_STYLE) | WS_SYSMENU);
        return false;
    case WM_DESTROY:
        if (HasShadowWindow()) ::DestroyWindow(m_hWnd);
        m_hWnd = reinterpret_cast<HWND>(-1);
        m_nStatus = 0;
        // The owner procedure is not restored here, and returning false still lets the owner
        // receive WM_DESTROY.
        return false;
    }
    return false;
}

void CDropShadow::OnOwnerSize(HWND owner, WPARAM type, LPARAM size) {
    if (!(m_nStatus & kEnabled)) return;
    // A minimised owner hides the shadow and clears the shown bit, so the next visible WM_SIZE
    // takes the first-show path again.
    if (type == SIZE_MINIMIZED) {
        ::ShowWindow(m_hWnd, SW_HIDE);
        m_nStatus &= ~kShown;
    } else if (::GetWindowLongPtrW(owner, GWL_STYLE) & WS_VISIBLE) {
        m_nStatus |= kOwnerVisible;
        if (!(m_nStatus & kShown)) {
            m_nStatus |= kShown;
            Update(owner);
            ::ShowWindow(m_hWnd, SW_SHOWNA);
            // The picture rendered before showing is rendered again at the owner's next paint.
            m_bUpdate = true;
        } else if (LOWORD(size) > LOWORD(m_WndSize) || HIWORD(size) > HIWORD(m_WndSize)) {
            // Growing: render once at the next paint rather than on every step.
            m_bUpdate = true;
        } else {
            // A size no larger in either dimension re-renders at once: going from 400 x 300 to 380
            // x 300 lands here, while 420 x 300 is deferred.
            Update(owner);
        }
    }
    // The size is recorded even when disabled or invisible, so growth is always judged against the
    // last WM_SIZE.
    m_WndSize = size;
}

void CDropShadow::OnOwnerShow(HWND owner, bool showing) {
    m_nStatus &= ~(kShown | kOwnerVisible);
    if (!showing) {
        ::ShowWindow(m_hWnd, SW_HIDE);
        return;
    }
    m_nStatus |= kOwnerVisible;
    // A maximised or minimised owner is marked visible but gets no shadow.
    if (!::IsZoomed(owner) && !::IsIconic(owner)) m_nStatus |= kShown;
    m_bUpdate = true;
    if ((m_nStatus & kShown) && ::GetParent(m_hWnd)) {
        ::ShowWindow(m_hWnd, SW_SHOWNA);
        Update(owner);
    } else {
        ::ShowWindow(m_hWnd, SW_HIDE);
    }
}

LRESULT CDropShadow::ResizeHitTest(const RECT& owner, POINT point) {
    const bool left = point.x < owner.left;
    const bool right = point.x >= owner.right;
    const bool top = point.y < owner.top;
    const bool bottom = point.y >= owner.bottom;
    // Corners come first: with the owner at {100, 100, 300, 200}, the point (95, 95) is HTTOPLEFT
    // and (95, 150) is HTLEFT.
    if (top) return left ? HTTOPLEFT : right ? HTTOPRIGHT : HTTOP;
    if (bottom) return left ? HTBOTTOMLEFT : right ? HTBOTTOMRIGHT : HTBOTTOM;
    if (left) return HTLEFT;
    if (right) return HTRIGHT;
    return HTNOWHERE;
}

LRESULT CALLBACK CDropShadow::ShadowProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    CDropShadow* self = static_cast<CDropShadow*>(::GetPropW(hWnd, kResizeProp));
    // Messages that arrive before Create sets the RESIZE property, during window creation, get
    // default handling.
    if (!self) return ::DefWindowProcW(hWnd, message, wParam, lParam);
    if (!self->m_bResizeBorder) {
        // The shadow takes no part in the mouse: clicks on it do nothing,
        // not even take the activation from the owner.
        if (message == WM_MOUSEMOVE || message == WM_LBUTTONDOWN) return 0;
        if (message == WM_MOUSEACTIVATE) return MA_NOACTIVATE;
        return ::DefWindowProcW(hWnd, message, wParam, lParam);
    }
    HWND owner = ::GetParent(hWnd);
    switch (message) {
    case WM_NCHITTEST: {
        if (!owner) break;
        RECT ownerRect;
        ::GetWindowRect(owner, &ownerRect);
        // The coordinates are cast to short so that points on monitors left of or above the
        // primary one stay negative.
        const POINT point = {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
        const LRESULT hit = ResizeHitTest(ownerRect, point);
        if (hit != HTNOWHERE) return hit;
        break;
    }
    case WM_NCLBUTTONDOWN:
        if (owner && wParam >= HTLEFT && wParam <= HTBOTTOMRIGHT) {
            // WMSZ_LEFT .. WMSZ_BOTTOMRIGHT follow the hit codes in the same order.
            ::SendMessageW(owner, WM_SYSCOMMAND, SC_SIZE | (wParam - HTLEFT + WMSZ_LEFT), lParam);
            return 0;
        }
        break;
    }
    return ::DefWindowProcW(hWnd, message, wParam, lParam);
}
