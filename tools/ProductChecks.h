#pragma once
// The product description against the payload, as the installer will use
// them: fields that become names of folders and shortcuts must be plain
// names, shortcut targets must stay inside the install directory (errors);
// programs the installer starts or links to should be in the payload, and
// the user's database is never replaced (warnings).
#include <vector>

#include "tools/Findings.h"
#include "tools/PayloadScanner.h"
#include "tools/ProductDescription.h"

namespace vepack {

void CheckProductFields(const ProductDescription& product, Findings& findings);
void CheckProductAgainstPayload(const ProductDescription& product, const std::vector<PayloadFile>& files,
                                Findings& findings);

}  // namespace vepack
