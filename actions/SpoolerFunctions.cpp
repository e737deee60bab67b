#include "actions/SpoolerFunctions.h"

#include "base/VESystemLibrary.h"

namespace {

template <typename Fn>
Fn LookUp(HMODULE module, const char* name) {
    return module ? reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(module, name))) : nullptr;
}

}  // namespace

SpoolerFunctions::SpoolerFunctions()
    : m_hSpooler(LoadSystemLibrary(L"winspool.drv")),
      m_pGetDefault(LookUp<GetDefaultPrinterFn>(m_hSpooler, "GetDefaultPrinterW")),
      m_pSetDefault(LookUp<SetDefaultPrinterFn>(m_hSpooler, "SetDefaultPrinterW")) {}

SpoolerFunctions::~SpoolerFunctions() {
    if (m_hSpooler) FreeLibrary(m_hSpooler);
}

BOOL SpoolerFunctions::GetDefaultPrinter(wchar_t* buffer, DWORD* size) const {
    if (!m_pGetDefault) {
        SetLastError(ERROR_PROC_NOT_FOUND);
        return FALSE;
    }
    return m_pGetDefault(buffer, size);
}

BOOL SpoolerFunctions::SetDefaultPrinter(const wchar_t* name) const {
    return m_pSetDefault ? m_pSetDefault(name) : FALSE;
}
