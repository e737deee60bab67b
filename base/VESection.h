#pragma once
// One section of an INI profile: its name as written and its entries, keyed
// by the trimmed, lowercased key. The entry map starts with the map's few
// default buckets and grows with the section: a package index holds tens of
// thousands of sections of six entries each.
#include "base/VEMap.h"
#include "base/VEString.h"

class VESection {
public:
    // Result of SetValue.
    enum {
        kValueUnchanged = 0,
        kValueAdded = 2,
        kValueReplaced = 3,
    };

    explicit VESection(const VEStringW& name);

    VESection(const VESection&) = delete;
    VESection& operator=(const VESection&) = delete;

    // Stores the trimmed value under the trimmed, lowercased key.
    int SetValue(const VEStringW& key, const VEStringW& value);
    // The same for a key already trimmed and lowercased and a trimmed value.
    int SetStoredValue(const VEStringW& key, const VEStringW& value);
    // `out` receives the value, or `defaultValue` (null: empty) when the key
    // is missing; the result tells whether it exists.
    bool GetValue(const VEStringW& key, VEStringW& out, const wchar_t* defaultValue) const;

    VEStringW m_strName;
    VEMap<VEStringW, const VEStringW&, VEStringW, const VEStringW&> m_mapValues;
};

// The form in which profile keys and section names are stored: trimmed of
// white space and lowercased.
VEStringW VEIniKeyOf(const VEStringW& text);
