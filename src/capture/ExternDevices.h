#pragma once

#include <QImage>
#include <QPointer>
#include <QString>
#include <QWidget>

class SingleDevice;
class QLabel;
class Ui_ExternDevices;

// The register of the practitioner's external devices and energy sources on the tools page:
// one editable row per device. It reads the device file once when it is built and writes all
// rows on "Save"; a row's request for a camera photo goes to the main window, and the photo
// comes back to the row that asked last.
class ExternDevices : public QWidget
{
    Q_OBJECT

public:
    explicit ExternDevices(QWidget *parent = nullptr);
    ~ExternDevices() override;

    // A camera photo in capture mode "singleDevice" for the row that asked; otherwise dropped.
    void getFotoFromCamera(QImage img, QString modus);

    Ui_ExternDevices *form() const { return ui; }
    // The rows in table order.
    QList<SingleDevice *> rows() const;

signals:
    void externDevicesFordertFotoBeiCameraAn(QString modus);

public slots:
    void save();
    void handleDeleteButtonClickedFromSingle(SingleDevice *singleDevice);

protected:
    // A row that needs another size (larger type) gets it: its height, and the list's width.
    bool eventFilter(QObject *watched, QEvent *event) override;

private slots:
    void on_pushButton_clicked();
    void on_pushButton_save_clicked();

private:
    // Reads the device file into the rows. A file that is there but cannot be read (a FIFO, past
    // its size limit) loads nothing and locks saving, so that it is never replaced by the empty
    // list; the window says so.
    void loadDevices();
    void appendRow(SingleDevice *row);
    void fitRow(SingleDevice *row);
    void showUnreadableNote();

    QString m_unreadable;  // why the device file present could not be read; empty when it was
    QLabel *m_unreadableNote = nullptr;

    Ui_ExternDevices *ui = nullptr;
    QPointer<SingleDevice> photoTargetDevice;
};
