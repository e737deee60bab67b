#include "framework/CGdiplusSession.h"

#include "framework/GdiplusHeaders.h"

bool CGdiplusSession::Startup() {
    if (m_token) return true;
    Gdiplus::GdiplusStartupInput input;
    input.GdiplusVersion = 1;
    input.DebugEventCallback = nullptr;
    input.SuppressBackgroundThread = FALSE;
    input.SuppressExternalCodecs = FALSE;
    ULONG_PTR token = 0;
    if (Gdiplus::GdiplusStartup(&token, &input, nullptr) != Gdiplus::Ok) return false;
    m_token = token;
    return true;
}

void CGdiplusSession::Shutdown() {
    if (!m_token) return;
    Gdiplus::GdiplusShutdown(m_token);
    m_token = 0;
}
