/*
 * Runs a piece of work through BackgroundWork while an application-wide event filter swallows
 * input. The filter lives as long as the WorkAside object, so input is held from construction to
 * destruction, not just during run(). Each tick of the wait checks whether the progress box is due
 * and whether the work has set committed. The box and the work share only the two atomic flags.
 */
#include "app/WorkAside.h"

#include "app/core/BackgroundWork.h"

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QProgressDialog>
#include <QPushButton>
#include <QWindow>

namespace {

int &progressDelay()
{
    // One value for the whole program, so a change applies to every WorkAside.
    static int milliseconds = 400;
    return milliseconds;
}

} // namespace

// Keeps the practitioner's input away from every window but the progress box; painting, timers
// and the rest go on.
class WorkAside::InputHold : public QObject
{
public:
    InputHold() { qApp->installEventFilter(this); }
    ~InputHold() override { qApp->removeEventFilter(this); }

    // The box whose Cancel stays within reach.
    void allow(QWidget *box) { m_allowed = box; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:
        case QEvent::Wheel:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::ContextMenu:
            return !withinAllowed(watched);
        default:
            return false;
        }
    }

private:
    bool withinAllowed(QObject *watched) const
    {
        // Before the box exists, the listed events are swallowed for every receiver.
        if (!m_allowed)
            return false;
        if (auto *widget = qobject_cast<QWidget *>(watched))
            return widget == m_allowed || m_allowed->isAncestorOf(widget);
        // The box's own window hands the event on to the box.
        return watched == m_allowed->windowHandle();
    }

    QPointer<QWidget> m_allowed;
};

WorkAside::WorkAside(QWidget *parent, const QString &title, const QString &label)
    : m_parent(parent)
    , m_title(title)
    , m_label(label)
    , m_hold(new InputHold)
{
}

WorkAside::~WorkAside()
{
    delete m_progress;
    delete m_hold;
}

void WorkAside::setProgressDelay(int milliseconds)
{
    progressDelay() = qMax(0, milliseconds);
}

void WorkAside::run(const std::function<void()> &work, const std::function<void()> &whileWaiting)
{
    QElapsedTimer elapsed;
    elapsed.start();
    const auto showWhenDue = [&] {
        // Checked on each tick of about 25 ms, so with 400 the box comes at the first tick at or
        // after 400 ms. m_progress then stays set, which keeps a second box from opening.
        if (!m_progress && elapsed.elapsed() >= progressDelay())
            showProgress();
        // Removing the button deletes it, so findChild() finds nothing on later ticks. Until this
        // tick runs, Cancel can still set stop.
        if (m_progress && committed.load() && m_progress->findChild<QPushButton *>())
            m_progress->setCancelButton(nullptr);
    };
    // A box due at once is there before the work starts.
    showWhenDue();
    BackgroundWork::run(work, [&](bool finished) {
        if (!finished) {
            showWhenDue();
            if (whileWaiting)
                whileWaiting();
        }
        return true;
    });
    delete m_progress;
}

void WorkAside::showProgress()
{
    // Minimum and maximum both 0 make a busy bar without a percentage.
    m_progress = new QProgressDialog(m_label, QCoreApplication::translate("WorkAside", "Abbrechen"), 0, 0,
                                     m_parent ? m_parent->window() : nullptr);
    m_progress->setWindowTitle(m_title);
    m_progress->setWindowModality(Qt::WindowModal);
    m_progress->setMinimumDuration(0);
    // With both automatisms off, the box does not close or reset by progress value.
    m_progress->setAutoClose(false);
    m_progress->setAutoReset(false);
    QObject::connect(m_progress, &QProgressDialog::canceled, m_progress, [this] { stop = true; });
    // Until this call the filter swallows clicks on the box too.
    m_hold->allow(m_progress);
    m_progress->show();
}
