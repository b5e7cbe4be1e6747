#pragma once

#include <QDialog>

class DocumentHost;
class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

// "Find": finds text in the active document and replaces it, one occurrence at a time or
// all at once. It stays open beside the documents, and every button acts on whichever
// document window is active at the moment of the click. It deletes itself when closed.
class frmSearch : public QDialog
{
    Q_OBJECT

public:
    frmSearch(DocumentHost &host, QWidget *owner);

    // Replace mode: the replacement box and the two replace buttons are usable.
    void setReplaceMode(bool on);
    bool replaceMode() const;

    void FindNext();
    void Replace();
    void ReplaceAll();
    void Done();

    QLabel *Label2 = nullptr;
    QPlainTextEdit *Text1 = nullptr;  // the text to find
    QCheckBox *Check1 = nullptr;      // Match Case
    QCheckBox *Check2 = nullptr;      // Replace With:
    QPlainTextEdit *Text2 = nullptr;  // the replacement
    QPushButton *Command3 = nullptr;  // Done
    QPushButton *Command2 = nullptr;  // Find Next
    QPushButton *cmdReplace = nullptr;
    QPushButton *Command1 = nullptr;  // Replace All

private:
    void applyReplaceMode(bool on);
    // Find Next in the active document; the offset found, or -1 after saying so (nothing
    // is said for an empty text to find).
    int searchActiveDocument();
    // False, after saying message, when no document is open.
    bool documentOpen(const QString &message);
    // Says message in a box; the keyboard then comes back here, where it was.
    void tell(const QString &message);

    DocumentHost &m_host;
};
