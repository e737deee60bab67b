#pragma once
// The paint context of WM_PAINT: BeginPaint on construction, EndPaint on
// destruction.
#include "framework/CDC.h"

class CWnd;

class CPaintDC : public CDC {
public:
    explicit CPaintDC(HWND hWnd);
    explicit CPaintDC(CWnd* wnd);
    ~CPaintDC() override;

    PAINTSTRUCT m_ps = {};

private:
    HWND m_hWnd;
};
