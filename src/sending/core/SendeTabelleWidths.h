#pragma once

#include <QHash>
#include <QObject>
#include <QString>
#include <QTimer>

// The send list's column widths as the user drags them. A drag resizes a column in many small
// steps; the widths are kept here meanwhile and written to the settings file in one go once the
// drag has settled (kSettleMs after its last step), when the window closes (flush) and when this
// object goes, not at each step.
class SendeTabelleWidths : public QObject
{
    Q_OBJECT

public:
    static constexpr int kSettleMs = 400;

    explicit SendeTabelleWidths(const QString &settingsPath, QObject *parent = nullptr);
    // Writes what is still pending.
    ~SendeTabelleWidths() override;

    // The width the user gave the column; written once the drag has settled.
    void store(int column, int width);
    // Whether the user gave the column a width (pending or written).
    bool contains(int column) const;
    // Writes the pending widths now.
    void flush();

private:
    QString m_settingsPath;
    QHash<int, int> m_pending;
    QTimer m_settle;
};
