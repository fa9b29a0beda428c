/*
 * Builds the events branch of a real tree from the database and records clicks and refreshes for
 * the tests. RefreshClients empties the branch under the root node added by the constructor and
 * fills it again, so that root must exist first.
 */
#include "FakeHost.h"

#include "ado/Connection.h"

FakeHost::FakeHost()
{
    tree.addNode({}, QStringLiteral("Events"), QStringLiteral("Events"));
}

void FakeHost::NodeClicked(const QString &key)
{
    tree.node(key); // an absent key fails, as the real tree does
    tree.selectNode(key);
    clicked.append(key);
}

void FakeHost::RefreshClients(bool grouped, ado::Connection &db, const QString &activeNodeText)
{
    refreshes.append(grouped);
    tree.removeChildren(QStringLiteral("Events"));
    // Status nodes come first, as the events below are attached to them by key.
    if (grouped) {
        for (ado::Recordset rs = db.Open(QStringLiteral("SELECT EventStatusID, Status FROM EventStatuses ORDER BY 1"));
             !rs.EOF_(); rs.MoveNext())
            tree.addNode(QStringLiteral("Events"), QStringLiteral("STA%1").arg(rs.field(0).toInt()), rs.field(1).toString());
    }
    for (ado::Recordset rs = db.Open(QStringLiteral("SELECT EventID, EventTypeID, EventName, EventStatusID FROM Events "
                                                    "ORDER BY EventName"));
         !rs.EOF_(); rs.MoveNext()) {
        const QString key = QStringLiteral("EVT%1TYP%2").arg(rs.field(0).toInt()).arg(rs.field(1).toInt());
        const QString parent = grouped ? QStringLiteral("STA%1").arg(rs.field(3).toInt()) : QStringLiteral("Events");
        tree.addNode(parent, key, rs.field(2).toString());
        // Only events with a status up to 3 get a folder node.
        if (rs.field(3).toInt() <= 3)
            tree.addNode(key, QStringLiteral("FLD%1").arg(rs.field(0).toInt()), QStringLiteral("Event Folder"));
        // Records the click without selecting the node, unlike NodeClicked. Events that share the
        // name are each recorded.
        if (!activeNodeText.isEmpty() && rs.field(2).toString() == activeNodeText)
            clicked.append(key);
    }
}
