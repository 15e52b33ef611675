#include "documents/TextEdit.h"

#include <QCloseEvent>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QTextDocument>
#include <QTextEdit>
#include <QVBoxLayout>

TextEdit::TextEdit(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("TextEdit"));
    m_view = new QTextEdit(this);
    m_view->setReadOnly(true);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);
}

bool TextEdit::load(const QString &path)
{
    QFile file(path);
    if (!file.exists() || !file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    QString text;
    if (!bytes.isEmpty()) {
        QStringDecoder decoder = QStringDecoder::decoderForHtml(bytes);
        text = decoder.isValid() ? decoder.decode(bytes) : QString::fromUtf8(bytes);
        if (text.contains(QChar::ReplacementCharacter))
            text = QString::fromLocal8Bit(bytes);
    }
    if (Qt::mightBeRichText(text))
        m_view->setHtml(text);
    else
        m_view->setPlainText(text);
    m_currentFile = QFileInfo(path).absoluteFilePath();
    return true;
}

void TextEdit::setGivenDocument(QTextDocument *document)
{
    if (!document)
        return;
    document->setParent(m_view);
    m_view->setDocument(document);
}

QTextDocument *TextEdit::document() const
{
    return m_view->document();
}

void TextEdit::closeEvent(QCloseEvent *event)
{
    QWidget::closeEvent(event);
    if (!event->isAccepted())
        return;
    emit closeSignalTextEdit();
    if (!parentWidget())
        deleteLater();
}
