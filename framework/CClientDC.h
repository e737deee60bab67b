#pragma once
// The client-area context of a window (GetDC), released on destruction.
#include "framework/CDC.h"

class CClientDC : public CDC {
public:
    explicit CClientDC(HWND hWnd) : m_hWnd(hWnd) { Attach(::GetDC(hWnd)); }
    ~CClientDC() override {
        if (m_hDC) ::ReleaseDC(m_hWnd, m_hDC);
        Detach();
    }

private:
    HWND m_hWnd;
};
