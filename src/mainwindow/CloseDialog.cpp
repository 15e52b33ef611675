/*
 * Lays out one row per name, a check box beside an editable file name, with three buttons below.
 * The buttons only emit the dialog's signals; saving and closing are left to whoever is connected.
 * m_rows ties each box to its field, and getSelectedDocuments reads both when called, so later
 * edits and ticks count.
 */
#include "mainwindow/CloseDialog.h"

#include "app/core/Clock.h"

#include <QCheckBox>
#include <QColor>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

CloseDialog::CloseDialog(const QStringList &names, QWidget *parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Nicht gespeicherte Dokumente"));
    m_layout = new QVBoxLayout(this);
    auto *question = new QLabel(
        QStringLiteral("Es sind nicht gespeicherte Ablagen vorhanden.\n\nWie wollen Sie vorgehen?"), this);
    question->setAlignment(Qt::AlignCenter);
    m_layout->addWidget(question);
    m_layout->addSpacing(40);

    for (const QString &name : names) {
        auto *row = new QHBoxLayout;
        auto *box = new QCheckBox(name, this);
        box->setChecked(false);
        auto *fileName = new QLineEdit(Clock::now().toString(QStringLiteral("yyyy-MM-dd__HH_mm_")) + name, this);
        // Matches the unchecked box; from here on the toggled signal keeps the field editable
        // exactly while its box is checked.
        fileName->setEnabled(false);
        fitToItsText(fileName, box->sizeHint().width());
        connect(box, &QCheckBox::toggled, fileName, &QLineEdit::setEnabled);
        row->addWidget(box);
        row->addWidget(fileName);
        m_layout->addLayout(row);
        m_rows.insert(box, fileName);
    }

    m_layout->addSpacing(40);
    const QColor colour(QStringLiteral("#D0F0C0"));
    QPushButton *save = createButton(QStringLiteral("Ausgew\u00e4hlte Ablagen speichern"), colour);
    QPushButton *leave = createButton(QStringLiteral("Ohne Speichern Verlassen"), colour);
    QPushButton *cancel = createButton(QStringLiteral("Abbruch"), colour);
    for (QPushButton *button : {save, leave, cancel}) {
        // createButton returns a button without a parent, so the dialog takes ownership here.
        button->setParent(this);
        // Buttons in a dialog are auto-default, and Return typed in a file name field would
        // otherwise press one of them.
        button->setAutoDefault(false);
        m_layout->addWidget(button);
    }
    connect(save, &QPushButton::clicked, this, &CloseDialog::saveSelectedClicked);
    connect(leave, &QPushButton::clicked, this, &CloseDialog::exitWithoutSavingClicked);
    connect(cancel, &QPushButton::clicked, this, &CloseDialog::cancelClicked);

    m_layout->setContentsMargins(24, 24, 24, 24);
    m_layout->setSpacing(24);
}

CloseDialog::~CloseDialog() = default;

void CloseDialog::fitToItsText(QLineEdit *field, int besideWidth)
{
    // The proposed name is read whole before it is saved under it, also at the largest type;
    // a name longer than the screen's room beside its check box is scrolled.
    const QFontMetrics metrics(field->font());
    const int wanted = metrics.horizontalAdvance(field->text()) + 2 * metrics.averageCharWidth() + 12;
    // The dialog is still being constructed and not yet shown, so the parent's screen is taken as
    // the one it will open on.
    const QScreen *screen = parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen();
    const int frame = 2 * 24 + 24 + 40;  // the dialog's margins, the row's spacing, the window frame
    // On a screen 1920 wide with a box of 200, frame is 112 and the cap 1608: a text wanting 500
    // gets 500, one wanting 2000 gets 1608. Without a screen the wanted width stands.
    const int cap = screen ? screen->availableGeometry().width() - besideWidth - frame : wanted;
    field->setMinimumWidth(qMin(wanted, cap));
}

QMap<QString, QString> CloseDialog::getSelectedDocuments() const
{
    QMap<QString, QString> selected;
    for (auto it = m_rows.cbegin(); it != m_rows.cend(); ++it) {
        // The result is keyed by the box's text, so names have to differ for each checked row to
        // keep its own entry.
        if (it.key()->isChecked())
            selected.insert(it.key()->text(), it.value()->text());
    }
    return selected;
}

// The second colour serves both border and hover: darker(150) divides the brightness by 1.5, so a
// green of 240 becomes 160. The caller has to give the button a parent.
QPushButton *CloseDialog::createButton(const QString &text, const QColor &colour)
{
    auto *button = new QPushButton(text);
    // The border in the hover shade keeps a light button visible on a light dialog.
    button->setStyleSheet(QStringLiteral("QPushButton { background-color: %1; font-size: 13px; font-weight: bold; "
                                         "border: 1px solid %2; border-radius: 5px; height: 40px; } "
                                         "QPushButton:hover { background-color: %2; }")
                              .arg(colour.name(), colour.darker(150).name()));
    return button;
}
