/*
 * Decides from stored times and a caller's `now` whether a backup reminder or the set-up offer is
 * to appear. A reminder check first finds the time to count from, moves it on by the interval and
 * compares the result with `now`. The results follow from the arguments alone; the one shared
 * state is the switch for the start-up prompts.
 */
#include "mainwindow/core/BackupSchedule.h"

#include <QCoreApplication>

namespace {
bool g_startupPrompts = true;
}

QDateTime BackupSchedule::nextDueFrom(const QDateTime &base, const QString &interval)
{
    if (!base.isValid())
        return QDateTime();
    if (interval == QLatin1String("daily"))
        return base.addDays(1);
    if (interval == QLatin1String("monthly"))
        return base.addMonths(1);
    return base.addDays(7);
}

QDateTime BackupSchedule::reminderBase(const QDateTime &lastSuccessfulAt, const QDateTime &lastReminderAt)
{
    QDateTime base = lastSuccessfulAt;
    // A reminder counts like a backup, so showing one puts the next off by a whole interval:
    // weekly, with a success on 1 March and a reminder on 8 March, the next falls on 15 March.
    if (lastReminderAt.isValid() && (!base.isValid() || lastReminderAt > base))
        base = lastReminderAt;
    return base;
}

QDateTime BackupSchedule::nextDueAt(const QDateTime &lastSuccessfulAt, const QDateTime &lastReminderAt,
                                    const QString &interval)
{
    return nextDueFrom(reminderBase(lastSuccessfulAt, lastReminderAt), interval);
}

bool BackupSchedule::isReminderDue(bool enabled, const QString &interval, const QDateTime &lastSuccessfulAt,
                                   const QDateTime &lastReminderAt, const QDateTime &now)
{
    if (!enabled)
        return false;
    const QDateTime base = reminderBase(lastSuccessfulAt, lastReminderAt);
    // With neither a backup nor a reminder on record there is no time to count from, and the
    // reminder is due at once.
    if (!base.isValid())
        return true;
    return now >= nextDueFrom(base, interval);
}

bool BackupSchedule::shouldOfferSetup(const QString &onboardingState, const QDateTime &lastOfferAt,
                                      const QDateTime &now)
{
    if (onboardingState == QLatin1String("configured") || onboardingState == QLatin1String("declined"))
        return false;
    // At exactly seven days the offer is made again. A deferred state without a valid offer time
    // does not hold it back.
    if (onboardingState == QLatin1String("deferred") && lastOfferAt.isValid() && lastOfferAt.addDays(7) > now)
        return false;
    return true;
}

bool BackupSchedule::offerJustMade(const QDateTime &lastOfferAt, const QDateTime &now)
{
    return lastOfferAt.isValid() && lastOfferAt.msecsTo(now) < 10000;
}

QString BackupSchedule::intervalSentenceWord(const QString &interval)
{
    if (interval == QLatin1String("daily"))
        return QCoreApplication::translate("Camera", "täglich");
    if (interval == QLatin1String("monthly"))
        return QCoreApplication::translate("Camera", "monatlich");
    return QCoreApplication::translate("Camera", "wöchentlich");
}

bool BackupSchedule::startupPromptsEnabled()
{
    return g_startupPrompts;
}

void BackupSchedule::setStartupPromptsEnabled(bool enabled)
{
    g_startupPrompts = enabled;
}
