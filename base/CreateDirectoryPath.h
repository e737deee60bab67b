#pragma once
// Creating a directory together with all its missing parents.

// A trailing "\" is allowed. 1 when the directory exists afterwards, 0 when
// creating it failed. A path of 260 units or more that does not exist yet is
// refused with 0: its prefixes would not fit the 260-unit buffer they are
// built in.
int CreateDirectoryPath(const wchar_t* path);
