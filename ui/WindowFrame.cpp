/*
 * Turns a window rectangle into text and back, and chooses where a window opens. Text that fails
 * to decode yields nothing, which placement treats like having no saved frame. No state is kept
 * here.
 */
#include "ui/WindowFrame.h"

#include <QStringList>

QString WindowFrame::key(const QString& autosaveName) {
    return QStringLiteral("window.frame.") + autosaveName;
}

QString WindowFrame::encode(const QRect& frame) {
    return QStringLiteral("%1 %2 %3 %4").arg(frame.x()).arg(frame.y()).arg(frame.width()).arg(frame.height());
}

std::optional<QRect> WindowFrame::decode(const QString& text) {
    const QStringList parts = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (parts.size() != 4)
        return std::nullopt;
    int values[4];
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        values[i] = parts.at(i).toInt(&ok);
        if (!ok)
            return std::nullopt;
    }
    // Only the size must be positive; x and y may be negative, as on a screen left of the primary
    // one.
    if (values[2] <= 0 || values[3] <= 0)
        return std::nullopt;
    return QRect(values[0], values[1], values[2], values[3]);
}

QRect WindowFrame::placement(const std::optional<QRect>& saved, QSize size, QSize minimum,
                             const QList<QRect>& screens, const QRect& primary) {
    if (saved) {
        // Growth keeps the top-left corner, so 200x100 with a 400x300 minimum extends right and
        // down before the screen test.
        const QRect frame(saved->topLeft(), saved->size().expandedTo(minimum));
        for (const QRect& screen : screens)
            if (screen.intersects(frame))
                return frame;
    }
    QRect centred(QPoint(0, 0), size);
    centred.moveCenter(primary.center());
    return centred;
}
