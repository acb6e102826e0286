/*
 * Paints into a Surface through one QPainter that exists only when the surface is non-null, so
 * every drawing call is a no-op on a null surface. It keeps its own clip so that ClipScope can
 * nest and restore clips, and DrawScaled can sample only the visible part of a destination. Images
 * go either straight from the picture or through SkinImage::Resampled. Text is laid out by
 * LayoutLines, which splits, wraps and elides according to the kDt* flags, and TextHeight measures
 * with that same layout.
 */
#include "ui/skin_painter.h"

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QString>
#include <QStringList>
#include <QTextBoundaryFinder>
#include <algorithm>
#include <cstdint>
#include <vector>

#include "ui/skin_font.h"
#include "ui/skin_image.h"
#include "ui/skin_surface.h"

namespace ostrel::ui {

namespace {

const QString kEllipsis = QStringLiteral("...");

QColor ToQColor(ColorRef color) {
    return QColor(RedOf(color), GreenOf(color), BlueOf(color));
}

QRect ToQRect(const Rect& r) {
    return QRect(r.left, r.top, r.Width(), r.Height());
}

QString ToQString(const std::u16string& text) {
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

QString TrimmedRight(const QString& text) {
    // Trailing whitespace is dropped so spaces at the end of a line never count toward its width.
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1).isSpace()) {
        --end;
    }
    return text.left(end);
}

// The longest start of `text` that fits `width`, at least one character.
qsizetype FittingPrefix(const QFontMetrics& metrics, const QString& text, int width) {
    // Starting at one character keeps wrapping moving forward even when a single character is
    // wider than the line.
    qsizetype count = 1;
    while (count < text.size() && metrics.horizontalAdvance(text.left(count + 1)) <= width) {
        ++count;
    }
    return count;
}

// Breaks one paragraph into lines no wider than `width` at the places where a line may break.
// A piece wider than the whole width stays whole unless `breakWords`.
void WrapParagraph(const QFontMetrics& metrics, const QString& paragraph, int width,
                   bool breakWords, QStringList& lines) {
    QString rest = paragraph;
    // Each pass emits one line and removes it, plus the spaces after it, from the front of rest.
    while (!rest.isEmpty()) {
        // When the remainder fits, it becomes the last line.
        if (metrics.horizontalAdvance(TrimmedRight(rest)) <= width) {
            lines.append(TrimmedRight(rest));
            return;
        }
        QTextBoundaryFinder finder(QTextBoundaryFinder::Line, rest);
        qsizetype lastFit = 0;
        qsizetype firstBreak = 0;
        // The boundaries are the line-break opportunities of rest, and the loop keeps the last one
        // whose text, trailing spaces ignored, still fits. If rest is "abc defgh" and only "abc"
        // fits, the boundary after "abc " fits and the one at the end does not, so the line is
        // "abc" and rest becomes "defgh".
        for (qsizetype position = finder.toNextBoundary(); position > 0;
             position = finder.toNextBoundary()) {
            if (firstBreak == 0) {
                firstBreak = position;
            }
            if (metrics.horizontalAdvance(TrimmedRight(rest.left(position))) > width) {
                break;
            }
            lastFit = position;
        }
        qsizetype cut = lastFit;
        // When no break fits, breakWords cuts the piece at the widest fitting prefix. Otherwise
        // the first piece is emitted whole and overflows, or the entire rest is when it has no
        // break at all.
        if (cut == 0) {
            cut = breakWords ? FittingPrefix(metrics, rest, width)
                             : (firstBreak > 0 ? firstBreak : rest.size());
        }
        lines.append(TrimmedRight(rest.left(cut)));
        rest = rest.mid(cut);
        // The spaces where a line broke belong to neither line.
        qsizetype skip = 0;
        while (skip < rest.size() && rest.at(skip) == QLatin1Char(' ')) {
            ++skip;
        }
        rest = rest.mid(skip);
    }
}

QString Elided(const QFontMetrics& metrics, const QString& line, int width) {
    if (metrics.horizontalAdvance(line) <= width) {
        return line;
    }
    // Characters are dropped from the end until the text plus the ellipsis fits; if nothing fits,
    // the line becomes the ellipsis alone.
    qsizetype count = line.size();
    while (count > 0 && metrics.horizontalAdvance(line.left(count) + kEllipsis) > width) {
        --count;
    }
    // Spaces left before the cut are trimmed so the ellipsis follows the last visible character.
    return TrimmedRight(line.left(count)) + kEllipsis;
}

// The lines `text` is drawn in within `width`, as the kDt* flags break and elide it.
QStringList LayoutLines(const QFontMetrics& metrics, const std::u16string& text, int width,
                        unsigned flags) {
    QStringList lines;
    QString all = ToQString(text);
    // Single-line text drops CR and LF without putting a space in their place, so "a\nb" draws as
    // "ab".
    if (flags & kDtSingleLine) {
        all.remove(QLatin1Char('\r'));
        all.remove(QLatin1Char('\n'));
        lines.append(all);
    } else {
        // Splitting on LF and chopping a trailing CR treats both LF and CRLF line ends as
        // paragraph breaks.
        for (QString paragraph : all.split(QLatin1Char('\n'))) {
            if (paragraph.endsWith(QLatin1Char('\r'))) {
                paragraph.chop(1);
            }
            if (flags & kDtWordBreak) {
                // An empty paragraph is kept as a blank line, since WrapParagraph would add no
                // line for it.
                if (paragraph.isEmpty()) {
                    lines.append(paragraph);
                } else {
                    // kDtEditControl is what allows breaking inside a word.
                    WrapParagraph(metrics, paragraph, width, (flags & kDtEditControl) != 0, lines);
                }
            } else {
                lines.append(paragraph);
            }
        }
    }
    // Elision runs after wrapping, so each wrapped line is cut to the width separately.
    if (flags & (kDtWordEllipsis | kDtEndEllipsis)) {
        for (QString& line : lines) {
            line = Elided(metrics, line, width);
        }
    }
    return lines;
}

}  // namespace

SkinPainter::SkinPainter(Surface& target) : m_target(target) {
    // Only a non-null surface gets a painter; every drawing method checks m_painter first.
    if (!m_target.IsNull()) {
        m_painter = std::make_unique<QPainter>(&m_target.Image());
    }
}

SkinPainter::~SkinPainter() {
    if (m_painter) {
        m_painter->end();
    }
}

void SkinPainter::SetClip(const Rect& clip) {
    // The stored clip always lies within the surface, so Drawable never reaches outside it; it is
    // kept even without a painter.
    m_clip = clip.Intersected(m_target.Bounds());
    if (m_painter) {
        m_painter->setClipRect(ToQRect(*m_clip));
    }
}

void SkinPainter::ResetClip() {
    m_clip.reset();
    if (m_painter) {
        m_painter->setClipping(false);
    }
}

ClipScope::ClipScope(SkinPainter& painter, const Rect& clip)
    : m_painter(painter), m_previous(painter.Clip()) {
    m_painter.SetClip(m_previous ? clip.Intersected(*m_previous) : clip);
}

ClipScope::~ClipScope() {
    if (m_previous) {
        m_painter.SetClip(*m_previous);
    } else {
        m_painter.ResetClip();
    }
}

Rect SkinPainter::Drawable() const {
    return m_clip ? *m_clip : m_target.Bounds();
}

void SkinPainter::FillRect(const Rect& rect, ColorRef color) {
    if (!m_painter || rect.IsEmpty()) {
        return;
    }
    m_painter->fillRect(ToQRect(rect), ToQColor(color));
}

void SkinPainter::SetPixel(int x, int y, ColorRef color) {
    FillRect({x, y, x + 1, y + 1}, color);
}

void SkinPainter::DrawImage(const SkinImage& image, const Rect& destination, const Rect& source) {
    DrawScaled(image, destination, source, true);
}

void SkinPainter::DrawImage(const SkinImage& image, const Rect& destination) {
    // The source is the whole picture at its recorded size; a released picture is not loaded and
    // draws nothing.
    DrawScaled(image, destination, {0, 0, image.Width(), image.Height()}, true);
}

void SkinPainter::DrawBitmapStretched(const SkinImage& bitmap, double scale) {
    // Draws at the origin with the picture's size times scale, truncated: 429 by 140 at 1.5
    // becomes 643 by 210, replacing destination pixels rather than blending.
    const Rect destination{0, 0, static_cast<int>(bitmap.Width() * scale),
                           static_cast<int>(bitmap.Height() * scale)};
    DrawScaled(bitmap, destination, {0, 0, bitmap.Width(), bitmap.Height()}, false);
}

void SkinPainter::StretchCopy(const SkinImage& image, const Rect& destination, const Rect& source) {
    DrawScaled(image, destination, source, false);
}

void SkinPainter::DrawScaled(const SkinImage& image, const Rect& destination, const Rect& source,
                             bool blend) {
    if (!m_painter || !image.IsLoaded() || destination.IsEmpty() || source.IsEmpty()) {
        return;
    }
    // Only the part of the destination that lands on the surface (and the clip) is sampled.
    const Rect visible = destination.Intersected(Drawable());
    if (visible.IsEmpty()) {
        return;
    }
    const QImage& pixels = image.Image();
    // This is the visible part in destination-relative coordinates: for destination
    // (10,10)-(110,60) and a drawable area ending at x 50, visible is (10,10)-(50,60) and
    // visiblePart starts at 0,0 with size 40 by 50.
    const QRect visiblePart(visible.left - destination.left, visible.top - destination.top,
                            visible.Width(), visible.Height());
    const bool sameSize =
        destination.Width() == source.Width() && destination.Height() == source.Height();
    const bool insidePicture = source.left >= 0 && source.top >= 0 &&
                               source.right <= pixels.width() && source.bottom <= pixels.height();
    const QImage* drawn = &pixels;
    QRect drawnPart = visiblePart.translated(source.left, source.top);
    // Without scaling, and with the source wholly inside the picture, the picture is drawn
    // directly from the visible part shifted by the source origin. Otherwise the whole destination
    // size is resampled and cached, and the visible part is taken from that copy at
    // destination-relative coordinates.
    if (!sameSize || !insidePicture) {
        drawn = &image.Resampled(source, {destination.Width(), destination.Height()});
        drawnPart = visiblePart;
    }
    // Source mode copies pixels, alpha included, over whatever was there; the mode is reset to
    // SourceOver afterwards so that FillRect and DrawText, which set no mode, keep blending.
    m_painter->setCompositionMode(blend ? QPainter::CompositionMode_SourceOver
                                        : QPainter::CompositionMode_Source);
    m_painter->drawImage(QPoint(visible.left, visible.top), *drawn, drawnPart);
    m_painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
}

void SkinPainter::CopySurface(const Surface& source, Point destination, Size size,
                              Point sourceOrigin) {
    if (!m_painter || source.IsNull() || size.width <= 0 || size.height <= 0) {
        return;
    }
    // Copies the rectangle at sourceOrigin, alpha included, replacing what was at the destination;
    // only the painter's clip limits it.
    m_painter->setCompositionMode(QPainter::CompositionMode_Source);
    m_painter->drawImage(QPoint(destination.x, destination.y), source.Image(),
                         QRect(sourceOrigin.x, sourceOrigin.y, size.width, size.height));
    m_painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
}

void SkinPainter::DrawText(const std::u16string& text, const Rect& rect, unsigned flags,
                           ColorRef color, const SkinFont& font) {
    if (!m_painter || text.empty()) {
        return;
    }
    const QFontMetrics metrics(font.Font());
    const int lineHeight = metrics.height();
    const int width = rect.Width();
    const bool singleLine = (flags & kDtSingleLine) != 0;
    const QStringList lines = LayoutLines(metrics, text, width, flags);

    int top = rect.top;
    // Vertical centring and bottom alignment apply only to single-line text and use one line
    // height: top 0, bottom 30 and height 16 give a top of 7.
    if (singleLine && (flags & kDtVCenter)) {
        top = (rect.top + rect.bottom - lineHeight) / 2;
    } else if (singleLine && (flags & kDtBottom)) {
        top = rect.bottom - lineHeight;
    }

    // save and restore undo the text clip, font and pen, so later drawing is unaffected.
    m_painter->save();
    if (!(flags & kDtNoClip)) {
        // The rectangle narrows any existing clip instead of replacing it, so text stays inside an
        // enclosing ClipScope.
        m_painter->setClipRect(ToQRect(rect),
                               m_painter->hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
    }
    m_painter->setFont(font.Font());
    m_painter->setPen(ToQColor(color));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const int lineTop = top + static_cast<int>(i) * lineHeight;
        // With kDtEditControl, drawing stops at the first line after the first one that would
        // reach past the bottom; the first line is always drawn.
        if (!singleLine && (flags & kDtEditControl) && i > 0 &&
            lineTop + lineHeight > rect.bottom) {
            break;
        }
        const QString& line = lines.at(i);
        const int lineWidth = metrics.horizontalAdvance(line);
        int left = rect.left;
        if (flags & kDtCenter) {
            // Centring uses integer halves and starts left of rect.left when the line is wider
            // than the rectangle.
            left = rect.left + (width - lineWidth) / 2;
        } else if (flags & kDtRight) {
            left = rect.right - lineWidth;
        }
        // QPainter takes the baseline point, hence the ascent added to the line top.
        m_painter->drawText(QPoint(left, lineTop + metrics.ascent()), line);
    }
    m_painter->restore();
}

int TextHeight(const std::u16string& text, int width, unsigned flags, const SkinFont& font) {
    if (text.empty())
        return 0;
    const QFontMetrics metrics(font.Font());
    // Uses the same layout as DrawText but counts every line, including any that DrawText would
    // leave out under kDtEditControl.
    return static_cast<int>(LayoutLines(metrics, text, width, flags).size()) * metrics.height();
}

int TextWidth(const std::u16string& text, const SkinFont& font) {
    if (text.empty())
        return 0;
    // Measures the whole string as one run; unlike TextHeight, it does not split at line breaks.
    return QFontMetrics(font.Font()).horizontalAdvance(QString::fromStdU16String(text));
}

}  // namespace ostrel::ui
