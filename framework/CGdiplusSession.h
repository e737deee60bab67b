#pragma once
// GDI+ for the process: Startup (version 1, everything else zero) keeps the
// token that Shutdown hands back; the destructor shuts down a running one.
#include <windows.h>

class CGdiplusSession {
public:
    CGdiplusSession() = default;
    ~CGdiplusSession() { Shutdown(); }
    CGdiplusSession(const CGdiplusSession&) = delete;
    CGdiplusSession& operator=(const CGdiplusSession&) = delete;

    // True when GDI+ runs (also when it ran already).
    bool Startup();
    void Shutdown();
    bool IsRunning() const { return m_token != 0; }
    ULONG_PTR GetToken() const { return m_token; }

private:
    ULONG_PTR m_token = 0;
};
