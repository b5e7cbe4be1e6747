/*
 * Builds a dialog with a read-only filename label and a separator picker, and on OK reads the file
 * that label names into m_table. The label's text is the only source of the path, so the opener
 * must fill it before OK. The combo's separator name goes through cellSeparator before the read. A
 * failed read shows its error and rejects the dialog rather than leaving it open.
 */
#include "tableimporter.h"

#include "dialogs/dialogfields.h"
#include "platform/prompter.h"
#include "platform/waitcursor.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QVBoxLayout>

using namespace DialogFields;

// The caption and the file pattern, joined by "|".
const QString TableImporter::FileFilter = QStringLiteral("Delimited Text Files (*.txt)|*.txt");

TableImporter::TableImporter(ToolHost &host, QWidget *parent)
    : TagDialog(host, QStringLiteral("Delimited Text Table Importer"), parent)
{
    setObjectName(QStringLiteral("TableImporter"));
    auto *layout = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    lblFilename = new QLabel(this);
    lblFilename->setObjectName(QStringLiteral("lblFilename"));
    // Plain text, so a file name containing markup-like characters is shown as it stands.
    lblFilename->setTextFormat(Qt::PlainText);
    lblFilename->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    lblFilename->setWordWrap(true);
    lblFilename->setMinimumWidth(320);
    form->addRow(tr("Filename"), lblFilename);
    cboDelimiter = pickCombo(QStringLiteral("cboDelimiter"), {"Tab", "Semicolon", "Comma", "Space"}, this);
    // pickCombo starts with nothing picked, so Tab is chosen here to make OK read something.
    cboDelimiter->setCurrentIndex(0);
    addRow(form, tr("Cell &Separator"), cboDelimiter);
    layout->addLayout(form);
    addOkCancel(layout, QStringLiteral("Command2"), QStringLiteral("Command1"));
    setFirstField(cboDelimiter);
}

bool TableImporter::fieldsAccepted()
{
    DelimitedRead read;
    {
        // Scoped in braces so the busy cursor is gone before any error message appears.
        WaitCursor busy;
        read = readDelimitedFile(lblFilename->text(), cellSeparator(cboDelimiter->currentText()));
    }
    if (!read.ok()) {
        Prompter::current().message(read.error);
        // The file cannot be chosen again here: the import ends.
        reject();
        return false;
    }
    m_table = std::move(read.table);
    return true;
}
