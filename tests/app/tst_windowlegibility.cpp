// Every window legible: the window tour opens each window and dialog of the program at the
// screen's full size and at the main window's default size, and every visible text must fit its
// widget, stay inside the window, stand out from what is behind it, every check box must show
// its tick, and no label may lie over another nor a control over a label. The same walk finds
// no English text.
// QIVO_LEGIBILITY_PICTURES=<folder> saves a picture of every window visited.
#include "EnglishTextCheck.h"
#include "LegibilityCheck.h"
#include "TestMain.h"
#include "WindowTour.h"

#include "analysis/TestWiederholung.h"
#include "app/AppTheme.h"

#include <QComboBox>
#include <QHeaderView>
#include <QTableWidget>
#include <QDir>
#include <QIcon>
#include <QPixmap>
#include <QPushButton>
#include <QToolButton>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QRegularExpression>
#include <QWidget>

#include <iterator>
#include <vector>

namespace {

// Failures known and not yet mended, each with the window (empty: any), the rule, the widget,
// the start of its text and the size of the tour it is known at (empty: both). They are listed
// as "bekannt:" and do not fail the test; a row that matches nothing at its size fails it, so
// that rows of mended failures do not pile up.
struct KnownFailure
{
    const char *window;
    const char *rule;
    const char *objectName;
    const char *text;
    const char *size;
};

const char *const kDefaultSize = "Vorgabegröße";

// None at present; a row reads {window, rule, objectName, text, kDefaultSize or ""}.
const std::vector<KnownFailure> kKnownFailures = {};

// Whether the row is known at the tour's size (the data tag of the test row).
bool knownAtSize(const KnownFailure &known, const QString &size)
{
    return !*known.size || size == QString::fromUtf8(known.size);
}

bool matches(const KnownFailure &known, const LegibilityCheck::Failure &failure)
{
    return (!*known.window || failure.window == QString::fromUtf8(known.window))
           && failure.rule == QString::fromUtf8(known.rule) && failure.objectName == QString::fromUtf8(known.objectName)
           && (!*known.text || failure.text.startsWith(QString::fromUtf8(known.text)));
}

// The index of the known-failure row the failure matches at the size; -1 when none does.
int knownIndex(const LegibilityCheck::Failure &failure, const QString &size)
{
    for (int i = 0; i < int(std::size(kKnownFailures)); ++i)
        if (knownAtSize(kKnownFailures[i], size) && matches(kKnownFailures[i], failure))
            return i;
    return -1;
}

// The image-analysis module names its template in view, whole or shortened with the whole name
// in its tool tip. Empty when it does; else the failure.
QStringList templateNameShown(const QString &window, QWidget *shown)
{
    const QString name = QStringLiteral("Frau - Innere Organe");
    const auto *title = shown->findChild<QLabel *>(QStringLiteral("label_projectTitle"));
    if (!title)
        return {window + QStringLiteral(" | kein Vorlagenname | label_projectTitle fehlt")};
    const QString text = title->text();
    const int need = title->fontMetrics().horizontalAdvance(text);
    // What of the label its ancestors let show.
    QRect area(title->mapTo(shown, QPoint(0, 0)), title->size());
    for (const QWidget *up = title->parentWidget(); up && up != shown; up = up->parentWidget())
        area &= QRect(up->mapTo(shown, QPoint(0, 0)), up->size());
    area &= shown->rect();
    const bool whole = text == name;
    const bool shortened = text.endsWith(QChar(0x2026)) && text.size() > 8 && name.startsWith(text.chopped(1))
                           && title->toolTip().startsWith(name);
    if (title->isVisibleTo(shown) && area.width() >= need && (whole || shortened))
        return {};
    return {QStringLiteral("%1 | kein Vorlagenname | label_projectTitle | %2 | %3 px breit, Text braucht %4")
                .arg(window, text)
                .arg(title->isVisibleTo(shown) ? area.width() : 0)
                .arg(need)};
}

QString fileNameFor(const QString &size, int index, QString window)
{
    window.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9äöüÄÖÜß]+")), QStringLiteral("_"));
    return QStringLiteral("%1-%2-%3.png").arg(size).arg(index, 2, 10, QLatin1Char('0')).arg(window);
}

// What the check finds in a probe window at the widget of `objectName` (and, when given, at the
// text `text`).
QStringList probeFailures(QWidget *window, const QString &objectName, const QString &text = QString())
{
    QStringList found;
    for (const LegibilityCheck::Failure &failure : LegibilityCheck::check(QStringLiteral("Probe"), window))
        if (failure.objectName == objectName && (text.isNull() || failure.text == text))
            found << failure.toString();
    return found;
}

} // namespace

class TestWindowLegibility : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // As at a start of the program: the application's own style sheet is in place.
        applyAppTypography(qApp, 1.0);
    }

    void init() { TestHome::reset(); }

    void everyWindowIsLegible_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("1920x1080") << QSize(1920, 1080);
        QTest::newRow(kDefaultSize) << QSize();
    }

    void everyWindowIsLegible()
    {
        QFETCH(QSize, size);
        const QString pictures = qEnvironmentVariable("QIVO_LEGIBILITY_PICTURES");
        QStringList failures;
        QSet<QString> seen;
        QSet<int> matched;
        const QString sizeName = QString::fromUtf8(QTest::currentDataTag());
        int known = 0;
        WindowTour tour(size);
        tour.run([&](const QString &name, QWidget *window) {
            if (!pictures.isEmpty()) {
                QDir().mkpath(pictures);
                window->grab().save(QDir(pictures).filePath(
                    fileNameFor(sizeName, int(tour.visited().size()), name)));
            }
            if (name.startsWith(QStringLiteral("Bildanalyse – ")))
                failures << templateNameShown(name, window);
            for (const LegibilityCheck::Failure &failure : LegibilityCheck::check(name, window)) {
                // A widget the main window shows on every page is told once.
                const QString widget = QStringList{failure.rule, failure.objectName, failure.text}.join(QLatin1Char('|'));
                if (seen.contains(widget))
                    continue;
                seen.insert(widget);
                if (const int index = knownIndex(failure, sizeName); index >= 0) {
                    matched.insert(index);
                    ++known;
                    qInfo("bekannt: %s", qPrintable(failure.toString()));
                }
                else
                    failures << failure.toString();
            }
        });
        qInfo("%d windows visited, %d known failures left to others", int(tour.visited().size()), known);
        for (const QString &window : tour.missed())
            failures << window + QStringLiteral(" | nicht geöffnet");
        for (int i = 0; i < int(std::size(kKnownFailures)); ++i) {
            const KnownFailure &row = kKnownFailures[i];
            if (knownAtSize(row, sizeName) && !matched.contains(i))
                failures << QStringList{QString::fromUtf8(row.window), QString::fromUtf8(row.rule),
                                        QString::fromUtf8(row.objectName), QString::fromUtf8(row.text),
                                        QStringLiteral("bekannt, aber nicht mehr gefunden")}
                                .join(QStringLiteral(" | "));
        }
        for (const QString &failure : failures)
            qInfo("%s", qPrintable(failure));
        QVERIFY2(failures.isEmpty(), qPrintable(QStringLiteral("%1 failures, listed above").arg(failures.size())));
    }

    // Buttons with a fixed width from the days of one font size keep their whole text when the
    // practitioner chooses larger type.
    void buttonsKeepTheirTextAtLargerType_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("button");
        QTest::newRow("Elektronischer Modus") << "Folgeanalyse" << "toolButton_chooseAutomatikFolge";
        QTest::newRow("Manueller Modus") << "Folgeanalyse" << "toolButton_chooseManuellFolge";
    }

    void buttonsKeepTheirTextAtLargerType()
    {
        QFETCH(QString, window);
        QFETCH(QString, button);
        applyAppTypography(qApp, 1.5);
        auto shown = std::make_unique<TestWiederholung>();
        shown->resize(1600, 900);
        shown->show();
        QVERIFY(QTest::qWaitForWindowExposed(shown.get()));
        QStringList failures;
        for (const LegibilityCheck::Failure &failure : LegibilityCheck::check(window, shown.get()))
            if (failure.objectName == button)
                failures << failure.toString();
        shown.reset();
        applyAppTypography(qApp, 1.0);
        QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QLatin1Char('\n'))));
    }

    // A closed combo box is caught when its choice is cut; an empty or editable one is left out,
    // and an icon beside the choice takes its share of the room.
    void comboBoxShowsItsWholeChoice_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("editable");
        QTest::addColumn<int>("iconWidth");
        QTest::addColumn<bool>("cut");
        const QString text = QStringLiteral("Bereich 0 bis +100");
        QTest::newRow("passt") << text << 400 << false << 0 << false;
        QTest::newRow("abgeschnitten") << text << 60 << false << 0 << true;
        QTest::newRow("leer") << QString() << 30 << false << 0 << false;
        QTest::newRow("editierbar") << text << 60 << true << 0 << false;
        QTest::newRow("Bild lässt Platz") << text << 400 << false << 64 << false;
        QTest::newRow("Bild nimmt den Platz") << text << 220 << false << 140 << true;
    }

    void comboBoxShowsItsWholeChoice()
    {
        QFETCH(QString, text);
        QFETCH(int, width);
        QFETCH(bool, editable);
        QFETCH(int, iconWidth);
        QFETCH(bool, cut);
        QWidget window;
        window.resize(600, 80);
        auto *combo = new QComboBox(&window);
        combo->setObjectName(QStringLiteral("choice"));
        combo->setEditable(editable);
        QIcon icon;
        if (iconWidth > 0) {
            QPixmap strip(iconWidth, 16);
            strip.fill(Qt::darkGreen);
            icon = QIcon(strip);
            combo->setIconSize(strip.size());
        }
        combo->addItem(icon, text);
        combo->setGeometry(10, 10, width, 30);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QStringList found = probeFailures(&window, QStringLiteral("choice"));
        QVERIFY2(found.isEmpty() != cut, qPrintable(found.join(QLatin1Char('\n'))));
    }

    // A button's text keeps the height of its line between the border and padding a style sheet
    // gives it (a push button drops what does not fit: the dots of an Ü, the tails of g and p).
    // A checked button is measured with the border and padding it has when checked.
    void buttonTextFitsBetweenItsPadding_data()
    {
        QTest::addColumn<bool>("tool");
        QTest::addColumn<QString>("sheet");
        QTest::addColumn<int>("spare");  // button height beyond the text's line, -1: its own size
        QTest::addColumn<bool>("cut");
        const QString push = QStringLiteral("QPushButton { border: 3px solid transparent; padding: %1; }");
        QTest::newRow("Polster lässt Platz") << false << push.arg(QStringLiteral("4px 12px")) << 14 << false;
        QTest::newRow("Polster nimmt vier Pixel") << false << push.arg(QStringLiteral("6px 12px")) << 14 << true;
        QTest::newRow("Polster nimmt die Höhe") << false << push.arg(QStringLiteral("12px")) << 14 << true;
        QTest::newRow("gewählt mit schmalerem Rand")
            << true
            << QStringLiteral("QToolButton { border: 3px solid transparent; padding: 10px; }"
                              "QToolButton:checked { border-top: 1px solid gray; }")
            << -1 << false;
    }

    void buttonTextFitsBetweenItsPadding()
    {
        QFETCH(bool, tool);
        QFETCH(QString, sheet);
        QFETCH(int, spare);
        QFETCH(bool, cut);
        QWidget window;
        window.resize(600, 120);
        QAbstractButton *button = tool ? static_cast<QAbstractButton *>(new QToolButton(&window))
                                       : new QPushButton(&window);
        button->setObjectName(QStringLiteral("button"));
        button->setStyleSheet(sheet);
        button->setText(QStringLiteral("Übernahme in die Ablage"));
        button->setCheckable(tool);
        button->setChecked(tool);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const int height = spare < 0 ? button->sizeHint().height() : button->fontMetrics().height() + spare;
        button->setGeometry(10, 10, button->sizeHint().width() + 20, height);
        const QStringList found = probeFailures(&window, QStringLiteral("button"));
        QVERIFY2(found.isEmpty() != cut, qPrintable(found.join(QLatin1Char('\n'))));
    }

    // A header title is measured against the room the style leaves it: the padding and border
    // a style sheet gives the sections take their share of the section.
    void headerTitleFitsBesideItsPadding_data()
    {
        QTest::addColumn<QString>("sheet");
        QTest::addColumn<int>("spare");  // section width beyond the title's own width
        QTest::addColumn<bool>("cut");
        QTest::newRow("ohne Polster, passt") << QString() << 12 << false;
        QTest::newRow("ohne Polster, zu schmal") << QString() << -10 << true;
        QTest::newRow("Polster nimmt den Platz") << QStringLiteral("QHeaderView::section { padding: 4px 12px; }") << 12
                                                  << true;
        QTest::newRow("Rahmen nimmt den Platz")
            << QStringLiteral("QHeaderView::section { padding: 0px; border: 0px; border-right: 12px solid #dcdcdc; }")
            << 8 << true;
        QTest::newRow("Polster lässt Platz") << QStringLiteral("QHeaderView::section { padding: 4px 2px; }") << 12
                                              << false;
    }

    void headerTitleFitsBesideItsPadding()
    {
        QFETCH(QString, sheet);
        QFETCH(int, spare);
        QFETCH(bool, cut);
        QWidget window;
        window.resize(600, 200);
        auto *table = new QTableWidget(1, 2, &window);
        table->setStyleSheet(sheet);
        const QString title = QStringLiteral("Beschreibung");
        table->setHorizontalHeaderItem(0, new QTableWidgetItem(title));
        table->setHorizontalHeaderItem(1, new QTableWidgetItem(QStringLiteral("X")));
        table->setGeometry(10, 10, 580, 180);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QHeaderView *header = table->horizontalHeader();
        header->resizeSection(0, header->fontMetrics().horizontalAdvance(title) + spare);
        const QStringList found = probeFailures(&window, QStringLiteral("QHeaderView"), title);
        QVERIFY2(found.isEmpty() != cut, qPrintable(found.join(QLatin1Char('\n'))));
    }

    // An empty field shows its whole placeholder; the field's text margins, a style sheet's
    // padding and the buttons at its side take their share of its room. A field with text shows
    // no placeholder.
    void placeholderShowsWhole_data()
    {
        QTest::addColumn<int>("spare");  // field width beyond the placeholder's own width
        QTest::addColumn<QString>("sheet");
        QTest::addColumn<int>("textMargin");
        QTest::addColumn<bool>("action");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("cut");
        QTest::newRow("passt") << 40 << QString() << 0 << false << QString() << false;
        QTest::newRow("zu schmal") << -20 << QString() << 0 << false << QString() << true;
        QTest::newRow("Textrand nimmt den Platz") << 40 << QString() << 50 << false << QString() << true;
        QTest::newRow("Polster nimmt den Platz")
            << 40 << QStringLiteral("QLineEdit { padding: 0px 20px; }") << 0 << false << QString() << true;
        QTest::newRow("Knopf nimmt den Platz") << 24 << QString() << 0 << true << QString() << true;
        QTest::newRow("mit Text") << -20 << QString() << 0 << false << QStringLiteral("Leber") << false;
    }

    void placeholderShowsWhole()
    {
        QFETCH(int, spare);
        QFETCH(QString, sheet);
        QFETCH(int, textMargin);
        QFETCH(bool, action);
        QFETCH(QString, text);
        QFETCH(bool, cut);
        QWidget window;
        window.resize(600, 80);
        auto *field = new QLineEdit(&window);
        field->setObjectName(QStringLiteral("field"));
        field->setStyleSheet(sheet);
        const QString placeholder = QStringLiteral("Nach welchem Stichwort soll gesucht werden?");
        field->setPlaceholderText(placeholder);
        field->setText(text);
        field->setTextMargins(textMargin, 0, 0, 0);
        if (action) {
            QPixmap mark(16, 16);
            mark.fill(Qt::darkGreen);
            field->addAction(QIcon(mark), QLineEdit::TrailingPosition);
        }
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        field->setGeometry(10, 10, field->fontMetrics().horizontalAdvance(placeholder) + spare, 30);
        const QStringList found = probeFailures(&window, QStringLiteral("field"));
        QVERIFY2(found.isEmpty() != cut, qPrintable(found.join(QLatin1Char('\n'))));
    }

    // The program speaks German in every window the tour opens.
    void everyWindowIsGerman()
    {
        QStringList failures;
        QSet<QString> seen;
        WindowTour tour;
        tour.run([&](const QString &name, QWidget *window) {
            for (const EnglishTextCheck::Finding &finding : EnglishTextCheck::englishTexts(window)) {
                // The choices of presets and colour systems are the names of the practitioner's
                // files (the shipped "Default" among them), not texts of the program.
                if (finding.where.contains(QLatin1String("comboBox_analysePreset"))
                    || finding.where.contains(QLatin1String("comboBox_savedSystem")))
                    continue;
                const QString key = finding.where + QLatin1Char('|') + finding.text;
                if (seen.contains(key))
                    continue;
                seen.insert(key);
                failures << QStringLiteral("%1 | %2 | %3").arg(name, finding.where, finding.text);
            }
        });
        for (const QString &window : tour.missed())
            failures << window + QStringLiteral(" | nicht geöffnet");
        for (const QString &failure : failures)
            qInfo("%s", qPrintable(failure));
        QVERIFY2(failures.isEmpty(), qPrintable(QStringLiteral("%1 English texts, listed above").arg(failures.size())));
    }
};

QIVO_TEST_MAIN(TestWindowLegibility)
#include "tst_windowlegibility.moc"
