#pragma once

// Analysis documents for the tests of the follow-up window, written into the data folder with
// chosen modification times.

#include "analysis/core/FollowUpDocument.h"
#include "app/core/AppPaths.h"

#include <QBuffer>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QTest>

namespace FollowUpFixture {

inline QString datum(const QDateTime &time)
{
    return time.toString(Qt::ISODateWithMs);
}

// An analysis ("00001") with one row per intensity: "Resultat <i>" from "Datenbank <i>",
// with the further fields an analysis stores; client "Müller_Hans" and focus "Fokus:\nLeber".
inline QJsonObject analysis(const QList<int> &intensities, const QDateTime &date,
                            const QString &client = QStringLiteral("Müller_Hans"))
{
    QJsonObject destination;
    for (int i = 0; i < intensities.size(); ++i) {
        QJsonObject row{{"text", QStringLiteral("Resultat %1").arg(i + 1)},
                        {"datenbankName", QStringLiteral("Datenbank %1").arg(i + 1)},
                        {"intensity", intensities.at(i)},
                        {"beschreibung", QStringLiteral("Beschreibung %1").arg(i)},
                        {"potenz", QStringLiteral("C30")}};
        destination.insert(FollowUpDocument::rowKey(i), row);
    }
    QJsonObject test{{"datum", datum(date)},
                     {"destination", destination},
                     {"target", QJsonObject{{"zeile0", QJsonObject{{"text", client}}}}},
                     {"focus", QJsonObject{{"zeile0", QJsonObject{{"text", QStringLiteral("Fokus:\nLeber")}}}}}};
    return QJsonObject{{"00001", test}};
}

// `count` rows with the intensities 10, 20, ... (wrapping below 100).
inline QJsonObject analysisOf(int count, const QDateTime &date)
{
    QList<int> values;
    for (int i = 0; i < count; ++i)
        values << (10 * (i + 1)) % 100;
    return analysis(values, date);
}

inline void addFollowUp(QJsonObject &document, const QList<int> &values, const QDateTime &date)
{
    FollowUpDocument::appendFollowUp(document, values, date);
}

// A picture as the analysis stores it, Base64 (PNG or JPEG).
inline QString pictureBase64(const QColor &colour, const char *format)
{
    QImage image(60, 40, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return QString::fromLatin1(bytes.toBase64());
}

inline QString writeBytes(AppPaths::Folder folder, const QString &name, const QByteArray &bytes,
                          const QDateTime &modified = QDateTime())
{
    const QString path = AppPaths::ensureFolder(folder) + QLatin1Char('/') + name;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return QString();
    file.write(bytes);
    file.flush();
    if (modified.isValid())
        file.setFileTime(modified, QFileDevice::FileModificationTime);
    file.close();
    return path;
}

inline QString write(AppPaths::Folder folder, const QString &name, const QJsonObject &document,
                     const QDateTime &modified = QDateTime())
{
    return writeBytes(folder, name, FollowUpDocument::toBytes(document), modified);
}

inline QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline QJsonObject read(const QString &path)
{
    return QJsonDocument::fromJson(bytesOf(path)).object();
}

// Waits until the follow-up window has listed the files (read aside) and chosen the newest;
// false when that does not happen within minutes.
template <typename Window>
bool listed(Window &window)
{
    return window.isAnalysisListFilled()
           || QTest::qWaitFor([&window] { return window.isAnalysisListFilled(); }, 5 * 60 * 1000);
}

} // namespace FollowUpFixture
