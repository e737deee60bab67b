// The custom controls as live windows on the screen: the flat button's
// colours through hover, press and disable, its clicks; the flat edit's
// centred text band and border; the progress bar under a button.
#include <gtest/gtest.h>

#include <string>

#include "framework/CGdiplusSession.h"
#include "framework/CWnd.h"
#include "tests/ui/LookAsserts.h"
#include "ui/CButtonEx.h"
#include "ui/CButtonST.h"
#include "ui/CEditFlat.h"
#include "ui/VEProgress.h"

namespace {

const wchar_t kParentClass[] = L"VELookTestParent";
const COLORREF kFace = RGB(19, 121, 184);
const COLORREF kHover = RGB(113, 174, 212);
const COLORREF kBorder = RGB(176, 196, 223);
const int kButtonId = 1;

// Stands for the dialog: reflects the children's messages, counts clicks.
class ParentWindow : public CWnd {
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_COMMAND && LOWORD(wParam) == kButtonId && HIWORD(wParam) == BN_CLICKED) ++clicks;
        return CWnd::WindowProc(message, wParam, lParam);
    }
    int clicks = 0;
};

void Pump(int rounds = 10) {
    for (int round = 0; round < rounds; ++round) {
        MSG msg;
        while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        }
        ::Sleep(15);
    }
}

COLORREF ScreenPixel(HWND window, int x, int y) {
    POINT point = {x, y};
    ::ClientToScreen(window, &point);
    HDC screen = ::GetDC(nullptr);
    const COLORREF color = ::GetPixel(screen, point.x, point.y);
    ::ReleaseDC(nullptr, screen);
    return color;
}

class LiveControls : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        WNDCLASSEXW wc = {};
        wc.cbSize = sizeof(wc);
        wc.lpfnWndProc = ::DefWindowProcW;
        wc.hInstance = ::GetModuleHandleW(nullptr);
        wc.hbrBackground = static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH));
        wc.lpszClassName = kParentClass;
        ::RegisterClassExW(&wc);
    }

    void SetUp() override {
        ASSERT_TRUE(m_gdiplus.Startup());
        ::SetCursorPos(1270, 1010);
        m_hParent = ::CreateWindowExW(0, kParentClass, L"", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 200, 200, 420,
                240, nullptr, nullptr, ::GetModuleHandleW(nullptr), nullptr);
        ASSERT_NE(m_hParent, nullptr);
        ASSERT_TRUE(m_parent.SubclassWindow(m_hParent));
    }

    void TearDown() override {
        ::DestroyWindow(m_hParent);
        Pump(2);
    }

    HWND Child(const wchar_t* cls, const wchar_t* text, DWORD style, int x, int y, int cx, int cy, int id,
               DWORD exStyle = 0) {
        return ::CreateWindowExW(exStyle, cls, text, WS_CHILD | WS_VISIBLE | style, x, y, cx, cy, m_hParent,
                reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), ::GetModuleHandleW(nullptr), nullptr);
    }

    // An install-like button at (100, 40), 200 x 40.
    void MakeButton() {
        m_hButton = Child(L"BUTTON", L"Install", 0, 100, 40, 200, 40, kButtonId);
        ASSERT_TRUE(m_button.SubclassWindow(m_hButton));
        m_button.SetCornerEllipse(2, 2);
        m_button.SetFaceColor(kFace);
        m_button.SetCaptionEnlargement(5);
        Pump();
    }

    void MoveCursorTo(HWND window, int x, int y) {
        POINT point = {x, y};
        ::ClientToScreen(window, &point);
        ::SetCursorPos(point.x, point.y);
        ::SendMessageW(window, WM_MOUSEMOVE, 0, MAKELPARAM(x, y));
        Pump();
    }

    CGdiplusSession m_gdiplus;
    HWND m_hParent = nullptr;
    ParentWindow m_parent;
    HWND m_hButton = nullptr;
    CButtonEx m_button;
};

TEST_F(LiveControls, FlatButtonIsOwnerDrawnWithARoundedRegion) {
    MakeButton();
    EXPECT_EQ(static_cast<UINT>(BS_OWNERDRAW), m_button.GetButtonStyle() & BS_TYPEMASK);
    HRGN region = ::CreateRectRgn(0, 0, 0, 0);
    EXPECT_NE(ERROR, ::GetWindowRgn(m_hButton, region));
    EXPECT_TRUE(::PtInRegion(region, 100, 20));
    EXPECT_TRUE(::PtInRegion(region, 199, 39));
    ::DeleteObject(region);
    EXPECT_COLOR(kFace, ScreenPixel(m_hButton, 5, 5));
}

TEST_F(LiveControls, FlatButtonShadesUnderThePointerAndWhenDisabled) {
    MakeButton();
    MoveCursorTo(m_hButton, 20, 20);
    EXPECT_EQ(1, m_button.m_bHover);
    EXPECT_COLOR(kHover, ScreenPixel(m_hButton, 5, 5));

    m_button.SetDisabledFaceColor(RGB(255, 255, 255));
    m_button.EnableWindow(false);
    Pump();
    MoveCursorTo(m_hButton, 30, 20);
    EXPECT_COLOR(RGB(255, 255, 255), ScreenPixel(m_hButton, 5, 5)) << "disabled wins over hover";

    m_button.EnableWindow(true);
    ::SendMessageW(m_hButton, WM_MOUSELEAVE, 0, 0);
    Pump();
    EXPECT_EQ(0, m_button.m_bHover);
    EXPECT_COLOR(kFace, ScreenPixel(m_hButton, 5, 5));
}

TEST_F(LiveControls, FlatButtonClicksOnlyWhenReleasedWhereThePressBegan) {
    MakeButton();
    MoveCursorTo(m_hButton, 20, 20);
    ::SendMessageW(m_hButton, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(20, 20));
    Pump();
    EXPECT_EQ(1, m_button.m_bPressed);
    EXPECT_COLOR(RGB(15, 96, 147), ScreenPixel(m_hButton, 5, 5));
    ::SendMessageW(m_hButton, WM_LBUTTONUP, 0, MAKELPARAM(20, 20));
    Pump();
    EXPECT_EQ(1, m_parent.clicks);

    ::SendMessageW(m_hButton, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(20, 20));
    Pump();
    MoveCursorTo(m_hParent, 10, 10);  // dragged off the button
    ::SendMessageW(m_hButton, WM_LBUTTONUP, 0, MAKELPARAM(-90, -30));
    Pump();
    EXPECT_EQ(1, m_parent.clicks);
    EXPECT_EQ(0, m_button.m_bPressed);
    EXPECT_NE(m_hButton, ::GetCapture());
}

TEST_F(LiveControls, ProgressBarDoesNotPaintOverTheButtonAboveIt) {
    MakeButton();
    HWND bar = Child(L"STATIC", L"", 0, 20, 45, 380, 3, 2);
    VEProgress progress;
    ASSERT_TRUE(progress.SubclassWindow(bar));
    ::InvalidateRect(bar, nullptr, FALSE);
    Pump();
    EXPECT_COLOR(kFace, ScreenPixel(m_hButton, 100, 6));
    EXPECT_COLOR(RGB(153, 217, 234), ScreenPixel(bar, 10, 1));
    progress.UnsubclassWindow();
}

TEST_F(LiveControls, FlatEditCentresItsTextBandWhateverItsHeight) {
    for (int height : {24, 28, 41}) {
        SCOPED_TRACE("height " + std::to_string(height));
        // a bordered edit of a dialog template gets the client edge
        HWND hEdit = Child(L"EDIT", L"C:\\Program Files", ES_AUTOHSCROLL, 20, 120, 300, height, 3,
                WS_EX_CLIENTEDGE);
        CEditFlat edit;
        ASSERT_TRUE(edit.SubclassWindow(hEdit));
        edit.SetFlatColors(RGB(255, 255, 255), kBorder);
        Pump();

        RECT window, client;
        ::GetWindowRect(hEdit, &window);
        ::GetClientRect(hEdit, &client);
        ::MapWindowPoints(hEdit, nullptr, reinterpret_cast<POINT*>(&client), 2);
        const int above = client.top - window.top;
        const int below = window.bottom - client.bottom;
        EXPECT_LE(std::abs(above - below), 1) << "above " << above << ", below " << below;
        EXPECT_GT(client.bottom - client.top, 8);

        EXPECT_EQ(HTCLIENT, ::SendMessageW(hEdit, WM_NCHITTEST, 0, MAKELPARAM(window.left, window.top)));
        EXPECT_EQ(HTCLIENT, ::SendMessageW(hEdit, WM_NCHITTEST, 0, MAKELPARAM(window.right - 1, window.bottom - 1)));

        HDC screen = ::GetDC(nullptr);
        EXPECT_COLOR(kBorder, ::GetPixel(screen, window.left, window.top + height / 2));
        EXPECT_COLOR(kBorder, ::GetPixel(screen, window.left + 150, window.bottom - 1));
        EXPECT_COLOR(RGB(255, 255, 255), ::GetPixel(screen, window.left + 150, window.top + 1));
        ::ReleaseDC(nullptr, screen);
        edit.UnsubclassWindow();
        ::DestroyWindow(hEdit);
    }
}

TEST_F(LiveControls, ColourButtonPaintsItsColoursAndShowsItsCursor) {
    HWND hButton = Child(L"BUTTON", L"custom installation >>", 0, 20, 150, 200, 30, 4);
    CButtonST button;
    ASSERT_TRUE(button.SubclassWindow(hButton));
    button.SetFlat(true);
    const COLORREF text = RGB(0, 85, 255);
    for (CButtonST::ColorSlot slot : {CButtonST::kBkIn, CButtonST::kBkOut, CButtonST::kBkFocus})
        button.SetColor(slot, RGB(255, 255, 255));
    for (CButtonST::ColorSlot slot : {CButtonST::kFgIn, CButtonST::kFgOut, CButtonST::kFgFocus})
        button.SetColor(slot, text);
    HCURSOR hand = ::LoadCursorW(nullptr, IDC_HAND);
    button.SetCursor(hand);
    ::InvalidateRect(hButton, nullptr, FALSE);
    Pump();

    EXPECT_EQ(static_cast<UINT>(BS_OWNERDRAW), button.GetButtonStyle() & BS_TYPEMASK);
    EXPECT_COLOR(RGB(255, 255, 255), ScreenPixel(hButton, 2, 2));
    int textPixels = 0;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 200; ++x) textPixels += ScreenPixel(hButton, x, y) == text;
    EXPECT_GT(textPixels, 10);

    EXPECT_TRUE(::SendMessageW(hButton, WM_SETCURSOR, reinterpret_cast<WPARAM>(hButton), MAKELPARAM(HTCLIENT, 0)));
    EXPECT_EQ(hand, ::GetCursor());
    button.UnsubclassWindow();
}

}  // namespace
