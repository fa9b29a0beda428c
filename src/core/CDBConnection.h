#pragma once

#include "ado/Connection.h"

// The program's ordinary way to the database: each object opens a connection
// of its own to the file in SubMain::DatabaseFolder, read when the object is
// made. Two objects never share a transaction.
class CDBConnection
{
public:
    // Opens the connection, read only while SubMain::ReadOnly; a missing file,
    // a folder that does not exist or a file that is not a database fails
    // with ado::Error (mostly 0x80004005).
    CDBConnection();

    // The open connection; after CloseConnection the same, closed, object.
    const ado::ConnectionPtr &DBConnection() const { return m_connection; }
    ado::Connection *operator->() const { return m_connection.get(); }

    // Closing an already closed connection fails with error 3704.
    void CloseConnection();

private:
    ado::ConnectionPtr m_connection;
};
