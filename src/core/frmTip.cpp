/*
 * Shows a small dialog with one tip at a time from a built-in list. The constructor builds the
 * window, ticks the startup box, loads the tips and picks the first at random; after that "Next
 * Tip" walks through the list in order and starts over at its end. TipIndex counts from 1 and is
 * shared by ChooseTip, which moves it, and DisplayCurrentTip, which shows the text it points to.
 * While visible, the dialog follows the window of its parent by watching that window's move and
 * resize events.
 */
#include "frmTip.h"

#include "Screen.h"
#include "appinfo.h"
#include "settings.h"

#include <QCheckBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRandomGenerator>
#include <QVBoxLayout>

namespace {

// A light bulb: the panel's small picture.
QPixmap bulbPicture()
{
    QPixmap picture(40, 48);
    // A new pixmap has undefined content, so it is cleared first; being transparent, it lets the
    // white panel show round the bulb.
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0x80, 0x60, 0x10), 2));
    painter.setBrush(QColor(0xff, 0xe0, 0x66));
    painter.drawEllipse(QRectF(6, 2, 28, 28));
    painter.setBrush(QColor(0xb0, 0xb0, 0xb0));
    painter.drawRect(QRectF(13, 30, 14, 10));
    painter.drawLine(QPointF(13, 35), QPointF(27, 35));
    painter.drawLine(QPointF(16, 44), QPointF(24, 44));
    return picture;
}

} // namespace

QStringList frmTip::Tips()
{
    // The order here is the order in which "Next Tip" goes through them. Tips can be added or
    // removed freely, as ChooseTip works from the size of the list.
    return {
        QStringLiteral("You can customize the invoices with your logo.  Use the Setup / My Company / Logos screen to add your custom logo."),
        QStringLiteral("You can customize the report footers with your company information.  Use the Setup / My Company / Logos screen to add your custom report footer."),
        QStringLiteral("You can invoice your client for your fees as well as for all of their vendor fees, if you would like to offer the service of managing vendor payments."),
        QStringLiteral("If you buy event supplies at a wholesale price, mark them up and sell them to your client, you will need to collect and pay sales tax."),
        QStringLiteral("If your client reimburses you for the actual cost of purchasing event supplies for them, you will not need a sales tax license.  "),
        QStringLiteral("There is a Journal feature in the Event Info screen that allows you to easily document your conversations with your client.  "),
        QStringLiteral("Corvenna offers a formatted Excel spreadsheet that you can give to your clients to enter their guest data and you can then easily import it into the software.  The file is located under the Corvenna program group (Start/All Programs/Corvenna)"),
        QStringLiteral("The Corvenna web site contains sample clips of commonly used ceremony and reception music.  "),
        QStringLiteral("You can easily customize and print a budget pie graph to include in the packet that you give to new prospects.  Use the Suggested Budget feature on the Master Budget screen."),
        QStringLiteral("The average traditional wedding costs over $19,100."),
        QStringLiteral("In the Setup / Event Expense screen, select Bridal Consultant and add a line item for each package that you offer with a description of each.  Then as you create a quote for a customer - you can easily check off which package the customer is purchasing.  "),
        QStringLiteral("Under the Stationery Setup, you can add a stationery type for vendor letters and client contract.  That way you can easily modify and print each of these items for each event."),
        QStringLiteral("For general consultant reports, there is a print button at the top of each screen.  Individual event reports are all printed from the Reports screen in the event folder, except for the checklist, which is printed from the checklist screen."),
        QStringLiteral("Vendors must be added through the Event Professionals screen (in the Celebrix main screen) before they can be selected for an individual events."),
        QStringLiteral("Wedding party members are added through to the Master Guest List. They are designated as wedding party members by assigning them a role. "),
        QStringLiteral("Be sure to check the Staionery Setup for sample contracts, letters, and other forms."),
        QStringLiteral("Most consultants charge between 10% and 20% of the total event cost as their fees.  "),
        QStringLiteral("Some brides are starting to send out a 'Save the Date' letter to their guests prior to sending out the invitations.  This is especially important for out of town guests who need to consider making travel arrangements in advance. "),
        QStringLiteral("You can sort most summary lists/views in Celebrix by clicking the column header.  This works on the Events, Invoices, Checklists, and Event Professionals screens."),
        QStringLiteral("You can go directly to the Corvenna web site from the software by clicking on the image of the Corven at the top of your screen. "),
    };
}

frmTip::frmTip(QWidget *parent) : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setWindowTitle(QStringLiteral("Tip of the Day"));

    auto *panel = new QFrame(this);
    panel->setFrameShape(QFrame::StyledPanel);
    // A plain widget does not paint its own background unless asked, and the white set below would
    // not be sure to show. The text colour is fixed along with it, so that a dark theme does not
    // put light text on white.
    panel->setAutoFillBackground(true);
    QPalette white = panel->palette();
    white.setColor(QPalette::Window, Qt::white);
    white.setColor(QPalette::WindowText, Qt::black);
    panel->setPalette(white);
    auto *picture = new QLabel(panel);
    picture->setPixmap(bulbPicture());
    auto *heading = new QLabel(QStringLiteral("Did you know..."), panel);
    QFont headingFont = heading->font();
    headingFont.setBold(true);
    headingFont.setPointSizeF(headingFont.pointSizeF() * 1.3);
    heading->setFont(headingFont);
    lblTipText = new QLabel(panel);
    lblTipText->setWordWrap(true);
    lblTipText->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Keeps room for the longer tips, since the window has a fixed size and does not grow with the
    // text.
    lblTipText->setMinimumHeight(110);
    auto *panelLayout = new QGridLayout(panel);
    panelLayout->addWidget(picture, 0, 0, Qt::AlignTop);
    panelLayout->addWidget(heading, 0, 1);
    panelLayout->addWidget(lblTipText, 1, 1);
    panelLayout->setColumnStretch(1, 1);

    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setDefault(true);
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);
    cmdNextTip = new QPushButton(QStringLiteral("&Next Tip"), this);
    cmdNextTip->setAutoDefault(false);
    // The lambda is needed because clicked carries a bool of its own, false for a button that
    // cannot be checked. Passed on to ChooseTip, it would draw a random tip instead of the next
    // one.
    connect(cmdNextTip, &QPushButton::clicked, this, [this] { ChooseTip(true); });
    auto *buttons = new QVBoxLayout;
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdNextTip);
    buttons->addStretch();

    chkLoadTipsAtStartup = new QCheckBox(QStringLiteral("&Show Tips at Startup"), this);
    // Connected before the box is ticked below. A new check box starts unticked, so that tick
    // counts as a change and stores "1"; with the order reversed nothing would be written on
    // opening.
    connect(chkLoadTipsAtStartup, &QCheckBox::toggled, this, &frmTip::chkLoadTipsAtStartup_Click);

    auto *layout = new QGridLayout(this);
    layout->addWidget(panel, 0, 0);
    layout->addLayout(buttons, 0, 1);
    layout->addWidget(chkLoadTipsAtStartup, 1, 0);
    setFixedSize(460, 230);

    // Opening: the box is ticked (which writes the setting), a first tip is
    // drawn at random.
    chkLoadTipsAtStartup->setChecked(true);
    // The tips must be loaded before one is chosen: with an empty list ChooseTip sets the index to
    // 0 and the label stays blank.
    ReadTips();
    ChooseTip(false);
    Screen::SetBusy(false);
    // The window that opens the tip may still be growing to its maximised
    // size when the tip shows; the tip stays centred on it.
    if (parent)
        parent->window()->installEventFilter(this);
}

bool frmTip::eventFilter(QObject *watched, QEvent *event)
{
    // Before the dialog is visible its place is left to QDialog. The event is only observed and
    // goes on to the owner as usual.
    if (isVisible() && (event->type() == QEvent::Resize || event->type() == QEvent::Move))
        centreOverOwner();
    return QDialog::eventFilter(watched, event);
}

// Relies on a parent, which is there because the event filter is installed only when one was
// given.
void frmTip::centreOverOwner()
{
    const QRect owner = parentWidget()->window()->frameGeometry();
    const QRect own = frameGeometry();
    // Shifts the dialog by the distance between the two centres, both taken with their window
    // frames. With the owner's centre at (959, 539), its own at (500, 400) and its position at
    // (270, 280), it moves to (729, 419).
    move(pos() + owner.center() - own.center());
}

void frmTip::ReadTips()
{
    TipTexts = Tips();
}

// With next the index goes up by one and wraps, so with 20 tips 20 is followed by 1. Otherwise
// bounded(20) gives 0 to 19 and the added 1 makes it 1 to 20; the same tip may come up on two
// openings in a row. An empty list skips the draw, because there is no range to draw from.
void frmTip::ChooseTip(bool next)
{
    if (next) {
        ++TipIndex;
        if (TipIndex > TipTexts.size())
            TipIndex = 1;
    } else {
        TipIndex = TipTexts.isEmpty() ? 0 : int(QRandomGenerator::global()->bounded(int(TipTexts.size()))) + 1;
    }
    DisplayCurrentTip();
}

void frmTip::DisplayCurrentTip()
{
    // The index counts from 1 and the list from 0, so tip 20 is entry 19. The check leaves the
    // label alone when there are no tips, whatever the index is.
    if (!TipTexts.isEmpty())
        lblTipText->setText(TipTexts.value(TipIndex - 1));
}

// Runs on each change of the box, including the tick made in the constructor, so the setting is
// stored at once and does not depend on how the dialog is closed.
void frmTip::chkLoadTipsAtStartup_Click()
{
    SaveSetting(appinfo::SettingsName(), QStringLiteral("Options"), QStringLiteral("Show Tips at Startup"),
                chkLoadTipsAtStartup->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
}
