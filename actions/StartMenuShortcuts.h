#pragma once
// The install sequence's start-menu step: takes the product name the
// installed package declares, then makes the shortcuts in the product's
// folder of the all-users Programs menu.
#include "base/VEString.h"

class ActionContext;

// Replaces ProductConfig.m_szProductName by the name in `dir` + "prod.ini"
// for the interface language, when the file gives a non-empty one that fits
// and is a plain name (otherwise it is logged and ignored).
void TakeProductNameFromPackage(ActionContext& context, const VEStringW& dir);

void CreateStartMenuShortcuts(ActionContext& context);
