#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// The program's small symmetric cipher for sendings handed to the mobile app and for some
// settings values. Ciphertext: a version byte 0x03, a flags byte (0x01 compressed, 0x02 a
// 2-byte CRC follows the random byte, 0x04 a 20-byte SHA-1 follows it) and the body (one random
// byte, the integrity value, the payload), each byte chained with the previous ciphertext byte
// and one of the eight key bytes.
class SimpleCrypt
{
public:
    enum CompressionMode { CompressAuto, CompressAlways, CompressNever };
    enum IntegrityProtectionMode { IntegrityNone, IntegrityChecksum, IntegrityHash };
    enum Error { NoError, NoKey, BadVersion, IntegrityFailed };

    SimpleCrypt();
    explicit SimpleCrypt(quint64 key);

    // The key of the sendings and settings values: the setting "Senden/SendungCipherKey" of the
    // settings file, or the built-in key when the setting is missing or not a number. The key
    // is never written to the log.
    static quint64 sendingKey();
    static quint64 builtInKey();

    void setKey(quint64 key);
    bool hasKey() const { return !keyParts.isEmpty(); }

    void setCompressionMode(CompressionMode mode) { compressionMode = mode; }
    CompressionMode getCompressionMode() const { return compressionMode; }
    void setIntegrityProtectionMode(IntegrityProtectionMode mode) { integrityMode = mode; }
    IntegrityProtectionMode getIntegrityProtectionMode() const { return integrityMode; }
    Error getLastError() const { return lastError; }

    QByteArray encryptToByteArray(const QByteArray &plaintext);
    QByteArray encryptToByteArray(const QString &plaintext);
    QString encryptToString(const QString &plaintext);
    QString encryptToString(const QByteArray &plaintext);

    QByteArray decryptToByteArray(const QByteArray &cyphertext);
    QByteArray decryptToByteArray(const QString &cyphertext);
    QString decryptToString(const QString &cyphertext);
    QString decryptToString(const QByteArray &cyphertext);

private:
    void splitKey();

    quint64 key = 0;
    QList<char> keyParts;
    CompressionMode compressionMode = CompressAuto;
    IntegrityProtectionMode integrityMode = IntegrityChecksum;
    Error lastError = NoError;
};
