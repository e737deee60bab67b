#include "framework/CDialog.h"

CDialog::CDialog(UINT templateId, HWND owner) : m_nTemplateId(templateId), m_hOwner(owner) {}

INT_PTR CDialog::DoModal() {
    m_nModalResult = -1;
    m_bEndModal = false;
    const bool disableOwner = m_hOwner && ::IsWindowEnabled(m_hOwner);
    if (disableOwner) ::EnableWindow(m_hOwner, FALSE);

    HWND hWnd = ::CreateDialogParamW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(m_nTemplateId), m_hOwner,
            &CDialog::DialogProc, reinterpret_cast<LPARAM>(this));
    if (hWnd && m_hWnd == hWnd) {
        if (!m_bEndModal && !(GetStyle() & WS_VISIBLE)) ShowWindow(SW_SHOWNORMAL);
        RunModalLoop();
    }

    // Hide first and give the owner back its input before the window goes,
    // so that activation returns to the owner.
    if (hWnd && ::IsWindow(hWnd))
        ::SetWindowPos(hWnd, nullptr, 0, 0, 0, 0,
                SWP_HIDEWINDOW | SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE | SWP_NOZORDER);
    if (disableOwner) {
        ::EnableWindow(m_hOwner, TRUE);
        ::SetActiveWindow(m_hOwner);
    }
    if (hWnd && ::IsWindow(hWnd)) ::DestroyWindow(hWnd);
    return m_nModalResult;
}

void CDialog::RunModalLoop() {
    MSG msg;
    while (!m_bEndModal && m_hWnd) {
        const BOOL got = ::GetMessageW(&msg, nullptr, 0, 0);
        if (got == -1) break;
        if (got == 0) {
            // Leave WM_QUIT for the loop that owns the thread.
            ::PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        if (!PreTranslateMessage(&msg)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        }
    }
}

void CDialog::EndDialog(int result) {
    m_nModalResult = result;
    m_bEndModal = true;
    // Wakes the modal loop should this run outside its dispatch.
    if (m_hWnd) PostMessage(WM_NULL);
}

bool CDialog::PreTranslateMessage(MSG* msg) {
    return m_hWnd && ::IsDialogMessageW(m_hWnd, msg);
}

INT_PTR CALLBACK CDialog::DialogProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // The dialog is bound at WM_INITDIALOG; from then on its messages reach
    // WindowProc first and this procedure leaves everything to the dialog
    // manager.
    if (message != WM_INITDIALOG) return FALSE;
    CDialog* dialog = reinterpret_cast<CDialog*>(lParam);
    if (!dialog || FromHandle(hWnd) || !dialog->SubclassWindow(hWnd)) return FALSE;
    RECT before = {};
    ::GetWindowRect(hWnd, &before);
    const LRESULT result = ::SendMessageW(hWnd, WM_INITDIALOG, wParam, lParam);
    // A top-level dialog that its initialisation did not place opens centred.
    RECT after = {};
    if (::IsWindow(hWnd) && ::GetWindowRect(hWnd, &after) && ::EqualRect(&before, &after) &&
        !(::GetWindowLongPtrW(hWnd, GWL_STYLE) & WS_CHILD))
        dialog->CenterWindow();
    return result;
}

LRESULT CDialog::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG:
        return OnInitDialog();
    case WM_COMMAND:
        if (OnCommand(LOWORD(wParam), HIWORD(wParam))) return 0;
        break;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}

BOOL CDialog::OnInitDialog() {
    DoDataExchange();
    return TRUE;
}

void CDialog::DoDataExchange() {}

bool CDialog::OnCommand(WORD id, WORD code) {
    if (code != BN_CLICKED) return false;
    if (id == IDOK) {
        OnOK();
        return true;
    }
    if (id == IDCANCEL) {
        OnCancel();
        return true;
    }
    return false;
}

void CDialog::OnOK() {
    DoDataExchange();
    EndDialog(IDOK);
}

void CDialog::OnCancel() {
    EndDialog(IDCANCEL);
}

bool CDialog::BindControl(int id, CWnd& control) {
    HWND item = GetDlgItem(id);
    if (!item) return false;
    if (control.m_hWnd == item) return true;
    return control.SubclassWindow(item);
}
