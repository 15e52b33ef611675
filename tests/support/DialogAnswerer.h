#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>

class QDialog;

// Answers the program's own modal dialogs (those run with exec()). Each queued answer is
// used by the next dialog window that is shown, right after its event loop has started. A
// modal dialog with no answer queued fails the running test and is rejected, so no test can
// hang on a dialog.
class DialogAnswerer : public QObject
{
public:
    DialogAnswerer();
    ~DialogAnswerer() override;

    // Clicks the button whose text (without '&') equals `buttonText`.
    DialogAnswerer &clickButton(const QString &buttonText);
    // Runs `action` on the dialog (it must close the dialog itself).
    DialogAnswerer &answer(std::function<void(QDialog *)> action);
    DialogAnswerer &reject();
    // Drops the answers no dialog has used yet (a test that ends early).
    void discardUnused() { m_actions.clear(); }

    // Tolerate dialogs with no answer queued (they are rejected), e.g. in child processes.
    void setLenient(bool lenient) { m_lenient = lenient; }
    void setEcho(bool echo) { m_echo = echo; }

    QStringList shownTitles() const { return m_titles; }
    int pending() const { return int(m_actions.size()); }

    // How many answerers are alive (the process-wide guard stands back while one is).
    static int activeCount();

    // Clicks a button by text inside any widget; false when there is none.
    static bool clickButtonIn(QWidget *widget, const QString &buttonText);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void fail(const QString &what);

    QList<std::function<void(QDialog *)>> m_actions;
    QStringList m_titles;
    bool m_lenient = false;
    bool m_echo = false;
};
