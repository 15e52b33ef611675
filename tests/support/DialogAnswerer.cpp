#include "DialogAnswerer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QTest>
#include <QTimer>

#include <cstdio>

DialogAnswerer::DialogAnswerer()
{
    qApp->installEventFilter(this);
}

DialogAnswerer::~DialogAnswerer()
{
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
    if (!dialog || !dialog->isWindow() || !dialog->isModal())
        return false;
    m_titles << dialog->windowTitle();
    if (m_echo) {
        std::printf("DIALOG|%s\n", qPrintable(dialog->windowTitle()));
        std::fflush(stdout);
    }
    QPointer<QDialog> guarded(dialog);
    if (m_actions.isEmpty()) {
        if (!m_lenient)
            fail(QStringLiteral("Unexpected modal dialog \"%1\"").arg(dialog->windowTitle()));
        QTimer::singleShot(0, dialog, [guarded] {
            if (guarded)
                guarded->reject();
        });
        return false;
    }
    auto action = m_actions.takeFirst();
    QTimer::singleShot(0, dialog, [guarded, action] {
        if (guarded)
            action(guarded);
    });
    return false;
}
