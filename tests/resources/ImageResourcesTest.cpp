// The icon and the bitmaps compiled into the executable.
#include <gtest/gtest.h>

#include <set>

#include <shlwapi.h>

#include "framework/CGdiplusSession.h"
#include "framework/CompressedImage.h"
#include "framework/GdiplusHeaders.h"
#include "resources/resource.h"
#include "tests/resources/ModuleResource.h"

namespace {

#pragma pack(push, 2)
struct GroupIconEntry {
    BYTE width;
    BYTE height;
    BYTE colorCount;
    BYTE reserved;
    WORD planes;
    WORD bitCount;
    DWORD bytesInRes;
    WORD id;
};
#pragma pack(pop)

const int kIconSizes[] = {16, 32, 48};

TEST(AppIcon, GroupHolds32BitImagesOf16And32And48Pixels) {
    ModuleResource group = FindModuleResource(RT_GROUP_ICON, IDR_MAINFRAME);
    ASSERT_TRUE(group.Found());
    ASSERT_GE(group.size, 6u);
    const WORD* header = static_cast<const WORD*>(group.data);
    ASSERT_EQ(1, header[1]);  // icons, not cursors
    const WORD count = header[2];
    ASSERT_EQ(6u + count * sizeof(GroupIconEntry), group.size);
    const GroupIconEntry* entries =
        reinterpret_cast<const GroupIconEntry*>(static_cast<const BYTE*>(group.data) + 6);
    std::set<int> sizes;
    for (WORD i = 0; i < count; ++i) {
        EXPECT_EQ(entries[i].width, entries[i].height);
        EXPECT_EQ(32, entries[i].bitCount);
        sizes.insert(entries[i].width);
    }
    EXPECT_EQ(std::set<int>(std::begin(kIconSizes), std::end(kIconSizes)), sizes);
}

TEST(AppIcon, EachSizeHasItsOwnImageAndLoads) {
    ModuleResource group = FindModuleResource(RT_GROUP_ICON, IDR_MAINFRAME);
    ASSERT_TRUE(group.Found());
    for (int size : kIconSizes) {
        SCOPED_TRACE(testing::Message() << size << " pixels");
        // the image the system picks for this size is drawn at this size
        int imageId = LookupIconIdFromDirectoryEx(
            static_cast<BYTE*>(const_cast<void*>(group.data)), TRUE, size, size, LR_DEFAULTCOLOR);
        ASSERT_NE(0, imageId);
        ModuleResource image = FindModuleResource(RT_ICON, imageId);
        ASSERT_TRUE(image.Found());
        ASSERT_GE(image.size, sizeof(BITMAPINFOHEADER));
        const BITMAPINFOHEADER* bih = static_cast<const BITMAPINFOHEADER*>(image.data);
        EXPECT_EQ(size, bih->biWidth);
        EXPECT_EQ(size * 2, bih->biHeight);  // colour and mask
        EXPECT_EQ(32, bih->biBitCount);

        HICON icon = static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr),
                                                   MAKEINTRESOURCEW(IDR_MAINFRAME), IMAGE_ICON,
                                                   size, size, LR_DEFAULTCOLOR));
        ASSERT_NE(nullptr, icon);
        ICONINFO info = {};
        ASSERT_TRUE(GetIconInfo(icon, &info));
        BITMAP bm = {};
        ASSERT_NE(0, GetObjectW(info.hbmColor, sizeof(bm), &bm));
        EXPECT_EQ(size, bm.bmWidth);
        EXPECT_EQ(size, bm.bmHeight);
        DeleteObject(info.hbmColor);
        DeleteObject(info.hbmMask);
        DestroyIcon(icon);
    }
}

// A DIB section, released at the end: a bitmap resource loaded as one, or
// one handed over.
class DibSection {
public:
    explicit DibSection(UINT id)
        : DibSection(static_cast<HBITMAP>(LoadImageW(GetModuleHandleW(nullptr),
                                                     MAKEINTRESOURCEW(id), IMAGE_BITMAP, 0, 0,
                                                     LR_CREATEDIBSECTION))) {}
    explicit DibSection(HBITMAP bitmap) : m_hBitmap(bitmap) {
        if (m_hBitmap && GetObjectW(m_hBitmap, sizeof(m_ds), &m_ds) != sizeof(m_ds))
            m_ds = DIBSECTION();
    }
    ~DibSection() {
        if (m_hBitmap)
            DeleteObject(m_hBitmap);
    }
    DibSection(const DibSection&) = delete;
    DibSection& operator=(const DibSection&) = delete;

    bool Loaded() const { return m_ds.dsBm.bmBits != nullptr; }
    bool BottomUp() const { return m_ds.dsBmih.biHeight > 0; }
    int Width() const { return m_ds.dsBm.bmWidth; }
    int Height() const { return m_ds.dsBm.bmHeight; }
    int BitsPerPixel() const { return m_ds.dsBmih.biBitCount; }

    // 0x00RRGGBB of a pixel of a 24-bit bitmap; (0, 0) is the top-left.
    DWORD Pixel(int x, int y) const {
        const BYTE* bits = static_cast<const BYTE*>(m_ds.dsBm.bmBits);
        int row = m_ds.dsBmih.biHeight > 0 ? Height() - 1 - y : y;  // bottom-up rows
        const BYTE* p = bits + row * m_ds.dsBm.bmWidthBytes + x * 3;
        return (p[2] << 16) | (p[1] << 8) | p[0];
    }

private:
    HBITMAP m_hBitmap;
    DIBSECTION m_ds = {};
};

struct ExpectedBitmap {
    UINT id;
    int width;
    int height;
};

const ExpectedBitmap kBitmaps[] = {
    {IDB_CLOSE, 104, 24},
    {IDB_MINIMIZE, 78, 24},
};

TEST(Bitmaps, HaveTheirSizesAnd24BitsPerPixel) {
    for (const ExpectedBitmap& want : kBitmaps) {
        SCOPED_TRACE(testing::Message() << "bitmap " << want.id);
        DibSection dib(want.id);
        ASSERT_TRUE(dib.Loaded());
        EXPECT_EQ(want.width, dib.Width());
        EXPECT_EQ(want.height, dib.Height());
        EXPECT_EQ(24, dib.BitsPerPixel());
    }
}

struct ButtonStrip {
    UINT id;
    int frames;
    unsigned transparentMask;
};

const ButtonStrip kStrips[] = {
    {IDB_CLOSE, 4, 0x9},     // normal and disabled over the banner
    {IDB_MINIMIZE, 3, 0x1},  // normal over the banner
};

// A frame drawn transparently keys on its top-left pixel: its background
// must be flat in that colour and its glyph must not use it.
TEST(Bitmaps, TransparentFramesHaveAFlatKeyAroundAVisibleGlyph) {
    for (const ButtonStrip& strip : kStrips) {
        DibSection dib(strip.id);
        ASSERT_TRUE(dib.Loaded());
        const int frameWidth = dib.Width() / strip.frames;
        for (int frame = 0; frame < strip.frames; ++frame) {
            if (!(strip.transparentMask & (1u << frame)))
                continue;
            SCOPED_TRACE(testing::Message() << "bitmap " << strip.id << ", frame " << frame);
            const int left = frame * frameWidth;
            const int right = left + frameWidth - 1;
            const int bottom = dib.Height() - 1;
            const DWORD key = dib.Pixel(left, 0);
            EXPECT_EQ(key, dib.Pixel(right, 0));
            EXPECT_EQ(key, dib.Pixel(left, bottom));
            EXPECT_EQ(key, dib.Pixel(right, bottom));
            int glyphPixels = 0;
            for (int y = 0; y < dib.Height(); ++y)
                for (int x = left; x <= right; ++x)
                    glyphPixels += dib.Pixel(x, y) != key;
            EXPECT_GT(glyphPixels, 8);
        }
    }
}

// The slides are stored compressed (JPEG) and decoded by GDI+ into the
// bottom-up 24-bit DIB sections the painting copies from.
class Slides : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_gdiplus.Startup()); }

    // The picture's own pixel, as GDI+ reads it from the resource directly:
    // 0x00RRGGBB.
    static DWORD PicturePixel(Gdiplus::GpBitmap* picture, int x, int y) {
        Gdiplus::ARGB argb = 0;
        Gdiplus::DllExports::GdipBitmapGetPixel(picture, x, y, &argb);
        return argb & 0xFFFFFF;
    }

    CGdiplusSession m_gdiplus;
};

const UINT kSlides[] = {IDB_SLIDE1, IDB_SLIDE2};

TEST_F(Slides, DecodeIntoBottomUp24BitDibSectionsOf621By270) {
    for (UINT id : kSlides) {
        SCOPED_TRACE(testing::Message() << "slide " << id);
        DibSection dib(LoadCompressedImage(id));
        ASSERT_TRUE(dib.Loaded());
        EXPECT_EQ(621, dib.Width());
        EXPECT_EQ(270, dib.Height());
        EXPECT_EQ(24, dib.BitsPerPixel());
        EXPECT_TRUE(dib.BottomUp());
    }
}

TEST_F(Slides, HoldThePicturesPixelsInPlace) {
    for (UINT id : kSlides) {
        SCOPED_TRACE(testing::Message() << "slide " << id);
        DibSection dib(LoadCompressedImage(id));
        ASSERT_TRUE(dib.Loaded());
        ModuleResource stored = FindModuleResource(RT_RCDATA, id);
        ASSERT_TRUE(stored.Found());
        IStream* stream = SHCreateMemStream(static_cast<const BYTE*>(stored.data), stored.size);
        ASSERT_NE(nullptr, stream);
        Gdiplus::GpBitmap* picture = nullptr;
        ASSERT_EQ(Gdiplus::Ok, Gdiplus::DllExports::GdipCreateBitmapFromStream(stream, &picture));
        // corners, edges and a grid inside: rows neither flipped nor shifted,
        // channels in their places
        for (int y : {0, 1, 67, 135, 202, 268, 269})
            for (int x : {0, 1, 155, 310, 465, 619, 620})
                EXPECT_EQ(PicturePixel(picture, x, y), dib.Pixel(x, y)) << x << "," << y;
        Gdiplus::DllExports::GdipDisposeImage(picture);
        stream->Release();
    }
}

TEST_F(Slides, AreNotFlatAndDifferFromEachOther) {
    DibSection first(LoadCompressedImage(IDB_SLIDE1));
    DibSection second(LoadCompressedImage(IDB_SLIDE2));
    ASSERT_TRUE(first.Loaded() && second.Loaded());
    std::set<DWORD> colours;
    int differing = 0;
    for (int y = 0; y < 270; y += 9)
        for (int x = 0; x < 621; x += 9) {
            colours.insert(first.Pixel(x, y));
            differing += first.Pixel(x, y) != second.Pixel(x, y);
        }
    EXPECT_GT(colours.size(), 100u);
    EXPECT_GT(differing, 500);
}

TEST_F(Slides, AMissingPictureGivesNoBitmap) {
    EXPECT_EQ(nullptr, LoadCompressedImage(4242));
}

}  // namespace
