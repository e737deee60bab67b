#pragma once
// The start-up steps before the dialog: the configuration text from the end
// of the installer's own file and the interface language.
#include "app/ProductConfig.h"

// Reads the 768 configuration bytes that lie 776 bytes before the end of
// `path`. The buffer stays zero when the file cannot be opened or read.
void ReadConfigBytes(const wchar_t* path, unsigned char (&bytes)[kConfigTextSize]);

// Reads the own file's configuration text into ProductConfig.
void LoadProductConfig();

// Chooses m_nLanguage from the system's default language and sets the thread
// language to match.
void SelectInterfaceLanguage();
