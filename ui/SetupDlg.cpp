#include "ui/SetupDlg.h"

#include <windowsx.h>
#include <wchar.h>

#include "actions/InstalledPath.h"
#include "base/CreateDirectoryPath.h"
#include "base/FilePath.h"
#include "base/LangStrings.h"
#include "base/ProductConfig.h"
#include "resources/resource.h"
#include "ui/CaptionText.h"
#include "ui/HeldCaptions.h"
#include "ui/InstallDirectory.h"
#include "ui/PathRowFit.h"
#include "ui/SetupLayout.h"
#include "ui/SharedInstance.h"
#include "ui/SlidePictures.h"

namespace {

const COLORREF kBannerColor = RGB(39, 119, 189);
const COLORREF kBackColor = RGB(255, 255, 255);
const COLORREF kWhite = RGB(255, 255, 255);
const COLORREF kBlack = RGB(0, 0, 0);
const COLORREF kFieldBorder = RGB(176, 196, 223);
const COLORREF kBrowseFace = RGB(244, 249, 255);
const COLORREF kCustomText = RGB(0, 85, 255);
const COLORREF kInstallFace = RGB(19, 121, 184);
const COLORREF kLaunchFace = RGB(41, 183, 94);

const int kShadowSize = 4;
const unsigned kShadowDarkness = 100;
const int kCaptionWeight = 100;
const int kActionCaptionEnlargement = 5;
const int kActionCorner = 2;
const int kEditMargin = 5;
const UINT kSlideMs = 2000;

const int kCloseFrames = 4;
const int kCloseTransparentFrames = 0x9;  // normal and disabled
const int kMinimizeFrames = 3;
const int kMinimizeTransparentFrames = 0x1;  // normal

// A child's rectangle in its parent's client coordinates.
RECT ChildRect(const CWnd& parent, const CWnd& child) {
    RECT rect = {};
    child.GetWindowRect(&rect);
    parent.ScreenToClient(&rect);
    return rect;
}

// The width of `text` in the control's own font.
int TextWidth(const CWnd& control, const VEStringW& text) {
    HDC dc = ::GetDC(control);
    HGDIOBJ old = ::SelectObject(dc, control.GetFont());
    SIZE size = {};
    ::GetTextExtentPoint32W(dc, text.c_str(), text.GetLength(), &size);
    ::SelectObject(dc, old);
    ::ReleaseDC(control, dc);
    return size.cx;
}

}  // namespace

CSetupDlg::CSetupDlg() : CDialog(IDD_SETUP_DIALOG, nullptr), m_controller(*this) {
    m_hIcon = ::LoadIconW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDR_MAINFRAME));
}

CSetupDlg::~CSetupDlg() = default;

bool CSetupDlg::WaitForWorker(DWORD timeoutMs) {
    return m_controller.WaitForWorker(timeoutMs);
}

void CSetupDlg::DoDataExchange() {
    BindControl(IDOK, m_btnInstall);
    BindControl(IDC_BROWSE, m_btnBrowse);
    BindControl(IDC_PATH_EDIT, m_editPath);
    BindControl(IDC_CUSTOM, m_btnCustom);
    BindControl(IDC_PROGRESS, m_progress);
    BindControl(IDC_LAUNCH, m_btnLaunch);
    BindControl(IDC_DISK_INFO, m_staticDiskInfo);
    BindControl(IDC_PATH_LABEL, m_staticPathLabel);
}

BOOL CSetupDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    SetIcon(m_hIcon, true);
    SetIcon(m_hIcon, false);
    g_sharedInstance.hWnd = m_hWnd;
    SetUpShadow();
    m_crBanner = kBannerColor;
    m_crBack = kBackColor;
    SetUpWindowStyle();
    SetUpTexts();
    LoadImages();
    EnableSystemClose(false);
    ApplyDialogFont();
    m_brBackground.CreateSolidBrush(m_crBack);
    SetUpBrowseButton();
    SetUpPathEdit();

    const VEStringW proposal = DefaultInstallDirectoryForThisSystem(ProductConfig.m_szProductCode);
    m_editPath.SetWindowText(proposal);
    ShowDiskInfo(proposal);

    SetUpCustomButton();

    RECT window = {};
    GetWindowRect(&window);
    SetWindowPos(nullptr, 0, 0, window.right - window.left, window.bottom - window.top, SWP_NOMOVE | SWP_NOZORDER);
    EnableSystemClose(true);
    m_bCanClose = 1;
    SetDrawnCloseEnabled(true);

    m_btnCustom.ShowWindow(SW_HIDE);
    SetUpActionButton(m_btnInstall, g_pszCaptionInstall, kInstallFace);
    SetUpActionButton(m_btnLaunch, g_pszCaptionLaunch, kLaunchFace);
    m_btnLaunch.ShowWindow(SW_HIDE);
    ProposeExistingInstallation();

    SendMessage(WM_SIZE, 0, 0);
    m_btnInstall.SetFocus();
    SetTimer(IDT_SLIDE, kSlideMs);
    return TRUE;
}

void CSetupDlg::SetUpShadow() {
    m_shadow.SetSize(kShadowSize);
    m_shadow.SetDarkness(kShadowDarkness);
    m_shadow.SetPosition(0, 0);
    m_shadow.SetResizeBorder(false);
    m_shadow.Create(m_hWnd);
}

void CSetupDlg::SetUpWindowStyle() {
    ModifyStyle(WS_CAPTION | WS_THICKFRAME, WS_CLIPCHILDREN);
    ModifyStyleEx(WS_EX_DLGMODALFRAME | WS_EX_WINDOWEDGE | WS_EX_CLIENTEDGE, 0);
    ModifyStyle(0, WS_MINIMIZEBOX);
}

void CSetupDlg::SetUpTexts() {
    SetWindowText(LangText(kIdsWindowTitle));
    SetDlgItemText(IDC_PATH_LABEL, LangText(kIdsInstallPath));
    SetDlgItemText(IDC_BROWSE, LangText(kIdsChooseDirectory));
}

void CSetupDlg::LoadImages() {
    m_bmpSlide[0].Attach(TakeSlide(0));
    m_bmpSlide[1].Attach(TakeSlide(1));
    m_bmpStrip[kDrawnClose].LoadBitmap(IDB_CLOSE);
    m_bmpStrip[kDrawnMinimize].LoadBitmap(IDB_MINIMIZE);
    SetUpDrawnButton(kDrawnClose, kCloseFrames, kCloseTransparentFrames, IDC_DUI_CLOSE);
    SetUpDrawnButton(kDrawnMinimize, kMinimizeFrames, kMinimizeTransparentFrames, IDC_DUI_MINIMIZE);
}

void CSetupDlg::SetUpDrawnButton(int index, int frames, int transparentMask, int command) {
    m_hStrip[index] = m_bmpStrip[index];
    CDUIButton& button = m_duiButton[index];
    button.m_pStrip = &m_hStrip[index];
    button.m_nFrameCount = frames;
    button.m_nTransparentMask = transparentMask;
    button.m_nCommand = command;
    button.m_hOwner = m_hWnd;
    button.m_rect = RECT{0, 0, 0, 0};
    button.m_bHover = button.m_bPressed = button.m_bDisabled = 0;
    button.m_bVisible = 1;
    button.m_strText.Empty();
}

void CSetupDlg::EnableSystemClose(bool enable) {
    ::EnableMenuItem(GetSystemMenu(false), SC_CLOSE, MF_BYCOMMAND | (enable ? MF_ENABLED : MF_DISABLED));
}

void CSetupDlg::ApplyDialogFont() {
    const LOGFONTW font = GetSystemMessageFont();
    m_fontDialog.CreateFontIndirect(&font);
    SetFont(m_fontDialog, true);
    for (HWND child = ::GetWindow(m_hWnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT))
        ::SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(static_cast<HFONT>(m_fontDialog)), TRUE);
}

void CSetupDlg::SetUpBrowseButton() {
    m_btnBrowse.SetCaptionWeight(kCaptionWeight);
    m_btnBrowse.SetCaptionEnlargement(0);
    m_btnBrowse.SetFaceColor(kBrowseFace);
    m_btnBrowse.SetTextColor(kBlack);
    m_btnBrowse.SetBorder(kFieldBorder);
    m_btnBrowse.SetCornerEllipse(0, 0);
}

void CSetupDlg::SetUpPathEdit() {
    m_editPath.SetFontHeight(GetSystemMessageFont().lfHeight - 2);
    m_editPath.SetFlatColors(kWhite, kFieldBorder);
    m_editPath.SetMargins(kEditMargin, kEditMargin);
}

void CSetupDlg::SetUpCustomButton() {
    m_btnCustom.SetFlat(true);
    const CButtonST::ColorSlot backgrounds[] = {CButtonST::kBkIn, CButtonST::kBkOut, CButtonST::kBkFocus};
    const CButtonST::ColorSlot texts[] = {CButtonST::kFgIn, CButtonST::kFgOut, CButtonST::kFgFocus};
    for (CButtonST::ColorSlot slot : backgrounds) m_btnCustom.SetColor(slot, kWhite);
    for (CButtonST::ColorSlot slot : texts) m_btnCustom.SetColor(slot, kCustomText);
    VEStringW caption = LangText(kIdsCustomInstall);
    caption += " >>";
    m_btnCustom.SetWindowText(caption);
    m_btnCustom.SetCursor(::LoadCursorW(nullptr, IDC_HAND));
}

void CSetupDlg::SetUpActionButton(CButtonEx& button, const wchar_t* caption, COLORREF face) {
    button.SetWindowText(caption);
    button.SetCaptionWeight(kCaptionWeight);
    button.SetCaptionEnlargement(kActionCaptionEnlargement);
    button.SetCornerEllipse(kActionCorner, kActionCorner);
    button.SetFaceColor(face);
    button.SetTextColor(kWhite);
}

void CSetupDlg::ProposeExistingInstallation() {
    wchar_t path[kInstalledPathUnits] = {};
    if (!GetInstalledPath(path) || !IsAcceptableInstalledPath(path)) return;
    wcscpy(m_strExistingDir, path);
    if (!IsExistingDirectory(m_strExistingDir)) CreateDirectoryPath(m_strExistingDir);
    m_editPath.SetWindowText(m_strExistingDir);
}

void CSetupDlg::OnSize() {
    if (!m_btnInstall.GetSafeHwnd()) return;
    SetupLayoutInput in = {};
    GetClientRect(&in.client);
    in.install = ChildRect(*this, m_btnInstall);
    in.browse = ChildRect(*this, m_btnBrowse);
    in.edit = ChildRect(*this, m_editPath);
    const SIZE strip = m_bmpStrip[kDrawnClose].GetSize();
    in.closeFrame.cx = strip.cx / kCloseFrames;
    in.closeFrame.cy = strip.cy;
    const SetupLayout layout = ComputeSetupLayout(in);
    m_duiButton[kDrawnClose].m_rect = layout.close;
    m_duiButton[kDrawnMinimize].m_rect = layout.minimize;
    m_btnInstall.MoveWindow(layout.install);
    m_btnLaunch.MoveWindow(layout.launch);
    m_progress.MoveWindow(layout.progress);
    m_editPath.MoveWindow(layout.edit);
    FitPathRowTexts();
}

void CSetupDlg::FitPathRowTexts() {
    PathRowInput in = {};
    in.label = ChildRect(*this, m_staticPathLabel);
    in.labelText = TextWidth(m_staticPathLabel, m_staticPathLabel.GetWindowText());
    in.edit = ChildRect(*this, m_editPath);
    in.browse = ChildRect(*this, m_btnBrowse);
    in.browseCaption = TextWidth(m_btnBrowse, m_btnBrowse.GetWindowText());
    in.disk = ChildRect(*this, m_staticDiskInfo);
    const PathRow row = FitPathRow(in);
    const struct {
        CWnd& control;
        const RECT& now;
        const RECT& fitted;
    } moves[] = {{m_staticPathLabel, in.label, row.label},
                 {m_editPath, in.edit, row.edit},
                 {m_btnBrowse, in.browse, row.browse},
                 {m_staticDiskInfo, in.disk, row.disk}};
    for (const auto& m : moves)
        if (!::EqualRect(&m.now, &m.fitted)) m.control.MoveWindow(m.fitted);
}

bool CSetupDlg::OnCommand(WORD id, WORD code) {
    if (code != BN_CLICKED) return false;
    switch (id) {
    case IDOK:
        OnInstallCommand();
        return true;
    case IDCANCEL:
        OnCancel();
        return true;
    case IDC_BROWSE:
        OnBrowse();
        return true;
    case IDC_CUSTOM:
        return true;
    case IDC_LAUNCH:
        OnLaunch();
        return true;
    }
    return false;
}

// While the worker runs the dialog must not end: it owns the installation.
void CSetupDlg::OnCancel() {
    if (!m_bCanClose) return;
    CDialog::OnCancel();
}

bool CSetupDlg::PreTranslateMessage(MSG* msg) {
    if (msg->message == WM_SYSKEYDOWN && msg->wParam == VK_F4 && !m_bCanClose) return true;
    return CDialog::PreTranslateMessage(msg);
}

LRESULT CSetupDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_PAINT:
        OnPaint();
        return 0;
    case WM_ERASEBKGND:
        return OnEraseBkgnd(reinterpret_cast<HDC>(wParam));
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC:
        return reinterpret_cast<LRESULT>(
                OnCtlColor(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam), message - WM_CTLCOLORMSGBOX));
    case WM_SIZE: {
        const LRESULT result = CDialog::WindowProc(message, wParam, lParam);
        OnSize();
        return result;
    }
    case WM_TIMER:
        if (wParam == IDT_PROGRESS) {
            OnProgressTimer();
            return 0;
        }
        if (wParam == IDT_SLIDE) OnSlideTimer();
        break;
    case WM_DESTROY: {
        const LRESULT result = CDialog::WindowProc(message, wParam, lParam);
        ReleaseSlides();
        return result;
    }
    case WM_SYSCOMMAND:
        if (wParam == SC_CLOSE && !m_bCanClose) return 0;
        break;
    case WM_QUERYDRAGICON:
        return reinterpret_cast<LRESULT>(m_hIcon);
    case WM_MOUSEMOVE:
        OnMouseMove(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        break;
    case WM_MOUSELEAVE:
        OnMouseLeave();
        break;
    case WM_LBUTTONDOWN:
        OnLButtonDown(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}, lParam);
        break;
    case WM_LBUTTONUP:
        OnLButtonUp(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        break;
    case WM_DUIBUTTON_CLICKED:
        return OnDrawnButtonClicked(wParam);
    }
    return CDialog::WindowProc(message, wParam, lParam);
}
