#include "actions/SharedShortcuts.h"

#include "base/ProductConfig.h"

namespace {

void MakeExtraShortcut(const VEStringW& dir, const VEStringW& name, const VEStringW& target, ShortcutMaker make) {
    if (!name.IsEmpty()) make(dir + target, LinkFileName(name));
}

}  // namespace

bool WantsClientShortcuts() { return ProductConfig.m_strClientShortcuts == L"1"; }

VEStringW LinkFileName(const VEStringW& name) { return name + L".lnk"; }

void MakeSharedShortcuts(const VEStringW& dir, ShortcutMaker make) {
    const VEStringW player = ProductConfig.m_szPlayerName;
    if (player != L"0") make(dir + L"zqplayer.exe", LinkFileName(player));
    MakeExtraShortcut(dir, ProductConfig.m_strShortcut1Name, ProductConfig.m_strShortcut1Target, make);
    MakeExtraShortcut(dir, ProductConfig.m_strShortcut2Name, ProductConfig.m_strShortcut2Target, make);
}
