#pragma once
// An owned bitmap.
#include "framework/CGdiObject.h"

class CBitmap : public CGdiObject {
public:
    operator HBITMAP() const { return static_cast<HBITMAP>(m_hObject); }

    bool CreateCompatibleBitmap(HDC reference, int width, int height);
    // A device-dependent bitmap from the module's resources.
    bool LoadBitmap(UINT resourceId);
    bool GetBitmap(BITMAP* info) const { return GetObject(sizeof(BITMAP), info) == sizeof(BITMAP); }
    // Width and height in pixels; 0 x 0 when empty.
    SIZE GetSize() const;
};
