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

} // namespace NetworkFixture
