#pragma once

#include <QString>
#include <QTemporaryDir>

// This build installed into a folder of its own as the Debian package
// installs it: under /usr, stripped of debug information.
class InstalledTree
{
public:
    InstalledTree();

    // Empty when the installation worked; else what cmake said.
    const QString &error() const { return m_error; }
    // The folder the tree was installed into, in which /usr lies.
    QString root() const { return m_dir.path(); }
    // A path under the installed /usr.
    QString path(const QString &relative) const;
    QString program(const QString &name) const;

private:
    QTemporaryDir m_dir;
    QString m_error;
};

// A new user of the installed programs: an empty home folder of its own.
// The programs start there with nothing of the build on any path (a bare
// PATH, no library path), on the offscreen platform, under the start check.
class FreshUser
{
public:
    FreshUser();

    QString home() const { return m_dir.path(); }
    // Where the program keeps the planner's database.
    QString dataFolder() const;
    // Where the program keeps the settings.
    QString settingsFolder() const;

    struct Start
    {
        bool finished = false;
        int exitCode = -1;
        QString output;            // standard output and error
        double shownAfterMs = -1;  // from the start to the check's line of the main window
    };
    // Starts the program and waits for it to end.
    Start start(const QString &program) const;

private:
    QTemporaryDir m_dir;
};
