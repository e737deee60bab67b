/*
 * Draws an owner-drawn button onto the owner's context. Draw uses ChooseFrame to pick a frame from
 * the hover, pressed and disabled flags, copies that slice of the image strip to m_rect, and then
 * writes the caption over it.
 */
#include "ui/CDUIButton.h"

#include "framework/CDC.h"
#include "framework/CFont.h"
#include "ui/CaptionText.h"

namespace {

const int kDisabledFrame = 3;
const int kPressedFrame = 2;
const int kHoverFrame = 1;

}  // namespace

// A state is used only if its frame exists, otherwise the next check applies: with 3 frames, a
// button both disabled and pressed gets frame 2.
int CDUIButton::ChooseFrame(int frameCount, bool hover, bool pressed, bool disabled) {
    if (disabled && frameCount > kDisabledFrame) return kDisabledFrame;
    if (pressed && frameCount > kPressedFrame) return kPressedFrame;
    if (hover && frameCount > kHoverFrame) return kHoverFrame;
    return 0;
}

void CDUIButton::Draw(HDC dc) {
    if (!m_bVisible) return;
    // A null pointer, a null handle or a zero frame count skips the picture, which also keeps
    // DrawFrame from dividing by zero.
    if (m_pStrip && *m_pStrip && m_nFrameCount > 0) DrawFrame(dc);
    if (!m_strText.IsEmpty()) DrawCaption(dc);
}

void CDUIButton::DrawFrame(HDC dc) {
    BITMAP strip = {};
    if (::GetObjectW(*m_pStrip, sizeof(strip), &strip) != sizeof(strip)) return;
    const int frame = ChooseFrame(m_nFrameCount, m_bHover != 0, m_bPressed != 0, m_bDisabled != 0);
    // For example, a 400-pixel strip with 4 frames gives 100-pixel frames, and frame 2 starts at x
    // = 200.
    const int frameWidth = strip.bmWidth / m_nFrameCount;
    const int width = m_rect.right - m_rect.left;
    const int height = m_rect.bottom - m_rect.top;

    CDC source;
    if (!source.CreateCompatibleDC(dc)) return;
    HBITMAP previous = source.SelectObject(*m_pStrip);
    CDC target;
    target.Attach(dc);
    if (m_nTransparentMask & (1 << frame)) {
        const COLORREF key = source.GetPixel(frame * frameWidth, 0);
        target.TransparentBlt(m_rect.left, m_rect.top, width, height, source, frame * frameWidth, 0, width, height,
                key);
    } else {
        target.BitBlt(m_rect.left, m_rect.top, width, height, source, frame * frameWidth, 0, SRCCOPY);
    }
    // Detach hands the caller's context back without releasing it.
    target.Detach();
    source.SelectObject(previous);
}

void CDUIButton::DrawCaption(HDC dc) {
    LOGFONTW lf = GetSystemMessageFont();
    lf.lfHeight -= 3;
    lf.lfWeight = FW_THIN;
    CFont font;
    font.CreateFontIndirect(&lf);
    CDC target;
    target.Attach(dc);
    HFONT previous = target.SelectObject(static_cast<HFONT>(font));
    target.SetTextColor(m_bDisabled ? ::GetSysColor(COLOR_GRAYTEXT) : RGB(255, 255, 255));
    target.SetBkMode(TRANSPARENT);
    RECT rect = m_rect;
    // A pressed button's caption moves one pixel right and down.
    if (m_bPressed) ::OffsetRect(&rect, 1, 1);
    target.DrawText(m_strText, &rect, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    target.SelectObject(previous);
    target.Detach();
}
