#pragma once

#include "Fixtures.h"

#include <QString>
#include <QTemporaryDir>

// Settings of their own, with DBPaths.txt and the default data folder in
// temporary folders, for the tests of the start-up.
class StartFixture
{
public:
    StartFixture();

    QString listLocation() const { return m_list.path(); }
    QString defaultFolder() const { return m_default.path(); }
    QString listPath() const;

    void writeList(const QByteArray &contents) const;
    QByteArray readList() const;
    // A line as DBPaths.txt holds it: flag, tab, folder, CR LF.
    static QByteArray line(const QString &flag, const QString &folder);

private:
    testsupport::TempSettings m_settings;
    QTemporaryDir m_list;
    QTemporaryDir m_default;
};
