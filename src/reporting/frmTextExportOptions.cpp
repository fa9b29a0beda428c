#include "frmTextExportOptions.h"

#include "filedialog.h"

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <array>

namespace {
// Twips of the form's layout at the screen's 15 twips a pixel.
QRect formTwips(int left, int top, int width, int height)
{
    return QRect(left / 15, top / 15, width / 15, height / 15);
}
} // namespace

frmTextExportOptions::frmTextExportOptions(QWidget *parent) : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setWindowTitle(QStringLiteral("Text Export Options"));
    setFixedSize(6570 / 15, 1545 / 15);
    auto label = [this](const QString &text, int top) {
        auto *l = new QLabel(text, this);
        l->setGeometry(formTwips(120, top, 1095, 300));
        return l;
    };
    const std::array<QLabel *, 3> captions{label(QStringLiteral("File Name"), 120), label(QStringLiteral("Field Delimiter"), 480),
                                           label(QStringLiteral("Page Delimiter"), 840)};
    txtFileName = new QLineEdit(this);
    txtFileName->setGeometry(formTwips(1320, 120, 3495, 305));
    btnOpen = new QPushButton(QStringLiteral("..."), this);
    btnOpen->setGeometry(formTwips(4800, 120, 255, 305));
    txtFieldDelimiter = new QLineEdit(this);
    txtFieldDelimiter->setGeometry(formTwips(1320, 480, 3735, 305));
    txtPageDelimiter = new QLineEdit(this);
    txtPageDelimiter->setGeometry(formTwips(1320, 840, 3735, 305));
    captions[0]->setBuddy(txtFileName);
    captions[1]->setBuddy(txtFieldDelimiter);
    captions[2]->setBuddy(txtPageDelimiter);
    btnOpen->setAccessibleName(QStringLiteral("Choose the file"));
    chkSuppressBlank = new QCheckBox(QStringLiteral("Suppress Blank Lines"), this);
    chkSuppressBlank->setGeometry(formTwips(1320, 1200, 3735, 255));
    btnOK = new QPushButton(QStringLiteral("&OK"), this);
    btnOK->setGeometry(formTwips(5160, 120, 1335, 375));
    btnOK->setEnabled(false);
    btnOK->setDefault(true);
    btnCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    btnCancel->setGeometry(formTwips(5160, 600, 1335, 375));
    connect(txtFileName, &QLineEdit::textChanged, this, [this](const QString &text) { btnOK->setEnabled(!text.trimmed().isEmpty()); });
    connect(btnOK, &QPushButton::clicked, this, [this] {
        Cancelled = false;
        accept();
    });
    connect(btnCancel, &QPushButton::clicked, this, [this] {
        Cancelled = true;
        reject();
    });
    connect(btnOpen, &QPushButton::clicked, this, &frmTextExportOptions::browse);
}

void frmTextExportOptions::browse()
{
    const std::optional<QString> path = filedialog::GetExportFileName(this, QStringLiteral("Export to Text"), QString(),
                                                                    QStringLiteral("Text Files (*.txt);;All Files (*.*)"));
    if (path)
        txtFileName->setText(QDir::toNativeSeparators(*path));
}
