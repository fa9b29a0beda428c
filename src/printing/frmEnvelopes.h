#pragma once

#include "PaperSetPage.h"

class QGroupBox;
class QPlainTextEdit;
class QPushButton;
struct EnvelopePaper;

// "Envelopes for the:": the envelope sets of the event's sub-events, each
// with its paper and address positions, its return address and the name
// texts of its envelopes, of which the ticked ones print one per envelope.
class frmEnvelopes : public PaperSetPage
{
    Q_OBJECT
public:
    explicit frmEnvelopes(PageHost &host, QWidget *parent = nullptr);

    // Prints the ticked texts of the set shown through the preview window.
    void PrintEnvelope();

    // The set's paper and positions as the "Envelope Setup" panel writes them.
    static QString EnvelopeDescription(const EnvelopePaper &paper);

    QGroupBox *vseSetup;       // "Envelope Setup"
    QPlainTextEdit *txtEnvelopeDescription;
    QPushButton *cmdSetup;     // "Edit"
    QGroupBox *vseReturn;      // "Return Address"
    QPlainTextEdit *txtReturn;

protected:
    void showSet(const PanelSettings &settings) override;
    void setEmpty(bool empty) override;

private:
    void cmdSetup_Click();
    bool txtReturn_Validate();
    // The printer of the set: its own while it is installed, else the
    // default printer, after saying so and forgetting the set's.
    QString printerOf(const EnvelopePaper &paper);
};
