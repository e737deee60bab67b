#pragma once
// Owner of one GDI object handle: the object is deleted with the wrapper,
// unless it was detached first. Movable, not copyable.
#include <windows.h>

class CGdiObject {
public:
    CGdiObject() = default;
    explicit CGdiObject(HGDIOBJ handle) : m_hObject(handle) {}
    virtual ~CGdiObject() { DeleteObject(); }
    CGdiObject(const CGdiObject&) = delete;
    CGdiObject& operator=(const CGdiObject&) = delete;
    CGdiObject(CGdiObject&& other) noexcept : m_hObject(other.Detach()) {}
    CGdiObject& operator=(CGdiObject&& other) noexcept {
        if (this != &other) Attach(other.Detach());
        return *this;
    }

    HGDIOBJ GetSafeHandle() const { return m_hObject; }
    // Takes ownership of `handle`; the object held before is deleted.
    bool Attach(HGDIOBJ handle) {
        DeleteObject();
        m_hObject = handle;
        return handle != nullptr;
    }
    // Gives up ownership without deleting.
    HGDIOBJ Detach() {
        HGDIOBJ handle = m_hObject;
        m_hObject = nullptr;
        return handle;
    }
    bool DeleteObject() {
        if (!m_hObject) return false;
        const bool deleted = ::DeleteObject(m_hObject) != FALSE;
        m_hObject = nullptr;
        return deleted;
    }
    int GetObject(int size, void* buffer) const { return ::GetObjectW(m_hObject, size, buffer); }

protected:
    HGDIOBJ m_hObject = nullptr;
};
