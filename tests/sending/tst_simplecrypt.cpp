// The cipher of sendings for the mobile app (layout, chaining, integrity, compression, the key
// from the settings) and the decoding of letterhead template files.
#include "TestMain.h"

#include "app/core/AppPaths.h"
#include "sending/core/HtmlBytes.h"
#include "sending/core/SimpleCrypt.h"

#include <QCryptographicHash>
#include <QSettings>

namespace {

// Checks a byte cipher by comparing its output with values worked out apart from the class, then
// by round trips and deliberately damaged input. An expected plaintext goes through SimpleCrypt,
// and decipherBody reopens the result so that the integrity value and payload inside can be
// examined. Further slots store a key in the settings and read it back through sendingKey, and a
// table of raw byte strings exercises decodeHtmlBytes. Cipher objects are local to each slot, so
// the settings file is the state that could carry over between tests.
constexpr quint64 kTestKey = Q_UINT64_C(0x0102030405060708);

// The body of a ciphertext deciphered by the chaining rule, independent of the class.
QByteArray decipherBody(const QByteArray &cyphertext, quint64 key)
{
    // The two header bytes are not enciphered, so key and chain positions count from the byte
    // after them.
    QByteArray body = cyphertext.mid(2);
    char last = 0;
    for (qsizetype i = 0; i < body.size(); ++i) {
        const char current = body.at(i);
        // The chain uses the preceding ciphertext byte, so current is read before its place in
        // body is overwritten. The key is taken from its lowest byte upwards and repeats after
        // eight. With kTestKey the bytes 0x55 0x10 give 0x55^0x08^0 = 0x5d, then 0x10^0x07^0x55 =
        // 0x42.
        body[i] = char(current ^ char((key >> (8 * (i % 8))) & 0xff) ^ last);
        last = current;
    }
    return body;
}

// Takes ints because a value such as 0x90 would be a narrowing error in a list of signed chars.
// Zero bytes are kept, whereas a QByteArray built from a plain literal ends at the first one.
QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray out;
    for (int value : values)
        out.append(char(value));
    return out;
}

} // namespace

class TestSimpleCrypt : public QObject
{
    Q_OBJECT

private slots:
    // QtTest runs this before every test function and data row; keyFromTheSetting relies on
    // starting without a stored key.
    void init() { TestHome::reset(); }

    // The layout the mobile app reads: version, flags, then one random byte, the CRC of ISO 3309
    // in big-endian order and the payload, each byte chained with the key and its predecessor.
    void layoutAndChaining()
    {
        SimpleCrypt crypt(kTestKey);
        // Without compression the payload is the plaintext itself and can be compared directly.
        crypt.setCompressionMode(SimpleCrypt::CompressNever);
        const QByteArray cyphertext = crypt.encryptToByteArray(QByteArray("123456789"));
        QCOMPARE(crypt.getLastError(), SimpleCrypt::NoError);
        QCOMPARE(cyphertext.size(), 2 + 1 + 2 + 9);
        QCOMPARE(cyphertext.left(2), bytes({0x03, 0x02}));
        // The random byte at index 0 cannot be predicted, so the comparisons start at index 1.
        const QByteArray body = decipherBody(cyphertext, kTestKey);
        QCOMPARE(body.mid(1, 2), bytes({0x90, 0x6e}));  // CRC-16/X-25 of "123456789"
        QCOMPARE(body.mid(3), QByteArray("123456789"));

        crypt.setIntegrityProtectionMode(SimpleCrypt::IntegrityHash);
        const QByteArray hashed = crypt.encryptToByteArray(QByteArray("abc"));
        QCOMPARE(hashed.at(1), char(0x04));
        // CompressNever is still in force, so the 20 bytes of SHA-1 over the plaintext are
        // followed directly by "abc".
        QCOMPARE(decipherBody(hashed, kTestKey).mid(1), QCryptographicHash::hash("abc", QCryptographicHash::Sha1) + "abc");
        QCOMPARE(crypt.decryptToByteArray(hashed), QByteArray("abc"));

        crypt.setIntegrityProtectionMode(SimpleCrypt::IntegrityNone);
        crypt.setCompressionMode(SimpleCrypt::CompressAlways);
        const QByteArray compressed = crypt.encryptToByteArray(QByteArray("abc"));
        QCOMPARE(compressed.at(1), char(0x01));
        // With integrity switched off, the qCompress output follows the random byte at once,
        // including its four-byte length prefix.
        QCOMPARE(decipherBody(compressed, kTestKey).mid(1), qCompress(QByteArray("abc"), 9));
        QCOMPARE(crypt.decryptToByteArray(compressed), QByteArray("abc"));
    }

    void emptyPlaintext()
    {
        SimpleCrypt crypt(kTestKey);
        const QByteArray cyphertext = crypt.encryptToByteArray(QByteArray());
        // Two header bytes, the random byte and a two-byte checksum remain when there is no
        // payload.
        QCOMPARE(cyphertext.size(), 5);
        QCOMPARE(cyphertext.left(2), bytes({0x03, 0x02}));
        const QByteArray plain = crypt.decryptToByteArray(cyphertext);
        QVERIFY(plain.isEmpty());
        // Failed decryption returns an empty array too, so only the error code tells this success
        // from a failure.
        QCOMPARE(crypt.getLastError(), SimpleCrypt::NoError);
    }

    // The random byte makes two ciphertexts of one plaintext differ.
    void randomByteVaries()
    {
        SimpleCrypt crypt(kTestKey);
        const QByteArray first = crypt.encryptToByteArray(QStringLiteral("Arnika"));
        QByteArray second;
        // One random byte has just 256 values, so two calls may well agree; up to 64 attempts keep
        // such a coincidence from failing the test.
        for (int i = 0; i < 64 && (second.isEmpty() || second == first); ++i)
            second = crypt.encryptToByteArray(QStringLiteral("Arnika"));
        QVERIFY(first != second);
        QCOMPARE(crypt.decryptToString(first), QStringLiteral("Arnika"));
        QCOMPARE(crypt.decryptToString(second), QStringLiteral("Arnika"));
    }

    void failures()
    {
        SimpleCrypt crypt(kTestKey);
        QByteArray changed = crypt.encryptToByteArray(QByteArray("Ruhe und Kraft"));
        // A changed ciphertext byte alters its own plaintext byte and the next one. Changing the
        // last byte therefore damages a single payload character and leaves the stored checksum
        // intact.
        changed[changed.size() - 1] = char(changed.at(changed.size() - 1) ^ 0x20);
        QVERIFY(crypt.decryptToByteArray(changed).isEmpty());
        QCOMPARE(crypt.getLastError(), SimpleCrypt::IntegrityFailed);

        // After the random byte nothing is left for the two-byte checksum here, and in the next
        // case one byte stands where a 20-byte hash is required.
        QVERIFY(crypt.decryptToByteArray(bytes({0x03, 0x02, 0x55})).isEmpty());
        QCOMPARE(crypt.getLastError(), SimpleCrypt::IntegrityFailed);
        QVERIFY(crypt.decryptToByteArray(bytes({0x03, 0x04, 0x55, 0x10})).isEmpty());
        QCOMPARE(crypt.getLastError(), SimpleCrypt::IntegrityFailed);

        QVERIFY(crypt.decryptToByteArray(bytes({0x03, 0x02})).isEmpty());
        QCOMPARE(crypt.getLastError(), SimpleCrypt::BadVersion);

        // ignoreMessage must precede the call and covers one message; the test also fails if that
        // warning never comes.
        QTest::ignoreMessage(QtWarningMsg, "SimpleCrypt: Invalid version or not a cyphertext.");
        QVERIFY(crypt.decryptToByteArray(bytes({0x02, 0x02, 0x00, 0x00, 0x00})).isEmpty());
        QCOMPARE(crypt.getLastError(), SimpleCrypt::BadVersion);

        SimpleCrypt keyless;
        QTest::ignoreMessage(QtWarningMsg, "SimpleCrypt: No key set.");
        QVERIFY(keyless.encryptToByteArray(QByteArray("x")).isEmpty());
        QCOMPARE(keyless.getLastError(), SimpleCrypt::NoKey);
        QTest::ignoreMessage(QtWarningMsg, "SimpleCrypt: No key set.");
        QVERIFY(keyless.decryptToByteArray(bytes({0x03, 0x02, 0x00, 0x00, 0x00})).isEmpty());
        QCOMPARE(keyless.getLastError(), SimpleCrypt::NoKey);

        // A wrong key shows only through the integrity value.
        SimpleCrypt other(kTestKey + 1);
        // The keys differ only in their lowest byte, which acts on body positions 0, 8 and 16. A
        // plaintext of five bytes or fewer would end at position 7, so only the random byte would
        // be wrong and the checksum would still match.
        QVERIFY(other.decryptToByteArray(crypt.encryptToByteArray(QByteArray("Ruhe und Kraft"))).isEmpty());
        QCOMPARE(other.getLastError(), SimpleCrypt::IntegrityFailed);
    }

    // A sending with pictures in Base64 text is enciphered in one call and compressed.
    void largeRoundTrip()
    {
        QByteArray plaintext;
        plaintext.reserve(200 * 1024);
        quint32 state = 17;
        while (plaintext.size() < 200 * 1024) {
            // The unsigned arithmetic wraps, giving the same input on every run. The first state
            // ends in 326, which becomes "MzI2"; each step adds four characters.
            state = state * 1103515245u + 12345u;
            plaintext.append(QByteArray::number(state % 1000).toBase64());
        }
        SimpleCrypt crypt(SimpleCrypt::sendingKey());
        const QByteArray cyphertext = crypt.encryptToByteArray(plaintext);
        QCOMPARE(cyphertext.at(1), char(0x03));  // compressed, with checksum
        QVERIFY(cyphertext.size() < plaintext.size());
        QCOMPARE(crypt.decryptToByteArray(cyphertext), plaintext);

        const QString text = QStringLiteral("Größe & Maß – ÄÖÜ");
        const QString stored = crypt.encryptToString(text);
        QVERIFY(!QByteArray::fromBase64(stored.toLatin1()).isEmpty());
        QCOMPARE(crypt.decryptToString(stored), text);
        // Given a QString, decryption first undoes the Base64 and yields the text as UTF-8.
        QCOMPARE(crypt.decryptToByteArray(stored), text.toUtf8());
    }

    // The key comes from the settings file; without the setting the built-in key serves.
    void keyFromTheSetting()
    {
        QCOMPARE(SimpleCrypt::sendingKey(), SimpleCrypt::builtInKey());
        {
            // The inner scope destroys the QSettings object, which writes the new value to the
            // file before sendingKey is asked.
            QSettings settings(AppPaths::settingsFilePath(), QSettings::IniFormat);
            settings.setValue(QStringLiteral("Senden/SendungCipherKey"), QStringLiteral("0x1122334455667788"));
        }
        QCOMPARE(SimpleCrypt::sendingKey(), Q_UINT64_C(0x1122334455667788));
        SimpleCrypt fromSetting(SimpleCrypt::sendingKey());
        SimpleCrypt builtIn(SimpleCrypt::builtInKey());
        const QByteArray cyphertext = fromSetting.encryptToByteArray(QByteArray("Sendung"));
        QVERIFY(builtIn.decryptToByteArray(cyphertext).isEmpty());
        QCOMPARE(SimpleCrypt(Q_UINT64_C(0x1122334455667788)).decryptToByteArray(cyphertext), QByteArray("Sendung"));
        {
            QSettings settings(AppPaths::settingsFilePath(), QSettings::IniFormat);
            settings.setValue(QStringLiteral("Senden/SendungCipherKey"), QStringLiteral("kein Schlüssel"));
        }
        QTest::ignoreMessage(QtWarningMsg, "SimpleCrypt: the stored sending key is not a number; the built-in key is used.");
        QCOMPARE(SimpleCrypt::sendingKey(), SimpleCrypt::builtInKey());
    }

    void htmlTemplates_data()
    {
        // QFETCH in htmlTemplates looks these columns up by name and type, so both places must
        // change together.
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << QByteArray() << QString();
        QTest::newRow("UTF-8 without declaration") << QByteArray("<p>M\xc3\xbcller</p>") << QStringLiteral("<p>Müller</p>");
        QTest::newRow("Latin-1 without declaration") << QByteArray("<p>K\xe4se</p>") << QStringLiteral("<p>Käse</p>");
        QTest::newRow("declared Latin-1")
            << QByteArray("<html><head><meta charset=\"iso-8859-1\"></head><body>\xe4</body></html>")
            << QStringLiteral("<html><head><meta charset=\"iso-8859-1\"></head><body>ä</body></html>");
        QTest::newRow("declared UTF-8")
            << QByteArray("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\"><p>\xc3\xa4</p>")
            << QStringLiteral("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\"><p>ä</p>");
        // Neither 0x80 nor 0xe4 is valid UTF-8 here, so the bytes override the declaration. The
        // euro sign for 0x80 shows that the fallback is Windows-1252; in strict Latin-1 it would
        // be a control character.
        QTest::newRow("declared UTF-8, other bytes")
            << QByteArray("<meta charset=\"utf-8\"><p>\x80 \xe4</p>") << QStringLiteral("<meta charset=\"utf-8\"><p>€ ä</p>");
        // The explicit length of 10 is needed because the text contains zero bytes. The byte order
        // mark selects little-endian UTF-16 and does not appear in the result.
        QTest::newRow("UTF-16 with BOM") << QByteArray("\xff\xfe<\0p\0>\0\xe4\0", 10) << QStringLiteral("<p>ä");
    }
    void htmlTemplates()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QCOMPARE(decodeHtmlBytes(bytes), text);
    }
};

QIVO_TEST_MAIN(TestSimpleCrypt)
#include "tst_simplecrypt.moc"
