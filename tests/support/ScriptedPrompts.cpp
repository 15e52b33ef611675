/*
 * Plays the user in a test: the expect methods queue prepared answers in m_expected, and each
 * prompt the program raises arrives at message(), file(), input() or print(). Those copy the
 * request into a Record and pass it to take(), which logs it in m_shown and picks the answer from
 * the queue. The handler then turns the picked Expectation into the answer type of its prompt.
 * Prompts are answered at once, so the expectations must be queued before the code that raises
 * them runs.
 */
#include "ScriptedPrompts.h"

#include <QPrinter>
#include <QTest>

#include <cstdio>

ScriptedPrompts::Expectation ScriptedPrompts::makeExpectation(Record::Kind kind, const QString &contains)
{
    Expectation e;
    e.kind = kind;
    e.contains = contains;
    return e;
}

namespace {
QString describe(const ScriptedPrompts::Record &r)
{
    return QStringLiteral("[%1] \"%2\"").arg(r.title, r.text);
}
} // namespace

ScriptedPrompts::ScriptedPrompts()
{
    m_previous = Prompt::setHandler(this);
}

// Puts back the handler found at construction, so nested scripts must end in reverse order of
// their creation; otherwise the inner one would reinstall a handler that is already gone.
ScriptedPrompts::~ScriptedPrompts()
{
    Prompt::setHandler(m_previous);
    if (!m_expected.isEmpty()) {
        QStringList left;
        for (const Expectation &e : m_expected)
            left << e.contains;
        report(QStringLiteral("Expected prompts were not shown: ") + left.join(QStringLiteral("; ")));
    }
}

ScriptedPrompts &ScriptedPrompts::expectMessage(const QString &contains, QMessageBox::StandardButton answer)
{
    Expectation e = makeExpectation(Record::Message, contains);
    e.button = answer;
    m_expected << e;
    return *this;
}

ScriptedPrompts &ScriptedPrompts::expectMessageChoosing(const QString &contains, const QString &buttonText)
{
    Expectation e = makeExpectation(Record::Message, contains);
    e.buttonText = buttonText;
    m_expected << e;
    return *this;
}

ScriptedPrompts &ScriptedPrompts::expectMessageTicking(const QString &contains, const QString &buttonText)
{
    Expectation e = makeExpectation(Record::Message, contains);
    e.buttonText = buttonText;
    e.tick = true;
    m_expected << e;
    return *this;
}

ScriptedPrompts &ScriptedPrompts::expectMessageClosed(const QString &contains)
{
    Expectation e = makeExpectation(Record::Message, contains);
    e.closed = true;
    m_expected << e;
    return *this;
}

ScriptedPrompts &ScriptedPrompts::expectFile(const QString &path, const QString &contains)
{
    // An empty path becomes an empty list rather than a list with one empty name, because file()
    // answers with the list as it is and no paths means cancelled.
    return expectFiles(path.isEmpty() ? QStringList() : QStringList{path}, contains);
}

ScriptedPrompts &ScriptedPrompts::expectFiles(const QStringList &paths, const QString &contains)
{
    Expectation e = makeExpectation(Record::File, contains);
    e.paths = paths;
    m_expected << e;
    return *this;
}

ScriptedPrompts &ScriptedPrompts::expectInput(const QVariant &value, bool ok, const QString &contains)
{
    Expectation e = makeExpectation(Record::Input, contains);
    e.value = value;
    e.ok = ok;
    m_expected << e;
    return *this;
}

ScriptedPrompts &ScriptedPrompts::expectPrintToPdf(const QString &path, const QString &contains)
{
    Expectation e = makeExpectation(Record::Print, contains);
    // Without a path the list stays empty, which print() takes as a cancelled dialog.
    if (!path.isEmpty())
        e.paths = QStringList{path};
    m_expected << e;
    return *this;
}

QStringList ScriptedPrompts::shownTexts() const
{
    QStringList texts;
    for (const Record &r : m_shown)
        texts << r.text;
    return texts;
}

void ScriptedPrompts::report(const QString &what)
{
    // Echoing processes and code outside a test function get the text on standard error, and no
    // test fails. Either way the callers carry on after a report and must still return an answer.
    if (m_echo || !QTest::currentTestFunction()) {
        std::fprintf(stderr, "%s\n", qPrintable(what));
        return;
    }
    QTest::qFail(qPrintable(what), __FILE__, __LINE__);
}

// Matches by kind alone, so expectations of other kinds may be skipped: with a file and then a
// message queued, a message prompt takes index 1 and the file stays at 0. The text is compared
// only afterwards; a mismatch is reported, yet the expectation is used up and still answers. When
// none of the kind is left, `out` is untouched and the result is false.
bool ScriptedPrompts::take(Record::Kind kind, const Record &record, Expectation *out)
{
    // Logged before the search, so shown() also holds prompts nobody expected.
    m_shown << record;
    if (m_echo) {
        QString line = QStringLiteral("PROMPT|%1|%2").arg(record.title, record.text);
        // Escaped line breaks keep each prompt on one line of output; the flush hands it to a
        // reading parent process right away, as a pipe is otherwise buffered.
        line.replace(QLatin1Char('\n'), QStringLiteral("\\n"));
        std::printf("%s\n", qPrintable(line));
        std::fflush(stdout);
    }
    const qsizetype at = [&] {
        for (qsizetype i = 0; i < m_expected.size(); ++i)
            if (m_expected.at(i).kind == kind)
                return i;
        return qsizetype(-1);
    }();
    if (at < 0) {
        // Leniency covers only this case; a prompt that lacks the expected text is still reported.
        if (!m_lenient)
            report(QStringLiteral("Unexpected prompt ") + describe(record));
        return false;
    }
    *out = m_expected.takeAt(at);
    if (!out->contains.isEmpty() && !record.title.contains(out->contains) && !record.text.contains(out->contains))
        report(QStringLiteral("Prompt %1 does not contain \"%2\"").arg(describe(record), out->contains));
    return true;
}

PromptMessageAnswer ScriptedPrompts::message(const PromptMessage &r)
{
    Record record;
    record.kind = Record::Message;
    record.icon = r.icon;
    record.title = r.title;
    record.text = r.informativeText.isEmpty() ? r.text : r.text + QLatin1Char('\n') + r.informativeText;
    for (const PromptMessage::Button &b : r.customButtons)
        record.buttons << b.text;
    PromptMessageAnswer answer;
    Expectation e;
    // take() has to run first: a prompt to be closed must also be logged and its expectation
    // consumed. The untouched answer then stands for no button.
    if (!take(Record::Message, record, &e) || e.closed)
        return answer;
    if (e.tick) {
        if (r.checkBoxText.isEmpty())
            report(QStringLiteral("Prompt %1 has no check box to tick").arg(describe(record)));
        answer.checkBoxChecked = !r.checkBoxText.isEmpty();
    }
    if (!e.buttonText.isEmpty()) {
        // record.buttons was filled in the order of r.customButtons, so the position is the index
        // the caller expects: "B" among "A", "B" gives 1. The whole text must match; -1 means no
        // such button.
        answer.customButton = int(record.buttons.indexOf(e.buttonText));
        if (answer.customButton < 0)
            report(QStringLiteral("Prompt %1 has no button \"%2\" (has: %3)")
                       .arg(describe(record), e.buttonText, record.buttons.join(QStringLiteral(", "))));
        return answer;
    }
    // Reached only without a button text. A standard button would say nothing about which custom
    // one was meant, so the default answer goes back.
    if (!r.customButtons.isEmpty()) {
        report(QStringLiteral("Prompt %1 has custom buttons; answer it by button text").arg(describe(record)));
        return answer;
    }
    answer.standardButton = e.button;
    return answer;
}

PromptFileAnswer ScriptedPrompts::file(const PromptFile &r)
{
    Record record;
    record.kind = Record::File;
    record.title = r.caption;
    // The filter serves as the text, so `contains` can match the caption or the filter, but not
    // the proposed folder.
    record.text = r.filter;
    record.initial = r.directory;
    record.fileKind = r.kind;
    PromptFileAnswer answer;
    answer.selectedFilter = r.selectedFilter;
    Expectation e;
    if (take(Record::File, record, &e))
        answer.paths = e.paths;
    return answer;
}

PromptInputAnswer ScriptedPrompts::input(const PromptInput &r)
{
    Record record;
    record.kind = Record::Input;
    record.title = r.title;
    record.text = r.label;
    record.initial = r.text;
    record.inputKind = r.kind;
    PromptInputAnswer answer;
    Expectation e;
    if (take(Record::Input, record, &e)) {
        answer.ok = e.ok;
        answer.value = e.value;
    }
    return answer;
}

bool ScriptedPrompts::print(const PromptPrint &r)
{
    Record record;
    record.kind = Record::Print;
    record.title = r.title;
    Expectation e;
    if (!take(Record::Print, record, &e) || e.paths.isEmpty() || !r.printer)
        return false;
    // The printer belongs to the caller and is changed through the pointer in the request. With
    // the format set explicitly, the path needs no .pdf suffix.
    r.printer->setOutputFormat(QPrinter::PdfFormat);
    r.printer->setOutputFileName(e.paths.first());
    return true;
}
