/*
 * Diverts desktop URL opens for the listed schemes into a list while the object lives.
 */
#include "UrlCapture.h"

#include <QDesktopServices>

namespace {
const char *const kSchemes[] = {"mailto", "http", "https", "file"};
}

UrlCapture::UrlCapture()
{
    // Qt finds the slot by name at run time, so renaming it still compiles.
    for (const char *scheme : kSchemes)
        QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), this, "handleUrl");
}

UrlCapture::~UrlCapture()
{
    for (const char *scheme : kSchemes)
        QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
}

void UrlCapture::handleUrl(const QUrl &url)
{
    m_urls << url;
}
