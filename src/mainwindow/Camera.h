#pragma once

#include "databases/core/DatenbankForm.h"

#include <QJsonObject>
#include <QList>
#include <QMainWindow>
#include <QStringList>

class Editor;
class GlobaleSuche;

// The main window.
class Camera : public QMainWindow
{
    Q_OBJECT

public:
    explicit Camera(QWidget *parent = nullptr);
    ~Camera() override;

    // The current filing area's entries.
    const QJsonObject &currentAblage() const { return m_aktuelleAblage; }

    GlobaleSuche *globaleSuche() const { return m_globaleSuche; }
    Editor *editorWidget() const { return m_editorWidget; }

public slots:
    // Takes the automatic saves the practitioner picked after a crash into the current
    // filing area.
    void handleRecoveryFiles(const QStringList &filePaths);

    // Receivers of the global search.
    void slotInCamera_uebernehmeResultateVonSearch(QList<DatenbankForm> list);
    void slotInCamera_uebernehmeResultateVonSearchFuerSendebereich(QList<DatenbankForm> list);
    void slotInCamera_doAnalysisInCamera(QString databaseName);

private:
    void reloadAnalysisDatabaseTree();
    void reloadTreesAfterNewDatabase();

    // The analysis tree, the client in use and the filing area come with their subsystems;
    // until then these do nothing and no client is chosen.
    bool hasActiveClient() const;
    void appendToCurrentAblage(const QList<DatenbankForm> &list);
    void handToSendArea(const QList<DatenbankForm> &list);
    void syncAnalysisCheckedProPathsFromTree();
    void populateAnalysisTreeItem();
    void restoreAnalysisTreeState();
    void checkAnalysisDatabaseByName(const QString &databaseName);

    QJsonObject m_aktuelleAblage;
    GlobaleSuche *m_globaleSuche = nullptr;
    Editor *m_editorWidget = nullptr;
};
