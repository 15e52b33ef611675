// Digit and letter sums, the picture number series under its older name, and small helpers of
// the analysis run.
#include "mainwindow/Camera.h"

#include "analysis/core/DigitSums.h"
#include "imageanalysis/core/ImageSeededValues.h"

#include <QCoreApplication>
#include <QDeadlineTimer>

int Camera::quersumme(int wert)
{
    return DigitSums::quersumme(wert);
}

int Camera::quersummeString(QString string)
{
    return DigitSums::quersummeString(string);
}

QList<quint32> Camera::radionicCalculationMatrix(QImage img, int anzahlZahlen)
{
    QList<quint32> values;
    const QList<int> series = generateImageSeededValues(img, anzahlZahlen);
    values.reserve(series.size());
    for (const int value : series)
        values.append(quint32(value));
    return values;
}

void Camera::randomize(std::pair<int, int> *arr, int n)
{
    DigitSums::randomize(arr, n);
}

void Camera::delayResult()
{
    // A monotonic deadline, so the wait is 10 ms also around midnight.
    const QDeadlineTimer deadline(10);
    while (!deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 100);
}
