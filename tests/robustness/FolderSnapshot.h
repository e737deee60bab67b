#pragma once
// Everything below a folder, files and folders alike (folders end with "\"),
// as paths relative to it, sorted: what a run left behind, empty folders
// included.
#include <string>
#include <vector>

std::vector<std::wstring> ListEntries(const std::wstring& folder);
