#include "tests/actions/ProductConfigScope.h"

#include <wchar.h>

namespace {

void CopyField(wchar_t (&field)[kConfigFieldChars], const wchar_t* text) {
    wcsncpy(field, text, kConfigFieldChars - 1);
    field[kConfigFieldChars - 1] = 0;
}

}  // namespace

ProductConfigScope::ProductConfigScope() : m_saved(ProductConfig), m_bSavedExisting(g_bExistingInstall) {
    wmemcpy(m_szSavedExistingName, g_szExistingProductName, kConfigFieldChars);
    ProductConfig = ProductConfiguration();
    g_bExistingInstall = false;
    g_szExistingProductName[0] = 0;
}

ProductConfigScope::~ProductConfigScope() {
    ProductConfig = m_saved;
    g_bExistingInstall = m_bSavedExisting;
    wmemcpy(g_szExistingProductName, m_szSavedExistingName, kConfigFieldChars);
}

void ProductConfigScope::SetProductName(const wchar_t* name) { CopyField(ProductConfig.m_szProductName, name); }

void ProductConfigScope::SetPublisher(const wchar_t* name) { CopyField(ProductConfig.m_szPublisher, name); }

void ProductConfigScope::SetPlayerName(const wchar_t* name) { CopyField(ProductConfig.m_szPlayerName, name); }

void ProductConfigScope::SetExistingInstall(bool existing, const wchar_t* productName) {
    g_bExistingInstall = existing;
    CopyField(g_szExistingProductName, productName);
}
