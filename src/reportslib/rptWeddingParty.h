#pragma once

#include "ReportFrame.h"

// The guests of the event who hold an event role, in two columns: role,
// category and a block of name, address, telephone numbers and e-mail.
class CELEBRIXREPORTS_EXPORT rptWeddingParty : public ReportFrame
{
public:
    rptWeddingParty();
    QString Name() const override { return QStringLiteral("rptWeddingParty"); }

protected:
    bool setOwnProperty(const QString &name, const QVariant &value) override;
    void PrepareRun() override;

private:
    // Set once SQLOrderBy is given, whatever its value.
    QString m_orderBy;
};
