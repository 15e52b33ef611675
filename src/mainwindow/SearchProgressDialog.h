#pragma once

#include <QDialog>

class QLabel;
class QProgressBar;

// The progress dialog of the content searches: a heading, a bar over the files, the line of
// the current file and an "Abbruch" button that sets the cancel flag and closes the dialog.
// It is modal but runs no event loop of its own: the search shows it, processes pending events
// after each step (or while it waits for the work aside) and stops when cancelled() turns true.
class SearchProgressDialog : public QDialog
{
    Q_OBJECT

public:
    SearchProgressDialog(QWidget *parent, const QString &title, const QString &heading, int count);

    // Shows file `index` (from 0) of the count and processes pending events.
    void showStep(int index, const QString &path, const QString &heading = QString());
    // Shows file `index` of the count; for a search whose files are read aside.
    void setStep(int index, const QString &path);
    // The number of files, once they are known (0 shows the bar as busy).
    void setCount(int count);
    void finish();
    bool cancelled() const { return m_cancelled; }

private:
    QLabel *m_heading = nullptr;
    QProgressBar *m_bar = nullptr;
    QLabel *m_fileLabel = nullptr;
    int m_count = 0;
    bool m_cancelled = false;
};
