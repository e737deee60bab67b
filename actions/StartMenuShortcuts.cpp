#include "actions/StartMenuShortcuts.h"

#include <wchar.h>

#include "actions/ActionContext.h"
#include "actions/InstalledProductName.h"
#include "actions/PlainName.h"
#include "actions/SharedShortcuts.h"
#include "actions/ShortcutFolders.h"
#include "base/FilePath.h"
#include "base/LangStrings.h"
#include "base/ProductConfig.h"

void TakeProductNameFromPackage(ActionContext& context, const VEStringW& dir) {
    const VEStringW name = ReadInstalledProductName(dir);
    // A name too long for the field is ignored rather than cut.
    if (name.IsEmpty() || name.GetLength() >= kConfigFieldChars) return;
    if (!IsPlainName(name)) {
        LogSkippedName(context, ProductNameKey(ProductConfig.m_nLanguage), name);
        return;
    }
    wmemcpy(ProductConfig.m_szProductName, name, name.GetLength() + 1);
}

// Every shortcut here lies in the product's Programs folder, named after the
// product: without a plain product name there is none.
void CreateStartMenuShortcuts(ActionContext& context) {
    const VEStringW dir = WithTrailingBackslash(context.InstallDir());
    TakeProductNameFromPackage(context, dir);
    if (!IsPlainName(ProductConfig.m_szProductName)) {
        LogSkippedName(context, L"name", ProductConfig.m_szProductName);
        return;
    }
    if (WantsClientShortcuts() && !g_bExistingInstall)
        CreateFileStartMenu(dir + L"vemeet.exe", LinkFileName(ProductConfig.m_szProductName));
    if (!g_bExistingInstall) CreateFileStartMenu(dir + L"Uninstall.exe", LinkFileName(LangText(kIdsUninstall)));
    MakeSharedShortcuts(context, dir, CreateFileStartMenu);
}
