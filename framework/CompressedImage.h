#pragma once
// Pictures stored compressed (JPEG, PNG) among the module's RCDATA
// resources, decoded by GDI+ into the 24-bit DIB sections that the painting
// copies from, as a bitmap resource loaded with LR_CREATEDIBSECTION would
// be: bottom-up rows, blue-green-red pixels. GDI+ must be running.
#include <windows.h>

// The picture of resource `resourceId` as a new DIB section of its own
// size; null when the resource is missing or does not decode.
HBITMAP LoadCompressedImage(UINT resourceId);
