#include "tests/resources/DialogTemplateReader.h"

#include <cstring>

namespace {

// Bounds-checked little-endian reader over the template bytes.
class ByteCursor {
public:
    ByteCursor(const void* data, size_t size)
        : m_pBegin(static_cast<const BYTE*>(data)), m_nSize(size) {}

    bool Ok() const { return m_bOk; }

    template <typename T>
    T Take() {
        T value{};
        if (!Has(sizeof(T))) {
            m_bOk = false;
            return value;
        }
        std::memcpy(&value, m_pBegin + m_nPos, sizeof(T));
        m_nPos += sizeof(T);
        return value;
    }

    std::wstring TakeString() {
        std::wstring text;
        for (;;) {
            WORD unit = Take<WORD>();
            if (!m_bOk || unit == 0)
                return text;
            text += static_cast<wchar_t>(unit);
        }
    }

    // A zero word (absent), 0xFFFF followed by an ordinal, or a string.
    NameOrOrdinal TakeNameOrOrdinal() {
        NameOrOrdinal result;
        WORD first = Take<WORD>();
        if (!m_bOk || first == 0)
            return result;
        if (first == 0xFFFF) {
            result.ordinal = Take<WORD>();
            return result;
        }
        result.name = static_cast<wchar_t>(first);
        result.name += TakeString();
        return result;
    }

    void AlignToDword() {
        size_t aligned = (m_nPos + 3) & ~static_cast<size_t>(3);
        if (aligned > m_nSize)
            m_bOk = false;
        else
            m_nPos = aligned;
    }

    void Skip(size_t count) {
        if (!Has(count))
            m_bOk = false;
        else
            m_nPos += count;
    }

private:
    bool Has(size_t count) const { return m_bOk && m_nSize - m_nPos >= count; }

    const BYTE* m_pBegin;
    size_t m_nSize;
    size_t m_nPos = 0;
    bool m_bOk = true;
};

void ReadRectangle(ByteCursor& in, short& x, short& y, short& cx, short& cy) {
    x = in.Take<short>();
    y = in.Take<short>();
    cx = in.Take<short>();
    cy = in.Take<short>();
}

DialogItemInfo ReadItem(ByteCursor& in) {
    DialogItemInfo item;
    in.AlignToDword();
    item.helpId = in.Take<DWORD>();
    item.exStyle = in.Take<DWORD>();
    item.style = in.Take<DWORD>();
    ReadRectangle(in, item.x, item.y, item.cx, item.cy);
    item.id = in.Take<DWORD>();
    item.windowClass = in.TakeNameOrOrdinal();
    item.text = in.TakeNameOrOrdinal();
    item.extraBytes = in.Take<WORD>();
    in.Skip(item.extraBytes);
    return item;
}

}  // namespace

bool ReadDialogTemplateEx(const void* data, size_t size, DialogTemplateInfo& info) {
    ByteCursor in(data, size);
    WORD version = in.Take<WORD>();
    WORD signature = in.Take<WORD>();
    if (!in.Ok() || version != 1 || signature != 0xFFFF)
        return false;
    info.helpId = in.Take<DWORD>();
    info.exStyle = in.Take<DWORD>();
    info.style = in.Take<DWORD>();
    WORD itemCount = in.Take<WORD>();
    ReadRectangle(in, info.x, info.y, info.cx, info.cy);
    info.menu = in.TakeNameOrOrdinal();
    info.windowClass = in.TakeNameOrOrdinal();
    info.title = in.TakeString();
    if (info.style & DS_SETFONT) {
        info.pointSize = in.Take<WORD>();
        info.weight = in.Take<WORD>();
        info.italic = in.Take<BYTE>();
        info.charset = in.Take<BYTE>();
        info.typeface = in.TakeString();
    }
    info.items.clear();
    for (WORD i = 0; i < itemCount && in.Ok(); ++i)
        info.items.push_back(ReadItem(in));
    return in.Ok();
}
