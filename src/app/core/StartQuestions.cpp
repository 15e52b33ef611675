#include "app/core/StartQuestions.h"

#include "app/core/ProgramEnd.h"

#include <QDebug>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <utility>

namespace {

// Open: asked at once. Holding: kept until release. Asking: the kept ones are being asked.
// Dropped: the start was given up (its window closed); what it asks is let go until it ends.
enum class State { Open, Holding, Asking, Dropped };

struct Queue
{
    State state = State::Open;
    QList<std::function<void()>> questions;
    QPointer<QObject> context;
    std::function<void()> answered;
    // The number of the hold in force; a turn queued for an earlier one finds it changed.
    quint64 hold = 0;
    // Counts the turns' reasons to stop: a drop or a new hold.
    quint64 generation = 0;
    // Steps of the start running (nested).
    int steps = 0;
};

Queue &queue()
{
    static Queue q;
    return q;
}

void dropAll(State then = State::Open)
{
    Queue &q = queue();
    q.questions.clear();
    q.context = nullptr;
    q.answered = {};
    q.state = then;
    ++q.generation;
}

void askNext(quint64 generation);

void queueNextTurn()
{
    Queue &q = queue();
    const quint64 generation = q.generation;
    QTimer::singleShot(0, q.context.data(), [generation] { askNext(generation); });
}

void askNext(quint64 generation)
{
    Queue &q = queue();
    if (q.generation != generation || q.state != State::Asking)
        return;
    if (!q.context || ProgramEnd::isUnderway()) {
        if (!q.questions.isEmpty())
            qDebug() << "The program ends:" << q.questions.size() << "question(s) of the start are not asked.";
        dropAll(q.context ? State::Dropped : State::Open);
        return;
    }
    if (q.questions.isEmpty()) {
        const std::function<void()> answered = std::exchange(q.answered, {});
        dropAll();
        if (answered)
            answered();
        return;
    }
    const std::function<void()> question = q.questions.takeFirst();
    // The question may run an event loop of its own, in which the queue is dropped or held anew.
    question();
    if (q.generation == generation)
        queueNextTurn();
}

} // namespace

quint64 StartQuestions::hold()
{
    Queue &q = queue();
    if (!q.questions.isEmpty())
        qDebug() << q.questions.size() << "question(s) of an earlier start are dropped.";
    dropAll();
    q.state = State::Holding;
    return ++q.hold;
}

bool StartQuestions::isHolding()
{
    const Queue &q = queue();
    return q.state == State::Holding || q.state == State::Asking || (q.state == State::Dropped && q.steps > 0);
}

void StartQuestions::ask(std::function<void()> question)
{
    Queue &q = queue();
    if (q.state == State::Open || (q.state == State::Dropped && q.steps == 0)) {
        question();
        return;
    }
    if (q.state == State::Dropped) {
        qDebug() << "The start was given up: a question of it is not asked.";
        return;
    }
    q.questions.append(std::move(question));
}

StartQuestions::Step::Step()
{
    ++queue().steps;
}

StartQuestions::Step::~Step()
{
    --queue().steps;
}

void StartQuestions::release(quint64 hold, QObject *context, std::function<void()> answered)
{
    Queue &q = queue();
    if (!context)
        return;
    if (hold == q.hold && q.state == State::Dropped) {
        // The start given up has ended.
        q.state = State::Open;
        return;
    }
    if (hold == q.hold && q.state != State::Holding)
        return;  // released already
    if (hold != q.hold) {
        // A later hold took this one's place: nothing of it waits any more.
        QTimer::singleShot(0, context, [answered = std::move(answered)] {
            if (!ProgramEnd::isUnderway() && answered)
                answered();
        });
        return;
    }
    q.state = State::Asking;
    q.context = context;
    q.answered = std::move(answered);
    queueNextTurn();
}

void StartQuestions::drop(quint64 hold)
{
    Queue &q = queue();
    if (hold != q.hold || q.state == State::Open)
        return;
    if (!q.questions.isEmpty())
        qDebug() << "The start was given up:" << q.questions.size() << "question(s) of it are not asked.";
    dropAll(State::Dropped);
}

void StartQuestions::end(quint64 hold)
{
    if (hold == queue().hold)
        dropAll();
}

int StartQuestions::waiting()
{
    return int(queue().questions.size());
}
