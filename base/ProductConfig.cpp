#include "base/ProductConfig.h"

ProductConfiguration ProductConfig;
bool g_bExistingInstall = false;
wchar_t g_szExistingProductName[kConfigFieldChars] = {};

ProductConfiguration::ProductConfiguration()
    : m_bOfferLaunch(true), m_nLanguage(kLanguageSimplifiedChinese) {
    m_szPublisher[0] = m_szProductName[0] = m_szProductCode[0] = m_szPlayerName[0] = 0;
}
