#pragma once

#include <QList>
#include <QObject>
#include <QUrl>

// Catches what the program opens through QDesktopServices (mail, web and folder URLs)
// instead of starting a browser, mail program or file manager.
class UrlCapture : public QObject
{
    Q_OBJECT

public:
    UrlCapture();
    ~UrlCapture() override;

    const QList<QUrl> &urls() const { return m_urls; }
    void clear() { m_urls.clear(); }

public slots:
    void handleUrl(const QUrl &url);

private:
    QList<QUrl> m_urls;
};
