/*
 * Installs Qt's own German texts once and can take them out again, with the translator and its
 * installed state kept apart.
 */
#include "app/core/QtTranslations.h"

#include <QCoreApplication>
#include <QDebug>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace {

QTranslator *s_translator = nullptr;
bool s_installed = false;

} // namespace

bool QtTranslations::installGerman()
{
    if (s_installed)
        return true;
    QCoreApplication *app = QCoreApplication::instance();
    if (!app)
        return false;
    // After remove() the loaded translator is still here, so installing again skips the loading.
    if (!s_translator) {
        s_translator = new QTranslator(app);
        const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
        // qt_de is the catalogue that pulls in qtbase_de and the other modules' catalogues.
        if (!s_translator->load(QLocale(QLocale::German, QLocale::Germany), QStringLiteral("qt"),
                                QStringLiteral("_"), folder)
            && !s_translator->load(QStringLiteral("qtbase_de"), folder)) {
            qDebug() << "Qt's German translations not found in" << folder;
            // Resetting the pointer lets a later call try to load again instead of installing an
            // empty translator.
            delete s_translator;
            s_translator = nullptr;
            return false;
        }
    }
    s_installed = QCoreApplication::installTranslator(s_translator);
    return s_installed;
}

void QtTranslations::remove()
{
    if (!s_translator || !s_installed)
        return;
    // The object is only detached, not deleted.
    QCoreApplication::removeTranslator(s_translator);
    s_installed = false;
}
