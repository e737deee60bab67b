#include "base/VESection.h"

namespace {
VEStringW Trimmed(const VEStringW& text) {
    VEStringW result(text);
    result.TrimLeft();
    result.TrimRight();
    return result;
}
}  // namespace

VEStringW VEIniKeyOf(const VEStringW& text) {
    VEStringW key = Trimmed(text);
    key.MakeLower();
    return key;
}

VESection::VESection(const VEStringW& name) : m_strName(name) {}

int VESection::SetValue(const VEStringW& key, const VEStringW& value) {
    return SetStoredValue(VEIniKeyOf(key), Trimmed(value));
}

int VESection::SetStoredValue(const VEStringW& k, const VEStringW& v) {
    UINT bucket = 0;
    auto* assoc = m_mapValues.GetAssocAt(k, bucket);
    if (!assoc) {
        m_mapValues.SetAt(k) = v;
        return kValueAdded;
    }
    if (assoc->value == v) return kValueUnchanged;
    assoc->value = v;
    return kValueReplaced;
}

bool VESection::GetValue(const VEStringW& key, VEStringW& out, const wchar_t* defaultValue) const {
    if (m_mapValues.Lookup(VEIniKeyOf(key), out)) return true;
    out = defaultValue;
    return false;
}
