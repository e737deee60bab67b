// The application manifest compiled into the executable.
#include <gtest/gtest.h>

#include <string>

#include "tests/resources/ModuleResource.h"

namespace {

std::string ManifestText() {
    ModuleResource res =
        FindModuleResource(RT_MANIFEST, static_cast<UINT>(
                                            reinterpret_cast<ULONG_PTR>(
                                                CREATEPROCESS_MANIFEST_RESOURCE_ID)));
    return res.Found() ? std::string(static_cast<const char*>(res.data), res.size) : std::string();
}

TEST(Manifest, RequestsAdministratorRights) {
    std::string text = ManifestText();
    ASSERT_FALSE(text.empty());
    EXPECT_NE(std::string::npos,
              text.find("requestedExecutionLevel level=\"requireAdministrator\" uiAccess=\"false\""));
}

TEST(Manifest, DependsOnCommonControlsVersion6) {
    std::string text = ManifestText();
    ASSERT_FALSE(text.empty());
    size_t at = text.find("name=\"Microsoft.Windows.Common-Controls\"");
    ASSERT_NE(std::string::npos, at);
    size_t end = text.find("/>", at);
    std::string identity = text.substr(at, end - at);
    EXPECT_NE(std::string::npos, identity.find("version=\"6.0.0.0\""));
    EXPECT_NE(std::string::npos, identity.find("publicKeyToken=\"6595b64144ccf1df\""));
}

}  // namespace
