#include "guests/GuestText.h"
#include "TestRegistry.h"

#include <QTest>

class GuestTextTest : public QObject
{
    Q_OBJECT
private slots:
    void familyListText_data()
    {
        QTest::addColumn<QString>("last");
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<QString>("first");
        QTest::addColumn<bool>("partnered");
        QTest::addColumn<QString>("partnerFirst");
        QTest::addColumn<QString>("partnerLast");
        QTest::addColumn<QString>("text");
        QTest::newRow("couple with one last name") << "Smith" << "" << "John" << true << "Jane" << "Smith" << "Smith, John and Jane";
        QTest::newRow("couple with two last names") << "Smith" << "" << "John" << true << "Jane" << "Doe" << "Smith, John and Jane Doe";
        // The partner's last name is left out only when it equals the family's exactly; "smith"
        // differs from "Smith" and is shown.
        QTest::newRow("case counts") << "Smith" << "" << "John" << true << "Jane" << "smith" << "Smith, John and Jane smith";
        QTest::newRow("suffix") << "Smith" << "Jr." << "John" << false << "" << "" << "Smith Jr., John";
        QTest::newRow("blank suffix adds nothing") << "Smith" << "   " << "John" << false << "" << "" << "Smith, John";
        QTest::newRow("trailing blanks of the suffix") << "Smith" << "III  " << "John" << true << "Ann" << "Smith" << "Smith III, John and Ann";
        // The comma stays even when one side is empty, but the blank after it goes when no first
        // name follows, as the next row shows.
        QTest::newRow("only a first name") << "" << "" << "John" << false << "" << "" << ", John";
        QTest::newRow("only a last name") << "Smith" << "" << "" << false << "" << "" << "Smith,";
    }
    void familyListText()
    {
        QFETCH(QString, last);
        QFETCH(QString, suffix);
        QFETCH(QString, first);
        QFETCH(bool, partnered);
        QFETCH(QString, partnerFirst);
        QFETCH(QString, partnerLast);
        // Without a partner the optional stays empty, which is different from a partner whose
        // names are empty texts.
        std::optional<GuestText::Partner> partner;
        if (partnered)
            partner = GuestText::Partner{partnerFirst, partnerLast};
        QTEST(GuestText::FamilyListText(last, suffix, first, partner), "text");
    }

    void companionNames()
    {
        QCOMPARE(GuestText::CompanionFirstName(QStringLiteral("Mr."), QStringLiteral("John")), QStringLiteral("Guest Of Mr. John"));
        // An empty title still leaves its separating blank, hence two blanks before "John". Blanks
        // around a title, or left at the end by an empty first name, are removed.
        QCOMPARE(GuestText::CompanionFirstName(QString(), QStringLiteral("John")), QStringLiteral("Guest Of  John"));
        QCOMPARE(GuestText::CompanionFirstName(QStringLiteral(" Dr. "), QString()), QStringLiteral("Guest Of Dr."));
        QCOMPARE(GuestText::CompanionLastName(QStringLiteral("Smith "), QStringLiteral("Jr.")), QStringLiteral("Smith Jr."));
        QCOMPARE(GuestText::CompanionLastName(QStringLiteral("Smith"), QString()), QStringLiteral("Smith"));
    }

    void placeholderChildren()
    {
        QCOMPARE(GuestText::PlaceholderChildName(3), QStringLiteral("Child 3"));
        // An empty name counts as a placeholder as well. "Childe" does not, so beginning with
        // "Child" is not enough.
        QVERIFY(GuestText::IsPlaceholderChildName(QStringLiteral("Child 12")));
        QVERIFY(GuestText::IsPlaceholderChildName(QString()));
        QVERIFY(!GuestText::IsPlaceholderChildName(QStringLiteral("Childe")));
        QVERIFY(!GuestText::IsPlaceholderChildName(QStringLiteral("Emma")));
    }
};

CELEBRIX_TEST_CLASS(GuestTextTest)
#include "tst_GuestText.moc"
