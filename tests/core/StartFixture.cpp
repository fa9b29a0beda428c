/*
 * Points the two folder settings at temporary folders and reads and writes the list file there as
 * raw bytes, so a test can compare line endings too.
 */
#include "StartFixture.h"

#include "core/DBPaths.h"
#include "appinfo.h"
#include "settings.h"

#include <QFile>

StartFixture::StartFixture()
{
    SaveSetting(appinfo::SettingsName(), QStringLiteral("Options"), QStringLiteral("DBPathLocation"), m_list.path());
    SaveSetting(appinfo::SettingsName(), QStringLiteral("Options"), QStringLiteral("DefaultDataPath"), m_default.path());
}

QString StartFixture::listPath() const
{
    return DBPaths::FilePath(m_list.path());
}

void StartFixture::writeList(const QByteArray &contents) const
{
    QFile file(listPath());
    file.open(QIODevice::WriteOnly);
    file.write(contents);
}

QByteArray StartFixture::readList() const
{
    QFile file(listPath());
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

// Flag -1 and folder /srv/a give -1, a tab, /srv/a, CR and LF.
QByteArray StartFixture::line(const QString &flag, const QString &folder)
{
    return (flag + u'\t' + folder + QStringLiteral("\r\n")).toLocal8Bit();
}
