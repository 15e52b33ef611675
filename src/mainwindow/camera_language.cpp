// Language switch of the main window: the German translation for the English source texts.
#include "mainwindow/Camera.h"

#include "app/core/GlobalValues.h"
#include "app/core/QtTranslations.h"
#include "clients/PictureLabelFit.h"
#include "mainwindow/CameraForm.h"
#include "widgets/RangeSlider.h"
#include "widgets/WrappedLabelHeight.h"

#include <QCoreApplication>
#include <QEvent>
#include <QSignalBlocker>
#include <QTranslator>

#include <functional>

namespace {
const QString kTranslationFile = QStringLiteral(":/qivo_en.qm");

// Fills a choice again in the current language; the chosen entry stays chosen and its
// handler does not run.
void refillChoice(QComboBox *box, const std::function<void()> &fill)
{
    const QSignalBlocker blocker(box);
    const int current = box->currentIndex();
    box->clear();
    fill();
    box->setCurrentIndex(current);
}
}

void Camera::on_actionDeutsch_triggered()
{
    if (!m_translator->load(kTranslationFile))
        qWarning() << "Translation file not found:" << kTranslationFile;
    // Installing the translator makes Qt send the language change that retranslates the form.
    QCoreApplication::removeTranslator(m_translator);
    QCoreApplication::installTranslator(m_translator);
    // Qt's own dialogs and buttons follow.
    QtTranslations::installGerman();
    m_language = QStringLiteral("deutsch");
    GlobalValues::currentLanguage() = m_language;
}

void Camera::on_actionEnglish_triggered()
{
    QCoreApplication::removeTranslator(m_translator);
    QtTranslations::remove();
    m_language = QStringLiteral("english");
    GlobalValues::currentLanguage() = m_language;
}

void Camera::retranslateForm()
{
    // The form's retranslation also sets its empty texts and the empty focus document again:
    // keep what the practitioner typed and the client on show. A page built later takes the
    // language in force then.
    const bool keepFocusText = ui->textEdit && !ui->textEdit->toPlainText().isEmpty();
    const QString focusText = keepFocusText ? ui->textEdit->toHtml() : QString();

    ui->retranslateUi(this);
    // The retranslation gives the print workspace's mode button its form text again, and the
    // selection table's headers may have grown.
    if (printEditButton)
        printEditButton->setText(tr("Bearbeiten"));
    if (ui->tableWidget_printSelection)
        createTableWidgetSelectionPrintHeader();
    if (ui->tabWidget_analyseBereich)
        setGlimoraLabels();
    if (ui->comboBox)
        retranslateAnalysisChoices();
    if (clientMaintenanceAction)
        clientMaintenanceAction->setText(tr("&Client database check and repair…"));

    if (keepFocusText)
        ui->textEdit->setHtml(focusText);
    // The form's texts of the range labels give way to the slider's values.
    if (resultRangeSlider && ui->label_rangeValueLow) {
        ui->label_rangeValueLow->setText(QString::number(resultRangeSlider->GetLowerValue()));
        ui->label_rangeValueHigh->setText(QString::number(resultRangeSlider->GetUpperValue()));
        if (ui->label_15_analyse)
            resultRangeSlider->setAccessibleName(ui->label_15_analyse->text().simplified());
    }
    reshowCurrentClient();
}

void Camera::retranslateAnalysisChoices()
{
    // These choices are filled before the stored language is applied at start.
    refillChoice(ui->comboBox, [this] { addAnalysisModeItems(); });
    refillChoice(ui->comboBox_IntesityMode, [this] { loadComboBoxIntensity(); });
    // Of the level systems only the first entry is a text of the program; the others are file names.
    const int noSystem = ui->comboBox_ebenenModus->findData(QStringLiteral("No system"));
    if (noSystem >= 0)
        ui->comboBox_ebenenModus->setItemText(noSystem, noSystemText());
}

void Camera::showCurrentClient(const QString &name, const QString &details, const QPixmap &picture)
{
    m_clientName = name;
    m_clientDetails = details;
    m_clientPicture = picture;
    reshowCurrentClient();
}

void Camera::reshowCurrentClient()
{
    const auto scaledFor = [this](const QWidget *label) {
        if (m_clientPicture.isNull())
            return QPixmap();
        return m_clientPicture.scaled(label->size() * 0.8, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    };
    // Client fields come from the client database: shown as they are, never as markup.
    ui->label_textKlientSideBarLeft->setTextFormat(Qt::PlainText);
    if (ui->label_clientDataConfiguration)
        ui->label_clientDataConfiguration->setTextFormat(Qt::PlainText);
    showSidebarClientLines();
    ui->label_bildKlientSidebarLeft->setPixmap(scaledFor(ui->label_bildKlientSidebarLeft));
    if (!ui->label_clientDataConfiguration)
        return;
    ui->label_clientDataConfiguration->setText(m_clientDetails);
    // Under the client's picture the details keep the height of their lines.
    WrappedLabelHeight::keep(ui->label_clientDataConfiguration);
    PictureLabelFit::show(ui->label_clientPictureConfiguration, m_clientPicture);
}
