#pragma once
// GDI+ started, and the two banner slides decoded from their compressed
// resources, on a thread of their own while the rest of start-up goes on
// (under Wine, starting GDI+ and the first decoding take as long as all the
// rest until the dialog shows); the dialog waits for both when it takes the
// slides, before its first use of GDI+.
#include <windows.h>

class CGdiplusSession;

// Starts `gdiplus` (unless null) and then decodes both slides on a thread
// (once; later calls do nothing until the slides are released).
void StartDecodingSlides(CGdiplusSession* gdiplus);

// Slide `index` (0 or 1) as a DIB section that the caller then owns: the
// one decoded in advance (waiting for the thread to end), else one decoded
// now (GDI+ must then be running). Null when the picture is missing or does
// not decode.
HBITMAP TakeSlide(int index);

// Waits for a thread still going and deletes the slides nobody took.
void ReleaseSlides();
