/*
 * Builds and drives a wizard that turns the state of a healing course into one action, a category
 * key and a duration. In analysis mode the constructor puts one decision page (expired, active or
 * new course) at stack index 0 and the setup page at index 1; setup mode has no stack. The next
 * button reads the radio buttons of whichever decision page was built, while those of the other
 * pages stay null and count as not chosen. Paths that finish set the action just before accept(),
 * so the caller reads the results once the dialog has closed.
 */
#include "imageanalysis/TemporalAnalyseDialog.h"

#include "app/core/Clock.h"
#include "imageanalysis/core/HealingCategories.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// The selectors with # match object names given further down: title, subtitle and info through
// temporalLabel, btnNext and btnCancel in the constructor. Renaming one there without changing it
// here loses the style without any error.
const char kTemporalWizardStyle[] =
    "QDialog { background-color: #f6f8fa; border-radius: 12px; }"
    "QLabel#title { font-size: 16px; font-weight: 700; color: #0d1117; }"
    "QLabel#subtitle { font-size: 13px; color: #57606a; }"
    "QLabel#info { font-size: 12px; color: #656d76; background: transparent; }"
    "QGroupBox { border: 1px solid #d0d7de; border-radius: 8px; margin-top: 6px; padding: 8px; background: #ffffff; }"
    "QGroupBox::title { font-size: 12px; font-weight: 600; color: #57606a; subcontrol-origin: margin; left: 10px; "
    "padding: 0 4px; }"
    "QRadioButton { font-size: 13px; color: #0d1117; spacing: 8px; padding: 4px 0; }"
    "QRadioButton::indicator { width: 16px; height: 16px; }"
    "QRadioButton::indicator:unchecked { border: 1.5px solid #d1d9e0; border-radius: 8px; background-color: #ffffff; }"
    "QRadioButton::indicator:checked { border: 1.5px solid #0969da; border-radius: 8px; background: "
    "qradialgradient(cx:0.5, cy:0.5, radius:0.45, fx:0.5, fy:0.5, stop:0 #0969da, stop:0.42 #0969da, "
    "stop:0.43 #ffffff, stop:1 #ffffff); }"
    "QPushButton#btnNext { background-color: #1a7f37; color: #ffffff; border: none; border-radius: 6px; "
    "padding: 8px 20px; font-size: 13px; font-weight: 600; }"
    "QPushButton#btnNext:hover { background-color: #116329; }"
    "QPushButton#btnNext:disabled { background-color: #94d3a2; }"
    "QPushButton#btnCancel { background-color: transparent; color: #57606a; border: 1px solid #d0d7de; "
    "border-radius: 6px; padding: 8px 16px; font-size: 13px; }"
    "QPushButton#btnCancel:hover { background-color: #f3f4f6; }"
    "QProgressBar { border: none; border-radius: 4px; background: #e9ecef; height: 8px; text-align: center; }"
    "QProgressBar::chunk { background: #1a7f37; border-radius: 4px; }"
    "QComboBox { border: 1px solid #d0d7de; border-radius: 6px; padding: 4px 8px; background: white; }"
    "QDoubleSpinBox { border: 1px solid #d0d7de; border-radius: 6px; padding: 4px 8px; background: white; }";

// The object name is what ties a label to the style sheet, so it must be one of the names used
// there. The text format stays at Qt's automatic detection, which is why callers can pass <b>
// markup.
QLabel *temporalLabel(const QString &text, const char *objectName, QWidget *parent, bool wrap = false)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(objectName));
    label->setWordWrap(wrap);
    return label;
}

// The margins are zero because the dialog's main layout already keeps the distance to the window
// edge; margins here would add to it.
QVBoxLayout *temporalPageLayout(QWidget *page, int spacing)
{
    auto *layout = new QVBoxLayout(page);
    layout->setSpacing(spacing);
    layout->setContentsMargins(0, 0, 0, 0);
    return layout;
}

// For display only: 13.9 days read as 13. Calculations keep using the fraction.
int temporalTruncatedDays(double days)
{
    return int(days);  // toward zero
}

} // namespace

// Picks the largest fitting unit and truncates instead of rounding. 0.5 gives 12 hours, 29.9 gives
// 29 days, 30 gives 4 weeks (30 / 7 = 4.28), 364 gives 52 weeks and 365 gives 12 months.
QString relativeAgeText(double days)
{
    if (days < 1) {
        const int hours = int(days * 24);
        // Catches ages under an hour, such as 0.03 days (0.72 hours, cut to 0), and also negative
        // ages, which arise when the clock is behind the stored time.
        if (hours <= 0)
            return QObject::tr("Gerade eben");
        return QObject::tr("%1 Stunde(n)").arg(hours);
    }
    if (days < 30)
        return QObject::tr("%1 Tag(e)").arg(int(days));
    if (days < 365)
        return QObject::tr("%1 Woche(n)").arg(int(days / 7));
    // A month counts as 30 days here, so 400 days are 13 months.
    return QObject::tr("%1 Monat(e)").arg(int(days / 30));
}

// Whether the course is active is read once into a member. The choice of page here and the
// branches of onNextClicked therefore work from the same answer for as long as the dialog is open.
TemporalAnalyseDialog::TemporalAnalyseDialog(const TemporalSession &course, QWidget *parent, int mode)
    : QDialog(parent)
    , m_course(course)
    , m_mode(mode)
    , m_hasActiveCourse(course.isActive())
{
    setStyleSheet(QLatin1String(kTemporalWizardStyle));
    setMinimumWidth(420);
    auto *main = new QVBoxLayout(this);
    main->setSpacing(12);
    main->setContentsMargins(24, 20, 24, 20);

    // Only the value 1 selects setup mode; any other number gives analysis mode.
    const bool setupMode = m_mode == 1;
    if (setupMode) {
        setWindowTitle(tr("Heilungsverlauf einrichten"));
        buildSetupContent(main);
        main->addStretch();
    } else {
        setWindowTitle(tr("Analyse"));
        // Expiry is tested only for an active course, so an inactive one gets the page for a new
        // course however old it is. The result is kept and not asked again, so a course that runs
        // out while the dialog is open is still handled as the page shows it.
        if (m_hasActiveCourse)
            m_courseExpired = healingRatio(m_course, Clock::now()) >= 1.0;
        m_stack = new QStackedWidget(this);
        main->addWidget(m_stack);
        // An expired course is also an active one, so the expired case has to be tested first. The
        // page added here gets index 0 and the setup page below gets index 1; onNextClicked and
        // showSetupPage rely on these numbers.
        if (m_courseExpired)
            m_stack->addWidget(buildExpiredPage());
        else if (m_hasActiveCourse)
            m_stack->addWidget(buildActiveCoursePage());
        else
            m_stack->addWidget(buildNewCoursePage());
        // The setup page is built even if the user never reaches it. Building it also sets the
        // selected key and days to the first category, so these getters hold that category's
        // values even after a fresh analysis or a cancel.
        auto *setupPage = new QWidget;
        QVBoxLayout *setupLayout = temporalPageLayout(setupPage, 16);
        buildSetupContent(setupLayout);
        setupLayout->addStretch();
        m_stack->addWidget(setupPage);
    }

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    m_cancelButton = new QPushButton(tr("Abbrechen"), this);
    m_cancelButton->setObjectName(QStringLiteral("btnCancel"));
    buttons->addWidget(m_cancelButton);
    buttons->addSpacing(8);
    m_nextButton = new QPushButton(setupMode ? tr("Einrichten") : tr("Weiter  ›"), this);
    m_nextButton->setObjectName(QStringLiteral("btnNext"));
    buttons->addWidget(m_nextButton);
    main->addLayout(buttons);

    // Rejecting does not touch m_action, which then still holds NoAction.
    connect(m_cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    // Without a stack there is no page to decide on, so the button confirms the setup directly.
    if (setupMode)
        connect(m_nextButton, &QPushButton::clicked, this, &TemporalAnalyseDialog::confirmSetup);
    else {
        connect(m_nextButton, &QPushButton::clicked, this, &TemporalAnalyseDialog::onNextClicked);
        m_stack->setCurrentIndex(0);
    }
}

TemporalAnalyseDialog::~TemporalAnalyseDialog() = default;

// Adds a radio button with its explanation below. The button must already have its parent, since
// the label is created under the same one.
void TemporalAnalyseDialog::addChoice(QVBoxLayout *layout, QRadioButton *button, const QString &info)
{
    layout->addWidget(button);
    QLabel *label = temporalLabel(info, "info", button->parentWidget(), true);
    // The indent lines the explanation up with the button's text: 16 px indicator plus 8 px
    // spacing in the style sheet make 24. Change them together.
    label->setContentsMargins(24, 0, 0, 0);
    layout->addWidget(label);
}

// Fills m_courseChoice and m_freshChoice. The fresh analysis is preselected, so pressing next at
// once starts no course.
QWidget *TemporalAnalyseDialog::buildNewCoursePage()
{
    auto *page = new QWidget;
    QVBoxLayout *layout = temporalPageLayout(page, 16);
    layout->addWidget(temporalLabel(tr("Neue Analyse"), "title", page));
    layout->addWidget(temporalLabel(tr("Wie soll die Analyse ausgewertet werden?"), "subtitle", page, true));
    auto *box = new QGroupBox(tr("Analyse-Modus"), page);
    auto *choices = new QVBoxLayout(box);
    choices->setSpacing(8);
    // Both radio buttons have the group box as parent, and Qt makes radio buttons with the same
    // parent exclude each other. A button with a different parent would drop out of that.
    m_courseChoice = new QRadioButton(tr("Verlaufs-Analyse einrichten"), box);
    addChoice(choices, m_courseChoice,
              tr("Werteentwicklung über die Zeit verfolgen – Werte verbessern sich schrittweise Richtung Null "
                 "entsprechend der Heilungsdauer."));
    choices->addSpacing(4);
    m_freshChoice = new QRadioButton(tr("Frische Analyse"), box);
    addChoice(choices, m_freshChoice, tr("Alle Werte werden ohne Zeitkorrektur neu berechnet."));
    m_freshChoice->setChecked(true);
    layout->addWidget(box);
    layout->addStretch();
    return page;
}

// Uses the same two members as the page for a new course, but here the course choice means
// continuing and is preselected. The constructor builds only one of these pages, so the members
// refer to a single set of buttons.
QWidget *TemporalAnalyseDialog::buildActiveCoursePage()
{
    auto *page = new QWidget;
    QVBoxLayout *layout = temporalPageLayout(page, 14);
    layout->addWidget(temporalLabel(tr("Erneute Analyse"), "title", page));

    auto *frame = new QFrame(page);
    frame->setStyleSheet(QStringLiteral(
        "QFrame { background: #eaf5ea; border: 1px solid #a7d7a9; border-radius: 8px; padding: 10px; }"));
    auto *frameLayout = new QVBoxLayout(frame);
    frameLayout->setSpacing(6);
    // One reading of the clock serves both the age and the progress, so the two figures describe
    // the same moment.
    const QDateTime now = Clock::now();
    frameLayout->addWidget(temporalLabel(tr("Verlauf: <b>%1</b> · %2 Tage")
                                             .arg(categoryLabel(m_course.healingCategory))
                                             .arg(temporalTruncatedDays(m_course.healingDurationDays)),
                                         "info", frame));
    frameLayout->addWidget(temporalLabel(
        tr("Letzte Analyse: <b>vor %1</b>").arg(relativeAgeText(daysSinceBaseline(m_course, now))), "info", frame));
    auto *progress = new QProgressBar(frame);
    progress->setRange(0, 100);
    // Truncated, so that a ratio of 0.996 shows 99 % and not a finished course.
    const int percent = int(healingRatio(m_course, now) * 100);
    progress->setValue(percent);
    progress->setFormat(tr("Heilungsfortschritt: %1 %").arg(percent));
    progress->setFixedHeight(16);
    frameLayout->addWidget(progress);
    layout->addWidget(frame);

    auto *box = new QGroupBox(tr("Analyse-Modus"), page);
    auto *choices = new QVBoxLayout(box);
    choices->setSpacing(8);
    m_courseChoice = new QRadioButton(tr("Verlaufs-Analyse fortführen"), box);
    addChoice(choices, m_courseChoice, tr("Werte entwickeln sich zeitkorrigiert weiter Richtung Null."));
    m_courseChoice->setChecked(true);
    choices->addSpacing(4);
    m_freshChoice = new QRadioButton(tr("Frische Analyse"), box);
    addChoice(choices, m_freshChoice,
              tr("Alle Werte werden ohne Zeitkorrektur neu berechnet. Der bisherige Verlauf wird archiviert."));
    layout->addWidget(box);
    layout->addStretch();
    return page;
}

// Has three choices with members of their own; m_courseChoice and m_freshChoice stay null on this
// path. Setting a new baseline is preselected.
QWidget *TemporalAnalyseDialog::buildExpiredPage()
{
    auto *page = new QWidget;
    QVBoxLayout *layout = temporalPageLayout(page, 14);
    layout->addWidget(temporalLabel(tr("Heilungszeitraum abgelaufen"), "title", page));

    auto *frame = new QFrame(page);
    frame->setStyleSheet(QStringLiteral(
        "QFrame { background: #fff3cd; border: 1px solid #ffc107; border-radius: 8px; padding: 10px; }"));
    auto *frameLayout = new QVBoxLayout(frame);
    frameLayout->addWidget(temporalLabel(tr("Die angesetzten <b>%1 Tage</b> sind vollständig verstrichen. Die Werte "
                                            "sollten nun bei oder nahe Null liegen.")
                                             .arg(temporalTruncatedDays(m_course.healingDurationDays)),
                                         "info", frame, true));
    layout->addWidget(frame);

    auto *box = new QGroupBox(tr("Wie möchten Sie weiter vorgehen?"), page);
    auto *choices = new QVBoxLayout(box);
    choices->setSpacing(8);
    m_newBaselineChoice = new QRadioButton(tr("Neue Basis setzen"), box);
    addChoice(choices, m_newBaselineChoice,
              tr("Der aktuelle Messwert wird als neue Ausgangsbasis für einen Folgeverlauf verwendet."));
    m_newBaselineChoice->setChecked(true);
    choices->addSpacing(4);
    m_noTimeLimitChoice = new QRadioButton(tr("Weiter ohne Zeitbeschränkung"), box);
    addChoice(choices, m_noTimeLimitChoice,
              tr("Kontroll-Analysen ohne Zeitkorrektur – Werte werden unverändert angezeigt."));
    choices->addSpacing(4);
    // The only choice on this page that does not close the dialog: it leads on to the setup page.
    m_newCourseChoice = new QRadioButton(tr("Neuen Verlauf starten"), box);
    addChoice(choices, m_newCourseChoice, tr("Neue Störung / Erkrankung definieren und frisch beginnen."));
    layout->addWidget(box);
    layout->addStretch();
    return page;
}

// Serves both modes: the layout belongs either to the dialog itself or to the setup page of the
// stack.
void TemporalAnalyseDialog::buildSetupContent(QVBoxLayout *layout)
{
    // The layout must already be installed on its widget for parentWidget() to find it; otherwise
    // the new widgets get the dialog as parent.
    QWidget *owner = layout->parentWidget() ? layout->parentWidget() : this;
    layout->addWidget(temporalLabel(tr("Heilungsverlauf einrichten"), "title", owner));
    layout->addWidget(temporalLabel(tr("Wählen Sie den Störungstyp oder geben Sie die Heilungsdauer manuell ein."),
                                    "subtitle", owner, true));

    auto *box = new QGroupBox(tr("Störungstyp"), owner);
    auto *form = new QFormLayout(box);
    form->setSpacing(10);
    m_categoryBox = new QComboBox(box);
    // The entries follow the order of the table, so a combo box index is also a table index.
    // onCategoryChanged and confirmSetup depend on that; sorting the box or adding a separate
    // entry would pair a label with the wrong category.
    for (const HealingCategory &category : healingCategories())
        m_categoryBox->addItem(category.label + QStringLiteral("  –  ") + category.description, category.key);
    form->addRow(tr("Kategorie:"), m_categoryBox);
    m_durationBox = new QDoubleSpinBox(box);
    // These limits also bound the result, because confirmSetup takes the duration from this box:
    // it is at least half a day and so never zero.
    m_durationBox->setRange(0.5, 1825);
    m_durationBox->setDecimals(1);
    m_durationBox->setSuffix(tr(" Tage"));
    // constFirst() requires a table with at least one category.
    m_durationBox->setValue(healingCategories().constFirst().days);
    form->addRow(tr("Heilungsdauer:"), m_durationBox);
    m_hintLabel = temporalLabel(QString(), "info", box, true);
    form->addRow(QString(), m_hintLabel);
    layout->addWidget(box);

    connect(m_categoryBox, &QComboBox::currentIndexChanged, this, &TemporalAnalyseDialog::onCategoryChanged);
    // The box was filled before the connection was made, so its initial selection was not reported
    // to the slot. This call fills the hint and the selected values for the first entry.
    onCategoryChanged(0);
}

// Carries a category over into the duration, the hint and the stored selection. The slot is public
// and a combo box reports -1 when nothing is selected, hence the checks on widgets and index.
void TemporalAnalyseDialog::onCategoryChanged(int index)
{
    const QList<HealingCategory> &table = healingCategories();
    if (!m_categoryBox || !m_durationBox || !m_hintLabel || index < 0 || index >= table.size())
        return;
    const HealingCategory &category = table.at(index);
    {
        // The box is reachable from outside through durationBox(). Blocking its signals keeps a
        // value set by the category from being reported to listeners like one that was typed in.
        const QSignalBlocker blocker(m_durationBox);
        m_durationBox->setValue(category.days);
        // Only the category with the key "individuell" lets the user type a duration; the others
        // show their fixed number of days.
        m_durationBox->setReadOnly(category.key != QLatin1String("individuell"));
    }
    m_selectedKey = category.key;
    m_selectedDays = category.days;
    // The translated text serves as a printf format, so each translation must keep exactly one
    // %.1f and the doubled percent sign. The byte array is a named variable because constData()
    // points into it. A category of 10 days gives 100 / 10 = 10.0 %.
    const QByteArray format = tr("Bei nächster Analyse in 1 Tag: max. %.1f %% Veränderung").toUtf8();
    m_hintLabel->setText(QString::asprintf(format.constData(), 100.0 / category.days));
}

// Takes the key from the table but the duration from the box, so a typed duration replaces the
// category's own. The box holds one decimal, which is therefore the precision of the result.
void TemporalAnalyseDialog::confirmSetup()
{
    const int index = m_categoryBox->currentIndex();
    if (index >= 0 && index < healingCategories().size())
        m_selectedKey = healingCategories().at(index).key;
    m_selectedDays = m_durationBox->value();
    m_action = StartCourse;
    accept();
}

// Switching to index 1 is what makes the next press end in confirmSetup. It needs the stack, so it
// may be called in analysis mode only.
void TemporalAnalyseDialog::showSetupPage()
{
    m_stack->setCurrentIndex(1);
    m_nextButton->setText(tr("Verlauf starten  ›"));
}

// Decides by page first, then by the state of the course. As a public slot it can also be called
// in setup mode, where the missing stack leads to confirmSetup.
void TemporalAnalyseDialog::onNextClicked()
{
    // Buttons of pages that were not built are null and count as not chosen.
    const auto chosen = [](const QRadioButton *button) { return button && button->isChecked(); };
    if (!m_stack || m_stack->currentIndex() == 1) {
        confirmSetup();
        return;
    }
    // Has to come before the test for an active course, which is true for an expired one as well.
    if (m_courseExpired) {
        if (chosen(m_newBaselineChoice)) {
            m_action = SetNewBaseline;
            accept();
        } else if (chosen(m_noTimeLimitChoice)) {
            m_action = ContinueWithoutTimeLimit;
            accept();
        } else if (chosen(m_newCourseChoice)) {
            showSetupPage();
        }
        return;
    }
    if (m_hasActiveCourse) {
        // Anything other than the course choice counts as a fresh analysis.
        m_action = chosen(m_courseChoice) ? ContinueCourse : FreshAnalysis;
        accept();
        return;
    }
    // A new course still needs a category and a duration, so the dialog stays open and no action
    // is set yet.
    if (chosen(m_courseChoice)) {
        showSetupPage();
        return;
    }
    m_action = FreshAnalysis;
    accept();
}

// Maps a stored key to its display name. An empty key reads as unknown, while a key not in the
// table, including "individuell" itself, falls through to the individual label.
QString TemporalAnalyseDialog::categoryLabel(const QString &key) const
{
    if (key.isEmpty())
        return tr("unbekannt");
    // QT_TR_NOOP only marks the names for the translation tools; the lookup happens in tr() below,
    // at the time of the call.
    static const char *const labels[][2] = {
        {"akut_schnell", QT_TR_NOOP("Akut-Schnell")}, {"akut", QT_TR_NOOP("Akut")},
        {"akut_mittel", QT_TR_NOOP("Akut-Mittel")},   {"subakut", QT_TR_NOOP("Subakut")},
        {"chronisch", QT_TR_NOOP("Chronisch")},       {"langchronisch", QT_TR_NOOP("Langchronisch")},
    };
    for (const auto &entry : labels) {
        if (key == QLatin1String(entry[0]))
            return tr(entry[1]);
    }
    return tr("Individuell");
}
