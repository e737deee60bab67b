// Binding windows to CWnd objects: subclassing, unbinding, helpers.
#include <gtest/gtest.h>

#include "framework/CWnd.h"

namespace {

const UINT kProbe = WM_APP + 1;

// Counts what reaches its WindowProc; answers kProbe with 42.
class RecordingWnd : public CWnd {
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_SETTEXT) ++setTextCount;
        if (message == kProbe) {
            ++probeCount;
            return 42;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
    int setTextCount = 0;
    int probeCount = 0;
    int preSubclassCount = 0;
    LRESULT probeDuringPreSubclass = 0;

protected:
    void PreSubclassWindow() override {
        ++preSubclassCount;
        probeDuringPreSubclass = SendMessage(kProbe);
    }
};

class WindowBinding : public ::testing::Test {
protected:
    void SetUp() override {
        m_hWnd = ::CreateWindowExW(0, L"STATIC", L"start", WS_POPUP, 0, 0, 100, 30, nullptr, nullptr,
                ::GetModuleHandleW(nullptr), nullptr);
        ASSERT_NE(m_hWnd, nullptr);
        m_original = ::GetWindowLongPtrW(m_hWnd, GWLP_WNDPROC);
    }
    void TearDown() override {
        if (::IsWindow(m_hWnd)) ::DestroyWindow(m_hWnd);
    }
    HWND m_hWnd = nullptr;
    LONG_PTR m_original = 0;
};

WNDPROC g_procBelowForeign = nullptr;
int g_foreignCalls = 0;

LRESULT CALLBACK ForeignProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    ++g_foreignCalls;
    return ::CallWindowProcW(g_procBelowForeign, hWnd, message, wParam, lParam);
}

}  // namespace

TEST_F(WindowBinding, BoundWindowSendsItsMessagesThroughWindowProc) {
    RecordingWnd wnd;
    ASSERT_TRUE(wnd.SubclassWindow(m_hWnd));
    EXPECT_EQ(wnd.preSubclassCount, 1);
    EXPECT_EQ(wnd.probeDuringPreSubclass, 42);
    EXPECT_EQ(CWnd::FromHandle(m_hWnd), &wnd);

    wnd.SetWindowText(L"\x5B89\x88C5 path");
    EXPECT_EQ(wnd.setTextCount, 1);
    // Unhandled messages reach the control's own procedure.
    EXPECT_TRUE(wnd.GetWindowText() == L"\x5B89\x88C5 path");
    wchar_t small[4] = {};
    EXPECT_EQ(wnd.GetWindowText(small, 4), 3);
    EXPECT_STREQ(small, L"\x5B89\x88C5 ");

    wnd.SetWindowText(L"");
    EXPECT_TRUE(wnd.GetWindowText().IsEmpty());
}

TEST_F(WindowBinding, WindowCannotBeBoundTwice) {
    RecordingWnd first;
    RecordingWnd second;
    ASSERT_TRUE(first.SubclassWindow(m_hWnd));
    EXPECT_FALSE(second.SubclassWindow(m_hWnd));
    EXPECT_FALSE(first.SubclassWindow(m_hWnd));
    EXPECT_EQ(second.GetSafeHwnd(), nullptr);
    EXPECT_EQ(CWnd::FromHandle(m_hWnd), &first);
}

TEST_F(WindowBinding, UnbindingRestoresThePreviousProcedure) {
    {
        RecordingWnd wnd;
        ASSERT_TRUE(wnd.SubclassWindow(m_hWnd));
        EXPECT_NE(::GetWindowLongPtrW(m_hWnd, GWLP_WNDPROC), m_original);
    }
    EXPECT_EQ(::GetWindowLongPtrW(m_hWnd, GWLP_WNDPROC), m_original);
    EXPECT_EQ(CWnd::FromHandle(m_hWnd), nullptr);

    RecordingWnd again;
    ASSERT_TRUE(again.SubclassWindow(m_hWnd));
    EXPECT_EQ(again.UnsubclassWindow(), m_hWnd);
    EXPECT_EQ(again.GetSafeHwnd(), nullptr);
    EXPECT_EQ(::GetWindowLongPtrW(m_hWnd, GWLP_WNDPROC), m_original);
}

TEST_F(WindowBinding, WrapperMayGoWhileAnotherProcedureSitsOnTop) {
    auto* wnd = new RecordingWnd;
    ASSERT_TRUE(wnd->SubclassWindow(m_hWnd));
    g_procBelowForeign = reinterpret_cast<WNDPROC>(
            ::SetWindowLongPtrW(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&ForeignProc)));
    delete wnd;

    g_foreignCalls = 0;
    ::SetWindowTextW(m_hWnd, L"still works");
    wchar_t text[32] = {};
    ::GetWindowTextW(m_hWnd, text, 32);
    EXPECT_STREQ(text, L"still works");
    EXPECT_GT(g_foreignCalls, 0);
    EXPECT_EQ(CWnd::FromHandle(m_hWnd), nullptr);
    EXPECT_TRUE(::DestroyWindow(m_hWnd));
}

TEST_F(WindowBinding, DestroyingTheWindowUnbindsTheWrapper) {
    RecordingWnd wnd;
    ASSERT_TRUE(wnd.SubclassWindow(m_hWnd));
    EXPECT_TRUE(wnd.DestroyWindow());
    EXPECT_EQ(wnd.GetSafeHwnd(), nullptr);
    EXPECT_EQ(CWnd::FromHandle(m_hWnd), nullptr);
    EXPECT_FALSE(wnd.DestroyWindow());
}

TEST_F(WindowBinding, ModifyStyleReportsWhetherAnythingChanged) {
    RecordingWnd wnd;
    ASSERT_TRUE(wnd.SubclassWindow(m_hWnd));
    EXPECT_TRUE(wnd.ModifyStyle(0, WS_CLIPCHILDREN));
    EXPECT_TRUE(wnd.GetStyle() & WS_CLIPCHILDREN);
    EXPECT_FALSE(wnd.ModifyStyle(0, WS_CLIPCHILDREN));
    EXPECT_TRUE(wnd.ModifyStyle(WS_CLIPCHILDREN, 0, SWP_FRAMECHANGED));
    EXPECT_FALSE(wnd.GetStyle() & WS_CLIPCHILDREN);
    EXPECT_TRUE(wnd.ModifyStyleEx(0, WS_EX_TOOLWINDOW));
    EXPECT_TRUE(wnd.GetExStyle() & WS_EX_TOOLWINDOW);
}

TEST_F(WindowBinding, RectangleConversionsMapBothCorners) {
    RecordingWnd wnd;
    ASSERT_TRUE(wnd.SubclassWindow(m_hWnd));
    wnd.MoveWindow(RECT{40, 50, 140, 80}, false);
    RECT client = {};
    wnd.GetClientRect(&client);
    RECT screen = client;
    wnd.ClientToScreen(&screen);
    RECT window = {};
    wnd.GetWindowRect(&window);
    EXPECT_EQ(screen.left, window.left);
    EXPECT_EQ(screen.right - screen.left, client.right);
    wnd.ScreenToClient(&screen);
    EXPECT_TRUE(::EqualRect(&screen, &client));
}
