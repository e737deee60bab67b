#pragma once
// Printers for the default-printer tests. A Wine test prefix has no printers;
// Wine's spooler accepts as default any printer named in the current user's
// device list (HKCU\Software\Microsoft\Windows NT\CurrentVersion\Devices), so
// entries there are enough for GetDefaultPrinterW and SetDefaultPrinterW.
// The destructor removes the printers it added and puts the user's default
// printer entry and the two keys back as it found them.
#include <string>
#include <vector>

class FakePrinters {
public:
    FakePrinters();
    ~FakePrinters();
    FakePrinters(const FakePrinters&) = delete;
    FakePrinters& operator=(const FakePrinters&) = delete;

    void Add(const wchar_t* name);

    // The default printer's name from the spooler, empty when there is none.
    static std::wstring DefaultPrinter();

private:
    std::vector<std::wstring> m_added;
    bool m_bHadDevicesKey;
    bool m_bHadWindowsKey;
    bool m_bHadDefaultEntry;
    std::wstring m_strDefaultEntry;
};
