// The setup dialog in this process, fed with install reports through its
// sink and its progress timer (no worker runs): the transitions' colours and
// visibility, closing re-allowed without leaving the installing look, late
// reports after a transition, and the drawn buttons' mouse logic.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "base/LangStrings.h"
#include "base/ProductConfig.h"
#include "package/InstallSink.h"
#include "resources/resource.h"
#include "ui/HeldCaptions.h"
#include "ui/SetupDlg.h"
#include "ui/SetupDlgProbe.h"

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

    void Report(int code, const wchar_t* text) { Controller().OnInstallMsg(code, const_cast<wchar_t*>(text)); }
    void ReportProgress(int first, int second) {
        _PROGRESSPARAM param = {&first, &second, second == kTotalsMarker ? nullptr : L"part.bin"};
        Controller().OnInstallMsg(kReportProgress, &param);
    }
    // What the install command does to the dialog, without a worker.
    void PretendInstalling() {
        EnterInstallingState();
        SetTimer(IDT_PROGRESS, 60);
    }
    SetupDlgProbe Probe() const { return SetupDlgProbe(*this); }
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
            if (d.Probe().ProgressPos() != 50) return false;
            EXPECT_TRUE(d.Visible(IDC_PROGRESS));
            EXPECT_EQ(1000u, d.Probe().Installation().GetTotalBytes());
            d.ReportProgress(1000, 500);
            return true;
        },
        [](ScriptedSetupDlg& d) { return d.Probe().ProgressPos() == 100; },
        [](ScriptedSetupDlg& d) {
            d.Report(kReportFinished, nullptr);
            return true;
        },
        [](ScriptedSetupDlg& d) {
            if (Caption(d.Probe().InstallButton()) != GetLangString(kLanguageEnglish, kIdsInstallFinished)) return false;
            EXPECT_TRUE(d.Visible(IDOK));
            EXPECT_FALSE(d.Probe().InstallButton().IsWindowEnabled());
            EXPECT_EQ(kWhite, d.Probe().InstallButton().m_crDisabledFace);
            EXPECT_EQ(RGB(41, 183, 94), d.Probe().InstallButton().m_crDisabledText);
            for (int id : {IDC_PATH_EDIT, IDC_BROWSE, IDC_PATH_LABEL, IDC_DISK_INFO, IDC_PROGRESS})
                EXPECT_FALSE(d.Visible(id)) << id;
            EXPECT_TRUE(d.Visible(IDC_LAUNCH));
            const RECT install = d.ChildRect(d.Probe().InstallButton());
            const RECT launch = d.ChildRect(d.Probe().LaunchButton());
            EXPECT_EQ(install.bottom + 10, launch.top);
            EXPECT_EQ(install.left, launch.left);
            EXPECT_TRUE(d.Probe().CanClose());
            EXPECT_EQ(0, d.Probe().DrawnButton(CSetupDlg::kDrawnClose).m_bDisabled);
            // The progress timer is gone: this report is never read.
            d.Report(kReportOpenTargetFailed, L"late");
            return true;
        },
        [](ScriptedSetupDlg& d) {
            EXPECT_EQ(GetLangString(kLanguageEnglish, kIdsInstallFinished), Caption(d.Probe().InstallButton()));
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
            if (Caption(d.Probe().InstallButton()) != GetLangString(kLanguageEnglish, kIdsInstallFinished)) return false;
            EXPECT_TRUE(d.Probe().InstallButton().IsWindowEnabled());
            EXPECT_FALSE(d.Visible(IDC_LAUNCH));
            EXPECT_EQ(kWhite, d.Probe().InstallButton().m_crDisabledFace);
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
            if (Caption(d.Probe().InstallButton()) != GetLangString(kLanguageEnglish, kIdsInstallFailed)) return false;
            EXPECT_EQ(RGB(244, 74, 66), d.Probe().InstallButton().m_crFace);
            EXPECT_EQ(kWhite, d.Probe().InstallButton().m_crText);
            EXPECT_TRUE(d.Probe().InstallButton().IsWindowEnabled());
            EXPECT_TRUE(d.Visible(IDOK));
            EXPECT_FALSE(d.Visible(IDC_PROGRESS));
            EXPECT_TRUE(d.Probe().CanClose());
            EXPECT_EQ(0, d.Probe().DrawnButton(CSetupDlg::kDrawnClose).m_bDisabled);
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
            if (!d.Probe().CanClose()) return false;
            EXPECT_EQ(0, d.Probe().DrawnButton(CSetupDlg::kDrawnClose).m_bDisabled);
            // The installing look stays.
            EXPECT_EQ(std::wstring(GetLangString(kLanguageEnglish, kIdsInstalling)) + L"...",
                      Caption(d.Probe().InstallButton()));
            // Still draining: a later completion finishes.
            d.Report(kReportFinished, nullptr);
            return true;
        },
        [](ScriptedSetupDlg& d) {
            return Caption(d.Probe().InstallButton()) == GetLangString(kLanguageEnglish, kIdsInstallFinished);
        },
    });
}

TEST_F(DialogStates, DrawnButtonsFollowThePointer) {
    LPARAM expectedWhere = 0;
    Run({
        [&expectedWhere](ScriptedSetupDlg& d) {
            const CDUIButton& close = d.Probe().DrawnButton(CSetupDlg::kDrawnClose);
            const CDUIButton& minimize = d.Probe().DrawnButton(CSetupDlg::kDrawnMinimize);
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
            EXPECT_EQ(reinterpret_cast<LRESULT>(d.Probe().Icon()), d.SendMessage(WM_QUERYDRAGICON));
            return true;
        },
    });
}

TEST_F(DialogStates, TheDisabledCloseButtonTakesNeitherHoverNorPress) {
    Run({
        [](ScriptedSetupDlg& d) {
            d.PretendInstalling();
            const CDUIButton& close = d.Probe().DrawnButton(CSetupDlg::kDrawnClose);
            EXPECT_EQ(1, close.m_bDisabled);
            d.Mouse(WM_MOUSEMOVE, Center(close.m_rect));
            d.Mouse(WM_LBUTTONDOWN, Center(close.m_rect));
            d.Mouse(WM_LBUTTONUP, Center(close.m_rect));
            EXPECT_EQ(0, close.m_bHover);
            EXPECT_EQ(0, close.m_bPressed);
            EXPECT_TRUE(d.clicks.empty());
            EXPECT_FALSE(d.Probe().CanClose());
            return true;
        },
    });
}

}  // namespace
