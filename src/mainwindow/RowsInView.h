#pragma once

#include <QObject>

#include <functional>

class QEvent;
class QTableWidget;

// Rows of a table that get their cell widgets only when they come into view. Whenever the
// viewport is painted, shown or resized, or the table scrolls, `build` runs once the event loop
// has done its layout; it fills the rows in view and costs nothing for rows that have their
// widgets. `afterPaint`, when given, runs after a paint, for work the practitioner should not
// wait for.
class RowsInView : public QObject
{
public:
    RowsInView(QTableWidget *table, std::function<void()> build, std::function<void()> afterPaint = {});

    // The first and last row in the table's viewport, within `rows`; false when none is.
    static bool range(const QTableWidget *table, int rows, int *first, int *last);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void schedule();

    std::function<void()> m_build;
    std::function<void()> m_afterPaint;
    bool m_scheduled = false;
    bool m_painted = false;
};
