/*
 * Checks how the settings module turns stored text into a Yes/No value. One table-driven test
 * feeds single texts to the parser, which answers true, false or nothing. The other stores texts
 * in a temporary settings folder and reads them back as flags, where "nothing" falls back to the
 * caller's default.
 */
#include "TestRegistry.h"
#include "settings.h"

#include <QTemporaryDir>
#include <QTest>

#include <optional>

Q_DECLARE_METATYPE(std::optional<bool>)

// Yes/No options are read one way everywhere: True or False in any letter
// case, or a number; any other text is no Yes/No text.
class SettingsFlagsTest : public QObject
{
    Q_OBJECT
private slots:
    void parse_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<std::optional<bool>>("expected");
        QTest::newRow("True") << "True" << std::optional<bool>(true);
        QTest::newRow("lower case, blanks around") << "  true " << std::optional<bool>(true);
        QTest::newRow("FALSE") << "FALSE" << std::optional<bool>(false);
        // A number counts by being zero or not, so -1 reads as true just as 1 would.
        QTest::newRow("-1") << "-1" << std::optional<bool>(true);
        QTest::newRow("0") << "0" << std::optional<bool>(false);
        QTest::newRow("Yes is no Yes/No text") << "Yes" << std::optional<bool>();
        QTest::newRow("empty") << "" << std::optional<bool>();
    }
    void parse()
    {
        QFETCH(QString, text);
        QFETCH(std::optional<bool>, expected);
        QCOMPARE(settings::ParseFlag(text), expected);
    }

    void absentOrUnreadableGivesTheDefault()
    {
        QTemporaryDir dir;
        settings::SetFolder(dir.path());
        const QString app = QStringLiteral("Celebrix5"), section = QStringLiteral("Options"), key = QStringLiteral("GroupClientsByStatus");
        // The folder is new, so nothing is stored yet: the answer is false, or the fourth argument
        // when one is passed.
        QVERIFY(!settings::GetFlag(app, section, key));
        QVERIFY(settings::GetFlag(app, section, key, true));
        SaveSetting(app, section, key, QStringLiteral("True"));
        QVERIFY(settings::GetFlag(app, section, key));
        // This replaces the stored True, so both answers below can come only from the default.
        SaveSetting(app, section, key, QStringLiteral("maybe"));
        QVERIFY(!settings::GetFlag(app, section, key));
        QVERIFY(settings::GetFlag(app, section, key, true));
    }
};

CELEBRIX_TEST_CLASS(SettingsFlagsTest)
#include "tst_SettingsFlags.moc"
