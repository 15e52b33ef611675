#pragma once

#include "HeldDatabase.h"

#include "app/Prompt.h"

#include <QStringList>

// Answers the message about a database in use as a practitioner does who closed the other
// program meanwhile: the other program lets go, then "Wiederholen".
class RetryAfterRelease : public PromptHandler
{
public:
    explicit RetryAfterRelease(HeldDatabase &held)
        : m_held(held)
        , m_previous(Prompt::setHandler(this))
    {
    }
    ~RetryAfterRelease() override { Prompt::setHandler(m_previous); }
    RetryAfterRelease(const RetryAfterRelease &) = delete;
    RetryAfterRelease &operator=(const RetryAfterRelease &) = delete;

    PromptMessageAnswer message(const PromptMessage &request) override
    {
        texts << request.text;
        PromptMessageAnswer answer;
        for (int i = 0; i < request.customButtons.size(); ++i) {
            if (request.customButtons.at(i).text == QLatin1String("Wiederholen"))
                answer.customButton = i;
        }
        m_held.release();
        return answer;
    }
    PromptFileAnswer file(const PromptFile &) override { return {}; }
    PromptInputAnswer input(const PromptInput &) override { return {}; }

    QStringList texts;

private:
    HeldDatabase &m_held;
    PromptHandler *m_previous;
};
