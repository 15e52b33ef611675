#pragma once

#include <QStringList>

#include <functional>
#include <QtGlobal>

// Collects the messages of qDebug, qWarning and friends while it lives.
class MessageLog
{
public:
    MessageLog()
    {
        s_active = this;
        m_previous = qInstallMessageHandler(&MessageLog::handle);
    }
    ~MessageLog()
    {
        qInstallMessageHandler(m_previous);
        s_active = nullptr;
    }
    MessageLog(const MessageLog &) = delete;
    MessageLog &operator=(const MessageLog &) = delete;

    // Called with each message as it arrives (the test looks at the program's state then).
    void onMessage(std::function<void(const QString &)> callback) { m_callback = std::move(callback); }

    const QStringList &messages() const { return m_messages; }
    void clear() { m_messages.clear(); }
    int count(const QString &needle) const
    {
        int n = 0;
        for (const QString &message : m_messages)
            n += message.contains(needle) ? 1 : 0;
        return n;
    }

private:
    static void handle(QtMsgType, const QMessageLogContext &, const QString &message)
    {
        if (!s_active)
            return;
        s_active->m_messages << message;
        if (s_active->m_callback)
            s_active->m_callback(message);
    }

    static inline MessageLog *s_active = nullptr;
    QtMessageHandler m_previous = nullptr;
    QStringList m_messages;
    std::function<void(const QString &)> m_callback;
};
