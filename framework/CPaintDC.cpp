#include "framework/CPaintDC.h"

#include "framework/CWnd.h"

CPaintDC::CPaintDC(HWND hWnd) : m_hWnd(hWnd) {
    Attach(::BeginPaint(m_hWnd, &m_ps));
}

CPaintDC::CPaintDC(CWnd* wnd) : CPaintDC(wnd->GetSafeHwnd()) {}

CPaintDC::~CPaintDC() {
    if (m_hDC) ::EndPaint(m_hWnd, &m_ps);
    Detach();
}
