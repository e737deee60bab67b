// The install command, the worker's reports and the state transitions they
// bring, and the launch of the installed client.
#include "ui/SetupDlg.h"

#include <shellapi.h>

#include "base/FilePath.h"
#include "base/LangStrings.h"
#include "base/ProductConfig.h"
#include "resources/resource.h"
#include "ui/HeldCaptions.h"
#include "ui/InstallCommand.h"

namespace {

const UINT kProgressMs = 60;
const COLORREF kWhite = RGB(255, 255, 255);
const COLORREF kLaunchText = RGB(41, 183, 94);
const COLORREF kFailedFace = RGB(244, 74, 66);
const int kLaunchGap = 10;

}  // namespace

void CSetupDlg::OnInstallCommand() {
    const VEStringW caption = m_btnInstall.GetWindowText();
    switch (ChooseInstallCommandAction(caption, g_pszCaptionFinished, g_pszCaptionFailed, g_pszCaptionInstall)) {
    case InstallCommandAction::kEndFinished:
        m_btnInstall.ShowWindow(SW_HIDE);
        OnOK();
        break;
    case InstallCommandAction::kEndFailed:
        OnOK();
        break;
    case InstallCommandAction::kStart:
        StartInstallation();
        break;
    case InstallCommandAction::kNothing:
        break;
    }
}

void CSetupDlg::StartInstallation() {
    SetTimer(IDT_PROGRESS, kProgressMs);
    const bool started = m_controller.Start(m_editPath.GetWindowText());
    EnterInstallingState();
    // Without a worker no report would ever come.
    if (!started) OnFailed(kReportException, VEStringW());
}

void CSetupDlg::EnterInstallingState() {
    m_btnInstall.EnableWindow(false);
    VEStringW caption = LangText(kIdsInstalling);
    caption += L"...";
    m_btnInstall.SetWindowText(caption);
    EnableSystemClose(false);
    m_bCanClose = 0;
    SetDrawnCloseEnabled(false);
    m_editPath.EnableWindow(false);
    m_btnBrowse.EnableWindow(false);
    m_staticPathLabel.EnableWindow(false);
    m_staticDiskInfo.EnableWindow(false);
    m_btnInstall.ShowWindow(SW_HIDE);
}

void CSetupDlg::SetDrawnCloseEnabled(bool enable) {
    m_duiButton[kDrawnClose].m_bDisabled = enable ? 0 : 1;
    InvalidateDrawnButton(kDrawnClose);
}

void CSetupDlg::OnProgressTimer() {
    m_controller.Tick();
}

void CSetupDlg::OnTotals() {
    m_progress.ShowWindow(SW_SHOW);
    m_progress.SetPos(0);
}

void CSetupDlg::OnPercentChanged(int percent) {
    m_progress.SetPos(percent);
}

void CSetupDlg::OnFinished() {
    KillTimer(IDT_PROGRESS);
    m_staticPathLabel.ShowWindow(SW_HIDE);
    m_staticDiskInfo.ShowWindow(SW_HIDE);
    m_editPath.ShowWindow(SW_HIDE);
    m_btnBrowse.ShowWindow(SW_HIDE);
    m_progress.SetPos(100);
    m_progress.ShowWindow(SW_HIDE);

    m_btnInstall.SetDisabledFaceColor(m_crBack);
    m_btnInstall.SetWindowText(g_pszCaptionFinished);
    m_btnInstall.ShowWindow(SW_SHOW);
    if (ProductConfig.m_bOfferLaunch) {
        m_btnInstall.EnableWindow(false);
        m_btnInstall.SetDisabledFaceColor(kWhite);
        m_btnInstall.SetDisabledTextColor(kLaunchText);
        RECT below = {};
        m_btnInstall.GetWindowRect(&below);
        ScreenToClient(&below);
        ::OffsetRect(&below, 0, below.bottom - below.top + kLaunchGap);
        m_btnLaunch.MoveWindow(below, true);
        m_btnLaunch.ShowWindow(SW_SHOW);
    } else {
        m_btnInstall.EnableWindow(true);
        m_btnLaunch.ShowWindow(SW_HIDE);
    }
    OnCloseReallowed();
}

void CSetupDlg::OnFailed(int, const VEStringW&) {
    KillTimer(IDT_PROGRESS);
    m_btnInstall.SetWindowText(g_pszCaptionFailed);
    m_btnInstall.SetFaceColor(kFailedFace);
    m_btnInstall.SetTextColor(kWhite);
    m_btnInstall.EnableWindow(true);
    m_btnInstall.ShowWindow(SW_SHOW);
    m_progress.ShowWindow(SW_HIDE);
    OnCloseReallowed();
}

void CSetupDlg::OnCloseReallowed() {
    EnableSystemClose(true);
    m_bCanClose = 1;
    SetDrawnCloseEnabled(true);
}

void CSetupDlg::OnLaunch() {
    if (ProductConfig.m_bOfferLaunch) {
        // The same ANSI round trip as the directory the engine received.
        const VEStringA ansiDir(m_editPath.GetWindowText().c_str());
        const VEStringW exe = JoinPath(VEStringW(ansiDir.c_str()), L"vemeet.exe");
        ::ShellExecuteW(nullptr, L"open", exe, L"", L"", SW_SHOW);
    }
    OnOK();
}
