// The drawn close and minimise buttons' mouse logic, and window dragging from
// any point outside them.
#include "ui/SetupDlg.h"

#include "resources/resource.h"

namespace {

const DWORD kLeaveHoverMs = 10;

}  // namespace

void CSetupDlg::InvalidateDrawnButton(int index) {
    InvalidateRect(&m_duiButton[index].m_rect, true);
}

void CSetupDlg::OnMouseMove(POINT point) {
    if (!m_bTrackingMouse) {
        TRACKMOUSEEVENT track = {};
        track.cbSize = sizeof(track);
        track.dwFlags = TME_LEAVE;
        track.hwndTrack = m_hWnd;
        track.dwHoverTime = kLeaveHoverMs;
        m_bTrackingMouse = ::TrackMouseEvent(&track);
    }
    for (int i = 0; i < kDrawnButtons; ++i) {
        CDUIButton& button = m_duiButton[i];
        if (!button.m_bDisabled) {
            if (::PtInRect(&button.m_rect, point)) {
                button.m_bHover = 1;
            } else {
                button.m_bHover = 0;
                button.m_bPressed = 0;
            }
        }
        InvalidateDrawnButton(i);
    }
}

void CSetupDlg::OnMouseLeave() {
    m_bTrackingMouse = 0;
    for (int i = 0; i < kDrawnButtons; ++i) {
        CDUIButton& button = m_duiButton[i];
        if (!button.m_bDisabled) button.m_bPressed = button.m_bHover = 0;
        InvalidateDrawnButton(i);
    }
}

void CSetupDlg::OnLButtonDown(POINT point, LPARAM lParam) {
    for (int i = 0; i < kDrawnButtons; ++i) {
        CDUIButton& button = m_duiButton[i];
        if (!::PtInRect(&button.m_rect, point)) continue;
        if (!button.m_bDisabled) button.m_bPressed = 1;
        InvalidateDrawnButton(i);
        return;
    }
    // The whole surface outside the drawn buttons moves the window.
    PostMessage(WM_NCLBUTTONDOWN, HTCAPTION, lParam);
}

void CSetupDlg::OnLButtonUp(POINT point) {
    for (int i = 0; i < kDrawnButtons; ++i) {
        CDUIButton& button = m_duiButton[i];
        if (!button.m_bVisible || !::PtInRect(&button.m_rect, point)) continue;
        if (!button.m_bDisabled && button.m_bPressed) {
            button.m_bPressed = button.m_bHover = 0;
            RECT owner = {};
            ::GetWindowRect(button.m_hOwner, &owner);
            const LPARAM where = MAKELPARAM(static_cast<WORD>(button.m_rect.right + owner.left),
                                            static_cast<WORD>(button.m_rect.bottom + owner.top + 1));
            ::PostMessageW(button.m_hOwner, WM_DUIBUTTON_CLICKED, static_cast<WPARAM>(button.m_nCommand), where);
        }
        InvalidateDrawnButton(i);
        return;
    }
}

LRESULT CSetupDlg::OnDrawnButtonClicked(WPARAM command) {
    if (command == IDC_DUI_CLOSE)
        OnCancel();
    else if (command == IDC_DUI_MINIMIZE)
        ShowWindow(SW_MINIMIZE);
    return 1;
}
