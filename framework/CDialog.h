#pragma once
// A modal dialog from a dialog template in the module's resources.
//
// DoModal creates the dialog and runs its own modal loop, so that every
// message passes PreTranslateMessage (standard dialog keyboard handling by
// default) before it is dispatched. The dialog window is bound like any
// CWnd: WindowProc sees its messages, WM_COMMAND goes to OnCommand.
#include "framework/CWnd.h"

class CDialog : public CWnd {
public:
    explicit CDialog(UINT templateId, HWND owner = nullptr);

    // Shows the dialog and returns the value given to EndDialog; -1 when the
    // dialog could not be created or ended without EndDialog.
    INT_PTR DoModal();
    // Ends the modal loop with `result`; the window is destroyed afterwards.
    void EndDialog(int result);

    // Called for every message of the modal loop before it is dispatched;
    // true means handled (not dispatched).
    virtual bool PreTranslateMessage(MSG* msg);

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    // The answer to WM_INITDIALOG: TRUE lets the system focus the first
    // tab stop. The base binds the controls (DoDataExchange).
    virtual BOOL OnInitDialog();
    // Binds controls to member objects with BindControl.
    virtual void DoDataExchange();
    // True when the command was handled. The base handles BN_CLICKED of
    // IDOK (OnOK) and IDCANCEL (OnCancel).
    virtual bool OnCommand(WORD id, WORD code);
    // Data exchange, then EndDialog(IDOK).
    virtual void OnOK();
    // EndDialog(IDCANCEL).
    virtual void OnCancel();

    // Subclasses dialog item `id` for `control`; an already bound control
    // is left as it is.
    bool BindControl(int id, CWnd& control);

private:
    static INT_PTR CALLBACK DialogProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
    void RunModalLoop();

    UINT m_nTemplateId;
    HWND m_hOwner;
    INT_PTR m_nModalResult = -1;
    bool m_bEndModal = false;
};
