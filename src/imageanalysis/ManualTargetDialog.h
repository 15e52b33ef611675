#pragma once

#include "imageanalysis/core/ManualTargetInput.h"

class QWidget;

// The dialog "Manuelle Zieldefinition": a photo (from a file or the camera) and a text naming
// the person. Starts from the given photo and text; "Übernehmen" needs both. A cancelled
// dialog returns the default input (not accepted, no photo, no text).
ManualTargetInput showManualTargetDialog(QWidget *parent, const QPixmap &initialPhoto, const QString &initialText);
