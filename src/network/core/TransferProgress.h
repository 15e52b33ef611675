#pragma once

#include <QString>

// The progress of a transfer in bytes, for a progress bar (whose range is an int) and for the
// line of text beside it.
namespace TransferProgress {

// The bar's maximum for `total` bytes, and its value for `done` of them: bytes while they fit,
// else a scale that does.
int barMaximum(qint64 total);
int barValue(qint64 done, qint64 total);

// "12,3 MB von 300 MB"; only "12,3 MB" while the total is not known (0 or less).
QString bytesText(qint64 done, qint64 total);

} // namespace TransferProgress
