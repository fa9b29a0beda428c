#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

// The product artwork with the program's version, copyright and warning:
// shown without buttons while the program starts, and as the About box with
// "OK" and "&System Info...".
class frmSplash : public QDialog
{
    Q_OBJECT
public:
    explicit frmSplash(QWidget *parent = nullptr);

    // As the About box (about true) the call returns when the user has
    // closed it; as the splash it returns at once and the caller takes the
    // window down by deleting it.
    void Display(bool about);
    // Starts the desktop's system information program.
    void StartSysInfo();

    // "Version 5.2.3": the program's version, each part a plain number.
    static QString VersionText(const QString &version);
    // The programs tried for "&System Info...", in order.
    static QStringList SystemInformationPrograms();

    QLabel *vseSplash;
    QLabel *lblVersion;
    QLabel *lblCopyright;
    QLabel *lblWarning;
    QPushButton *cmdOK;
    QPushButton *cmdSysInfo;

private:
    void Form_Load();

    bool m_about = false;
};
