// The setup dialog in this process, fed with install reports through its
// sink and its progress timer (no worker runs): the transitions' colours and
// visibility, closing re-allowed without leaving the installing look, late
// reports after a transition, and the drawn buttons' mouse logic.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "app/ProductConfig.h"
#include "package/HeldCaptions.h"
#include "package/InstallSink.h"
#include "package/LangStrings.h"
#include "resources/resource.h"
#include "ui/SetupDlg.h"

namespace {

const UINT_PTR kStepTimer = 4242;
const UINT_PTR kSafetyTimer = 4243;
const UINT kStepMs = 150;
const UINT kSafetyMs = 20000;
const int kTimedOut = 777;
const COLORREF kWhite = RGB(255, 255, 255);

struct Click {
    WPARAM command;
    LPARAM where;
};

// Runs one step per tick of its own timer; a step returns false to be run
// again at the next tick (waiting for a condition).
class ScriptedSetupDlg : public CSetupDlg {
public:
    using Step = std::function<bool(ScriptedSetupDlg&)>;

    explicit ScriptedSetupDlg(std::vector<Step> steps) : m_steps(std::move(steps)) {}

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_INITDIALOG) {
            const LRESULT result = CSetupDlg::WindowProc(message, wParam, lParam);
            SetTimer(kStepTimer, kStepMs);
            SetTimer(kSafetyTimer, kSafetyMs);
            return result;
        }
        if (message == WM_TIMER && wParam == kSafetyTimer) {
            EndDialog(kTimedOut);
            return 0;
        }
        if (message == WM_TIMER && wParam == kStepTimer) {
            RunStep();
            return 0;
        }
        if (message == WM_DUIBUTTON_CLICKED) clicks.push_back(Click{wParam, lParam});
        return CSetupDlg::WindowProc(message, wParam, lParam);
    }

    void Report(int code, const wchar_t* text) { OnInstallMsg(code, const_cast<wchar_t*>(text)); }
    void ReportProgress(int first, int second) {
        _PROGRESSPARAM param = {&first, &second, second == kTotalsMarker ? nullptr : L"part.bin"};
        OnInstallMsg(kReportProgress, &param);
    }
    // What the install command does to the close guards, without a worker.
    void PretendInstalling() {
        m_bCanClose = 0;
        m_duiButton[kDrawnClose].m_bDisabled = 1;
        SetTimer(IDT_PROGRESS, 60);
    }
    bool Visible(int id) const { return ::IsWindowVisible(GetDlgItem(id)) != FALSE; }
    RECT ChildRect(const CWnd& child) const {
        RECT rect = {};
        child.GetWindowRect(&rect);
        ScreenToClient(&rect);
        return rect;
    }
    LRESULT Mouse(UINT message, POINT point) {
        return SendMessage(message, message == WM_LBUTTONDOWN ? MK_LBUTTON : 0, MAKELPARAM(point.x, point.y));
    }

    std::vector<Click> clicks;

private:
    void RunStep() {
        if (m_next >= m_steps.size()) {
            EndDialog(IDCANCEL);
            return;
        }
        if (m_steps[m_next](*this)) ++m_next;
    }

    std::vector<Step> m_steps;
    size_t m_next = 0;
};

POINT Center(const RECT& r) {
    return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

class DialogStates : public ::testing::Test {
protected:
    void SetUp() override {
        ProductConfig.m_nLanguage = kLanguageEnglish;
        wcscpy(ProductConfig.m_szProductCode, L"zq3100");
        ProductConfig.m_bOfferLaunch = true;
        LoadHeldCaptions();
    }

    void Run(std::vector<ScriptedSetupDlg::Step> steps) {
        ScriptedSetupDlg dialog(std::move(steps));
        EXPECT_NE(kTimedOut, dialog.DoModal()) << "a step waited for ever";
    }

    static std::wstring Caption(const CWnd& control) { return control.GetWindowText().c_str(); }
};

TEST_F(DialogStates, ProgressThenFinishedWithTheLaunchOffered) {
    Run({
        [](ScriptedSetupDlg& d) {
            d.PretendInstalling();
            d.ReportProgress(1000, kTotalsMarker);
            d.ReportProgress(1000, 500);
            return true;
        },
        [](ScriptedSetupDlg& d) {
            if (d.m_progress.GetPos() != 50) return false;
            EXPECT_TRUE(d.Visible(IDC_PROGRESS));
            EXPECT_EQ(1000u, d.m_drain.m_ullAllsrclen);
            d.ReportProgress(1000, 500);
            return true;
        },
        [](ScriptedSetupDlg& d) { return d.m_progress.GetPos() == 100; },
        [](ScriptedSetupDlg& d) {
            d.Report(kReportFinished, nullptr);
            return true;
        },
        [](ScriptedSetupDlg& d) {
            if (Caption(d.m_btnInstall) != GetLangString(kLanguageEnglish, kIdsInstallFinished)) return false;
            EXPECT_TRUE(d.Visible(IDOK));
            EXPECT_FALSE(d.m_btnInstall.IsWindowEnabled());
            EXPECT_EQ(kWhite, d.m_btnInstall.m_crDisabledFace);
            EXPECT_EQ(RGB(41, 183, 94), d.m_btnInstall.m_crDisabledText);
            for (int id : {IDC_PATH_EDIT, IDC_BROWSE, IDC_PATH_LABEL, IDC_DISK_INFO, IDC_PROGRESS})
                EXPECT_FALSE(d.Visible(id)) << id;
            EXPECT_TRUE(d.Visible(IDC_LAUNCH));
            const RECT install = d.ChildRect(d.m_btnInstall);
            const RECT launch = d.ChildRect(d.m_btnLaunch);
            EXPECT_EQ(install.bottom + 10, launch.top);
            EXPECT_EQ(install.left, launch.left);
            EXPECT_EQ(1, d.m_bCanClose);
            EXPECT_EQ(0, d.m_duiButton[CSetupDlg::kDrawnClose].m_bDisabled);
            // The progress timer is gone: this report is never read.
            d.Report(kReportOpenTargetFailed, L"late");
            return true;
        },
        [](ScriptedSetupDlg& d) {
            EXPECT_EQ(GetLangString(kLanguageEnglish, kIdsInstallFinished), Caption(d.m_btnInstall));
            return true;
        },
    });
}

TEST_F(DialogStates, FinishedWithoutTheLaunchOfferKeepsTheInstallButtonActive) {
    ProductConfig.m_bOfferLaunch = false;
    Run({
        [](ScriptedSetupDlg& d) {
            d.PretendInstalling();
            d.Report(kReportFinished, L"");
            return true;
        },
        [](ScriptedSetupDlg& d) {
            if (Caption(d.m_btnInstall) != GetLangString(kLanguageEnglish, kIdsInstallFinished)) return false;
            EXPECT_TRUE(d.m_btnInstall.IsWindowEnabled());
            EXPECT_FALSE(d.Visible(IDC_LAUNCH));
            EXPECT_EQ(kWhite, d.m_btnInstall.m_crDisabledFace);
            return true;
        },
    });
}

TEST_F(DialogStates, AFailureReportWithoutTextFailsInRed) {
    Run({
        [](ScriptedSetupDlg& d) {
            d.PretendInstalling();
            d.ReportProgress(4096, kTotalsMarker);
            d.Report(kReportDecompressFailed, nullptr);
            return true;
        },
        [](ScriptedSetupDlg& d) {
            if (Caption(d.m_btnInstall) != GetLangString(kLanguageEnglish, kIdsInstallFailed)) return false;
            EXPECT_EQ(RGB(244, 74, 66), d.m_btnInstall.m_crFace);
            EXPECT_EQ(kWhite, d.m_btnInstall.m_crText);
            EXPECT_TRUE(d.m_btnInstall.IsWindowEnabled());
            EXPECT_TRUE(d.Visible(IDOK));
            EXPECT_FALSE(d.Visible(IDC_PROGRESS));
            EXPECT_EQ(1, d.m_bCanClose);
            EXPECT_EQ(0, d.m_duiButton[CSetupDlg::kDrawnClose].m_bDisabled);
            return true;
        },
    });
}

TEST_F(DialogStates, ACompletionWithTextOnlyReallowsClosing) {
    Run({
        [](ScriptedSetupDlg& d) {
            d.PretendInstalling();
            d.Report(kReportFinished, L"x");
            return true;
        },
        [](ScriptedSetupDlg& d) {
            if (d.m_bCanClose != 1) return false;
            EXPECT_EQ(0, d.m_duiButton[CSetupDlg::kDrawnClose].m_bDisabled);
            EXPECT_EQ(GetLangString(kLanguageEnglish, kIdsInstallNow), Caption(d.m_btnInstall));
            // Still draining: a later completion finishes.
            d.Report(kReportFinished, nullptr);
            return true;
        },
        [](ScriptedSetupDlg& d) {
            return Caption(d.m_btnInstall) == GetLangString(kLanguageEnglish, kIdsInstallFinished);
        },
    });
}

TEST_F(DialogStates, DrawnButtonsFollowThePointer) {
    LPARAM expectedWhere = 0;
    Run({
        [&expectedWhere](ScriptedSetupDlg& d) {
            CDUIButton& close = d.m_duiButton[CSetupDlg::kDrawnClose];
            CDUIButton& minimize = d.m_duiButton[CSetupDlg::kDrawnMinimize];
            d.Mouse(WM_MOUSEMOVE, Center(close.m_rect));
            EXPECT_EQ(1, close.m_bHover);
            EXPECT_EQ(0, minimize.m_bHover);
            d.Mouse(WM_LBUTTONDOWN, Center(close.m_rect));
            EXPECT_EQ(1, close.m_bPressed);
            // Released on the other button: no click.
            d.Mouse(WM_LBUTTONUP, Center(minimize.m_rect));
            d.Mouse(WM_MOUSEMOVE, POINT{5, 200});
            EXPECT_EQ(0, close.m_bHover);
            EXPECT_EQ(0, close.m_bPressed);

            // A disabled button takes neither hover nor press.
            close.m_bDisabled = 1;
            d.Mouse(WM_MOUSEMOVE, Center(close.m_rect));
            d.Mouse(WM_LBUTTONDOWN, Center(close.m_rect));
            d.Mouse(WM_LBUTTONUP, Center(close.m_rect));
            EXPECT_EQ(0, close.m_bHover);
            EXPECT_EQ(0, close.m_bPressed);
            close.m_bDisabled = 0;

            // A press and release on the minimise button clicks it; the click
            // carries the button's bottom-right corner on the screen, one
            // pixel lower.
            RECT window = {};
            d.GetWindowRect(&window);
            const RECT& r = minimize.m_rect;
            expectedWhere = MAKELPARAM(r.right + window.left, r.bottom + window.top + 1);
            d.Mouse(WM_LBUTTONDOWN, Center(minimize.m_rect));
            d.Mouse(WM_LBUTTONUP, Center(minimize.m_rect));
            EXPECT_EQ(0, minimize.m_bPressed);
            return true;
        },
        [&expectedWhere](ScriptedSetupDlg& d) {
            if (d.clicks.empty()) return false;
            EXPECT_EQ(1u, d.clicks.size());
            EXPECT_EQ(static_cast<WPARAM>(IDC_DUI_MINIMIZE), d.clicks[0].command);
            EXPECT_EQ(expectedWhere, d.clicks[0].where);
            return true;
        },
        [](ScriptedSetupDlg& d) {
            if (!d.IsIconic()) return false;
            d.ShowWindow(SW_RESTORE);
            EXPECT_EQ(1, d.SendMessage(WM_DUIBUTTON_CLICKED, 9999, 0));
            EXPECT_EQ(reinterpret_cast<LRESULT>(d.m_hIcon), d.SendMessage(WM_QUERYDRAGICON));
            return true;
        },
    });
}

}  // namespace
