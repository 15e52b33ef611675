/*
 * Encrypts and decrypts byte arrays and texts with a 64-bit key, through an XOR chain over eight
 * key bytes. Encryption may compress the payload, puts a random byte and an integrity value before
 * it, chains the result and prefixes a plain version and flags byte. Decryption undoes these steps
 * in reverse, led by the flags and not by the object's own modes. Without a key both directions
 * return empty data with NoKey. An empty result can also be a genuine empty text, so the last
 * error, which each run overwrites, tells the cases apart.
 */
#include "sending/core/SimpleCrypt.h"

#include "app/core/AppPaths.h"
#include "app/core/GlobalValues.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QDebug>
#include <QIODevice>
#include <QSettings>

namespace {

// The key that the mobile app deciphers with, unless the settings file names another.
constexpr quint64 kSimpleCryptBuiltInKey = Q_UINT64_C(0x0c2ad4a4acb9f023);

constexpr char kSimpleCryptVersion = 0x03;
enum SimpleCryptFlag : char { CryptoFlagNone = 0, CryptoFlagCompression = 0x01, CryptoFlagChecksum = 0x02,
                              CryptoFlagHash = 0x04 };

} // namespace

// Leaves the key bytes empty, which is what counts as having no key; a key of 0 given to setKey
// does count as one.
SimpleCrypt::SimpleCrypt() = default;

SimpleCrypt::SimpleCrypt(quint64 newKey)
{
    setKey(newKey);
}

quint64 SimpleCrypt::builtInKey()
{
    return kSimpleCryptBuiltInKey;
}

quint64 SimpleCrypt::sendingKey()
{
    const QSettings settings(AppPaths::settingsFilePath(), QSettings::IniFormat);
    const QString stored = settings.value(QStringLiteral("Senden/SendungCipherKey")).toString().trimmed();
    if (stored.isEmpty())
        return kSimpleCryptBuiltInKey;
    bool ok = false;
    // Base 0 lets the prefix choose the notation: 0x1F reads as 31, 010 as octal 8, 31 as decimal.
    const quint64 value = stored.toULongLong(&ok, 0);
    if (!ok) {
        qWarning() << "SimpleCrypt: the stored sending key is not a number; the built-in key is used.";
        return kSimpleCryptBuiltInKey;
    }
    return value;
}

void SimpleCrypt::setKey(quint64 newKey)
{
    key = newKey;
    splitKey();
}

void SimpleCrypt::splitKey()
{
    // Bytes are taken from the lowest up, so a key of 0x0201 yields 1, 2 and six zeros. Clearing
    // first keeps the list at eight when a key is replaced.
    keyParts.clear();
    keyParts.reserve(8);
    for (int i = 0; i < 8; ++i)
        keyParts.append(char((key >> (8 * i)) & 0xff));
}

QByteArray SimpleCrypt::encryptToByteArray(const QString &plaintext)
{
    return encryptToByteArray(plaintext.toUtf8());
}

QByteArray SimpleCrypt::encryptToByteArray(const QByteArray &plaintext)
{
    if (keyParts.isEmpty()) {
        qWarning() << "SimpleCrypt: No key set.";
        lastError = NoKey;
        return {};
    }

    QByteArray payload = plaintext;
    char flags = CryptoFlagNone;
    if (compressionMode == CompressAlways) {
        payload = qCompress(payload, 9);
        flags |= CryptoFlagCompression;
    } else if (compressionMode == CompressAuto) {
        // qCompress puts a four-byte length before its data, so short texts often grow; the
        // compressed form is kept only when strictly smaller.
        const QByteArray compressed = qCompress(payload, 9);
        if (compressed.size() < payload.size()) {
            payload = compressed;
            flags |= CryptoFlagCompression;
        }
    }

    // The integrity value covers the payload as compressed, so decryption can check it before
    // unpacking.
    QByteArray integrity;
    if (integrityMode == IntegrityChecksum) {
        QDataStream stream(&integrity, QIODevice::WriteOnly);
        stream << qChecksum(payload, Qt::ChecksumIso3309);
        flags |= CryptoFlagChecksum;
    } else if (integrityMode == IntegrityHash) {
        integrity = QCryptographicHash::hash(payload, QCryptographicHash::Sha1);
        flags |= CryptoFlagHash;
    }

    QByteArray body;
    body.reserve(1 + integrity.size() + payload.size());
    // Through the chaining this random byte affects every ciphertext byte after it, so equal texts
    // need not give equal ciphertexts.
    body.append(char(GlobalValues::cipherRandom().generate() & 0xff));
    body.append(integrity);
    body.append(payload);

    // Each byte is mixed with its key byte and the ciphertext byte before it: with key bytes 1 and
    // 2, the body 0x10 0x20 becomes 0x11, then 0x20 ^ 0x02 ^ 0x11 = 0x33.
    char last = 0;
    for (qsizetype i = 0; i < body.size(); ++i) {
        body[i] = char(body.at(i) ^ keyParts.at(i % 8) ^ last);
        last = body.at(i);
    }

    QByteArray result;
    result.reserve(2 + body.size());
    result.append(kSimpleCryptVersion);
    result.append(flags);
    result.append(body);
    lastError = NoError;
    return result;
}

QString SimpleCrypt::encryptToString(const QString &plaintext)
{
    return QString::fromLatin1(encryptToByteArray(plaintext.toUtf8()).toBase64());
}

QString SimpleCrypt::encryptToString(const QByteArray &plaintext)
{
    return QString::fromLatin1(encryptToByteArray(plaintext).toBase64());
}

QByteArray SimpleCrypt::decryptToByteArray(const QString &cyphertext)
{
    return decryptToByteArray(QByteArray::fromBase64(cyphertext.toLatin1()));
}

QString SimpleCrypt::decryptToString(const QString &cyphertext)
{
    return QString::fromUtf8(decryptToByteArray(QByteArray::fromBase64(cyphertext.toLatin1())));
}

// The byte array overloads expect raw ciphertext, the string overloads Base64; Base64 passed here
// as bytes would not be decoded first.
QString SimpleCrypt::decryptToString(const QByteArray &cyphertext)
{
    return QString::fromUtf8(decryptToByteArray(cyphertext));
}

QByteArray SimpleCrypt::decryptToByteArray(const QByteArray &cyphertext)
{
    if (keyParts.isEmpty()) {
        qWarning() << "SimpleCrypt: No key set.";
        lastError = NoKey;
        return {};
    }
    // Version, flags and random byte make three bytes the shortest ciphertext, that of an empty
    // payload without an integrity value.
    if (cyphertext.size() < 3) {
        lastError = BadVersion;
        return {};
    }
    if (cyphertext.at(0) != kSimpleCryptVersion) {
        qWarning() << "SimpleCrypt: Invalid version or not a cyphertext.";
        lastError = BadVersion;
        return {};
    }

    const char flags = cyphertext.at(1);
    QByteArray body = cyphertext.mid(2);
    char last = 0;
    for (qsizetype i = 0; i < body.size(); ++i) {
        // The chain needs the ciphertext byte, so it is saved before the plain byte overwrites it
        // in place.
        const char current = body.at(i);
        body[i] = char(current ^ keyParts.at(i % 8) ^ last);
        last = current;
    }
    body.remove(0, 1);

    bool intact = true;
    if (flags & CryptoFlagChecksum) {
        if (body.size() < 2) {
            intact = false;
        } else {
            quint16 stored = 0;
            QDataStream stream(body.left(2));
            stream >> stored;
            body.remove(0, 2);
            intact = stored == qChecksum(body, Qt::ChecksumIso3309);
        }
    } else if (flags & CryptoFlagHash) {
        if (body.size() < 20) {
            intact = false;
        } else {
            const QByteArray stored = body.left(20);
            body.remove(0, 20);
            intact = stored == QCryptographicHash::hash(body, QCryptographicHash::Sha1);
        }
    }
    if (!intact) {
        lastError = IntegrityFailed;
        return {};
    }

    if (flags & CryptoFlagCompression)
        body = qUncompress(body);
    lastError = NoError;
    return body;
}
