/*
 * Fails a test that raises a prompt or a modal dialog nobody prepared for, and cancels it so that
 * the run goes on. installGuards() sets a fallback prompt handler, which a script replaces while
 * it lives, and an event filter on the application for dialogs that bypass the prompts. Both
 * report through fail().
 */
#include "TestGuards.h"

#include "DialogAnswerer.h"

#include "app/Prompt.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QProgressDialog>
#include <QThread>
#include <QTest>
#include <QTimer>

#include <cstdio>

namespace {

void fail(const QString &what)
{
    if (QTest::currentTestFunction())
        QTest::qFail(qPrintable(what), __FILE__, __LINE__);
    else
        std::fprintf(stderr, "%s\n", qPrintable(what));
}

class RefusingPrompts final : public PromptHandler
{
public:
    PromptMessageAnswer message(const PromptMessage &r) override
    {
        fail(QStringLiteral("Prompt nobody scripted: [%1] \"%2\"").arg(r.title, r.text));
        return {};
    }
    PromptFileAnswer file(const PromptFile &r) override
    {
        fail(QStringLiteral("File chooser nobody scripted: \"%1\"").arg(r.caption));
        return {};
    }
    PromptInputAnswer input(const PromptInput &r) override
    {
        fail(QStringLiteral("Input nobody scripted: [%1] \"%2\"").arg(r.title, r.label));
        return {};
    }
    bool print(const PromptPrint &r) override
    {
        fail(QStringLiteral("Print dialog nobody scripted: \"%1\"").arg(r.title));
        return false;
    }
};

class ModalGuard final : public QObject
{
protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Returning false throughout lets the show event proceed; the filter only observes.
        if (event->type() != QEvent::Show || DialogAnswerer::activeCount() > 0)
            return false;
        auto *dialog = qobject_cast<QDialog *>(watched);
        if (!dialog || !dialog->isWindow() || !dialog->isModal()
            || qobject_cast<QProgressDialog *>(dialog))
            return false;
        // Only a dialog run with exec() waits for an answer: its own event loop is running
        // when the first timer after the show fires. Dialogs shown as progress windows are not.
        const int level = QThread::currentThread()->loopLevel();
        QPointer<QDialog> guarded(dialog);
        // A dialog shown at loop level 0 by exec() meets this timer at level 1 and is failed. One
        // opened with show() and served by processEvents() meets it at 0 and is left alone.
        QTimer::singleShot(0, dialog, [guarded, level] {
            if (!guarded || !guarded->isVisible() || QThread::currentThread()->loopLevel() <= level)
                return;
            fail(QStringLiteral("Modal dialog nobody answered: \"%1\"").arg(guarded->windowTitle()));
            // Ends the dialog's exec() as rejected, which frees the waiting caller.
            guarded->reject();
        });
        return false;
    }
};

} // namespace

// Needs an existing QApplication, and must run before a script installs its own handler, which it
// would displace.
void QivoTest::installGuards()
{
    static RefusingPrompts prompts;
    Prompt::setHandler(&prompts);
    static ModalGuard *guard = new ModalGuard;
    qApp->installEventFilter(guard);
}
