// The device register with its rows and the device chooser of the sending window, on real
// device files.
#include "../sending/SendenFixture.h"
#include "FifoProbe.h"
#include "ScriptedPrompts.h"
#include "TestMain.h"

#include "app/core/AppPaths.h"
#include "capture/ExternDevices.h"
#include "capture/ExternDevicesVorschau.h"
#include "capture/SingleDevice.h"
#include "capture/SingleDeviceVorschau.h"
#include "capture/core/DeviceFile.h"
#include "ui_ExternDevices.h"
#include "ui_ExternDevicesVorschau.h"
#include "widgets/ClickableLabel.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>

#include <csignal>
#include <memory>
#include <sys/resource.h>
#include <unistd.h>

using namespace SendenFixture;

namespace {

// Returns an empty path if the image cannot be written. The picture is a single colour because the
// tests compare only sizes.
QString pictureFile(const QString &name, const QSize &size)
{
    const QString path = TestHome::root() + QLatin1Char('/') + name;
    QImage image(size, QImage::Format_RGB32);
    image.fill(QColor(30, 120, 200));
    if (!image.save(path, "PNG"))
        return QString();
    return path;
}

// A missing or unreadable file gives empty bytes, just like an empty one.
QByteArray deviceFileBytes()
{
    QFile file(DeviceFile::filePath());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The names come in the order of the rows, so one comparison checks both content and sequence.
QStringList rowNames(const ExternDevices &devices)
{
    QStringList names;
    for (const SingleDevice *row : devices.rows())
        names << row->nameField->text();
    return names;
}

// Lowers the largest file this process may write, so that writing a bigger file fails as on a
// full disc, whatever rights the test runs with.
class FileSizeLimit
{
public:
    // Going over the limit raises SIGXFSZ, which by default ends the process. The signal is
    // ignored before the limit is lowered, so that a write that is too large fails with an error
    // instead.
    explicit FileSizeLimit(rlim_t bytes)
    {
        m_previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &m_previous);
        rlimit limit = m_previous;
        // Only the soft limit changes. The hard limit stays as it was, which allows the destructor
        // to raise the soft one again without special rights.
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        // The limit goes back first and the signal handler second, so at no moment can a large
        // write meet the default handler while the low limit holds.
        setrlimit(RLIMIT_FSIZE, &m_previous);
        std::signal(SIGXFSZ, m_previousHandler);
    }

private:
    rlimit m_previous{};
    void (*m_previousHandler)(int) = nullptr;
};

} // namespace

// The tests work through the widgets and then look at the device file, or write the file first and
// look at the widgets. Opening a new ExternDevices is how a test reads back what was saved.
class TestDeviceRegister : public QObject
{
    Q_OBJECT

private slots:
    // Every test and data row begins with a reset home, so a device file from an earlier one
    // cannot supply rows.
    void init() { TestHome::reset(); }

    // Three rows are filled in differently: a picture from a file, an untouched row and a camera
    // photo. They are then saved and read by a second register, so each kind of content makes the
    // full trip.
    void devicesRoundTripWithPicturesAndRoles()
    {
        ExternDevices devices;
        devices.show();
        QVERIFY(QTest::qWaitForWindowExposed(&devices));
        QVERIFY(devices.rows().isEmpty());  // no file yet, and no message about it
        for (int i = 0; i < 3; ++i)
            devices.form()->pushButton->click();
        const QList<SingleDevice *> rows = devices.rows();
        QCOMPARE(rows.size(), 3);
        QCOMPARE(rows.at(0)->rateButton->text(), QStringLiteral("Rate"));
        QCOMPARE(rows.at(0)->getDeviceStruct().picture.size(), QSize(1022, 1024));

        // A picture from a file is scaled into 300 x 300, and so is a camera photo.
        {
            ScriptedPrompts prompts;
            // The sides shrink in proportion: 1200 x 600 divided by 4 gives 300 x 150, the size
            // expected after reading back.
            prompts.expectFile(pictureFile(QStringLiteral("wide.png"), QSize(1200, 600)));
            rows.at(0)->on_loadPicActionTriggered(rows.at(0)->pictureLabel);
        }
        rows.at(0)->nameField->setText(QStringLiteral("Orgon-Strahler"));
        rows.at(0)->outputBox->setChecked(true);
        {
            HeldButton held(rows.at(0)->rateButton);
        }
        bool isNumber = false;
        const uint rate = rows.at(0)->rateButton->text().toUInt(&isNumber);
        // The button shows the word Rate until it has been used, so the text must first prove to
        // be a number. Both ends of the range are allowed.
        QVERIFY(isNumber && rate >= 100000000u && rate <= 1000000000u);

        QSignalSpy asked(&devices, &ExternDevices::externDevicesFordertFotoBeiCameraAn);
        rows.at(2)->on_captureFromCameraActionTriggered(rows.at(2)->pictureLabel);
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked.at(0).at(0).toString(), QStringLiteral("singleDevice"));
        QImage photo(640, 480, QImage::Format_RGB32);
        photo.fill(Qt::darkGreen);
        // A photo for another mode must leave the row alone and must not use up its request, since
        // the next call with the right mode still has to reach the same row.
        devices.getFotoFromCamera(photo, QStringLiteral("fotoFuerSendeEditor"));  // not this register's mode
        QCOMPARE(rows.at(2)->getDeviceStruct().picture.size(), QSize(1022, 1024));
        devices.getFotoFromCamera(photo, QStringLiteral("singleDevice"));
        rows.at(2)->nameField->setText(QStringLiteral("Pyramide"));
        rows.at(2)->inputBox->setChecked(true);
        rows.at(2)->amplifierBox->setChecked(true);

        {
            ScriptedPrompts prompts;
            prompts.expectMessage(QStringLiteral("Settings saved."));
            devices.form()->pushButton_save->click();
        }
        const QJsonObject file = QJsonDocument::fromJson(deviceFileBytes()).object();
        // Devices are stored under their row number as a string key. The middle row was never
        // given a rate, so the button's word Rate is saved for it as it stands.
        QCOMPARE(file.keys(), (QStringList{"0", "1", "2"}));
        QCOMPARE(file.value("1").toObject().value("rate").toString(), QStringLiteral("Rate"));

        ExternDevices reread;
        const QList<SingleDevice *> back = reread.rows();
        QCOMPARE(back.size(), 3);
        const SingleDeviceStruct first = back.at(0)->getDeviceStruct();
        QCOMPARE(first.name, QStringLiteral("Orgon-Strahler"));
        QCOMPARE(first.picture.size(), QSize(300, 150));
        QVERIFY(!first.input && first.output && !first.amplifier);
        QCOMPARE(first.rate, QString::number(rate));
        // The register keeps every picture at the size of its cell, 300 x 300.
        QCOMPARE(back.at(1)->getDeviceStruct().picture.size(), QSize(299, 300));
        const SingleDeviceStruct third = back.at(2)->getDeviceStruct();
        // The 640 x 480 photo keeps its proportions, so a width of 300 gives a height of 225.
        QCOMPARE(third.picture.size(), QSize(300, 225));
        QVERIFY(third.input && !third.output && third.amplifier);
    }

    // Only one row at a time is waiting for a photo. A newer request replaces the older one, and
    // removing the waiting row drops the request.
    void photosGoToTheRowThatAskedLast()
    {
        writeDevices({device(QStringLiteral("A"), QStringLiteral("1")), device(QStringLiteral("B"), QStringLiteral("2"))});
        ExternDevices devices;
        const QList<SingleDevice *> rows = devices.rows();
        QImage photo(50, 40, QImage::Format_RGB32);
        photo.fill(Qt::red);

        devices.getFotoFromCamera(photo, QStringLiteral("singleDevice"));  // nobody asked
        QVERIFY(rows.at(0)->getDeviceStruct().picture.isNull());
        rows.at(0)->on_captureFromCameraActionTriggered(rows.at(0)->pictureLabel);
        rows.at(1)->on_captureFromCameraActionTriggered(rows.at(1)->pictureLabel);
        devices.getFotoFromCamera(photo, QStringLiteral("singleDevice"));
        QVERIFY(rows.at(0)->getDeviceStruct().picture.isNull());
        // A photo smaller than the cell is not enlarged, so 50 x 40 stays as it is.
        QCOMPARE(rows.at(1)->getDeviceStruct().picture.size(), QSize(50, 40));

        // The asking row removed: the next photo is dropped; the rest is saved without a gap.
        QPointer<SingleDevice> removed = rows.at(1);
        removed->deleteButton->click();
        // The row is not deleted within the click but a little later, so the test waits for the
        // pointer to clear. The list in rows still holds the old address at index 1, and from here
        // on only index 0 may be used.
        QTRY_VERIFY(removed.isNull());
        devices.getFotoFromCamera(photo, QStringLiteral("singleDevice"));
        QVERIFY(rows.at(0)->getDeviceStruct().picture.isNull());
        ScriptedPrompts prompts;
        prompts.expectMessage(QStringLiteral("Settings saved."));
        devices.save();
        const QJsonObject file = QJsonDocument::fromJson(deviceFileBytes()).object();
        QCOMPARE(file.keys(), QStringList{"0"});
        QCOMPARE(file.value("0").toObject().value("name").toString(), QStringLiteral("A"));
    }

    // Eleven devices are the smallest number that reaches the key 10. Sorted as text the keys run
    // 0, 1, 10, 2, so a reader that takes them in that order would move the last device to third
    // place.
    void elevenDevicesKeepTheirOrder()
    {
        QList<SingleDeviceStruct> list;
        QStringList names;
        for (int i = 0; i <= 10; ++i) {
            names << QStringLiteral("Gerät %1").arg(i);
            list << device(names.last(), QString::number(i));
        }
        writeDevices(list);
        const QByteArray written = deviceFileBytes();
        {
            ExternDevices devices;
            QCOMPARE(rowNames(devices), names);
            ScriptedPrompts prompts;
            prompts.expectMessage(QStringLiteral("Settings saved."));
            devices.save();
        }
        // Loading and saving without a change must give the same file byte for byte.
        QCOMPARE(deviceFileBytes(), written);

        // The chooser lists and hands them over in the same order.
        auto *chooser = new ExternDevicesVorschau(nullptr);
        QPointer<ExternDevicesVorschau> guard(chooser);
        QTableWidget *table = chooser->form()->tableWidget_vorschau;
        QCOMPARE(table->rowCount(), 11);
        // The boxes are ticked out of order on purpose: 2, 10, 1 must still be handed over as 1,
        // 2, 10, by row and not by click.
        for (int row : {2, 10, 1})
            table->cellWidget(row, 0)->findChild<QCheckBox *>()->setChecked(true);
        QSignalSpy chosen(chooser, &ExternDevicesVorschau::signalSendChoosenDevicesToSenden);
        chooser->targetTable = QStringLiteral("target");
        chooser->form()->pushButton_okay->click();
        QCOMPARE(chosen.size(), 1);
        const auto handed = chosen.at(0).at(0).value<QList<SingleDeviceStruct>>();
        QCOMPARE(handed.size(), 3);
        // The handed-over name goes on after a line break. Including the break in the comparison
        // keeps Gerät 1 from also matching Gerät 10.
        QVERIFY(handed.at(0).name.startsWith(QStringLiteral("Gerät 1\n")));
        QVERIFY(handed.at(1).name.startsWith(QStringLiteral("Gerät 2\n")));
        QVERIFY(handed.at(2).name.startsWith(QStringLiteral("Gerät 10\n")));
        QCOMPARE(chosen.at(0).at(1).toString(), QStringLiteral("target"));
        QTRY_VERIFY(guard.isNull());  // a closed chooser is gone
    }

    void failedSaveShowsTheMessageAndKeepsTheFile()
    {
        writeDevices({device(QStringLiteral("Alt"), QStringLiteral("7"))});
        const QByteArray old = deviceFileBytes();
        ExternDevices devices;
        devices.rows().at(0)->nameField->setText(QStringLiteral("Neu"));
        devices.form()->pushButton->click();  // its placeholder picture makes the file large
        {
            // 4096 bytes is less than the new row's placeholder picture needs, so the save fails
            // while writing. The old file must survive, which rules out writing straight over it.
            FileSizeLimit limit(4096);
            ScriptedPrompts prompts;
            prompts.expectMessage(QStringLiteral("Couldn't open save file."));
            devices.form()->pushButton_save->click();
        }
        QCOMPARE(deviceFileBytes(), old);

        // A settings folder that cannot be made (a regular file stands in its place).
        const QString settings = AppPaths::folder(AppPaths::Folder::Settings);
        // The second failure comes earlier: with a plain file in place of the settings folder
        // there is nowhere to write at all. The message must be the same and the blocking file
        // must stay.
        QVERIFY(QDir(settings).removeRecursively());
        QFile blocker(settings);
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        ScriptedPrompts prompts;
        prompts.expectMessage(QStringLiteral("Couldn't open save file."));
        devices.save();
        QVERIFY(QFileInfo(settings).isFile());
    }

    // A device file that is there but is not read (a FIFO, a file past its limit) loads no rows;
    // the window says so and never saves over it. Once the file reads again, saving first shows
    // its devices again.
    void aRegisterNotReadIsNeverReplaced_data()
    {
        QTest::addColumn<bool>("fifo");
        QTest::newRow("FIFO") << true;
        QTest::newRow("übergroß") << false;
    }

    void aRegisterNotReadIsNeverReplaced()
    {
        QFETCH(bool, fifo);
        QDir().mkpath(AppPaths::folder(AppPaths::Folder::Settings));
        const QString path = DeviceFile::filePath();
        std::unique_ptr<FifoProbe> probe;
        if (fifo) {
            // Opening a FIFO to read can block until a writer appears, so the register has to
            // recognise it without opening it. The probe records whether that was kept.
            probe = std::make_unique<FifoProbe>(path);
            QVERIFY(probe->isValid());
        } else {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            // Growing the empty file to 64 MiB gives it the size without the test writing any
            // content.
            QVERIFY(file.resize(64LL * 1024 * 1024));
        }
        // Asks whether the obstacle is still what the test put there: for the FIFO something that
        // is not a regular file, otherwise a regular file of the full 64 MiB.
        const auto untouched = [&] {
            const QFileInfo info(path);
            return fifo ? info.exists() && !info.isFile() : info.isFile() && info.size() == 64LL * 1024 * 1024;
        };
        {
            ExternDevices devices;
            QVERIFY(devices.rows().isEmpty());
            auto *note = devices.findChild<QLabel *>(QStringLiteral("label_deviceFileUnreadable"));
            QVERIFY(note && !note->isHidden());
            QVERIFY2(note->text().contains(QStringLiteral("nicht überschrieben")), qPrintable(note->text()));
            devices.form()->pushButton->click();
            devices.rows().at(0)->nameField->setText(QStringLiteral("Neu"));
            ScriptedPrompts prompts;
            prompts.expectMessage(QStringLiteral("Die Geräteliste wird nicht gespeichert"));
            devices.form()->pushButton_save->click();
            QVERIFY(untouched());
            if (probe)
                QVERIFY(!probe->wasOpened());

            // The file reads again: its devices come back before anything is written.
            probe.reset();
            QFile::remove(path);
            writeDevices({device(QStringLiteral("Alt"), QStringLiteral("7"))});
            const QByteArray old = deviceFileBytes();
            prompts.expectMessage(QStringLiteral("wieder lesbar"));
            // This click loads instead of saving. The row named Neu, typed in while the file could
            // not be read, gives way to the stored device, and the file stays unchanged. Only the
            // next click writes.
            devices.form()->pushButton_save->click();
            QCOMPARE(deviceFileBytes(), old);
            QCOMPARE(rowNames(devices), QStringList{QStringLiteral("Alt")});
            QVERIFY(note->isHidden());
            prompts.expectMessage(QStringLiteral("Settings saved."));
            devices.form()->pushButton_save->click();
        }
        QCOMPARE(ExternDevices().rows().size(), 1);
    }

    void unreadableContentGivesNoRows()
    {
        QDir().mkpath(AppPaths::folder(AppPaths::Folder::Settings));
        // Three kinds of bad content: valid JSON that is not an object, broken JSON and an empty
        // file. None may produce a row.
        for (const QByteArray &bytes : {QByteArray("[1, 2]"), QByteArray("{no json"), QByteArray()}) {
            QFile file(DeviceFile::filePath());
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(bytes);
            file.close();
            ExternDevices devices;
            QVERIFY(devices.rows().isEmpty());
        }
        // Missing keys read as defaults; a picture that is not a PNG is no picture.
        QFile file(DeviceFile::filePath());
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // The entry under 1 is a number and not an object, yet it still counts as a device with
        // default values. That is why two rows are expected.
        file.write(R"({"0": {"picture": "bm90IGEgcGljdHVyZQ=="}, "1": 5})");
        file.close();
        ExternDevices devices;
        QCOMPARE(devices.rows().size(), 2);
        const SingleDeviceStruct first = devices.rows().at(0)->getDeviceStruct();
        QVERIFY(first.picture.isNull());
        QVERIFY(first.name.isEmpty() && first.rate.isEmpty());
        QVERIFY(!first.input && !first.output && !first.amplifier);
    }

    void chooserRowsShowNamesRolesAndRate()
    {
        QPixmap placeholder(QStringLiteral(":/resources/images/Qivo_mobil_circle_02_1024_1024_grauQivo_2.png"));
        // Checks that the resource was really loaded. A wrong path would give a null pixmap, and
        // the size checks further down would then fail for a misleading reason.
        QCOMPARE(placeholder.size(), QSize(1022, 1024));
        writeDevices({device(QStringLiteral("Sender"), QStringLiteral("123"), false, true, false, placeholder),
                      device(QStringLiteral("Alles"), QStringLiteral("456"), true, true, true)});
        auto *chooser = new ExternDevicesVorschau(nullptr);
        QPointer<ExternDevicesVorschau> guard(chooser);
        QTableWidget *table = chooser->form()->tableWidget_vorschau;
        const auto *sender = qobject_cast<SingleDeviceVorschau *>(table->cellWidget(0, 0));
        const auto *all = qobject_cast<SingleDeviceVorschau *>(table->cellWidget(1, 0));
        // Each role keeps its own line, and a role that is not set leaves the line empty. With
        // output alone, the lines for input and amplifier are blank, so the labels of all rows
        // have the same height.
        QCOMPARE(sender->infoLabel->text(), QStringLiteral("Sender\n\n\n# output\n"));
        QCOMPARE(all->infoLabel->text(), QStringLiteral("Alles\n\n# input\n# output\n# amplifier"));
        QCOMPARE(all->rateLabel->text(), QStringLiteral("456"));
        QCOMPARE(sender->getDeviceStruct().picture.size(), QSize(299, 300));

        QSignalSpy chosen(chooser, &ExternDevicesVorschau::signalSendChoosenDevicesToSenden);
        chooser->targetTable = QStringLiteral("destination");
        chooser->form()->pushButton_okay->click();
        QCOMPARE(chosen.size(), 1);
        // Confirming with nothing ticked still sends the signal, with an empty list and the target
        // table, whereas cancelling sends none.
        QVERIFY(chosen.at(0).at(0).value<QList<SingleDeviceStruct>>().isEmpty());
        QCOMPARE(chosen.at(0).at(1).toString(), QStringLiteral("destination"));
        QTRY_VERIFY(guard.isNull());

        auto *cancelled = new ExternDevicesVorschau(nullptr);
        QPointer<ExternDevicesVorschau> cancelGuard(cancelled);
        QSignalSpy none(cancelled, &ExternDevicesVorschau::signalSendChoosenDevicesToSenden);
        cancelled->form()->pushButton_cancel->click();
        QTRY_VERIFY(cancelGuard.isNull());
        // The count is read after the chooser has gone, so a signal sent while it was closing
        // would be caught too.
        QCOMPARE(none.size(), 0);
    }
};

QIVO_TEST_MAIN(TestDeviceRegister)
#include "tst_deviceregister.moc"
