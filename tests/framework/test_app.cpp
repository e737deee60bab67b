// The application object: InitInstance decides whether a message loop runs.
#include <gtest/gtest.h>

#include "framework/CWinApp.h"

namespace {

const UINT kMarker = WM_APP + 7;

class ScriptedApp : public CWinApp {
public:
    explicit ScriptedApp(bool succeed) : m_succeed(succeed) {}
    bool InitInstance() override {
        CWinApp::InitInstance();
        ++initCount;
        if (m_succeed) ::PostQuitMessage(5);
        return m_succeed;
    }
    int initCount = 0;

private:
    bool m_succeed;
};

bool MarkerStillQueued() {
    MSG msg;
    return ::PeekMessageW(&msg, nullptr, kMarker, kMarker, PM_REMOVE) != FALSE;
}

}  // namespace

TEST(Application, FailedInitInstanceEndsWithoutAMessageLoop) {
    ScriptedApp app(false);
    EXPECT_EQ(CWinApp::GetCurrent(), &app);
    ::PostThreadMessageW(::GetCurrentThreadId(), kMarker, 0, 0);
    EXPECT_EQ(RunApplication(app), 0);
    EXPECT_EQ(app.initCount, 1);
    EXPECT_TRUE(MarkerStillQueued());
}

TEST(Application, SuccessfulInitInstanceRunsTheLoopUntilQuit) {
    ScriptedApp app(true);
    ::PostThreadMessageW(::GetCurrentThreadId(), kMarker, 0, 0);
    EXPECT_EQ(RunApplication(app), 5);
    EXPECT_EQ(app.initCount, 1);
    EXPECT_FALSE(MarkerStillQueued());
}
