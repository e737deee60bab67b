#include "ui/HeldCaptions.h"

#include <gtest/gtest.h>

#include <string>

#include "base/LangStrings.h"
#include "base/ProductConfig.h"

namespace {

TEST(HeldCaptions, FollowTheChosenLanguage) {
    const unsigned short saved = ProductConfig.m_nLanguage;
    for (unsigned short language = 0; language < 3; ++language) {
        ProductConfig.m_nLanguage = language;
        LoadHeldCaptions();
        EXPECT_EQ(g_pszCaptionInstall, GetLangString(language, 44)) << language;
        EXPECT_EQ(g_pszCaptionFinished, GetLangString(language, 46)) << language;
        EXPECT_EQ(g_pszCaptionFailed, GetLangString(language, 47)) << language;
        EXPECT_EQ(g_pszCaptionLaunch, GetLangString(language, 84)) << language;
    }
    EXPECT_EQ(std::wstring(g_pszCaptionInstall), L"Immediate installation");
    EXPECT_EQ(std::wstring(g_pszCaptionLaunch), L"Running program");
    ProductConfig.m_nLanguage = saved;
}

}  // namespace
