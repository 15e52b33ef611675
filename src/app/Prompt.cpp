/*
 * Turns each prompt into a request struct, passes it to the current handler and converts the
 * answer into the plain values that Qt's static dialog functions give. With no handler installed,
 * QtPromptHandler shows the real dialogs. Messages take one extra step: while the start holds its
 * questions, a notice is queued and answered at once, before anyone has seen it. File requests are
 * wrapped in a guard that puts the keyboard focus back once the chooser has closed. The installed
 * handler is one pointer shared by the whole program and not owned here, so it must outlive its
 * installation.
 */
#include "app/Prompt.h"

#include "app/FileDialogFit.h"
#include "app/core/StartQuestions.h"

#include <QApplication>
#include <QCheckBox>
#include <QDebug>
#include <QDialogButtonBox>
#include <QInputDialog>
#include <QPointer>
#include <QPrintDialog>
#include <QPointer>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

#include <optional>

namespace {

// Whether the message box's buttons side by side are wider than the box lets itself grow on its
// screen (at the largest type, buttons that name a client or a file): they then go one below
// the other, each whole.
// The widest the message box's buttons may be: the widest a message box makes itself on its
// screen (Qt's own limit), less its margins.
int widestButtons(QMessageBox &box)
{
    // The box has not been shown yet, so the parent's screen is the better guide to where it will
    // appear.
    const QScreen *screen = box.parentWidget() ? box.parentWidget()->screen() : box.screen();
    // Without a screen there is no limit, so no row counts as too wide and no button is wrapped.
    if (!screen)
        return QWIDGETSIZE_MAX;
    const int available = screen->availableGeometry().width();
    // A screen 1000 wide allows 1000, one of 1280 allows 800, and one of 1920 allows 1000, because
    // 1440 is capped.
    const int widest = available < 1024 ? available : qMin(available - 480, 1000);
    const QMargins margins = box.contentsMargins();
    // The style's left layout margin is counted twice, standing for the right one as well. With a
    // widest of 1000, no contents margins and a layout margin of 11, the buttons may take 978.
    return widest - margins.left() - margins.right() - 2 * box.style()->pixelMetric(QStyle::PM_LayoutLeftMargin);
}

// Measures the row before the box is shown. Exactly the permitted width still counts as fitting.
bool rowTooWide(QMessageBox &box, QDialogButtonBox *buttons)
{
    // Polishing applies the style and its fonts. Without it the size hints could be those of the
    // plain font, and too small.
    box.ensurePolished();
    buttons->ensurePolished();
    // The row's hint is made up of its buttons' hints, so each button has to be polished too.
    for (QAbstractButton *button : buttons->buttons())
        button->ensurePolished();
    // This is the width of the row only while the button box is still horizontal, so the test must
    // come before the orientation is changed.
    return buttons->sizeHint().width() > widestButtons(box);
}

// A button's text broken between words into lines that fit the width.
void wrapToWidth(QAbstractButton *button, int width)
{
    const QFontMetrics metrics = button->fontMetrics();
    // What the button adds around its text, such as frame and margins. A hint of 140 for a text of
    // 100 gives 40, so at a width of 200 a line of text may take 160.
    const int padding = button->sizeHint().width() - metrics.horizontalAdvance(button->text());
    QStringList lines;
    // Runs of spaces count as one break, so the lines hold no empty words.
    for (const QString &word : button->text().split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QString longer = lines.isEmpty() ? word : lines.constLast() + QLatin1Char(' ') + word;
        // Greedy filling: a word joins the last line while it fits, otherwise it starts a new one.
        // A single word wider than the limit gets a line to itself and stays too wide.
        if (!lines.isEmpty() && metrics.horizontalAdvance(longer) + padding <= width)
            lines.last() = longer;
        else
            lines << word;
    }
    button->setText(lines.join(QLatin1Char('\n')));
}

// The real dialogs.
class QtPromptHandler final : public PromptHandler
{
public:
    // Builds the box on the stack, runs it modally and reads the answer from the box before it is
    // destroyed. Buttons must be added before they can be made default or escape button, and
    // before their width is measured.
    PromptMessageAnswer message(const PromptMessage &r) override
    {
        QMessageBox box(r.icon, r.title, r.text, QMessageBox::NoButton, r.parent);
        box.setTextFormat(r.textFormat);
        if (!r.informativeText.isEmpty())
            box.setInformativeText(r.informativeText);
        if (!r.detailedText.isEmpty())
            box.setDetailedText(r.detailedText);
        // Kept in the order of the request, so that the position of the clicked button is the
        // index the caller knows.
        QList<QAbstractButton *> custom;
        if (r.customButtons.isEmpty()) {
            box.setStandardButtons(r.buttons);
            // With NoButton the choice of a default is left to Qt; the same goes for the escape
            // button below.
            if (r.defaultButton != QMessageBox::NoButton)
                box.setDefaultButton(r.defaultButton);
            if (r.escapeButton != QMessageBox::NoButton)
                box.setEscapeButton(r.escapeButton);
        } else {
            for (const PromptMessage::Button &b : r.customButtons)
                custom.append(box.addButton(b.text, b.role));
            // The initial -1 and an index beyond the list both mean that no default is set.
            if (r.defaultCustomButton >= 0 && r.defaultCustomButton < custom.size())
                box.setDefaultButton(qobject_cast<QPushButton *>(custom.at(r.defaultCustomButton)));
            if (r.escapeCustomButton >= 0 && r.escapeCustomButton < custom.size())
                box.setEscapeButton(custom.at(r.escapeCustomButton));
        }
        // A vertical layout the caller asked for skips the measuring; otherwise the width of the
        // finished row decides.
        if (auto *bb = box.findChild<QDialogButtonBox *>(); bb && (r.buttonsVertical || rowTooWide(box, bb))) {
            bb->setOrientation(Qt::Vertical);
            // Each button whole: as wide as its text, one wider than the box may grow in lines.
            const int widest = widestButtons(box);
            for (QAbstractButton *button : bb->buttons()) {
                // The hint is read again after wrapping, as the broken text is narrower. With a
                // limit of 978, a button of 1200 wrapped to 900 gets a minimum of 900; one that a
                // long word keeps at 1100 gets 978.
                if (button->sizeHint().width() > widest)
                    wrapToWidth(button, widest);
                button->setMinimumWidth(qMin(button->sizeHint().width(), widest));
            }
        }
        QCheckBox *check = nullptr;
        if (!r.checkBoxText.isEmpty()) {
            // The box owns the check box, so it must be read before this method returns.
            check = new QCheckBox(r.checkBoxText, &box);
            check->setChecked(r.checkBoxChecked);
            box.setCheckBox(check);
        }
        box.exec();
        PromptMessageAnswer a;
        // Null when the box was closed and no button served as its escape button. The index is
        // then -1 and the standard button stays NoButton, which standardMessage() translates for
        // its callers.
        QAbstractButton *clicked = box.clickedButton();
        a.customButton = int(custom.indexOf(clicked));
        if (a.customButton < 0 && clicked)
            a.standardButton = box.standardButton(clicked);
        // The tick is reported however the box was closed; without a check box it is false.
        a.checkBoxChecked = check && check->isChecked();
        return a;
    }

    PromptFileAnswer file(const PromptFile &r) override
    {
        // Qt's own dialog names its whole folder.
        const FileDialogFit fit;
        PromptFileAnswer a;
        // Goes in as the filter to start with and is overwritten with the one chosen. A folder
        // chooser has no filter and hands it back unchanged.
        a.selectedFilter = r.selectedFilter;
        switch (r.kind) {
        case PromptFile::OpenFile: {
            const QString p = QFileDialog::getOpenFileName(r.parent, r.caption, r.directory, r.filter,
                                                           &a.selectedFilter, r.options);
            // Qt answers a cancelled dialog with an empty string. Adding that would make one empty
            // path out of a cancel, while callers take an empty list as cancelled.
            if (!p.isEmpty())
                a.paths << p;
            break;
        }
        case PromptFile::OpenFiles:
            a.paths = QFileDialog::getOpenFileNames(r.parent, r.caption, r.directory, r.filter,
                                                    &a.selectedFilter, r.options);
            break;
        case PromptFile::SaveFile: {
            const QString p = QFileDialog::getSaveFileName(r.parent, r.caption, r.directory, r.filter,
                                                           &a.selectedFilter, r.options);
            if (!p.isEmpty())
                a.paths << p;
            break;
        }
        case PromptFile::ExistingDirectory: {
            const QString p = QFileDialog::getExistingDirectory(r.parent, r.caption, r.directory, r.options);
            if (!p.isEmpty())
                a.paths << p;
            break;
        }
        }
        return a;
    }

    // Each kind reads its own fields of the request and stores its own type in the variant. The
    // value counts only when ok is true; the callers below supply their own result for a cancel.
    PromptInputAnswer input(const PromptInput &r) override
    {
        PromptInputAnswer a;
        switch (r.kind) {
        case PromptInput::Text:
            a.value = QInputDialog::getText(r.parent, r.title, r.label, r.echoMode, r.text, &a.ok);
            break;
        case PromptInput::MultiLineText:
            a.value = QInputDialog::getMultiLineText(r.parent, r.title, r.label, r.text, &a.ok);
            break;
        case PromptInput::Item:
            a.value = QInputDialog::getItem(r.parent, r.title, r.label, r.items, r.current, r.editable, &a.ok);
            break;
        case PromptInput::Int:
            a.value = QInputDialog::getInt(r.parent, r.title, r.label, r.intValue, r.intMin, r.intMax,
                                           r.intStep, &a.ok);
            break;
        case PromptInput::Double:
            // The empty braces are the window flags, which Qt places before the step.
            a.value = QInputDialog::getDouble(r.parent, r.title, r.label, r.doubleValue, r.doubleMin,
                                              r.doubleMax, r.decimals, &a.ok, {}, r.doubleStep);
            break;
        case PromptInput::Colour: {
            const QColor c = QColorDialog::getColor(r.colour, r.parent, r.title, r.colourOptions);
            // The colour dialog has no ok flag; an invalid colour is its sign of a cancel.
            a.ok = c.isValid();
            a.value = c;
            break;
        }
        }
        return a;
    }

    bool print(const PromptPrint &r) override
    {
        // Without a printer there is nothing to set up, so the answer is the same as for a
        // cancelled dialog.
        if (!r.printer)
            return false;
        // The dialog writes the choices into the caller's printer itself, so true or false is all
        // that has to be returned.
        QPrintDialog dialog(r.printer, r.parent);
        if (r.offerSelection)
            dialog.setOption(QAbstractPrintDialog::PrintSelection);
        dialog.setWindowTitle(r.title);
        return dialog.exec() == QDialog::Accepted;
    }
};

// The answer of a notice, which offers no choice: its one button (the check box of a "do not show
// again" is a choice); none for a box with a choice.
std::optional<PromptMessageAnswer> noticeAnswer(const PromptMessage &request)
{
    if (!request.checkBoxText.isEmpty())
        return std::nullopt;
    PromptMessageAnswer answer;
    if (!request.customButtons.isEmpty()) {
        if (request.customButtons.size() != 1)
            return std::nullopt;
        // The same answer a click on the only button would give: index 0, with the standard button
        // left at NoButton.
        answer.customButton = 0;
        return answer;
    }
    // Each standard button is one bit, so the number of set bits is the number of buttons: Ok
    // gives 1, Yes with No gives 2 and is a real choice.
    const uint buttons = uint(request.buttons);
    if (qPopulationCount(buttons) > 1)
        return std::nullopt;
    // A box given no button shows "OK".
    answer.standardButton = buttons ? QMessageBox::StandardButton(buttons) : QMessageBox::Ok;
    return answer;
}

// Created on first use and kept until the program ends.
QtPromptHandler &qtHandler()
{
    static QtPromptHandler h;
    return h;
}

// Returns a reference to the pointer, so setHandler() can assign through it. Null stands for the
// Qt dialogs.
PromptHandler *&installed()
{
    static PromptHandler *h = nullptr;
    return h;
}

// Common path of the four message functions. It goes through Prompt::message(), not straight to
// the handler, so that their notices are held back during the start too.
QMessageBox::StandardButton standardMessage(QMessageBox::Icon icon, QWidget *parent, const QString &title,
                                            const QString &text, QMessageBox::StandardButtons buttons,
                                            QMessageBox::StandardButton defaultButton)
{
    PromptMessage r;
    r.parent = parent;
    r.icon = icon;
    r.title = title;
    r.text = text;
    r.buttons = buttons;
    r.defaultButton = defaultButton;
    const PromptMessageAnswer a = Prompt::message(r);
    if (a.standardButton != QMessageBox::NoButton)
        return a.standardButton;
    // Closed without a button: QMessageBox's static functions answer with the escape button.
    if (buttons.testFlag(QMessageBox::Cancel))
        return QMessageBox::Cancel;
    // The order decides: Yes, No and Cancel give Cancel; Yes and No give No; Ok alone gives Ok; Ok
    // with Yes gives NoButton, since neither is plainly the way out.
    if (buttons.testFlag(QMessageBox::No))
        return QMessageBox::No;
    if (buttons.testFlag(QMessageBox::Ok) && !buttons.testFlag(QMessageBox::Yes))
        return QMessageBox::Ok;
    return QMessageBox::NoButton;
}

// Gives the keyboard back after a file dialog: the window it was asked from is made the active
// one again, with the focus on the control that had it, or on the window's first control when
// that one has gone or is no longer shown. A file dialog closed by Return in its name field
// (while its completion list was open) left the window without an active window and without
// any control taking keys.
class KeyboardBack
{
public:
    // Must be built before the dialog opens, while the focus is still on the control to return to.
    // Without a parent the active window is taken.
    explicit KeyboardBack(QWidget *parent)
        : m_window(parent ? parent->window() : QApplication::activeWindow()), m_focus(QApplication::focusWidget())
    {
        // A focus in some other window is not this window's to restore; the destructor then looks
        // for the first control.
        if (m_focus && m_window && m_focus->window() != m_window)
            m_focus = nullptr;
    }
    // The destructor does the work, so a copy would move the focus a second time.
    KeyboardBack(const KeyboardBack &) = delete;
    KeyboardBack &operator=(const KeyboardBack &) = delete;

    ~KeyboardBack()
    {
        // The window may have been deleted or hidden while the dialog ran its event loop; the
        // guarded pointer is then null.
        if (!m_window || !m_window->isVisible())
            return;
        // A popup the dialog left open (its completion list) would keep the keys.
        while (QWidget *popup = QApplication::activePopupWidget()) {
            // The window asked from may itself be a popup, and that one must stay open.
            if (popup->window() == m_window)
                break;
            popup->close();
            // A popup can refuse to close. Without this exit the loop would meet the same one
            // forever.
            if (QApplication::activePopupWidget() == popup)
                break;
        }
        // A box the caller shows next (the window is not the active one then) takes the keys
        // itself; the focus waits in the window for its return.
        const bool otherModal = QApplication::activeModalWidget() && QApplication::activeModalWidget() != m_window;
        // A modal window that is the asking window itself does not count as another one, so a
        // dialog that opened the chooser is activated again.
        if (!otherModal) {
            m_window->activateWindow();
            m_window->raise();
        }
        // The remembered control may have been deleted, hidden or disabled in the meantime.
        QWidget *target = m_focus && m_focus->isVisible() && m_focus->isEnabled() ? m_focus.data() : nullptr;
        if (!target) {
            // The focus chain is a ring, so coming back to the window ends the search. Controls
            // with a focus proxy are passed over because they hand the focus on; labels and the
            // like drop out for want of Tab focus.
            for (QWidget *next = m_window->nextInFocusChain(); next && next != m_window; next = next->nextInFocusChain())
                if (next->window() == m_window && next->isVisible() && next->isEnabled() && !next->focusProxy()
                    && (next->focusPolicy() & Qt::TabFocus)) {
                    target = next;
                    break;
                }
        }
        if (target)
            target->setFocus(Qt::ActiveWindowFocusReason);
    }

private:
    QPointer<QWidget> m_window;
    QPointer<QWidget> m_focus;
};

// Common path of the four file functions. The filter pointer may be null.
PromptFileAnswer fileRequest(PromptFile::Kind kind, QWidget *parent, const QString &caption,
                             const QString &dir, const QString &filter, QString *selectedFilter,
                             QFileDialog::Options options)
{
    PromptFile r;
    r.kind = kind;
    r.parent = parent;
    r.caption = caption;
    r.directory = dir;
    r.filter = filter;
    r.options = options;
    if (selectedFilter)
        r.selectedFilter = *selectedFilter;
    // Lives until the return, so the keyboard is back before the caller goes on, perhaps to show
    // the next box.
    const KeyboardBack back(parent);
    PromptFileAnswer a = Prompt::handler()->file(r);
    // After a cancel the caller's filter keeps its old value.
    if (selectedFilter && !a.paths.isEmpty())
        *selectedFilter = a.selectedFilter;
    return a;
}

// Writes ok only when the caller passed a pointer, and returns the whole answer so that callers
// can tell a cancel even without one.
PromptInputAnswer inputRequest(const PromptInput &r, bool *ok)
{
    const PromptInputAnswer a = Prompt::handler()->input(r);
    if (ok)
        *ok = a.ok;
    return a;
}

} // namespace

PromptHandler *Prompt::handler()
{
    return installed() ? installed() : &qtHandler();
}

// The handler is not deleted here, neither the old nor the new. The previous one may be null, and
// passing that back later restores the Qt dialogs, so a caller can simply put back what it got.
PromptHandler *Prompt::setHandler(PromptHandler *h)
{
    PromptHandler *previous = installed();
    installed() = h;
    return previous;
}

PromptMessageAnswer Prompt::message(const PromptMessage &request)
{
    if (StartQuestions::isHolding()) {
        // A notice the start gives (one button, nothing to choose) comes once the window stands;
        // its caller goes on as if it had been read. A box with a choice is asked at once: its
        // caller needs the answer (the start asks such questions through StartQuestions).
        if (const std::optional<PromptMessageAnswer> answer = noticeAnswer(request)) {
            // The notice is shown after this call has returned, so the lambda keeps its own copy
            // of the request. The parent is held in a guarded pointer, as it may be deleted before
            // then.
            StartQuestions::ask([request = PromptMessage(request), parent = QPointer<QWidget>(request.parent)]() mutable {
                // Replaces the raw pointer in the copy; if the parent has gone, the notice is
                // shown without one. The handler is looked up at that time too, so it is the one
                // installed when the notice appears.
                request.parent = parent;
                handler()->message(request);
            });
            // The caller gets the presumed click now; what the handler answers later is dropped.
            return *answer;
        }
        qWarning() << "A question with a choice while the start holds its questions:" << request.title << request.text;
    }
    return handler()->message(request);
}

QMessageBox::StandardButton Prompt::information(QWidget *parent, const QString &title, const QString &text,
                                                QMessageBox::StandardButtons buttons,
                                                QMessageBox::StandardButton defaultButton)
{
    return standardMessage(QMessageBox::Information, parent, title, text, buttons, defaultButton);
}

QMessageBox::StandardButton Prompt::warning(QWidget *parent, const QString &title, const QString &text,
                                            QMessageBox::StandardButtons buttons,
                                            QMessageBox::StandardButton defaultButton)
{
    return standardMessage(QMessageBox::Warning, parent, title, text, buttons, defaultButton);
}

QMessageBox::StandardButton Prompt::critical(QWidget *parent, const QString &title, const QString &text,
                                             QMessageBox::StandardButtons buttons,
                                             QMessageBox::StandardButton defaultButton)
{
    return standardMessage(QMessageBox::Critical, parent, title, text, buttons, defaultButton);
}

// With the default buttons, Yes and No, a box closed without a click answers No.
QMessageBox::StandardButton Prompt::question(QWidget *parent, const QString &title, const QString &text,
                                             QMessageBox::StandardButtons buttons,
                                             QMessageBox::StandardButton defaultButton)
{
    return standardMessage(QMessageBox::Question, parent, title, text, buttons, defaultButton);
}

// An empty list gives an empty string here, which is how a cancel reaches the caller; the save and
// folder functions do the same.
QString Prompt::openFileName(QWidget *parent, const QString &caption, const QString &dir, const QString &filter,
                             QString *selectedFilter, QFileDialog::Options options)
{
    return fileRequest(PromptFile::OpenFile, parent, caption, dir, filter, selectedFilter, options)
        .paths.value(0);
}

QStringList Prompt::openFileNames(QWidget *parent, const QString &caption, const QString &dir,
                                  const QString &filter, QString *selectedFilter, QFileDialog::Options options)
{
    return fileRequest(PromptFile::OpenFiles, parent, caption, dir, filter, selectedFilter, options).paths;
}

QString Prompt::saveFileName(QWidget *parent, const QString &caption, const QString &dir, const QString &filter,
                             QString *selectedFilter, QFileDialog::Options options)
{
    return fileRequest(PromptFile::SaveFile, parent, caption, dir, filter, selectedFilter, options)
        .paths.value(0);
}

QString Prompt::existingDirectory(QWidget *parent, const QString &caption, const QString &dir,
                                  QFileDialog::Options options)
{
    return fileRequest(PromptFile::ExistingDirectory, parent, caption, dir, QString(), nullptr, options)
        .paths.value(0);
}

// A cancel gives an empty string, and so does an empty text that was accepted. Only ok tells the
// two apart.
QString Prompt::getText(QWidget *parent, const QString &title, const QString &label, QLineEdit::EchoMode mode,
                        const QString &text, bool *ok)
{
    PromptInput r;
    r.kind = PromptInput::Text;
    r.parent = parent;
    r.title = title;
    r.label = label;
    r.echoMode = mode;
    r.text = text;
    const PromptInputAnswer a = inputRequest(r, ok);
    return a.ok ? a.value.toString() : QString();
}

QString Prompt::getMultiLineText(QWidget *parent, const QString &title, const QString &label,
                                 const QString &text, bool *ok)
{
    PromptInput r;
    r.kind = PromptInput::MultiLineText;
    r.parent = parent;
    r.title = title;
    r.label = label;
    r.text = text;
    const PromptInputAnswer a = inputRequest(r, ok);
    return a.ok ? a.value.toString() : QString();
}

// An index outside the list gives an empty string on cancel, not an error.
QString Prompt::getItem(QWidget *parent, const QString &title, const QString &label, const QStringList &items,
                        int current, bool editable, bool *ok)
{
    PromptInput r;
    r.kind = PromptInput::Item;
    r.parent = parent;
    r.title = title;
    r.label = label;
    r.items = items;
    r.current = current;
    r.editable = editable;
    const PromptInputAnswer a = inputRequest(r, ok);
    // Like QInputDialog::getItem, a cancelled choice answers the current item.
    return a.ok ? a.value.toString() : items.value(current);
}

// A cancel gives back the start value, even one outside the limits: started at 7 and cancelled,
// the result is 7 with ok false.
int Prompt::getInt(QWidget *parent, const QString &title, const QString &label, int value, int minValue,
                   int maxValue, int step, bool *ok)
{
    PromptInput r;
    r.kind = PromptInput::Int;
    r.parent = parent;
    r.title = title;
    r.label = label;
    r.intValue = value;
    r.intMin = minValue;
    r.intMax = maxValue;
    r.intStep = step;
    const PromptInputAnswer a = inputRequest(r, ok);
    return a.ok ? a.value.toInt() : value;
}

// As with getInt(), a cancel answers the start value unchanged. The step comes after ok in the
// parameters, so it can't be given without ok.
double Prompt::getDouble(QWidget *parent, const QString &title, const QString &label, double value,
                         double minValue, double maxValue, int decimals, bool *ok, double step)
{
    PromptInput r;
    r.kind = PromptInput::Double;
    r.parent = parent;
    r.title = title;
    r.label = label;
    r.doubleValue = value;
    r.doubleMin = minValue;
    r.doubleMax = maxValue;
    r.decimals = decimals;
    r.doubleStep = step;
    const PromptInputAnswer a = inputRequest(r, ok);
    return a.ok ? a.value.toDouble() : value;
}

QColor Prompt::getColour(const QColor &initial, QWidget *parent, const QString &title,
                         QColorDialog::ColorDialogOptions options)
{
    PromptInput r;
    r.kind = PromptInput::Colour;
    r.parent = parent;
    r.title = title;
    r.colour = initial;
    r.colourOptions = options;
    // There is no ok parameter to fill; the invalid colour returned below carries the cancel.
    const PromptInputAnswer a = inputRequest(r, nullptr);
    return a.ok ? a.value.value<QColor>() : QColor();
}

// Goes straight to the handler, so it is not held back during the start. The printer must stay
// alive for the whole call.
bool Prompt::print(QPrinter *printer, QWidget *parent, const QString &title, bool offerSelection)
{
    PromptPrint r;
    r.parent = parent;
    r.title = title;
    r.printer = printer;
    r.offerSelection = offerSelection;
    return Prompt::handler()->print(r);
}
