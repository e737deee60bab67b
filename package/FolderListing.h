#pragma once
// The names and sizes of the files in one folder, read with one listing of
// the folder. Asking the system about each target of a large product costs
// a look through the folder per name (Wine matches names without regard to
// case by scanning the folder); one listing answers them all.
#include <stdint.h>

#include <vector>

#include "base/VEString.h"

class FolderListing {
public:
    // Lists `folder` (with or without a trailing "\"); a folder that does not
    // exist or cannot be read lists nothing.
    void Load(const VEStringW& folder);

    // Whether anything named `name` is listed (a file or a folder), compared
    // as the file system compares names, by its long or its short name; a
    // file's size in `size` (0 for a folder or when nothing is listed).
    bool Find(const VEStringW& name, uint64_t& size) const;

private:
    struct Item {
        VEStringW strUpperName;
        uint64_t nSize;
        bool bFolder;
    };
    std::vector<Item> m_items;  // sorted by name
};
