#include "actions/SharedShortcuts.h"

#include "actions/PlainName.h"
#include "base/ProductConfig.h"

namespace {

void MakeExtraShortcut(ActionContext& context, const VEStringW& dir, const wchar_t* const (&fields)[2],
                       const VEStringW& name, const VEStringW& target, ShortcutMaker make) {
    if (name.IsEmpty()) return;
    if (!IsPlainName(LinkFileName(name))) {
        LogSkippedName(context, fields[0], name);
    } else if (!IsContainedTarget(target)) {
        LogSkippedName(context, fields[1], target);
    } else {
        make(dir + target, LinkFileName(name));
    }
}

const wchar_t* const kShortcut1Fields[2] = {L"shortcut1_name", L"shortcut1_target"};
const wchar_t* const kShortcut2Fields[2] = {L"shortcut2_name", L"shortcut2_target"};

}  // namespace

bool WantsClientShortcuts() { return ProductConfig.m_strClientShortcuts == L"1"; }

VEStringW LinkFileName(const VEStringW& name) { return name + L".lnk"; }

void MakeSharedShortcuts(ActionContext& context, const VEStringW& dir, ShortcutMaker make) {
    const VEStringW player = ProductConfig.m_szPlayerName;
    if (player != L"0") {
        if (IsPlainName(LinkFileName(player)))
            make(dir + L"zqplayer.exe", LinkFileName(player));
        else
            LogSkippedName(context, L"player", player);
    }
    MakeExtraShortcut(context, dir, kShortcut1Fields, ProductConfig.m_strShortcut1Name,
                      ProductConfig.m_strShortcut1Target, make);
    MakeExtraShortcut(context, dir, kShortcut2Fields, ProductConfig.m_strShortcut2Name,
                      ProductConfig.m_strShortcut2Target, make);
}
