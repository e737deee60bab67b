// Choosing the install directory with the folder browser, and the disk line.
#include "ui/SetupDlg.h"

#include "base/LangStrings.h"
#include "base/ProductConfig.h"
#include "ui/BrowseFolder.h"
#include "ui/DiskInfoLine.h"
#include "ui/InstallDirectory.h"

void CSetupDlg::OnBrowse() {
    wchar_t start[kBrowseStartUnits] = {};
    m_editPath.GetWindowText(start, kBrowseStartUnits);
    wchar_t folder[MAX_PATH] = {};
    if (!BrowseForFolder(m_hWnd, LangText(kIdsChooseDirectory), start, folder))
        return;
    wchar_t path[kBrowsedPathUnits] = {};
    // A folder too deep for the product's directory leaves the choice as it was.
    if (!ComposeBrowsedPath(folder, ProductConfig.m_szProductCode, path)) return;
    m_editPath.SetWindowText(path);
    ShowDiskInfo(path);
}

void CSetupDlg::ShowDiskInfo(const wchar_t* path) {
    ULONGLONG total = 0, free = 0;
    QueryDiskSpace(path, &total, &free);
    wchar_t line[kDiskInfoLineUnits] = {};
    FormatDiskInfoLine(ProductConfig.m_nLanguage, total, free, line);
    m_staticDiskInfo.SetWindowText(line);
}
