/*
 * Shows the steps of a search driven from outside, with m_count behind the bar's range, the file
 * line and the full bar at the end; showStep lets pending events in, while after setStep the
 * caller has to do so for a click on the button to arrive.
 */
#include "mainwindow/SearchProgressDialog.h"

#include "mainwindow/Camera.h"

#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

SearchProgressDialog::SearchProgressDialog(QWidget *parent, const QString &title, const QString &heading, int count)
    : QDialog(parent)
    , m_count(count)
{
    setObjectName(QStringLiteral("searchProgressDialog"));
    setModal(true);
    setWindowTitle(title);
    setFixedWidth(520);
    auto *layout = new QVBoxLayout(this);
    m_heading = new QLabel(heading, this);
    m_bar = new QProgressBar(this);
    m_bar->setRange(0, count);
    m_fileLabel = new QLabel(this);
    m_fileLabel->setWordWrap(false);
    // The label's width hint is ignored, so a long path does not ask the layout for more room.
    m_fileLabel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    auto *cancel = new QPushButton(Camera::tr("Abbruch"), this);
    layout->addWidget(m_heading);
    layout->addWidget(m_bar);
    layout->addWidget(m_fileLabel);
    layout->addWidget(cancel);
    connect(cancel, &QPushButton::clicked, this, [this] {
        m_cancelled = true;
        close();
    });
}

void SearchProgressDialog::showStep(int index, const QString &path, const QString &heading)
{
    setStep(index, path);
    if (!heading.isEmpty())
        m_heading->setText(heading);
    QCoreApplication::processEvents();
}

void SearchProgressDialog::setStep(int index, const QString &path)
{
    // The bar counts the files before this one, the text counts this one too: index 3 of 10 sets
    // the bar to 3 and passes 4.
    m_bar->setValue(index);
    m_fileLabel->setText(Camera::searchProgressText(m_fileLabel, index + 1, m_count, path));
}

void SearchProgressDialog::setCount(int count)
{
    m_count = count;
    m_bar->setRange(0, count);
}

void SearchProgressDialog::finish()
{
    m_bar->setValue(m_count);
}
