#pragma once

#include <QString>
#include <QVariant>

#include <functional>
#include <memory>

// A settings file in Qt's INI format, read as QSettings reads it and written only through the
// program's checked write routine (FileWriting). Qt 6.4's QSettings writes through a QSaveFile
// whose commit reports success when its final flush failed, so a full disk could cut the
// settings file half-way. Here QSettings writes the whole set into a new file beside the
// target; that file is read back and checked to be whole, then it replaces the target in one
// step. On any failure the target keeps its old bytes.
//
// Every writer of a settings file uses this class; QSettings itself is only read. Changes are
// kept until save() or the end of the object, which saves them. A failure is logged, kept in
// the settings folder for the next start (lastRunFailure) and handed to the failure reporter
// that the program installs to show it; save() returns it as well.
class SettingsFile
{
public:
    // The INI file at `path`.
    explicit SettingsFile(const QString &path);
    // The platform's native settings store of the application (its organisation and application
    // names): on Linux an INI file below the user's configuration folder.
    static SettingsFile nativeStore();

    SettingsFile(SettingsFile &&other) noexcept;
    SettingsFile &operator=(SettingsFile &&) = delete;
    SettingsFile(const SettingsFile &) = delete;
    SettingsFile &operator=(const SettingsFile &) = delete;
    // Saves the changes not saved yet.
    ~SettingsFile();

    // As QSettings: keys below the current group, changes not yet saved included.
    QVariant value(const QString &key, const QVariant &defaultValue = QVariant()) const;
    bool contains(const QString &key) const;
    void setValue(const QString &key, const QVariant &value);
    // Removes the key and every key below it.
    void remove(const QString &key);
    void beginGroup(const QString &prefix);
    void endGroup();

    // Writes the changes; empty on success (also when nothing changed), else the German text of
    // the failure, which has been reported (see above). The changes count as done either way.
    QString save();

    // The file written (for the native store: the file QSettings keeps it in).
    QString fileName() const;

    // Told every failure to write a settings file, on the thread that wrote (the program shows
    // it). Null: only logged and kept for the next start.
    using FailureReporter = std::function<void(const QString &text)>;
    static void setFailureReporter(FailureReporter reporter);

    // A failure that no one has been shown yet, kept in the settings folder: true when there is
    // one, with its text (empty when even the text could not be kept).
    static bool lastRunFailure(QString *text);
    // The failure with this text has been shown: it is no longer kept.
    static void forgetLastRunFailure(const QString &shown);
    // <settings folder>/settings_not_saved.txt
    static QString lastRunFailurePath();

private:
    struct Private;
    explicit SettingsFile(std::unique_ptr<Private> d);
    std::unique_ptr<Private> d;
};
