// The shadow window around a real top-level window bound by the framework:
// properties, following show, move, minimise, restore, hide and destroy,
// the message chain through both window procedures, and the inert shadow.
#include <gtest/gtest.h>

#include <string>

#include "framework/CWnd.h"
#include "ui/CDropShadow.h"

namespace {

const wchar_t kOwnerClass[] = L"VEShadowTestOwner";

// Stands for the dialog: a framework window that counts what reaches it.
class RecordingWindow : public CWnd {
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_SIZE) ++sizeCount;
        if (message == WM_MOVE) ++moveCount;
        if (message == WM_PAINT) ++paintCount;
        return CWnd::WindowProc(message, wParam, lParam);
    }
    int sizeCount = 0;
    int moveCount = 0;
    int paintCount = 0;
};

void Pump() {
    for (int round = 0; round < 5; ++round) {
        MSG msg;
        while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        }
        ::Sleep(20);
    }
}

std::string RectText(const RECT& r) {
    return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
           std::to_string(r.bottom);
}

class ShadowWindow : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        WNDCLASSEXW wc = {};
        wc.cbSize = sizeof(wc);
        wc.lpfnWndProc = ::DefWindowProcW;
        wc.hInstance = ::GetModuleHandleW(nullptr);
        wc.hbrBackground = static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH));
        wc.lpszClassName = kOwnerClass;
        ::RegisterClassExW(&wc);
    }

    void SetUp() override {
        m_owner = ::CreateWindowExW(WS_EX_APPWINDOW, kOwnerClass, L"owner", WS_POPUP | WS_SYSMENU | WS_MINIMIZEBOX,
                100, 120, 200, 150, nullptr, nullptr, ::GetModuleHandleW(nullptr), nullptr);
        ASSERT_NE(m_owner, nullptr);
        ASSERT_TRUE(m_recorder.SubclassWindow(m_owner));
        m_shadow.SetSize(4);
        m_shadow.SetDarkness(100);
        m_shadow.SetPosition(0, 0);
        m_shadow.SetResizeBorder(false);
        ASSERT_TRUE(m_shadow.Create(m_owner));
        m_hShadow = m_shadow.GetShadowWindow();
    }

    void TearDown() override {
        if (::IsWindow(m_owner)) ::DestroyWindow(m_owner);
        Pump();
    }

    // The shadow is visible and 4 pixels larger than the owner on every side.
    void ExpectShadowAroundOwner() {
        RECT owner, shadow;
        ::GetWindowRect(m_owner, &owner);
        ::GetWindowRect(m_hShadow, &shadow);
        ::InflateRect(&owner, 4, 4);
        EXPECT_TRUE(::IsWindowVisible(m_hShadow));
        EXPECT_EQ(RectText(owner), RectText(shadow));
    }

    HWND m_owner = nullptr;
    HWND m_hShadow = nullptr;
    RecordingWindow m_recorder;
    CDropShadow m_shadow;
};

TEST_F(ShadowWindow, IsALayeredOwnedWindowFoundThroughProperties) {
    wchar_t className[32] = {};
    ::GetClassNameW(m_hShadow, className, 32);
    EXPECT_STREQ(L"UPWnd", className);
    EXPECT_TRUE(::GetWindowLongW(m_hShadow, GWL_EXSTYLE) & WS_EX_LAYERED);
    EXPECT_EQ(m_owner, ::GetWindow(m_hShadow, GW_OWNER));
    EXPECT_FALSE(::IsWindowVisible(m_hShadow));

    EXPECT_EQ(reinterpret_cast<HANDLE>(4), ::GetPropW(m_hShadow, L"SIZE"));
    EXPECT_EQ(static_cast<HANDLE>(&m_shadow), ::GetPropW(m_hShadow, L"RESIZE"));
    EXPECT_EQ(static_cast<HANDLE>(&m_shadow), ::GetPropW(m_owner, L"THIS"));
    EXPECT_NE(nullptr, ::GetPropW(m_owner, L"WINDOWPROC"));
    EXPECT_NE(::GetPropW(m_owner, L"WINDOWPROC"), reinterpret_cast<HANDLE>(::GetWindowLongPtrW(m_owner, GWLP_WNDPROC)));
}

TEST_F(ShadowWindow, FollowsShowMoveMinimiseRestoreAndHide) {
    ::ShowWindow(m_owner, SW_SHOWNORMAL);
    Pump();
    ExpectShadowAroundOwner();

    ::SetWindowPos(m_owner, nullptr, 300, 250, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    Pump();
    ExpectShadowAroundOwner();

    ::ShowWindow(m_owner, SW_MINIMIZE);
    Pump();
    EXPECT_FALSE(::IsWindowVisible(m_hShadow)) << "minimised";

    ::ShowWindow(m_owner, SW_RESTORE);
    Pump();
    ExpectShadowAroundOwner();

    ::SetWindowPos(m_owner, nullptr, 0, 0, 260, 180, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    ::UpdateWindow(m_owner);
    Pump();
    ExpectShadowAroundOwner();

    ::ShowWindow(m_owner, SW_HIDE);
    Pump();
    EXPECT_FALSE(::IsWindowVisible(m_hShadow)) << "hidden";
}

TEST_F(ShadowWindow, FrameworkWindowStillSeesEveryMessage) {
    ::ShowWindow(m_owner, SW_SHOWNORMAL);
    ::UpdateWindow(m_owner);
    ::SetWindowPos(m_owner, nullptr, 150, 160, 220, 170, SWP_NOZORDER | SWP_NOACTIVATE);
    ::UpdateWindow(m_owner);
    Pump();
    EXPECT_GT(m_recorder.sizeCount, 0);
    EXPECT_GT(m_recorder.moveCount, 0);
    EXPECT_GT(m_recorder.paintCount, 0);
    // messages the shadow does not handle reach the framework unchanged
    EXPECT_TRUE(::SendMessageW(m_owner, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"x")));
    wchar_t text[8] = {};
    ::GetWindowTextW(m_owner, text, 8);
    EXPECT_STREQ(L"x", text);
}

TEST_F(ShadowWindow, ShadowTakesNoPartInTheMouse) {
    ::ShowWindow(m_owner, SW_SHOWNORMAL);
    Pump();
    EXPECT_EQ(0, ::SendMessageW(m_hShadow, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(1, 1)));
    EXPECT_EQ(0, ::SendMessageW(m_hShadow, WM_MOUSEMOVE, 0, MAKELPARAM(1, 1)));
    EXPECT_EQ(MA_NOACTIVATE, ::SendMessageW(m_hShadow, WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(m_owner),
                                     MAKELPARAM(HTCLIENT, WM_LBUTTONDOWN)));
}

TEST_F(ShadowWindow, GoesWithItsOwner) {
    ::ShowWindow(m_owner, SW_SHOWNORMAL);
    Pump();
    ASSERT_TRUE(::IsWindow(m_hShadow));
    ::DestroyWindow(m_owner);
    Pump();
    EXPECT_FALSE(::IsWindow(m_hShadow));
}

TEST_F(ShadowWindow, OneShadowPerOwner) {
    CDropShadow second;
    EXPECT_FALSE(second.Create(m_owner));
    EXPECT_EQ(static_cast<HANDLE>(&m_shadow), ::GetPropW(m_owner, L"THIS"));
    ::ShowWindow(m_owner, SW_SHOWNORMAL);
    Pump();
    ExpectShadowAroundOwner();
}

TEST(ShadowDetach, DestroyingTheShadowObjectGivesTheOwnerItsProcedureBack) {
    HWND owner = ::CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 50, 40, nullptr, nullptr,
            ::GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(owner, nullptr);
    RecordingWindow recorder;
    ASSERT_TRUE(recorder.SubclassWindow(owner));
    const LONG_PTR framework = ::GetWindowLongPtrW(owner, GWLP_WNDPROC);
    HWND shadowWindow = nullptr;
    {
        CDropShadow shadow;
        ASSERT_TRUE(shadow.Create(owner));
        shadowWindow = shadow.GetShadowWindow();
        EXPECT_NE(framework, ::GetWindowLongPtrW(owner, GWLP_WNDPROC));
    }
    EXPECT_EQ(framework, ::GetWindowLongPtrW(owner, GWLP_WNDPROC));
    EXPECT_EQ(nullptr, ::GetPropW(owner, L"THIS"));
    EXPECT_FALSE(::IsWindow(shadowWindow));
    ::SetWindowPos(owner, nullptr, 0, 0, 60, 40, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    EXPECT_GT(recorder.sizeCount, 0);
    ::DestroyWindow(owner);
}

TEST(ShadowResizeBorder, HitCodesAroundTheOwner) {
    const RECT owner = {100, 100, 200, 150};
    const struct {
        POINT point;
        LRESULT hit;
    } cases[] = {
        {{98, 98}, HTTOPLEFT}, {{150, 97}, HTTOP}, {{201, 99}, HTTOPRIGHT}, {{99, 120}, HTLEFT},
        {{200, 120}, HTRIGHT}, {{97, 152}, HTBOTTOMLEFT}, {{150, 150}, HTBOTTOM}, {{203, 153}, HTBOTTOMRIGHT},
        {{150, 120}, HTNOWHERE}, {{100, 100}, HTNOWHERE}, {{199, 149}, HTNOWHERE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.point.x) + "," + std::to_string(c.point.y));
        EXPECT_EQ(c.hit, CDropShadow::ResizeHitTest(owner, c.point));
    }
}

}  // namespace
