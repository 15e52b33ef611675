/*
 * Decodes by trying one encoding after another and keeping the first result without a replacement
 * character.
 */
#include "sending/core/HtmlBytes.h"

#include <QStringDecoder>
#include <QTextCodec>

namespace {

// The bytes as UTF-8; false when they are not valid UTF-8.
bool htmlBytesAsUtf8(const QByteArray &bytes, QString *text)
{
    // Stateless, so a sequence cut off at the end counts as an error instead of being held for a
    // next call.
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    *text = decoder.decode(bytes);
    return !decoder.hasError() && !text->contains(QChar::ReplacementCharacter);
}

} // namespace

QString decodeHtmlBytes(const QByteArray &bytes)
{
    if (bytes.isEmpty())
        return {};

    QString text;
    if (QTextCodec *declared = QTextCodec::codecForHtml(bytes, nullptr)) {
        text = declared->toUnicode(bytes);
        if (!text.contains(QChar::ReplacementCharacter))
            return text;
        if (htmlBytesAsUtf8(bytes, &text))
            return text;
        if (QTextCodec *windows = QTextCodec::codecForName("Windows-1252"))
            return windows->toUnicode(bytes);
        return QString::fromLatin1(bytes);
    }
    if (htmlBytesAsUtf8(bytes, &text))
        return text;
    // Cannot fail, as ISO 8859-1 maps each byte to one character.
    return QString::fromLatin1(bytes);
}
