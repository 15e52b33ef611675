#pragma once

#include "imageanalysis/core/HealingCourse.h"

#include <QDialog>
#include <QString>

class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QVBoxLayout;

// What the healing-course wizard decided; the caller acts on it.
enum TemporalAnalyseAction {
    ContinueCourse = 0,        // continue the running course with time correction
    StartCourse = 1,           // start a course with the chosen category and duration
    SetNewBaseline = 2,        // the current measurement becomes the baseline of a follow-up course
    ContinueWithoutTimeLimit = 3,
    FreshAnalysis = 4,         // no time correction
    NoAction = 5,              // cancelled or closed
};

// The age of the last analysis in words: "Gerade eben", hours, days, weeks or months.
QString relativeAgeText(double days);

// The wizard asked before an analysis of an image template (analysis mode): continue the
// course, analyse freshly, or, once the healing duration has run out, set a new baseline,
// continue without a time limit or start a new course; starting a course leads to the page
// where the disorder category and the duration are chosen. In setup mode (mode 1) it shows
// only that page. It works on a copy of the course, writes nothing and hands back an action,
// a category key and a duration.
class TemporalAnalyseDialog : public QDialog
{
    Q_OBJECT

public:
    TemporalAnalyseDialog(const TemporalSession &course, QWidget *parent = nullptr, int mode = 0);
    ~TemporalAnalyseDialog() override;

    TemporalAnalyseAction action() const { return m_action; }
    QString selectedCategoryKey() const { return m_selectedKey; }
    double selectedDurationDays() const { return m_selectedDays; }

    // The page stack of analysis mode (null in setup mode).
    QStackedWidget *pageStack() const { return m_stack; }
    QComboBox *categoryBox() const { return m_categoryBox; }
    QDoubleSpinBox *durationBox() const { return m_durationBox; }
    QLabel *hintLabel() const { return m_hintLabel; }

public slots:
    void onNextClicked();
    void onCategoryChanged(int index);

private:
    QWidget *buildNewCoursePage();
    QWidget *buildActiveCoursePage();
    QWidget *buildExpiredPage();
    void buildSetupContent(QVBoxLayout *layout);
    void addChoice(QVBoxLayout *layout, QRadioButton *button, const QString &info);
    void confirmSetup();
    void showSetupPage();
    QString categoryLabel(const QString &key) const;

    TemporalSession m_course;
    int m_mode = 0;
    bool m_hasActiveCourse = false;
    bool m_courseExpired = false;
    TemporalAnalyseAction m_action = NoAction;
    QString m_selectedKey;
    double m_selectedDays = 10.0;

    QStackedWidget *m_stack = nullptr;
    QPushButton *m_nextButton = nullptr;
    QPushButton *m_cancelButton = nullptr;
    QRadioButton *m_courseChoice = nullptr;
    QRadioButton *m_freshChoice = nullptr;
    QRadioButton *m_newBaselineChoice = nullptr;
    QRadioButton *m_noTimeLimitChoice = nullptr;
    QRadioButton *m_newCourseChoice = nullptr;
    QComboBox *m_categoryBox = nullptr;
    QDoubleSpinBox *m_durationBox = nullptr;
    QLabel *m_hintLabel = nullptr;
};
