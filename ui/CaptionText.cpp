/*
 * Measures and draws caption text in the system message font. DrawCaptionText either measures,
 * first trying GDI+ and then GDI if GDI+ fails, or draws with DrawTextW. Measuring keeps the
 * rectangle's left and bottom fixed and moves its right and top to fit the text.
 */
#include "ui/CaptionText.h"

#include "framework/GdiplusHeaders.h"

namespace {

using namespace Gdiplus;
using namespace Gdiplus::DllExports;

// The size of NONCLIENTMETRICSW without iPaddedBorderWidth, which every
// Windows version accepts.
const UINT kNonClientMetricsSize = 500;

StringAlignment HorizontalAlignment(UINT format) {
    // DT_RIGHT takes precedence over DT_CENTER when both are set.
    if (format & DT_RIGHT) return StringAlignmentFar;
    if (format & DT_CENTER) return StringAlignmentCenter;
    return StringAlignmentNear;
}

StringAlignment VerticalAlignment(UINT format) {
    if (format & DT_BOTTOM) return StringAlignmentFar;
    if (format & DT_VCENTER) return StringAlignmentCenter;
    return StringAlignmentNear;
}

StringTrimming Trimming(UINT format) {
    // Both the word and end ellipsis flags map to GDI+ word-ellipsis trimming.
    if (format & (DT_WORD_ELLIPSIS | DT_END_ELLIPSIS)) return StringTrimmingEllipsisWord;
    if (format & DT_PATH_ELLIPSIS) return StringTrimmingEllipsisPath;
    return StringTrimmingNone;
}

// Measures with GDI+; false when GDI+ cannot (not started, unknown face).
bool MeasureWithGdiplus(HDC dc, const LOGFONTW& lf, int weight, RECT* rect, const wchar_t* text, UINT format) {
    GpGraphics* graphics = nullptr;
    if (GdipCreateFromHDC(dc, &graphics) != Ok) return false;
    GpFontFamily* family = nullptr;
    GpFont* font = nullptr;
    GpStringFormat* stringFormat = nullptr;
    bool measured = false;
    if (GdipCreateFontFamilyFromName(lf.lfFaceName, nullptr, &family) == Ok &&
        GdipCreateFont(family, static_cast<REAL>(lf.lfHeight < 0 ? -lf.lfHeight : lf.lfHeight),
                weight == FW_BOLD ? FontStyleBold : FontStyleRegular, UnitPixel, &font) == Ok &&
        GdipCreateStringFormat(0, LANG_NEUTRAL, &stringFormat) == Ok) {
        GdipSetStringFormatAlign(stringFormat, HorizontalAlignment(format));
        GdipSetStringFormatLineAlign(stringFormat, VerticalAlignment(format));
        GdipSetStringFormatTrimming(stringFormat, Trimming(format));
        GdipSetStringFormatFlags(stringFormat, StringFormatFlagsNoWrap);
        GdipSetTextRenderingHint(graphics, TextRenderingHintAntiAlias);
        // An empty layout rectangle leaves the measured string unbounded.
        const RectF layout(0, 0, 0, 0);
        RectF bounds(0, 0, 0, 0);
        if (GdipMeasureString(graphics, text, -1, font, &layout, stringFormat, &bounds, nullptr, nullptr) == Ok) {
            // The width is rounded down and then one pixel is added.
            rect->right = rect->left + static_cast<LONG>(bounds.Width) + 1;
            rect->top = rect->bottom - static_cast<LONG>(bounds.Height);
            measured = true;
        }
    }
    // Each object that was created is deleted, whichever step failed.
    if (stringFormat) GdipDeleteStringFormat(stringFormat);
    if (font) GdipDeleteFont(font);
    if (family) GdipDeleteFontFamily(family);
    GdipDeleteGraphics(graphics);
    return measured;
}

// The same measure through GDI, for when GDI+ is not available.
void MeasureWithGdi(HDC dc, const LOGFONTW& lf, int weight, RECT* rect, const wchar_t* text, UINT format) {
    LOGFONTW weighted = lf;
    weighted.lfWeight = weight;
    HFONT font = ::CreateFontIndirectW(&weighted);
    HGDIOBJ previous = ::SelectObject(dc, font);
    RECT bounds = {0, 0, 0, 0};
    ::DrawTextW(dc, text, -1, &bounds, (format & ~DT_VCENTER & ~DT_BOTTOM) | DT_CALCRECT);
    ::SelectObject(dc, previous);
    ::DeleteObject(font);
    rect->right = rect->left + (bounds.right - bounds.left) + 1;
    rect->top = rect->bottom - (bounds.bottom - bounds.top);
}

}  // namespace

LOGFONTW GetSystemMessageFont() {
    NONCLIENTMETRICSW metrics = {};
    metrics.cbSize = kNonClientMetricsSize;
    if (::SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, kNonClientMetricsSize, &metrics, 0))
        return metrics.lfMessageFont;
    LOGFONTW lf = {};
    ::GetObjectW(::GetStockObject(DEFAULT_GUI_FONT), sizeof(lf), &lf);
    return lf;
}

int DrawCaptionText(HDC dc, int weight, RECT* rect, const wchar_t* text, int enlarge, COLORREF color,
                    UINT format, bool measure) {
    LOGFONTW lf = GetSystemMessageFont();
    // For a negative height such as -12, an enlarge of 3 gives -15, a larger font.
    lf.lfHeight -= enlarge;
    if (measure) {
        if (!MeasureWithGdiplus(dc, lf, weight, rect, text, format))
            MeasureWithGdi(dc, lf, weight, rect, text, format);
        // In measure mode nothing is drawn, and the return value is the new height of the
        // rectangle.
        return rect->bottom - rect->top;
    }
    lf.lfWeight = weight;
    HFONT font = ::CreateFontIndirectW(&lf);
    HGDIOBJ previous = ::SelectObject(dc, font);
    ::SetTextColor(dc, color);
    ::SetBkMode(dc, TRANSPARENT);
    const int result = ::DrawTextW(dc, text, -1, rect, format);
    ::SelectObject(dc, previous);
    ::DeleteObject(font);
    // Returns what DrawTextW returns, which is the height of the drawn text or 0 on failure.
    return result;
}
