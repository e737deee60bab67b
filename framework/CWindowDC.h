#pragma once
// The whole-window context (non-client area included, GetWindowDC),
// released on destruction.
#include "framework/CDC.h"

class CWindowDC : public CDC {
public:
    explicit CWindowDC(HWND hWnd) : m_hWnd(hWnd) { Attach(::GetWindowDC(hWnd)); }
    ~CWindowDC() override {
        if (m_hDC) ::ReleaseDC(m_hWnd, m_hDC);
        Detach();
    }

private:
    HWND m_hWnd;
};
