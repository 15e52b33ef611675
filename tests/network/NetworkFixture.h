#pragma once

// Shared set-up of the network tests: the program's server settings pointed at the loopback
// stub, and the stub's certificate trusted for the duration of a scope.

#include "../databases/ProFixture.h"
#include "HttpStub.h"

#include "app/core/GlobalValues.h"
#include "network/core/ServerSettings.h"

#include <QFile>
#include <QSslConfiguration>
#include <QSslSocket>
#include <QTest>
#include <QUuid>

namespace NetworkFixture {

inline constexpr char kAccountKey[] = "KEY-7f3a";

// Points the program's requests at the stub: host 127.0.0.1, its port, the transfer mode and
// the account key.
inline void useStub(const HttpStub &stub, const QString &mode = QStringLiteral("kalpe8"),
                    const QString &accountKey = QString::fromLatin1(kAccountKey))
{
    ServerSettings server;
    server.host = QStringLiteral("127.0.0.1");
    server.port = stub.port();
    server.accountKey = accountKey;
    server.write();
    GlobalValues::transferMode() = mode;
}

// The bytes of a small whole remedy database whose one entry is `entry`: what the server
// serves for a database download.
inline QByteArray proBytes(const QString &entry)
{
    const QString path = QDir::tempPath() + QStringLiteral("/served-") + QUuid::createUuid().toString(QUuid::Id128)
                         + QStringLiteral(".pro");
    ProFixture::writeDatabase(path, QStringLiteral("main"), {{entry, QStringLiteral("Beschreibung"), QStringLiteral("Text")}});
    const QByteArray bytes = ProFixture::fileBytes(path);
    QFile::remove(path);
    return bytes;
}

inline QByteArray fixtureFile(const char *name)
{
    QFile file(QStringLiteral(QIVO_NETWORK_FIXTURES "/") + QLatin1String(name));
    if (!file.open(QIODevice::ReadOnly))
        qWarning() << "missing fixture" << file.fileName();
    return file.readAll();
}

inline QSslCertificate certificate(const char *name = "stub")
{
    return QSslCertificate(fixtureFile((QByteArray(name) + "-cert.pem").constData()), QSsl::Pem);
}

inline QSslKey key(const char *name = "stub")
{
    return QSslKey(fixtureFile((QByteArray(name) + "-key.pem").constData()), QSsl::Rsa, QSsl::Pem);
}

// Adds the stub's certificate to the trusted authorities while it lives.
class TrustedCertificate
{
public:
    explicit TrustedCertificate(const QSslCertificate &trusted)
        : m_previous(QSslConfiguration::defaultConfiguration())
    {
        QSslConfiguration configuration = m_previous;
        configuration.addCaCertificate(trusted);
        QSslConfiguration::setDefaultConfiguration(configuration);
    }
    ~TrustedCertificate() { QSslConfiguration::setDefaultConfiguration(m_previous); }
    TrustedCertificate(const TrustedCertificate &) = delete;
    TrustedCertificate &operator=(const TrustedCertificate &) = delete;

private:
    QSslConfiguration m_previous;
};

// A list reply entry.
inline QByteArray entry(const QString &fileName, const QString &lastModified, const QString &path,
                        const QString &type = QString())
{
    return QStringLiteral("{\"fileName\":\"%1\",\"lastModified\":\"%2\",\"type\":\"%3\",\"path\":\"%4\"}")
        .arg(fileName, lastModified, type, path)
        .toUtf8();
}

inline QByteArray list(const QList<QByteArray> &entries)
{
    return '[' + entries.join(',') + ']';
}

// A server that is not available, with a reason phrase of 6,000 characters.
inline HttpStub::Response unavailable()
{
    HttpStub::Response answer{503, "<html>busy</html>"};
    answer.reason = "Service Unavailable " + QByteArray(6000, 'R');
    return answer;
}

// A text the program shows for a server error: German with the status code, the reason
// phrase shortened, no Qt wording, no server address in its first line.
inline void verifyServerErrorText(const QString &told)
{
    QVERIFY2(told.contains(QStringLiteral("der Server meldet Fehler 503 – Dienst nicht verfügbar („Service Unavailable RRR")),
             qPrintable(told));
    QVERIFY2(told.size() < 500, qPrintable(told));
    QVERIFY2(!told.contains(QStringLiteral("Error transferring")) && !told.contains(QStringLiteral("server replied")),
             qPrintable(told));
    QVERIFY2(!told.section(QLatin1Char('\n'), 0, 0).contains(QStringLiteral("127.0.0.1")), qPrintable(told));
}

} // namespace NetworkFixture
