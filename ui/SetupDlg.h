#pragma once
// The installer's one window: a frameless, skinned dialog that proposes the
// install directory, starts the installation with one click, follows its
// progress and ends finished or failed. The install button's caption is the
// dialog's state. The installation itself (worker, report queue and drain)
// belongs to its InstallController; the dialog shows what it is told.
//
// Files: SetupDlg.cpp (construction, initialisation, layout, message
// routing, close guards), SetupDlgInstall.cpp (install command, the state
// transitions, launch), SetupDlgBrowse.cpp (directory choice and disk line),
// SetupDlgMouse.cpp (drawn close and minimise buttons, window dragging),
// SetupDlgPaint.cpp (painting, colours, slide timer).
#include <windows.h>

#include "framework/CBitmap.h"
#include "framework/CBrush.h"
#include "framework/CDialog.h"
#include "framework/CFont.h"
#include "framework/CStatic.h"
#include "install/InstallController.h"
#include "package/ProgressDrainOwner.h"
#include "ui/CButtonEx.h"
#include "ui/CButtonST.h"
#include "ui/CDUIButton.h"
#include "ui/CDropShadow.h"
#include "ui/CEditFlat.h"
#include "ui/VEProgress.h"

class SetupDlgProbe;

class CSetupDlg : public CDialog, private IProgressDrainOwner {
public:
    enum { kDrawnClose = 0, kDrawnMinimize = 1, kDrawnButtons = 2 };

    CSetupDlg();
    ~CSetupDlg() override;

    // Waits until the installation's worker thread has ended, so that the
    // dialog (which owns the installation) may be destroyed.
    bool WaitForWorker(DWORD timeoutMs);

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    bool PreTranslateMessage(MSG* msg) override;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange() override;
    bool OnCommand(WORD id, WORD code) override;
    void OnCancel() override;

    // The installation this dialog shows; its sink receives the reports.
    InstallController& Controller() { return m_controller; }
    // What the install command does to the dialog once the worker starts:
    // the installing caption, every input and every way of closing disabled.
    void EnterInstallingState();

private:
    friend class SetupDlgProbe;

    // Painting (SetupDlgPaint.cpp).
    void OnPaint();
    BOOL OnEraseBkgnd(HDC dc);
    HBRUSH OnCtlColor(HDC dc, HWND control, UINT ctlType);
    void OnSlideTimer();
    void ReleaseSlides();

    InstallController m_controller;
    COLORREF m_crBanner = 0;
    COLORREF m_crBack = 0;
    CFont m_fontDialog;
    CButtonEx m_btnInstall;
    CButtonEx m_btnLaunch;
    CEditFlat m_editPath;
    CButtonEx m_btnBrowse;
    CButtonST m_btnCustom;
    CStatic m_staticDiskInfo;
    CStatic m_staticPathLabel;
    VEProgress m_progress;
    CBrush m_brBackground;
    int m_bCanClose = 0;
    wchar_t m_strExistingDir[261] = {};
    int m_bTrackingMouse = 0;
    CBitmap m_bmpStrip[kDrawnButtons];
    // The strips' handles, which the drawn buttons point to.
    HBITMAP m_hStrip[kDrawnButtons] = {};
    CDUIButton m_duiButton[kDrawnButtons];
    CBitmap m_bmpSlide[2];
    int m_nSlide = 0;
    CDropShadow m_shadow;
    HICON m_hIcon = nullptr;

    // Initialisation steps.
    void SetUpShadow();
    void SetUpWindowStyle();
    void SetUpTexts();
    void LoadImages();
    void SetUpDrawnButton(int index, int frames, int transparentMask, int command);
    void EnableSystemClose(bool enable);
    void ApplyDialogFont();
    void SetUpBrowseButton();
    void SetUpPathEdit();
    void SetUpCustomButton();
    void SetUpActionButton(CButtonEx& button, const wchar_t* caption, COLORREF face);
    void ProposeExistingInstallation();
    void OnSize();
    void FitPathRowTexts();

    // Install flow (SetupDlgInstall.cpp).
    void OnInstallCommand();
    void StartInstallation();
    void OnProgressTimer();
    void OnLaunch();
    void SetDrawnCloseEnabled(bool enable);
    void OnTotals() override;
    void OnPercentChanged(int percent) override;
    void OnFinished() override;
    void OnFailed(int code, const VEStringW& text) override;
    void OnCloseReallowed() override;

    // Directory choice (SetupDlgBrowse.cpp).
    void OnBrowse();
    void ShowDiskInfo(const wchar_t* path);

    // Drawn buttons and dragging (SetupDlgMouse.cpp).
    void OnMouseMove(POINT point);
    void OnMouseLeave();
    void OnLButtonDown(POINT point, LPARAM lParam);
    void OnLButtonUp(POINT point);
    LRESULT OnDrawnButtonClicked(WPARAM command);
    void InvalidateDrawnButton(int index);
};
