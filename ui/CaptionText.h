#pragma once
// The system message font and the caption-text routine shared by the
// dialog's title and CButtonEx.
#include <windows.h>

// lfMessageFont of the non-client metrics, or the stock DEFAULT_GUI_FONT's.
LOGFONTW GetSystemMessageFont();

// Measuring mode (`measure` true, used with DT_CALCRECT): measures `text`
// with GDI+ and sets rect->right = left + width + 1 and rect->top =
// bottom - height. Drawing mode: draws `text` with the message font enlarged
// by `enlarge` pixels at `weight`, in `color`, transparent. Returns
// DrawText's result in drawing mode.
int DrawCaptionText(HDC dc, int weight, RECT* rect, const wchar_t* text, int enlarge, COLORREF color,
                    UINT format, bool measure);
