#pragma once
// Gives a test its own product configuration and existing-installation
// values, and puts the process-wide ones back when the test ends.
#include "base/ProductConfig.h"

class ProductConfigScope {
public:
    ProductConfigScope();
    ~ProductConfigScope();
    ProductConfigScope(const ProductConfigScope&) = delete;
    ProductConfigScope& operator=(const ProductConfigScope&) = delete;

    // Setters for the fixed-size fields (texts are cut to the field).
    static void SetProductName(const wchar_t* name);
    static void SetPublisher(const wchar_t* name);
    static void SetPlayerName(const wchar_t* name);
    static void SetExistingInstall(bool existing, const wchar_t* productName);

private:
    ProductConfiguration m_saved;
    bool m_bSavedExisting;
    wchar_t m_szSavedExistingName[kConfigFieldChars];
};
