#include "framework/CBitmap.h"

bool CBitmap::CreateCompatibleBitmap(HDC reference, int width, int height) {
    return Attach(::CreateCompatibleBitmap(reference, width, height));
}

bool CBitmap::LoadBitmap(UINT resourceId) {
    return Attach(::LoadBitmapW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(resourceId)));
}

SIZE CBitmap::GetSize() const {
    BITMAP info = {};
    if (!m_hObject || !GetBitmap(&info)) return SIZE{0, 0};
    return SIZE{info.bmWidth, info.bmHeight};
}
