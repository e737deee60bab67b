#pragma once
// An off-screen device context over an area of a target context: drawing
// goes to a compatible bitmap with the target's coordinates, and destruction
// copies the picture to the target in one BitBlt.
#include "framework/CBitmap.h"
#include "framework/CDC.h"

class CVEMemDC : public CDC {
public:
    // `area` null means the target's clip box.
    CVEMemDC(HDC target, const RECT* area = nullptr);
    ~CVEMemDC() override;

    const RECT& GetArea() const { return m_rcArea; }
    bool IsValid() const { return m_bValid; }

private:
    CDC m_target;
    CBitmap m_bitmap;
    HBITMAP m_hOldBitmap = nullptr;
    RECT m_rcArea = {0, 0, 0, 0};
    bool m_bValid = false;
};
