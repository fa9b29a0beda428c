/*
 * Draws and shows the program's artwork window, either as a splash without buttons or as a modal
 * About box. The constructor lays out the picture, labels and buttons once at fixed positions.
 * Display then stores which form is wanted, sets the window flags to match, and lets Form_Load
 * fill in the texts and decide which buttons are visible before the window is centred and shown.
 */
#include "frmSplash.h"

#include "appinfo.h"
#include "msgbox.h"
#include "shell.h"

#include <QGuiApplication>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScreen>

namespace {

// Logical pixels, shared by the window, the artwork and the places of the labels and buttons; the
// fixed offsets below were laid out for this size.
constexpr int Width = 520;
constexpr int Height = 320;

QString copyrightLine()
{
    return QStringLiteral("Copyright \u00A9 Corvenna. Licensed under the GNU GPL, version 3 or later.");
}

QString warningLine()
{
    return QStringLiteral("This program comes with ABSOLUTELY NO WARRANTY. You may redistribute it and/or modify it "
                          "under the terms of the GNU General Public License as published by the Free Software "
                          "Foundation, either version 3 of the License, or (at your option) any later version.");
}

// The artwork: two linked rings over an evening gradient, with the name;
// drawn in the screen's own pixels, so that it is sharp on a screen of a
// higher pixel ratio.
QPixmap artwork(qreal pixelRatio)
{
    // At a pixel ratio of 2 the pixmap has 1040 by 640 real pixels. Setting the ratio before the
    // painter starts lets all the drawing below keep using 520 by 320 coordinates.
    QPixmap picture(QSize(Width, Height) * pixelRatio);
    picture.setDevicePixelRatio(pixelRatio);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, Width, Height);
    sky.setColorAt(0, QColor(0x3b, 0x1f, 0x4a));
    sky.setColorAt(0.6, QColor(0x8e, 0x3b, 0x62));
    sky.setColorAt(1, QColor(0xd9, 0x8a, 0x7e));
    painter.fillRect(QRect(0, 0, Width, Height), sky);

    QPen gold(QColor(0xf2, 0xcf, 0x7a), 7);
    painter.setPen(gold);
    painter.setBrush(Qt::NoBrush);
    // The centres are 52 apart and each radius is 44, so the rings overlap: the first spans x 54
    // to 142, the second 106 to 194. The title starts clear of them at 215.
    painter.drawEllipse(QPointF(98, 100), 44, 44);
    painter.drawEllipse(QPointF(150, 100), 44, 44);

    QFont title(QStringLiteral("Serif"), 40, QFont::Bold);
    painter.setFont(title);
    painter.setPen(Qt::white);
    painter.drawText(QRect(215, 55, Width - 230, 90), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Celebrix"));
    QFont subtitle(QStringLiteral("Sans Serif"), 12);
    painter.setFont(subtitle);
    painter.setPen(QColor(0xf6, 0xe7, 0xd8));
    painter.drawText(QRect(218, 135, Width - 230, 30), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("Planning for weddings and events"));
    return picture;
}

QLabel *overlayLabel(QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setAttribute(Qt::WA_TranslucentBackground);
    label->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    return label;
}

} // namespace

frmSplash::frmSplash(QWidget *parent)
    : QDialog(parent, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    setFixedSize(Width, Height);

    vseSplash = new QLabel(this);
    vseSplash->setGeometry(0, 0, Width, Height);
    vseSplash->setPixmap(artwork(devicePixelRatioF()));

    // The text labels are children of the picture label, so they are painted over the artwork and
    // their positions count from its corner.
    lblVersion = overlayLabel(vseSplash);
    QFont bold = lblVersion->font();
    bold.setBold(true);
    lblVersion->setFont(bold);
    lblVersion->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    lblCopyright = overlayLabel(vseSplash);
    lblCopyright->setGeometry(20, 200, Width - 40, 20);

    lblWarning = overlayLabel(vseSplash);
    lblWarning->setWordWrap(true);
    lblWarning->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Ends at y 280, just above the buttons, which start at 320 - 36 = 284.
    lblWarning->setGeometry(20, 224, Width - 40, 56);
    QFont small = lblWarning->font();
    small.setPointSizeF(small.pointSizeF() * 0.85);
    lblWarning->setFont(small);

    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setDefault(true);
    cmdOK->setGeometry(Width - 110, Height - 36, 90, 26);
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);

    cmdSysInfo = new QPushButton(QStringLiteral("&System Info..."), this);
    // Without this the button would become the default one on gaining the focus, and Enter would
    // no longer mean OK.
    cmdSysInfo->setAutoDefault(false);
    cmdSysInfo->setGeometry(Width - 230, Height - 36, 110, 26);
    connect(cmdSysInfo, &QPushButton::clicked, this, &frmSplash::StartSysInfo);
}

QString frmSplash::VersionText(const QString &version)
{
    const QStringList parts = version.split(u'.');
    auto part = [&parts](int i) { return QString::number(parts.value(i).toInt()); };
    return QStringLiteral("Version ") + part(0) + u'.' + part(1) + u'.' + part(2);
}

QStringList frmSplash::SystemInformationPrograms()
{
    return {QStringLiteral("hardinfo"), QStringLiteral("kinfocenter"), QStringLiteral("gnome-system-monitor"),
            QStringLiteral("mate-system-monitor"), QStringLiteral("xfce4-taskmanager")};
}

// Reads m_about, so Display must set it first.
void frmSplash::Form_Load()
{
    cmdOK->setVisible(m_about);
    // Shown only where the desktop has a system information program.
    cmdSysInfo->setVisible(m_about && !shell::FindProgram(SystemInformationPrograms()).isEmpty());
    lblWarning->setText(warningLine());
    lblVersion->setText(VersionText(appinfo::Version()));
    // The label has to take the size of its text before it is moved, because the move uses its
    // width to put the right edge at x 500. A label 90 wide starts at 410.
    lblVersion->adjustSize();
    lblVersion->move(Width - 20 - lblVersion->width(), 172);
    lblCopyright->setText(copyrightLine());
}

void frmSplash::Display(bool about)
{
    m_about = about;
    // A splash-screen window runs pending events while it is shown, which a
    // modal About box must not.
    setWindowFlags((about ? Qt::Dialog : Qt::SplashScreen) | Qt::FramelessWindowHint);
    Form_Load();
    // With an available area of 1920 by 1080 at the origin, the centre (959, 539) less the
    // window's own (259, 159) places the corner at (700, 380). Without a screen the position is
    // left to the window system.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    if (about) {
        exec();
        return;
    }
    show();
}

void frmSplash::StartSysInfo()
{
    // Searched again at the click, since the program may have gone since the button was shown. Not
    // finding one and failing to start one give the same message.
    const QString program = shell::FindProgram(SystemInformationPrograms());
    if (program.isEmpty() || !shell::StartProgram(program))
        MsgBox(QStringLiteral("System Information Is Unavailable At This Time"), vbOKOnly);
}
