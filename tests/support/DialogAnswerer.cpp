/*
 * Watches the whole application for modal dialogs being shown and closes each one that runs its
 * own event loop with the next queued answer. The event filter only notes the dialog and the
 * current loop level; a zero timer does the rest once exec() is running. Answers are used in the
 * order they were queued, and those left over at destruction are reported as a failure.
 */
#include "DialogAnswerer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QProgressDialog>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <cstdio>

namespace {
int g_activeAnswerers = 0;
}

int DialogAnswerer::activeCount()
{
    return g_activeAnswerers;
}

DialogAnswerer::DialogAnswerer()
{
    ++g_activeAnswerers;
    qApp->installEventFilter(this);
}

DialogAnswerer::~DialogAnswerer()
{
    --g_activeAnswerers;
    // The application may already be gone when the answerer is destroyed.
    if (qApp)
        qApp->removeEventFilter(this);
    if (!m_actions.isEmpty())
        fail(QStringLiteral("%1 dialog answer(s) were not used").arg(m_actions.size()));
}

DialogAnswerer &DialogAnswerer::clickButton(const QString &buttonText)
{
    return answer([this, buttonText](QDialog *dialog) {
        if (!clickButtonIn(dialog, buttonText)) {
            fail(QStringLiteral("Dialog \"%1\" has no button \"%2\"").arg(dialog->windowTitle(), buttonText));
            dialog->reject();
        }
    });
}

DialogAnswerer &DialogAnswerer::answer(std::function<void(QDialog *)> action)
{
    m_actions << std::move(action);
    return *this;
}

DialogAnswerer &DialogAnswerer::reject()
{
    return answer([](QDialog *dialog) { dialog->reject(); });
}

bool DialogAnswerer::clickButtonIn(QWidget *widget, const QString &buttonText)
{
    const QList<QAbstractButton *> buttons = widget->findChildren<QAbstractButton *>();
    for (QAbstractButton *button : buttons) {
        QString text = button->text();
        // Every '&' is dropped before comparing, so "&Save" matches "Save".
        text.remove(QLatin1Char('&'));
        if (text == buttonText && button->isVisible() && button->isEnabled()) {
            button->click();
            return true;
        }
    }
    return false;
}

void DialogAnswerer::fail(const QString &what)
{
    // Outside a test function, as in a child process, there is no test to mark as failed, so the
    // message goes to stderr.
    if (m_echo || !QTest::currentTestFunction()) {
        std::fprintf(stderr, "%s\n", qPrintable(what));
        return;
    }
    QTest::qFail(qPrintable(what), __FILE__, __LINE__);
}

bool DialogAnswerer::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::Show)
        return false;
    auto *dialog = qobject_cast<QDialog *>(watched);
    if (!dialog || !dialog->isWindow() || !dialog->isModal()
        || qobject_cast<QProgressDialog *>(dialog))
        return false;
    // Only a dialog run with exec() waits for an answer: its own event loop is running when the
    // first timer after the show fires. Modal windows shown for progress are passed by.
    const int level = QThread::currentThread()->loopLevel();
    // The dialog may be deleted before the timer fires; the guarded pointer is then null.
    QPointer<QDialog> guarded(dialog);
    QTimer::singleShot(0, this, [this, guarded, level] {
        // A dialog shown at loop level 0 and run with exec() is at level 1 when the timer fires,
        // so it is answered. With a plain show() the level is still 0 and the dialog is left
        // alone.
        if (!guarded || !guarded->isVisible() || QThread::currentThread()->loopLevel() <= level)
            return;
        m_titles << guarded->windowTitle();
        if (m_echo) {
            std::printf("DIALOG|%s\n", qPrintable(guarded->windowTitle()));
            std::fflush(stdout);
        }
        if (m_actions.isEmpty()) {
            if (!m_lenient)
                fail(QStringLiteral("Unexpected modal dialog \"%1\"").arg(guarded->windowTitle()));
            guarded->reject();
            return;
        }
        // The answer leaves the queue before it runs, so a second dialog opened by the action gets
        // the next answer, not the same one.
        m_actions.takeFirst()(guarded);
    });
    // The show event is passed on, or the dialog would not handle it.
    return false;
}
