/*
 * Holds one decoded picture behind a unique_ptr, together with the size of its last successful
 * load. Every loader reads through ReadImage and hands the result to Adopt, which either converts
 * it to premultiplied ARGB or composes it over black into opaque RGB32. Resampled keeps up to
 * kKeptResampledCopies nearest-pixel scalings for SkinPainter, and the cache is cleared whenever
 * the pixels are replaced, so no copy made from old pixels is returned.
 */
#include "ui/skin_image.h"

#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QString>
#include <algorithm>
#include <cstdint>

#include "ui/skin_resources.h"

namespace ostrel::ui {

namespace {

QImage ReadImage(const QString& path) {
    QImageReader reader(path);
    // Skins are small; a hostile file must not make the reader allocate without bound.
    reader.setAllocationLimit(256);
    // A failed read returns a null QImage, which Adopt rejects.
    return reader.read();
}

QString QtPath(const std::filesystem::path& file) {
    return QString::fromStdString(file.string());
}

// Enough for the states of a strip drawn at one scale.
constexpr size_t kKeptResampledCopies = 8;

// The source index of destination pixel `i` of `count`, for `sourceCount` source pixels starting
// at `sourceStart`: the pixel under the destination pixel's centre.
int SampleIndex(int i, int count, int sourceStart, int sourceCount) {
    // Computes sourceStart + floor((2i + 1) * sourceCount / (2 * count)) in 64 bits; doubling 2
    // source pixels to 4 gives indices 0, 0, 1, 1.
    const std::int64_t numerator =
        (2 * static_cast<std::int64_t>(i) + 1) * static_cast<std::int64_t>(sourceCount);
    return sourceStart + static_cast<int>(numerator / (2 * static_cast<std::int64_t>(count)));
}

QImage Resample(const QImage& pixels, const Rect& source, Size size) {
    QImage sampled(size.width, size.height, QImage::Format_ARGB32_Premultiplied);
    const int pixelsWidth = pixels.width();
    const int pixelsHeight = pixels.height();
    // Column indices are the same for every row, so they are computed once.
    std::vector<int> columns(static_cast<size_t>(size.width));
    for (int x = 0; x < size.width; ++x) {
        columns[static_cast<size_t>(x)] = SampleIndex(x, size.width, source.left, source.Width());
    }
    int previousSourceY = -1;
    for (int y = 0; y < size.height; ++y) {
        const int sourceY = SampleIndex(y, size.height, source.top, source.Height());
        auto* out = reinterpret_cast<QRgb*>(sampled.scanLine(y));
        // An enlarged picture repeats its rows: copy the row just made.
        if (y > 0 && sourceY == previousSourceY) {
            const auto* above = reinterpret_cast<const QRgb*>(sampled.constScanLine(y - 1));
            std::copy(above, above + size.width, out);
            continue;
        }
        previousSourceY = sourceY;
        // Rows outside the picture come out transparent, as do columns outside it below.
        if (sourceY < 0 || sourceY >= pixelsHeight) {
            std::fill(out, out + size.width, 0u);
            continue;
        }
        const auto* in = reinterpret_cast<const QRgb*>(pixels.constScanLine(sourceY));
        for (int x = 0; x < size.width; ++x) {
            const int sourceX = columns[static_cast<size_t>(x)];
            out[x] = (sourceX >= 0 && sourceX < pixelsWidth) ? in[sourceX] : 0u;
        }
    }
    return sampled;
}

}  // namespace

// One cached scaling, keyed by source rectangle and size.
struct SkinImage::ResampledCopy {
    Rect source;
    Size size;
    QImage pixels;
};

SkinImage::SkinImage() : m_image(std::make_unique<QImage>()) {}

// The cache is not copied; it is rebuilt on demand.
SkinImage::SkinImage(const SkinImage& other)
    : m_image(std::make_unique<QImage>(*other.m_image)),
      m_width(other.m_width),
      m_height(other.m_height) {}

SkinImage& SkinImage::operator=(const SkinImage& other) {
    *m_image = *other.m_image;
    // The cache is cleared because the pixels it was made from have been replaced.
    m_resampled.clear();
    m_width = other.m_width;
    m_height = other.m_height;
    return *this;
}

SkinImage::SkinImage(SkinImage&& other) noexcept
    : m_image(std::make_unique<QImage>()), m_width(other.m_width), m_height(other.m_height) {
    // The new object takes the pixels by swapping with a fresh empty image, which leaves other
    // empty; other's cache is cleared since it no longer matches, while other's recorded size
    // stays.
    m_image->swap(*other.m_image);
    other.m_resampled.clear();
}

SkinImage& SkinImage::operator=(SkinImage&& other) noexcept {
    // Pixels are exchanged, so both caches are cleared.
    m_image->swap(*other.m_image);
    m_resampled.clear();
    other.m_resampled.clear();
    m_width = other.m_width;
    m_height = other.m_height;
    return *this;
}

SkinImage::~SkinImage() = default;

bool SkinImage::Adopt(QImage image, bool opaqueOverBlack) {
    // A null image changes nothing, keeping the current pixels, cache and size, and reports
    // failure.
    if (image.isNull()) {
        return false;
    }
    m_resampled.clear();
    if (opaqueOverBlack) {
        // Drawing onto a black-filled RGB32 image turns transparent areas black and drops the
        // alpha; the painter is ended before the image is moved out.
        QImage opaque(image.size(), QImage::Format_RGB32);
        opaque.fill(Qt::black);
        QPainter painter(&opaque);
        painter.drawImage(0, 0, image);
        painter.end();
        *m_image = std::move(opaque);
    } else {
        *m_image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    }
    m_width = m_image->width();
    m_height = m_image->height();
    return true;
}

bool SkinImage::LoadFile(const std::filesystem::path& file) {
    return Adopt(ReadImage(QtPath(file)), false);
}

bool SkinImage::LoadBitmapFile(const std::filesystem::path& file) {
    return Adopt(ReadImage(QtPath(file)), true);
}

bool SkinImage::LoadPngResource(int id) {
    return Adopt(ReadImage(QString::fromStdString(ResourcePath(id, ResourceKind::Png))), false);
}

bool SkinImage::LoadBitmapResource(int id) {
    return Adopt(ReadImage(QString::fromStdString(ResourcePath(id, ResourceKind::Bitmap))), true);
}

bool SkinImage::LoadIconResource(int id) {
    return Adopt(ReadImage(QString::fromStdString(ResourcePath(id, ResourceKind::Icon))), false);
}

void SkinImage::Release() {
    *m_image = QImage();
    m_resampled.clear();
}

bool SkinImage::IsLoaded() const {
    return !m_image->isNull();
}

std::optional<ColorRef> SkinImage::AverageColor() const {
    if (m_image->isNull()) {
        return std::nullopt;
    }
    // Summed as the pixels are stored, premultiplied where the picture has alpha; a frame picture
    // is opaque, so its sums are the plain colours.
    std::uint64_t red = 0;
    std::uint64_t green = 0;
    std::uint64_t blue = 0;
    // Converted first so every source format is read the same way, as 32-bit pixels.
    const QImage pixels = m_image->convertToFormat(QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < pixels.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
        for (int x = 0; x < pixels.width(); ++x) {
            red += static_cast<std::uint64_t>(qRed(line[x]));
            green += static_cast<std::uint64_t>(qGreen(line[x]));
            blue += static_cast<std::uint64_t>(qBlue(line[x]));
        }
    }
    // A non-null image has at least one pixel, so count is positive; for two pixels with red 255
    // and 0, the average red is 127.
    const std::uint64_t count =
        static_cast<std::uint64_t>(pixels.width()) * static_cast<std::uint64_t>(pixels.height());
    return Rgb(static_cast<int>(red / count), static_cast<int>(green / count),
               static_cast<int>(blue / count));
}

SkinImage SkinImage::FromImage(const QImage& image) {
    // A null input leaves the result empty, with size 0.
    SkinImage result;
    result.Adopt(image, false);
    return result;
}

const QImage& SkinImage::Image() const {
    return *m_image;
}

const QImage& SkinImage::Resampled(const Rect& source, Size size) const {
    // A linear search over at most eight entries; the source rectangle and the size must both
    // match.
    for (const ResampledCopy& copy : m_resampled) {
        if (copy.source == source && copy.size == size) {
            return copy.pixels;
        }
    }
    ResampledCopy made{source, size, Resample(*m_image, source, size)};
    // The returned reference lasts until the next call that adds or replaces a copy, or until the
    // pixels change.
    if (m_resampled.size() < kKeptResampledCopies) {
        m_resampled.push_back(std::move(made));
        return m_resampled.back().pixels;
    }
    // Once the cache is full, slots are overwritten in round-robin order starting from slot 0.
    ResampledCopy& replaced = m_resampled[m_nextReplaced];
    m_nextReplaced = (m_nextReplaced + 1) % kKeptResampledCopies;
    replaced = std::move(made);
    return replaced.pixels;
}

}  // namespace ostrel::ui
