/*
 * Gathers column widths in memory and writes them to the settings file together, after a pause, on
 * demand or at destruction.
 */
#include "sending/core/SendeTabelleWidths.h"

#include "app/core/SettingsFile.h"
#include "sending/core/SendeTabelleRow.h"

#include <QSettings>

SendeTabelleWidths::SendeTabelleWidths(const QString &settingsPath, QObject *parent)
    : QObject(parent), m_settingsPath(settingsPath)
{
    m_settle.setSingleShot(true);
    m_settle.setInterval(kSettleMs);
    connect(&m_settle, &QTimer::timeout, this, &SendeTabelleWidths::flush);
}

SendeTabelleWidths::~SendeTabelleWidths()
{
    flush();
}

void SendeTabelleWidths::store(int column, int width)
{
    m_pending.insert(column, width);
    // Starting again restarts the countdown: steps at 0, 100 and 200 ms lead to one write at about
    // 600 ms.
    m_settle.start();
}

bool SendeTabelleWidths::contains(int column) const
{
    // A pending width is not in the file yet, so it is looked up first.
    if (m_pending.contains(column))
        return true;
    const QSettings settings(m_settingsPath, QSettings::IniFormat);
    return settings.contains(sendeTabelleColumnWidthKey(column));
}

void SendeTabelleWidths::flush()
{
    // Stops a countdown still running when flush is called directly.
    m_settle.stop();
    if (m_pending.isEmpty())
        return;
    SettingsFile settings(m_settingsPath);
    for (auto it = m_pending.constBegin(); it != m_pending.constEnd(); ++it)
        settings.setValue(sendeTabelleColumnWidthKey(it.key()), it.value());
    m_pending.clear();
    settings.save();
}
