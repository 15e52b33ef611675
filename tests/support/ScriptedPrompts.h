#pragma once

#include "app/Prompt.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

// Answers the program's prompts from a script and records what was shown. While it lives it
// is the installed prompt handler. A prompt nobody expected fails the running test (and is
// answered as if cancelled); expectations left over when it is destroyed fail it too.
class ScriptedPrompts : public PromptHandler
{
public:
    struct Record
    {
        enum Kind { Message, File, Input, Print } kind = Message;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QString title;
        QString text;  // message text (with informative text after a line break), or the label
        QString initial;  // input: the text offered in the field; file: the proposed path
        QStringList buttons;
        int fileKind = -1;
        int inputKind = -1;
    };

    ScriptedPrompts();
    ~ScriptedPrompts() override;

    // Each expectation is consumed by the next prompt of its kind, in order. `contains` must
    // occur in the prompt's title or text (empty: anything).
    ScriptedPrompts &expectMessage(const QString &contains,
                                   QMessageBox::StandardButton answer = QMessageBox::Ok);
    ScriptedPrompts &expectMessageChoosing(const QString &contains, const QString &buttonText);
    // Ticks the prompt's check box ("do not show again"), then clicks the button.
    ScriptedPrompts &expectMessageTicking(const QString &contains, const QString &buttonText);
    // Closed without a button (Escape or the window frame).
    ScriptedPrompts &expectMessageClosed(const QString &contains);
    ScriptedPrompts &expectFile(const QString &path, const QString &contains = QString());  // "" = cancel
    ScriptedPrompts &expectFiles(const QStringList &paths, const QString &contains = QString());
    ScriptedPrompts &expectInput(const QVariant &value, bool ok = true, const QString &contains = QString());
    // The print dialog, accepted with its printer writing the PDF file `path` ("" = cancel).
    ScriptedPrompts &expectPrintToPdf(const QString &path, const QString &contains = QString());

    // Tolerate prompts nobody expected (answered as cancelled), e.g. in child processes.
    void setLenient(bool lenient) { m_lenient = lenient; }
    // Print every prompt to standard output as "PROMPT|title|text" (child processes).
    void setEcho(bool echo) { m_echo = echo; }

    const QList<Record> &shown() const { return m_shown; }
    QStringList shownTexts() const;
    int pending() const { return int(m_expected.size()); }

    PromptMessageAnswer message(const PromptMessage &request) override;
    PromptFileAnswer file(const PromptFile &request) override;
    PromptInputAnswer input(const PromptInput &request) override;
    bool print(const PromptPrint &request) override;

private:
    struct Expectation
    {
        Record::Kind kind = Record::Message;
        QString contains;
        QMessageBox::StandardButton button = QMessageBox::NoButton;
        QString buttonText;
        bool closed = false;
        bool tick = false;
        QStringList paths;
        QVariant value;
        bool ok = true;
    };

    static Expectation makeExpectation(Record::Kind kind, const QString &contains);
    bool take(Record::Kind kind, const Record &record, Expectation *out);
    void report(const QString &what);

    QList<Expectation> m_expected;
    QList<Record> m_shown;
    PromptHandler *m_previous = nullptr;
    bool m_lenient = false;
    bool m_echo = false;
};
