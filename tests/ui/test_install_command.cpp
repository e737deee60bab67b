#include <gtest/gtest.h>

#include "base/LangStrings.h"
#include "ui/InstallCommand.h"

namespace {

using Action = InstallCommandAction;

struct CaptionCase {
    unsigned short language;
    const wchar_t* caption;
    Action action;
};

TEST(InstallCommand, CaptionChoosesTheActionIgnoringCase) {
    const CaptionCase cases[] = {
        {2, L"installation is complete", Action::kEndFinished},
        {2, L"INSTALLATION IS COMPLETE", Action::kEndFinished},
        {2, L"Installation failure", Action::kEndFailed},
        {2, L"installation FAILURE", Action::kEndFailed},
        {2, L"Immediate installation", Action::kStart},
        {2, L"immediate Installation", Action::kStart},
        {2, L"One key installation...", Action::kNothing},
        {2, L"Immediate installation ", Action::kNothing},
        {0, L"安装完成", Action::kEndFinished},
        {0, L"安装失败", Action::kEndFailed},
        {0, L"立即安装", Action::kStart},
        {0, L"一键安装...", Action::kNothing},
        {1, L"立即安裝", Action::kStart},
        // another language's caption is not this one's
        {1, L"立即安装", Action::kNothing},
    };
    for (const CaptionCase& c : cases) {
        const Action action = ChooseInstallCommandAction(c.caption, GetLangString(c.language, kIdsInstallFinished),
                GetLangString(c.language, kIdsInstallFailed), GetLangString(c.language, kIdsInstallNow));
        EXPECT_EQ(static_cast<int>(c.action), static_cast<int>(action)) << c.language;
    }
}

}  // namespace
