#pragma once
// The installers the build packed for the end-to-end test with the host
// package writer, the trees they were packed from, and a damaged copy.
#include <string>

struct PackedInstaller {
    std::wstring installer;  // the installer file (Windows path)
    std::wstring tree;       // the folder it was packed from, ending in "\"
};

// Whether the build had a package writer to pack the installers with.
bool InstallersWerePacked();

// The product as first installed ("prod.ini" names "E2E Meeting").
PackedInstaller FirstInstaller();
// The same client renamed through its "prod.ini" ("E2E Renamed").
PackedInstaller RenamedInstaller();

struct DamagedEntry {
    bool made = false;
    std::wstring relativePath;  // of the damaged (last) entry, as in the index
    std::wstring fileName;
};

// Writes a copy of `installer` to `copyPath` in which the first chunk of
// the index's last entry no longer inflates (its stream's check value is
// changed). `made` is false when the index could not be read or the entry
// has no chunk.
DamagedEntry WriteCopyWithDamagedLastEntry(const std::wstring& installer, const std::wstring& copyPath);
