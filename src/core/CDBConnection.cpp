#include "CDBConnection.h"

#include "SubMain.h"

CDBConnection::CDBConnection()
    : m_connection(ado::Connection::OpenDatabase(SubMain::DatabaseFolder.isEmpty() ? QString() : SubMain::DatabasePath()))
{
}

void CDBConnection::CloseConnection()
{
    m_connection->Close();
}
