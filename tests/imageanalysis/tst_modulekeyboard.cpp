// The image-analysis work area by keyboard and screen reader, at the largest type on a laptop's
// screen: the main window maximised on a screen of 1366×768, or at its own size (1134×803) on a
// larger one, with the built-in woman template open.
#include "DialogAnswerer.h"
#include "KeyboardCheck.h"
#include "MainWindowFixture.h"
#include "ScriptedPrompts.h"
#include "TestMain.h"
#include "WindowTour.h"

#include "app/AppTheme.h"
#include "app/QivoApplication.h"
#include "app/core/AppIdentity.h"
#include "app/core/AppPaths.h"
#include "app/core/AppTypography.h"
#include "imageanalysis/BildanalyseModul.h"
#include "imageanalysis/BildanalyseModulForm.h"
#include "imageanalysis/HarmonizeTargetCard.h"
#include "imageanalysis/ComboTextElision.h"
#include "imageanalysis/HarmonizeTargetDialog.h"
#include "imageanalysis/PaletteEditor.h"
#include "imageanalysis/core/TemplateInstaller.h"
#include "mainwindow/Camera.h"
#include "mainwindow/CameraForm.h"

#include <QAccessible>
#include <QAccessibleTableInterface>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QScreen>
#include <QScrollBar>
#include <QStyleOptionComboBox>

namespace {

QString readName(QWidget *widget)
{
    QAccessibleInterface *reader = QAccessible::queryAccessibleInterface(widget);
    return reader ? reader->text(QAccessible::Name) : QString();
}

template<typename T>
T *withText(QWidget *root, const QString &text)
{
    for (T *widget : root->findChildren<T *>()) {
        QString shown = widget->text();
        shown.remove(QLatin1Char('&'));
        if (shown == text)
            return widget;
    }
    return nullptr;
}

} // namespace

class TestModuleKeyboard : public QObject
{
    Q_OBJECT

private slots:
    // The main window at the size the screen gives it, at the largest type, with the woman
    // template open in the image analysis.
    void initTestCase()
    {
        registerApplicationIdentity();
        skipFirstDataSet();
        installBuiltinTemplates();
        writeFontScale(appSettingsFilePath(), 1.5);
        applyAppTypography(qApp, 1.5);
        m_camera = constructMainWindow();
        const bool laptop = QGuiApplication::primaryScreen()->size().width() <= 1366;
        m_camera->show();
        m_camera->setWindowState(Qt::WindowNoState);
        m_camera->setGeometry(QRect(QPoint(0, 0), laptop ? QSize(1366, 740) : QSize(1134, 803)));
        QVERIFY(QTest::qWaitForWindowExposed(m_camera.get()));
        m_camera->form()->toolButton_Analyse->click();
        m_camera->form()->pushButton_pixelAnalyse->click();
        m_module = m_camera->bildanalyseModulWidget();
        QVERIFY(m_module);
        {
            ScriptedPrompts prompts;
            prompts.expectFile(QDir(radionikbilderFolder()).filePath(QStringLiteral("Mensch_Frau_Innere_Organe_01.glimora")),
                               QStringLiteral("Glimora-Vorlage"));
            m_module->form()->pushButton_projectOpen->click();
        }
        QCOMPARE(m_module->regionCount(), 19);
        settleWindow(m_camera.get());
    }

    void cleanupTestCase()
    {
        m_camera.reset();
        writeFontScale(appSettingsFilePath(), 1.0);
        applyAppTypography(qApp, 1.0);
    }

    // "Harmonisierungs-Ziel wählen" by keyboard: Tab stops once at the group of target cards,
    // at the first one available, and the focus shows on it; Space chooses it, the arrows go
    // round the available cards and choose the one they come to, Return opens the manual
    // target; "Weiter" can then be reached. A screen reader reads each card by its title, as a
    // choice chosen or not, not available where it cannot be chosen, with a press action.
    void harmonizationTargetByKeyboard()
    {
        Ui::BildanalyseModul *ui = m_module->form();
        ui->pushButton_viewAnalyse->click();
        QList<int> values;
        for (int i = 0; i < m_module->regionCount(); ++i)
            values << (740 + i * 613) % 1001;
        m_module->setAnalysisValuesFromCamera(values);
        delete m_module->completionNotice();
        settleWindow(m_camera.get());
        QStringList failures;
        DialogAnswerer answers;
        answers.answer([&failures](QDialog *shown) {
            const auto closed = qScopeGuard([shown] { shown->reject(); });
            auto *dialog = qobject_cast<HarmonizeTargetDialog *>(shown);
            QVERIFY(dialog);
            QTRY_COMPARE(QApplication::activeWindow(), dialog);
            const QList<HarmonizeTargetCard *> cards = dialog->targetCards();
            QList<HarmonizeTargetCard *> available;
            for (HarmonizeTargetCard *card : cards) {
                if (card->available)
                    available << card;
                QAccessibleInterface *reader = QAccessible::queryAccessibleInterface(card);
                QVERIFY(reader);
                QCOMPARE(reader->text(QAccessible::Name), card->title);
                QCOMPARE(reader->role(), QAccessible::RadioButton);
                QCOMPARE(reader->state().disabled, !card->available);
                QVERIFY(!reader->state().checked);
                QCOMPARE(reader->actionInterface() && reader->actionInterface()->actionNames().contains(
                             QAccessibleActionInterface::pressAction()),
                         card->available);
            }
            // The editor's picture and the manual target are there in every home.
            QVERIFY(available.size() >= 2);
            QPushButton *forward = withText<QPushButton>(dialog, QStringLiteral("Weiter"));
            QVERIFY(forward && !forward->isEnabled());

            // Tab from "Abbrechen" round the dialog: the group of cards is one stop.
            QPushButton *cancel = withText<QPushButton>(dialog, QStringLiteral("Abbrechen"));
            cancel->setFocus(Qt::TabFocusReason);
            QList<QWidget *> walk;
            for (int press = 0; press < 12 && !walk.contains(QApplication::focusWidget()); ++press) {
                walk << QApplication::focusWidget();
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            }
            QList<QWidget *> cardStops;
            for (QWidget *stop : std::as_const(walk))
                if (qobject_cast<HarmonizeTargetCard *>(stop))
                    cardStops << stop;
            QCOMPARE(cardStops, QList<QWidget *>{available.first()});

            // The focus shows on the card, as on every other control the walk reaches.
            KeyboardCheck keyboard;
            for (const LegibilityCheck::Failure &failure : keyboard.check(QStringLiteral("Harmonisierungs-Ziel"), dialog))
                failures << failure.toString();

            HarmonizeTargetCard *first = available.first();
            first->setFocus(Qt::TabFocusReason);
            QTest::keyClick(first, Qt::Key_Space);
            QVERIFY(first->selected);
            QVERIFY(QAccessible::queryAccessibleInterface(first)->state().checked);
            QVERIFY(forward->isEnabled());
            // Backwards from the first card round to the manual target: focused, not chosen.
            HarmonizeTargetCard *manual = cards.at(HarmonizeTargetDialog::ManualCard);
            QTest::keyClick(first, Qt::Key_Left);
            QCOMPARE(QApplication::focusWidget(), manual);
            QVERIFY(first->selected && !manual->selected);
            // Forward again: the first card is focused and chosen; another available one too.
            QTest::keyClick(manual, Qt::Key_Right);
            QCOMPARE(QApplication::focusWidget(), first);
            if (available.size() > 2) {
                QTest::keyClick(first, Qt::Key_Down);
                QCOMPARE(QApplication::focusWidget(), available.at(1));
                QVERIFY(available.at(1)->selected && !first->selected);
                QAccessible::queryAccessibleInterface(first)->actionInterface()->doAction(
                    QAccessibleActionInterface::pressAction());
                QVERIFY(first->selected);
            }
            // Return on the manual target opens its dialog; cancelled, the choice stays.
            {
                DialogAnswerer manualDialog;
                manualDialog.reject();
                manual->setFocus(Qt::TabFocusReason);
                QTest::keyClick(manual, Qt::Key_Return);
                QCOMPARE(manualDialog.shownTitles().size(), 1);
            }
            QVERIFY(first->selected);
            QVERIFY(dialog->isVisible());
            // (Without a window manager nothing gives the dialog back its activation.)
            dialog->activateWindow();
            QTRY_COMPARE(QApplication::activeWindow(), dialog);

            // Tab goes on from the group to the run's choice and on to "Weiter", which leads on
            // and is read by its new text.
            first->setFocus(Qt::TabFocusReason);
            QTest::keyClick(first, Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), withText<QRadioButton>(dialog, QStringLiteral("Sofort-Harmonisierung")));
            for (int press = 0; press < 6 && QApplication::focusWidget() != forward; ++press)
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), forward);
            QTest::keyClick(forward, Qt::Key_Space);
            QCOMPARE(forward->text(), QStringLiteral("Sofort harmonisieren"));
            QCOMPARE(readName(forward), QStringLiteral("Sofort harmonisieren"));
            dialog->reject();
        });
        ui->pushButton_harmonize->click();
        QCOMPARE(answers.shownTitles(), QStringList{QStringLiteral("Harmonisierungs-Ziel wählen")});
        QVERIFY(!m_module->runningHarmonizeEffect());
        QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QLatin1Char('\n'))));
    }

    // Every control of the work area, in both views and with each section open, is read by a
    // name in words: the picture areas and side panes, boxes by their label (not by the value
    // they show), the choice buttons whose text stands in a label beside them; a row of the
    // regions table by its region's label with its type.
    void namesOfTheWorkArea()
    {
        Ui::BildanalyseModul *ui = m_module->form();
        QStringList failures;
        const auto lookAt = [&](const QString &where) {
            settleWindow(m_camera.get());
            for (const LegibilityCheck::Failure &failure : KeyboardCheck::checkNames(where, m_camera.get()))
                failures << failure.toString();
            for (QWidget *control : m_module->findChildren<QWidget *>()) {
                if (!control->isVisibleTo(m_camera.get()) || !(control->focusPolicy() & Qt::TabFocus)
                    || qobject_cast<QAbstractSpinBox *>(control->parentWidget())
                    || qobject_cast<QComboBox *>(control->parentWidget())
                    || qobject_cast<QAbstractScrollArea *>(control->parentWidget()))
                    continue;
                QString name = readName(control);
                // A box is read by its own name or, failing that, the label that names it.
                if (auto *box = qobject_cast<QComboBox *>(control)) {
                    name = box->accessibleName();
                    for (QLabel *label : m_camera->findChildren<QLabel *>())
                        if (name.isEmpty() && label->buddy() == box)
                            name = label->text();
                    if (name == box->currentText())
                        name.clear();
                }
                if (!name.contains(QRegularExpression(QStringLiteral("\\w{2}"))))
                    failures << QStringLiteral("%1 | %2 %3 | \"%4\"")
                                    .arg(where, QString::fromLatin1(control->metaObject()->className()),
                                         control->objectName(), name);
            }
        };
        // The values of the harmonization before are given up on the way to the editor.
        ScriptedPrompts prompts;
        prompts.expectMessageChoosing(QStringLiteral("Vorlage bearbeiten"), QStringLiteral("Analyse verwerfen"));
        for (QPushButton *view : {ui->pushButton_viewEdit, ui->pushButton_viewAnalyse}) {
            view->click();
            lookAt(view->text());
            for (QGroupBox *section : m_module->findChildren<QGroupBox *>()) {
                if (!section->isCheckable() || !section->isVisibleTo(m_camera.get()) || section->isChecked())
                    continue;
                section->setChecked(true);
                lookAt(view->text() + QStringLiteral(" / ") + section->title());
            }
        }
        failures.removeDuplicates();
        for (const QString &failure : std::as_const(failures))
            qWarning().noquote() << failure;
        QVERIFY2(failures.isEmpty(), qPrintable(QStringLiteral("%1 controls without a name in words").arg(failures.size())));

        ui->pushButton_viewEdit->click();
        QTableWidget *regions = ui->tableWidget_regions;
        QVERIFY(regions->rowCount() > 0 && regions->item(0, 1));
        QAccessibleInterface *table = QAccessible::queryAccessibleInterface(regions);
        QVERIFY(table && table->tableInterface());
        QAccessibleInterface *kind = table->tableInterface()->cellAt(0, 0);
        QVERIFY(kind);
        QCOMPARE(kind->text(QAccessible::Name), QStringLiteral("%1: %2").arg(regions->item(0, 0)->text(),
                                                                           regions->item(0, 1)->text()));
        regions->item(0, 1)->setText(QStringLiteral("Leber links"));
        QVERIFY(table->tableInterface()->cellAt(0, 0)->text(QAccessible::Name).endsWith(QStringLiteral(": Leber links")));
    }

    // The menus of the tool bar open with their first item current, so that Return chooses it;
    // "Hintergrundbild aus Datei auswählen…" taken so, by keyboard alone, gives the keys back to
    // its button in the active main window.
    void menusByKeyboard()
    {
        Ui::BildanalyseModul *ui = m_module->form();
        ui->pushButton_viewEdit->click();
        settleWindow(m_camera.get());
        const QString picture = QDir(QDir::homePath()).filePath(QStringLiteral("hintergrund.png"));
        QImage image(120, 160, QImage::Format_RGB32);
        image.fill(QColor(200, 170, 140));
        QVERIFY(image.save(picture));

        for (QToolButton *button : {ui->toolButton_projectSave, ui->toolButton_bildanalyseMore, ui->toolButton_projectImport}) {
            const bool import = button == ui->toolButton_projectImport;
            ScriptedPrompts prompts;
            if (import)
                prompts.expectFile(picture, QStringLiteral("Hintergrundbild"));
            QString current;
            QTimer::singleShot(0, m_camera.get(), [&current, import] {
                auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
                QVERIFY(menu);
                const auto closed = qScopeGuard([menu] { menu->close(); });
                QTRY_VERIFY(menu->activeAction());
                current = menu->activeAction()->text();
                if (import)
                    QTest::keyClick(menu, Qt::Key_Return);
                else
                    QTest::keyClick(menu, Qt::Key_Escape);
            });
            button->setFocus(Qt::TabFocusReason);
            QTest::keyClick(button, Qt::Key_Space);
            QTRY_VERIFY(!QApplication::activePopupWidget());
            QCOMPARE(current, button->menu()->actions().constFirst()->text());
            if (!import)
                continue;
            const QImage shown = m_module->backgroundImage();
            QVERIFY(!shown.isNull());
            const QColor middle = shown.pixelColor(shown.width() / 2, shown.height() / 2);
            QVERIFY2(qAbs(middle.red() - 200) < 8 && qAbs(middle.blue() - 140) < 8, qPrintable(middle.name()));
            QTRY_COMPARE(QApplication::activeWindow(), m_camera.get());
            QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(button));
        }
    }

    // "Symbol- und Farbpaletten" opens on the colour system the analysis shows, not on the
    // first one of the list.
    void palettesOpenOnTheShownSystem()
    {
        Ui::BildanalyseModul *ui = m_module->form();
        ui->pushButton_viewAnalyse->click();
        ui->groupBox_analysePalette->setChecked(true);
        settleWindow(m_camera.get());
        QComboBox *colours = ui->comboBox_analyseColorSystem;
        QVERIFY(colours->count() > 2);
        if (!ui->radioButton_displayModeColor->isChecked()) {
            ScriptedPrompts prompts;
            prompts.setLenient(true);
            ui->radioButton_displayModeColor->setChecked(true);
        }
        QVERIFY(ui->radioButton_displayModeColor->isChecked());
        colours->setCurrentIndex(colours->count() - 1);
        const QString chosen = QFileInfo(colours->currentData().toString()).fileName();
        QVERIFY(!chosen.isEmpty());
        QString opened;
        DialogAnswerer answers;
        answers.answer([&opened](QDialog *dialog) {
            auto *editor = qobject_cast<PaletteEditor *>(dialog);
            QVERIFY(editor);
            opened = QFileInfo(editor->loadedSystemPath()).fileName();
            dialog->reject();
        });
        ui->pushButton_analysePaletteEditor->click();
        QCOMPARE(answers.shownTitles().size(), 1);
        QCOMPARE(opened, chosen);
    }

    // "Symbol- und Farbpaletten" with more steps than its tables show: Tab reaches the buttons
    // of the rows below the shown part, and the table scrolls each into view.
    void paletteRowsScrollIntoView()
    {
        QList<ColorSystemEntry> colours;
        QList<SymbolSystemEntry> symbols;
        for (int step = 0; step < 24; ++step) {
            colours.append({step * 4.0, step * 4.0 + 4, QColor::fromHsv(step * 15, 200, 220),
                            QStringLiteral("Stufe %1").arg(step + 1)});
            symbols.append({step * 4.0, step * 4.0 + 4, QString(), QByteArray(), QStringLiteral("Stufe %1").arg(step + 1)});
        }
        PaletteEditor editor(m_camera.get());
        editor.setColorEntries(colours);
        editor.setSymbolEntries(symbols);
        QStringList failures;
        for (const QString &type : {QStringLiteral("color"), QStringLiteral("symbol")}) {
            editor.setSystemType(type);
            editor.show();
            QVERIFY(QTest::qWaitForWindowExposed(&editor));
            settleWindow(&editor);
            auto *table = editor.findChild<QTableWidget *>(type == QLatin1String("color") ? QStringLiteral("tableWidget_color")
                                                                                          : QStringLiteral("tableWidget_symbol"));
            QVERIFY(table && table->isVisible());
            // More rows than the table shows: the rule has something to scroll.
            QVERIFY(table->verticalScrollBar()->maximum() > 0);
            KeyboardCheck keyboard;
            for (const LegibilityCheck::Failure &failure : keyboard.check(QStringLiteral("Symbol- und Farbpaletten ") + type, &editor))
                if (failure.rule.startsWith(QStringLiteral("Fokus außer Sicht")) || failure.rule == QStringLiteral("Fokus zu schmal"))
                    failures << failure.toString();
            // The last row's button, reached by Tab from the row above, shows inside the table.
            QList<QPushButton *> buttons;
            for (int row = table->rowCount() - 2; row < table->rowCount(); ++row)
                for (QPushButton *button : table->cellWidget(row, 2)->findChildren<QPushButton *>())
                    buttons << button;
            QVERIFY(!buttons.isEmpty());
            table->scrollToTop();
            buttons.first()->setFocus(Qt::TabFocusReason);
            QTest::keyClick(buttons.first(), Qt::Key_Tab);
            QWidget *reached = QApplication::focusWidget();
            QVERIFY(reached && table->viewport()->isAncestorOf(reached));
            const QRect placed(reached->mapTo(table->viewport(), QPoint(0, 0)), reached->size());
            QVERIFY2(table->viewport()->rect().contains(placed), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                                               .arg(placed.x())
                                                                               .arg(placed.y())
                                                                               .arg(placed.width())
                                                                               .arg(placed.height())));
        }
        editor.reject();
        QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QLatin1Char('\n'))));
    }

    // At the largest type the preset box is narrower than "(Aktuelle Einstellungen)": it shows
    // the text cut short by an ellipsis within its field, not cut off mid-letter, and a screen
    // reader reads it whole; a name that fits is shown whole.
    void presetNameCutShortVisibly()
    {
        Ui::BildanalyseModul *ui = m_module->form();
        ui->pushButton_viewAnalyse->click();
        settleWindow(m_camera.get());
        QComboBox *preset = ui->comboBox_analysePreset;
        preset->setCurrentIndex(0);
        const QString whole = preset->currentText();
        QCOMPARE(whole, QStringLiteral("(Aktuelle Einstellungen)"));
        QStyleOptionComboBox option;
        option.initFrom(preset);
        option.currentText = whole;
        const QRect field = preset->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, preset);
        const QString shown = ComboTextElision::shownText(preset);
        if (preset->fontMetrics().horizontalAdvance(whole) > field.width()) {
            QVERIFY2(shown.endsWith(QChar(0x2026)), qPrintable(shown));
            QVERIFY(whole.startsWith(shown.chopped(1)));
        } else {
            QCOMPARE(shown, whole);
        }
        QVERIFY(preset->fontMetrics().horizontalAdvance(shown) <= field.width());
        QAccessibleInterface *reader = QAccessible::queryAccessibleInterface(preset);
        QCOMPARE(reader->text(QAccessible::Value), whole);
        // Every other entry is shown whole or as its beginning with an ellipsis.
        for (int entry = 1; entry < preset->count(); ++entry) {
            preset->setCurrentIndex(entry);
            const QString name = ComboTextElision::shownText(preset);
            QVERIFY2(name == preset->currentText()
                         || (name.endsWith(QChar(0x2026)) && preset->currentText().startsWith(name.chopped(1))),
                     qPrintable(name));
        }
        // The box is drawn, through its ellipsis, without complaint.
        preset->setCurrentIndex(0);
        QVERIFY(!preset->grab().isNull());
    }

    // "Wechsel in Datenbank-Analyse" asks before it discards the analysis: the keys start on
    // "Abbruch", and Return presses the button that has the focus, as Space does.
    void databaseSwitchByReturn()
    {
        Ui::BildanalyseModul *ui = m_module->form();
        ui->pushButton_viewAnalyse->click();
        ui->radioButton_displayModeColor->setChecked(true);
        QList<int> values;
        for (int i = 0; i < m_module->regionCount(); ++i)
            values << (310 + i * 457) % 1001;
        m_module->setAnalysisValuesFromCamera(values);
        delete m_module->completionNotice();
        settleWindow(m_camera.get());
        QStringList pressed;
        DialogAnswerer answers;
        const auto pressByReturn = [&pressed](QDialog *dialog, bool tabOn) {
            const auto closed = qScopeGuard([dialog] {
                if (dialog->isVisible())
                    dialog->reject();
            });
            QTRY_COMPARE(QApplication::activeWindow(), dialog);
            auto *focused = qobject_cast<QPushButton *>(QApplication::focusWidget());
            QVERIFY(focused);
            QCOMPARE(focused->text(), QStringLiteral("Abbruch"));
            if (tabOn) {
                QTest::keyClick(focused, Qt::Key_Tab);
                focused = qobject_cast<QPushButton *>(QApplication::focusWidget());
                QVERIFY(focused);
            }
            pressed << focused->text();
            QTest::keyClick(focused, Qt::Key_Return);
            QVERIFY(!dialog->isVisible());
        };
        answers.answer([&](QDialog *dialog) { pressByReturn(dialog, false); });
        ui->radioButton_displayModeDatabase->setChecked(true);
        QVERIFY(!m_module->analysisValues().isEmpty());
        QVERIFY(ui->radioButton_displayModeColor->isChecked());
        answers.answer([&](QDialog *dialog) { pressByReturn(dialog, true); });
        ui->radioButton_displayModeDatabase->setChecked(true);
        QCOMPARE(answers.shownTitles(), QStringList(2, QStringLiteral("Wechsel in Datenbank-Analyse")));
        QCOMPARE(pressed, (QStringList{QStringLiteral("Abbruch"), QStringLiteral("Bereits getätigte Analyse verwerfen")}));
        QVERIFY(ui->radioButton_displayModeDatabase->isChecked());
    }

private:
    std::unique_ptr<Camera> m_camera;
    BildanalyseModul *m_module = nullptr;
};

QIVO_TEST_MAIN_WITH(QivoApplication, TestModuleKeyboard)
#include "tst_modulekeyboard.moc"
