#pragma once
// A button the owner window draws on its own surface from an image strip
// (frames side by side: normal, hover, pressed, disabled). Its mouse logic
// lives in the owner.
#include <windows.h>

#include "base/VEString.h"

class CDUIButton {
public:
    virtual ~CDUIButton() {}
    // Draws the frame for the current state into `dc` at `m_rect`.
    virtual void Draw(HDC dc);

    // The frame for a state: 3 when disabled and there are 4 frames, else 2
    // when pressed and there are 3, else 1 when hovered and there are 2, else 0.
    static int ChooseFrame(int frameCount, bool hover, bool pressed, bool disabled);

    RECT m_rect = {0, 0, 0, 0};
    int m_bHover = 0;
    int m_bPressed = 0;
    int m_bDisabled = 0;
    int m_bVisible = 1;
    int m_nTransparentMask = 0;  // bit n: frame n keyed on its top-left pixel
    HBITMAP* m_pStrip = nullptr; // not owned
    int m_nFrameCount = 1;
    int m_nCommand = 0;
    HWND m_hOwner = nullptr;
    VEStringW m_strText;

private:
    void DrawFrame(HDC dc);
    void DrawCaption(HDC dc);
};
