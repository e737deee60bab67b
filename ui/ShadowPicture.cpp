#include "ui/ShadowPicture.h"

#include <algorithm>
#include <cmath>

namespace {

DWORD Premultiplied(COLORREF color, int alpha) {
    const DWORD red = GetRValue(color) * alpha / 255;
    const DWORD green = GetGValue(color) * alpha / 255;
    const DWORD blue = GetBValue(color) * alpha / 255;
    return static_cast<DWORD>(alpha) << 24 | red << 16 | green << 8 | blue;
}

class Picture {
public:
    Picture(int width, int height) : m_width(width), m_height(height), m_pixels(size_t(width) * height, 0) {}

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    std::vector<DWORD>& Pixels() { return m_pixels; }

    // Fills [left, right) of row y, clipped to the picture.
    void FillRow(int y, int left, int right, DWORD value) {
        if (y < 0 || y >= m_height) return;
        left = std::max(left, 0);
        right = std::min(right, m_width);
        for (int x = left; x < right; ++x) m_pixels[size_t(y) * m_width + x] = value;
    }

    // Lays a square kernel of side 2 radius + 1 centred on (cx, cy), keeping
    // the larger value in every pixel.
    void LayKernel(const std::vector<DWORD>& kernel, int radius, int cx, int cy) {
        const int side = 2 * radius + 1;
        for (int ky = 0; ky < side; ++ky) {
            const int y = cy - radius + ky;
            if (y < 0 || y >= m_height) continue;
            for (int kx = 0; kx < side; ++kx) {
                const int x = cx - radius + kx;
                if (x < 0 || x >= m_width) continue;
                DWORD& pixel = m_pixels[size_t(y) * m_width + x];
                pixel = std::max(pixel, kernel[size_t(ky) * side + kx]);
            }
        }
    }

private:
    int m_width;
    int m_height;
    std::vector<DWORD> m_pixels;
};

bool IsEmpty(const ShadowSpan& span) {
    return span.left >= span.right;
}

// One entry per picture row, plus an empty row above and below so that
// every row has two neighbours: entry y + 1 is picture row y.
std::vector<ShadowSpan> PlaceInnerShape(const std::vector<ShadowSpan>& ownerRows, int size, int width,
                                        int height) {
    const ShadowSpan empty = {width, 0};
    std::vector<ShadowSpan> inner(size_t(height) + 2, empty);
    for (int y = 0; y < height; ++y) {
        const int ownerRow = y - size;
        if (ownerRow < 0 || ownerRow >= static_cast<int>(ownerRows.size())) continue;
        const ShadowSpan& span = ownerRows[ownerRow];
        if (!IsEmpty(span)) inner[size_t(y) + 1] = {span.left + size, span.right + size};
    }
    return inner;
}

// Takes one pixel off every side of the shape.
void Shrink(std::vector<ShadowSpan>& rows) {
    const std::vector<ShadowSpan> before = rows;
    for (size_t i = 1; i + 1 < rows.size(); ++i) {
        rows[i].left = std::max({before[i - 1].left, before[i].left, before[i + 1].left}) + 1;
        rows[i].right = std::min({before[i - 1].right, before[i].right, before[i + 1].right}) - 1;
    }
}

std::vector<DWORD> MakeKernel(const ShadowParams& p, int radius) {
    const int core = p.size > p.sharpness ? p.size - p.sharpness : 0;
    const int side = 2 * radius + 1;
    std::vector<DWORD> kernel(size_t(side) * side, 0);
    for (int ky = 0; ky < side; ++ky) {
        for (int kx = 0; kx < side; ++kx) {
            const int dx = kx - radius;
            const int dy = ky - radius;
            const double distance = std::sqrt(double(dx * dx + dy * dy));
            int alpha = 0;
            if (distance < core)
                alpha = p.darkness;
            else if (distance <= radius)
                alpha = static_cast<int>((1 - (distance - core) / (p.sharpness + 1)) * p.darkness);
            kernel[size_t(ky) * side + kx] = alpha > 0 ? Premultiplied(p.color, alpha) : 0;
        }
    }
    return kernel;
}

// Lays the kernel on every pixel of the shape's outline: the pixels of a
// row that its two neighbour rows do not both cover.
void DrawEdge(Picture& picture, const std::vector<ShadowSpan>& inner, const std::vector<DWORD>& kernel,
              int radius) {
    for (int y = radius; y < picture.Height() - radius; ++y) {
        const ShadowSpan& above = inner[size_t(y)];
        const ShadowSpan& row = inner[size_t(y) + 1];
        const ShadowSpan& below = inner[size_t(y) + 2];
        if (IsEmpty(row)) continue;
        int x = row.left;
        const int leftEnd = std::min(std::max(above.left, below.left) + 1, row.right);
        for (; x < leftEnd; ++x) picture.LayKernel(kernel, radius, x, y);
        for (x = std::max(x, std::min(above.right, below.right) - 1); x < row.right; ++x)
            picture.LayKernel(kernel, radius, x, y);
    }
}

// Fills the shape at full darkness and clears what the owner covers.
void DrawInside(Picture& picture, const std::vector<ShadowSpan>& inner, const std::vector<ShadowSpan>& ownerRows,
                int ownerWidth, const ShadowParams& p) {
    const DWORD centre = Premultiplied(p.color, p.darkness);
    const int ownerLeft = p.size - p.xOffset;  // the owner's place in the picture
    const int ownerTop = p.size - p.yOffset;
    for (int y = 0; y < picture.Height(); ++y) {
        const ShadowSpan& span = inner[size_t(y) + 1];
        const int ownerRow = y - ownerTop;
        if (ownerRow < 0 || ownerRow >= static_cast<int>(ownerRows.size())) {
            picture.FillRow(y, span.left, span.right, centre);
            continue;
        }
        ShadowSpan owner = ownerRows[ownerRow];
        if (IsEmpty(owner)) owner = {ownerWidth, 0};
        const int left = owner.left + ownerLeft;
        const int right = owner.right + ownerLeft;
        picture.FillRow(y, span.left, std::min(left, span.right), centre);
        picture.FillRow(y, left, right, 0);
        picture.FillRow(y, std::max(right, span.left), span.right, centre);
    }
}

}  // namespace

std::vector<DWORD> RenderShadowPicture(const std::vector<ShadowSpan>& ownerRows, int ownerWidth,
                                       const ShadowParams& params) {
    const int width = ownerWidth + 2 * params.size;
    const int height = static_cast<int>(ownerRows.size()) + 2 * params.size;
    if (width <= 0 || height <= 0) return {};
    Picture picture(width, height);

    std::vector<ShadowSpan> inner = PlaceInnerShape(ownerRows, params.size, width, height);
    for (int step = 0; step < params.sharpness - params.size; ++step) Shrink(inner);

    const int radius = std::max(params.size, params.sharpness);
    DrawEdge(picture, inner, MakeKernel(params, radius), radius);
    DrawInside(picture, inner, ownerRows, ownerWidth, params);
    return std::move(picture.Pixels());
}

std::vector<ShadowSpan> GetOwnerRowSpans(HWND owner, int width, int height) {
    std::vector<ShadowSpan> rows(height > 0 ? height : 0, ShadowSpan{width, 0});
    HRGN shape = ::CreateRectRgn(0, 0, width, height);
    if (!shape) return rows;
    ::GetWindowRgn(owner, shape);  // keeps the rectangle when the window has no region
    for (int y = 0; y < height; ++y) {
        int left = 0;
        while (left < width && !::PtInRegion(shape, left, y)) ++left;
        if (left >= width) continue;
        int right = width - 1;
        while (right > left && !::PtInRegion(shape, right, y)) --right;
        rows[y] = {left, right + 1};
    }
    ::DeleteObject(shape);
    return rows;
}
