#include "sending/Senden.h"

#include <QDebug>
#include <QTabWidget>
#include <QVBoxLayout>

Senden::Senden(QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("tabWidget_Senden"));
    m_tabs->addTab(new QWidget(m_tabs), tr("Editor"));
    layout->addWidget(m_tabs);
}

void Senden::resetSendeEditor()
{
    m_rows.clear();
    lastAnalysisPicture = QPixmap();
    m_tabs->setCurrentIndex(0);
}

void Senden::addBildTextRateRow(const QString &tableKind, int kind, const QPixmap &picture, const QString &text,
                                const QString &rate, const QJsonObject &record)
{
    Q_UNUSED(kind)
    m_rows.append({tableKind, picture, text, rate, record});
}

void Senden::addDirektiveRow(const QString &tableKind)
{
    m_rows.append({tableKind, QPixmap(), m_direktive, QString(), QJsonObject()});
}

void Senden::getFotoFromCamera(QImage foto, QString modus)
{
    if (modus != QLatin1String("fotoFuerSendeEditor"))
        return;
    qDebug("%s: not available yet (%dx%d)", Q_FUNC_INFO, foto.width(), foto.height());
}

void Senden::openClientDocumentInEditor(const QString &path, const KlientStruct &client)
{
    if (path.isEmpty()) {
        qDebug() << "openClientDocumentInEditor: no document given";
        return;
    }
    Q_UNUSED(client)
    m_openedDocument = path;
}
