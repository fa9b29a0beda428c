/*
 * Opens the database as the object is constructed; with an empty DatabaseFolder an empty path is
 * passed and DatabasePath isn't called.
 */
#include "CDBConnection.h"

#include "SubMain.h"

CDBConnection::CDBConnection()
    : m_connection(ado::Connection::OpenDatabase(SubMain::DatabaseFolder.isEmpty() ? QString() : SubMain::DatabasePath(),
                                                 ado::OpenOptions{.readOnly = SubMain::ReadOnly}))
{
}

void CDBConnection::CloseConnection()
{
    m_connection->Close();
}
