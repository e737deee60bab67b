#pragma once
// A read-only view of the setup dialog's state for its tests: what the
// controls show and what the installation reports, without opening the
// dialog's members to change.
#include "ui/SetupDlg.h"

class SetupDlgProbe {
public:
    explicit SetupDlgProbe(const CSetupDlg& dialog) : m_dialog(dialog) {}

    const CButtonEx& InstallButton() const { return m_dialog.m_btnInstall; }
    const CButtonEx& LaunchButton() const { return m_dialog.m_btnLaunch; }
    const CDUIButton& DrawnButton(int index) const { return m_dialog.m_duiButton[index]; }
    int ProgressPos() const { return m_dialog.m_progress.GetPos(); }
    bool CanClose() const { return m_dialog.m_bCanClose != 0; }
    HICON Icon() const { return m_dialog.m_hIcon; }
    const InstallController& Installation() const { return m_dialog.m_controller; }

private:
    const CSetupDlg& m_dialog;
};
