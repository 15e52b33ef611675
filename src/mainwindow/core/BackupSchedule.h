#pragma once

#include <QDateTime>
#include <QString>

// When the backup service speaks up: the reminder's due rule, the set-up offer's rule and the
// interval names. Times come from the caller (the clock seam).
class BackupSchedule
{
public:
    // The base moved on by the interval: "daily" one day, "monthly" one calendar month (the day
    // limited to the month's last), anything else seven days. Null for an invalid base.
    static QDateTime nextDueFrom(const QDateTime &base, const QString &interval);
    // The later valid of the last success and the last reminder; null when neither is valid.
    static QDateTime reminderBase(const QDateTime &lastSuccessfulAt, const QDateTime &lastReminderAt);
    static QDateTime nextDueAt(const QDateTime &lastSuccessfulAt, const QDateTime &lastReminderAt,
                               const QString &interval);
    static bool isReminderDue(bool enabled, const QString &interval, const QDateTime &lastSuccessfulAt,
                              const QDateTime &lastReminderAt, const QDateTime &now);

    // The set-up offer is made unless the state is "configured" or "declined", or it is
    // "deferred" and the last offer is less than seven days old.
    static bool shouldOfferSetup(const QString &onboardingState, const QDateTime &lastOfferAt, const QDateTime &now);
    // True when the offer was made less than 10 seconds ago (or lies in the future).
    static bool offerJustMade(const QDateTime &lastOfferAt, const QDateTime &now);

    // "täglich", "monatlich", else "wöchentlich" (translated).
    static QString intervalSentenceWord(const QString &interval);

    // The start-up prompts come this long after the main window was built.
    static constexpr int kStartupPromptDelayMs = 1200;
    // Whether the main window schedules them (tests switch them off process-wide).
    static bool startupPromptsEnabled();
    static void setStartupPromptsEnabled(bool enabled);
};
