/*
 * Turns byte counts into an int range and a German size text; barMaximum and barValue change to
 * the fixed scale at the same limit, INT_MAX, so both need the same total.
 */
#include "network/core/TransferProgress.h"

#include <QCoreApplication>
#include <QLocale>

#include <climits>

namespace {

constexpr int kProgressScaledMaximum = 1000000;

} // namespace

int TransferProgress::barMaximum(qint64 total)
{
    // With a minimum of 0, a maximum of 0 shows a QProgressBar as busy.
    if (total <= 0)
        return 0;
    return total <= INT_MAX ? int(total) : kProgressScaledMaximum;
}

int TransferProgress::barValue(qint64 done, qint64 total)
{
    if (total <= 0)
        return 0;
    done = qBound<qint64>(0, done, total);
    if (total <= INT_MAX)
        return int(done);
    // 3000000000 of 6000000000 bytes give 0.5 * 1000000 = 500000.
    return int(double(done) / double(total) * kProgressScaledMaximum);
}

QString TransferProgress::bytesText(qint64 done, qint64 total)
{
    const QLocale german(QLocale::German);
    if (total <= 0)
        return german.formattedDataSize(qMax<qint64>(0, done));
    return QCoreApplication::translate("TransferProgress", "%1 von %2")
        .arg(german.formattedDataSize(qBound<qint64>(0, done, total)), german.formattedDataSize(total));
}
