/*
 * Builds the widgets for one level system and uses them as its only store: setSingleEbeneStruct()
 * writes into them and getSingleEbeneStruct() reads them back. The level rows are made by
 * pushButtonEbenePlusPressed() and kept in ebenenRows, whose order is the order of the levels. A
 * level's colour lives in the text of its button, so loading and choosing a colour both go through
 * showColour(). Save and delete leave the widget as signals for its owner to handle.
 */
#include "analysis/SingleEbene.h"

#include "app/Prompt.h"
#include "app/core/AppTypography.h"
#include "imageanalysis/core/TextContrast.h"

#include <QColor>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

QFont fieldFont()
{
    return uiFont(10, 400);
}

QFont buttonFont()
{
    QFont font(uiFontFamily());
    font.setPointSize(10);
    return font;
}

// The caption of a level without a chosen colour, in the language shown now.
QString noColourCaption()
{
    return SingleEbene::tr("Color");
}

// A level's colour on its button: the colour as fill with its name in a text colour that stands
// out from it; a level without a colour shows the caption, also when its file stores the
// caption of the other language.
void showColour(QPushButton *button, const QString &colourString)
{
    // Three cases follow from the string. "#ff0000" is a valid colour and becomes both text and
    // fill; "Farbe" is not, and is replaced by the caption of the current language; other text
    // that is no colour is shown as it stands, without a style sheet.
    const QColor colour = QColor::fromString(colourString);
    const bool caption = !colour.isValid()
                         && (colourString == QLatin1String("Color") || colourString == QLatin1String("Farbe"));
    // This text is also the stored value: getSingleEbeneStruct() returns it as the level's colour.
    button->setText(caption ? noColourCaption() : colourString);
    // A colour's code alone says nothing to a screen reader: it reads what the button is for.
    button->setAccessibleName(caption ? noColourCaption() : SingleEbene::tr("Farbe %1").arg(colourString));
    // Filled flat, so the text stands out from the very colour drawn behind it.
    button->setStyleSheet(colour.isValid()
                              ? QStringLiteral("QPushButton { background-color: %1; color: %2; border: 1px solid #8c959f; "
                                               "border-radius: 3px; padding: 0px 8px; }")
                                    .arg(colour.name(), readableTextColor(colour, QColor(0x24, 0x29, 0x2f)).name())
                              : QString());
}

} // namespace

SingleEbene::SingleEbene(QWidget *parent)
    : QWidget(parent)
{
    lineEdit_name = new QLineEdit(this);
    // As high as its type needs, whatever size the practitioner chose for the type.
    lineEdit_name->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    lineEdit_name->setMinimumSize(50, 20);
    lineEdit_name->setFont(fieldFont());
    lineEdit_name->setPlaceholderText(tr("name"));
    lineEdit_name->setAccessibleName(tr("Name des Ebenen-Systems"));
    lineEdit_name->setStyleSheet(QStringLiteral("background-color: transparent;"));

    pushButton_save = new QPushButton(tr("save"), this);
    textEdit_beschreibung = new QTextEdit(this);
    textEdit_beschreibung->setAccessibleName(tr("Beschreibung des Ebenen-Systems"));
    textEdit_beschreibung->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    textEdit_beschreibung->setMinimumSize(50, 60);
    textEdit_beschreibung->setMaximumHeight(150);
    textEdit_beschreibung->setFont(fieldFont());
    textEdit_beschreibung->setPlaceholderText(tr("description"));
    textEdit_beschreibung->setStyleSheet(QStringLiteral("background-color: transparent;"));
    pushButton_delete = new QPushButton(tr("delete"), this);
    for (QPushButton *button : {pushButton_save, pushButton_delete}) {
        button->setVisible(true);
        button->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        button->setFont(buttonFont());
    }
    connect(pushButton_save, &QPushButton::clicked, this, &SingleEbene::editorBitteSpeichern);
    // Delete takes a detour through a slot because its signal has to carry this row, so that the
    // receiver knows which one to remove; the save signal has no argument and is connected
    // directly.
    connect(pushButton_delete, &QPushButton::clicked, this, &SingleEbene::emitSignalButtonDeleteClicked);

    auto *buttons = new QHBoxLayout;
    buttons->setAlignment(Qt::AlignTop);
    buttons->setContentsMargins(9, 9, 9, 9);
    buttons->setSpacing(9);
    buttons->addWidget(pushButton_save);
    buttons->addWidget(pushButton_delete);

    layoutLinks = new QVBoxLayout;
    layoutLinks->setAlignment(Qt::AlignTop);
    layoutLinks->setContentsMargins(9, 9, 9, 9);
    layoutLinks->setSpacing(9);
    layoutLinks->addWidget(lineEdit_name);
    layoutLinks->addWidget(textEdit_beschreibung);
    layoutLinks->addLayout(buttons);

    layoutEbenen = new QVBoxLayout;
    layoutEbenen->setAlignment(Qt::AlignTop);
    layoutEbenen->setContentsMargins(9, 9, 9, 9);
    layoutEbenen->setSpacing(3);

    layoutAussen = new QHBoxLayout(this);
    layoutAussen->setAlignment(Qt::AlignTop);
    layoutAussen->setContentsMargins(9, 9, 9, 9);
    layoutAussen->setSpacing(18);
    layoutAussen->addLayout(layoutLinks);
    layoutAussen->addLayout(layoutEbenen);

    // Runs last because each call adds to layoutEbenen and updates layoutAussen, which must both
    // exist by then.
    for (int i = 0; i < 12; ++i)
        pushButtonEbenePlusPressed();
}

SingleEbene::~SingleEbene() = default;

// Returns one level per row of ebenenRows, blank rows included, so a level keeps its position. The
// colour of a level without one is the button's caption, which the code that saves the system has
// to recognise.
SingleEbeneStruct SingleEbene::getSingleEbeneStruct() const
{
    SingleEbeneStruct system;
    system.name = lineEdit_name->text();
    system.beschreibung = textEdit_beschreibung->toPlainText();
    for (const auto &[name, colour] : ebenenRows)
        system.ebenen.append({name->text(), colour->text()});
    return system;
}

void SingleEbene::setSingleEbeneStruct(const SingleEbeneStruct &system)
{
    lineEdit_name->setText(system.name);
    textEdit_beschreibung->setPlainText(system.beschreibung);
    // Counts over the rows, not over the system's levels, so that values of an earlier system are
    // cleared. With 3 levels, value(i) gives an empty pair for rows 3 to 11, and their names
    // become empty.
    for (int i = 0; i < ebenenRows.size(); ++i) {
        const QPair<QString, QString> level = system.ebenen.value(i);
        ebenenRows.at(i).first->setText(level.first);
        showColour(ebenenRows.at(i).second, level.second);
    }
}

// Appends one level row to the layout and to ebenenRows alike, which keeps index i of the list on
// the i-th row shown. The new row starts with an empty name and the caption for no colour.
void SingleEbene::pushButtonEbenePlusPressed()
{
    auto *name = new QLineEdit(this);
    name->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    name->setMinimumSize(50, 20);
    name->setFont(fieldFont());
    name->setPlaceholderText(tr("name of level"));
    name->setAccessibleName(tr("Name der Ebene"));
    name->setStyleSheet(QStringLiteral("background-color: transparent;"));

    auto *colour = new QPushButton(noColourCaption(), this);
    colour->setMinimumHeight(20);
    colour->setVisible(true);
    colour->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    colour->setFont(buttonFont());
    // The lambda passes on its own button, so one slot serves the colour buttons of all rows.
    connect(colour, &QPushButton::clicked, this, [this, colour] { colorButtonClicked(colour); });

    auto *row = new QHBoxLayout;
    row->setContentsMargins(2, 2, 2, 2);
    row->setSpacing(9);
    row->addWidget(name);
    row->addWidget(colour);
    layoutEbenen->addLayout(row);
    layoutEbenen->update();
    layoutAussen->update();
    ebenenRows.append({name, colour});
}

void SingleEbene::emitSignalButtonDeleteClicked()
{
    emit signalButtonDeleteClicked(this);
}

void SingleEbene::colorButtonClicked(QPushButton *button)
{
    qDebug() << "butto empfangen" << button;
    if (!button)
        return;
    const QColor colour = Prompt::getColour(Qt::white, nullptr, QString());
    // An invalid colour means that none was chosen: the button keeps its text and fill.
    if (!colour.isValid())
        return;
    // name() gives the form "#rrggbb", for example "#ffffff" for white, which showColour() can
    // read back as a colour. The choice stays in the button until the system is read for a save.
    showColour(button, colour.name());
}
