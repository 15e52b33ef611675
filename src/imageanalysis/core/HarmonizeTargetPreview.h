#pragma once

#include <QPixmap>
#include <QSize>
#include <QString>

// The preview picture of a harmonization target card: the picture scaled into `size` keeping
// its aspect ratio (not padded); without a picture a light grey field of `size` with `text`
// (or "Nicht verfügbar" when `useText` is false) centred and wrapped in it.
QPixmap makeHarmonizeTargetPreview(const QPixmap &picture, const QSize &size, const QString &text, bool useText);
