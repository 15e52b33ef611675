#pragma once

#include <QColor>
#include <QColorDialog>
#include <QFileDialog>
#include <QLineEdit>
#include <QList>
#include <QMessageBox>
#include <QString>
#include <QStringList>
#include <QVariant>

class QPrinter;

// The prompt seam: every message box, question, file or folder chooser and small input dialog
// of the program goes through here. By default the Qt dialogs are shown; tests install a
// handler that answers from a script and records what was asked.

struct PromptMessage
{
    struct Button
    {
        QString text;
        QMessageBox::ButtonRole role = QMessageBox::ActionRole;
    };

    QWidget *parent = nullptr;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QString title;
    QString text;
    QString informativeText;
    QString detailedText;
    // Plain unless a caller asks for markup: texts of messages often quote file names, database
    // texts or the server's words, which Qt would otherwise lay out as markup when they look like it.
    Qt::TextFormat textFormat = Qt::PlainText;
    // Standard buttons; ignored when custom buttons are given.
    QMessageBox::StandardButtons buttons = QMessageBox::Ok;
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
    QMessageBox::StandardButton escapeButton = QMessageBox::NoButton;
    // Custom buttons, added in this order.
    QList<Button> customButtons;
    int defaultCustomButton = -1;
    int escapeCustomButton = -1;
    bool buttonsVertical = false;  // the buttons one below the other
    QString checkBoxText;          // an optional check box ("do not ask again")
    bool checkBoxChecked = false;
};

struct PromptMessageAnswer
{
    QMessageBox::StandardButton standardButton = QMessageBox::NoButton;  // clicked standard button
    int customButton = -1;  // index of the clicked custom button, -1 for none
    bool checkBoxChecked = false;
};

struct PromptFile
{
    enum Kind { OpenFile, OpenFiles, SaveFile, ExistingDirectory };
    Kind kind = OpenFile;
    QWidget *parent = nullptr;
    QString caption;
    QString directory;
    QString filter;
    QString selectedFilter;
    QFileDialog::Options options;
};

struct PromptFileAnswer
{
    QStringList paths;  // empty when cancelled
    QString selectedFilter;
};

struct PromptInput
{
    enum Kind { Text, MultiLineText, Item, Int, Double, Colour };
    Kind kind = Text;
    QWidget *parent = nullptr;
    QString title;
    QString label;
    QString text;  // Text, MultiLineText: the initial text
    QLineEdit::EchoMode echoMode = QLineEdit::Normal;
    QStringList items;  // Item
    int current = 0;
    bool editable = true;
    int intValue = 0, intMin = -2147483647, intMax = 2147483647, intStep = 1;
    double doubleValue = 0, doubleMin = -2147483647, doubleMax = 2147483647, doubleStep = 1;
    int decimals = 1;
    QColor colour;  // Colour: the initial colour
    QColorDialog::ColorDialogOptions colourOptions;
};

struct PromptInputAnswer
{
    bool ok = false;
    QVariant value;  // QString, int, double or QColor by kind
};

struct PromptPrint
{
    QWidget *parent = nullptr;
    QString title;
    QPrinter *printer = nullptr;  // the printer the dialog sets up; it is printed on when accepted
    bool offerSelection = false;  // the dialog offers to print the selection only
};

class PromptHandler
{
public:
    virtual ~PromptHandler() = default;
    virtual PromptMessageAnswer message(const PromptMessage &request) = 0;
    virtual PromptFileAnswer file(const PromptFile &request) = 0;
    virtual PromptInputAnswer input(const PromptInput &request) = 0;
    // The print dialog; true when accepted. A handler that does not answer it cancels it.
    virtual bool print(const PromptPrint &request)
    {
        Q_UNUSED(request)
        return false;
    }
};

namespace Prompt {

PromptHandler *handler();
// Installs a handler; nullptr restores the Qt dialogs. Returns the previous handler.
PromptHandler *setHandler(PromptHandler *handler);

PromptMessageAnswer message(const PromptMessage &request);

QMessageBox::StandardButton information(QWidget *parent, const QString &title, const QString &text,
                                        QMessageBox::StandardButtons buttons = QMessageBox::Ok,
                                        QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);
QMessageBox::StandardButton warning(QWidget *parent, const QString &title, const QString &text,
                                    QMessageBox::StandardButtons buttons = QMessageBox::Ok,
                                    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);
QMessageBox::StandardButton critical(QWidget *parent, const QString &title, const QString &text,
                                     QMessageBox::StandardButtons buttons = QMessageBox::Ok,
                                     QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);
QMessageBox::StandardButton question(QWidget *parent, const QString &title, const QString &text,
                                     QMessageBox::StandardButtons buttons = QMessageBox::Yes | QMessageBox::No,
                                     QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);

QString openFileName(QWidget *parent, const QString &caption = QString(), const QString &dir = QString(),
                     const QString &filter = QString(), QString *selectedFilter = nullptr,
                     QFileDialog::Options options = {});
QStringList openFileNames(QWidget *parent, const QString &caption = QString(), const QString &dir = QString(),
                          const QString &filter = QString(), QString *selectedFilter = nullptr,
                          QFileDialog::Options options = {});
QString saveFileName(QWidget *parent, const QString &caption = QString(), const QString &dir = QString(),
                     const QString &filter = QString(), QString *selectedFilter = nullptr,
                     QFileDialog::Options options = {});
QString existingDirectory(QWidget *parent, const QString &caption = QString(), const QString &dir = QString(),
                          QFileDialog::Options options = QFileDialog::ShowDirsOnly);

QString getText(QWidget *parent, const QString &title, const QString &label,
                QLineEdit::EchoMode mode = QLineEdit::Normal, const QString &text = QString(),
                bool *ok = nullptr);
QString getMultiLineText(QWidget *parent, const QString &title, const QString &label,
                         const QString &text = QString(), bool *ok = nullptr);
QString getItem(QWidget *parent, const QString &title, const QString &label, const QStringList &items,
                int current = 0, bool editable = true, bool *ok = nullptr);
int getInt(QWidget *parent, const QString &title, const QString &label, int value = 0,
           int minValue = -2147483647, int maxValue = 2147483647, int step = 1, bool *ok = nullptr);
double getDouble(QWidget *parent, const QString &title, const QString &label, double value = 0,
                 double minValue = -2147483647, double maxValue = 2147483647, int decimals = 1,
                 bool *ok = nullptr, double step = 1);
// An invalid colour means cancelled.
QColor getColour(const QColor &initial = Qt::white, QWidget *parent = nullptr, const QString &title = QString(),
                 QColorDialog::ColorDialogOptions options = {});

// Shows the print dialog for the printer; true when the practitioner accepted it.
bool print(QPrinter *printer, QWidget *parent, const QString &title, bool offerSelection = false);

} // namespace Prompt
