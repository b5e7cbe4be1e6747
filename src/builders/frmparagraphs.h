#pragma once

#include "dialogs/tagdialog.h"

#include <QTextEdit>

class QAction;
class QComboBox;
class QPushButton;
struct RichDocument;

// The paragraph builder's text box. The clipboard carries its text as RTF (and as plain
// text for other programs); a paste takes RTF when the clipboard holds it, else plain text.
class ParagraphEditor : public QTextEdit
{
    Q_OBJECT

public:
    static const QStringList RtfMimeTypes;
    // A paragraph's layout lets go of its shaped text once laid out, and each caret drawn in
    // it (every blink) then shapes the whole paragraph again: a paragraph longer than this
    // keeps it.
    static constexpr int LongParagraph = 10000;

    explicit ParagraphEditor(QWidget *parent = nullptr);

    // Replace the whole text, as an opened file does. Lines break at word boundaries, or
    // anywhere when the text holds an overlong word (see holdsOverlongWord).
    void replaceWithRich(const RichDocument &rich);
    void replaceWithPlain(const QString &text);

protected:
    QMimeData *createMimeDataFromSelection() const override;
    bool canInsertFromMimeData(const QMimeData *source) const override;
    void insertFromMimeData(const QMimeData *source) override;
    // Tab is a character here; Ctrl+Tab and Ctrl+Shift+Tab leave the box, as they leave any
    // text box that keeps Tab.
    void keyPressEvent(QKeyEvent *event) override;

private:
    // Empties the box and sets how its lines break for text, which then goes in: a change of
    // the wrapping lays out again whatever the box holds.
    void emptyToShow(QStringView text);
    void keepLongLayouts(int position, int removed, int added);
};

// The paragraph builder: text formatted in a small word processor, kept in RTF or text
// files; OK inserts it as XHTML inside a commented paragraph.
class frmParagraphs : public TagDialog
{
    Q_OBJECT

public:
    static const QString FileFilter;

    explicit frmParagraphs(ToolHost &host, QWidget *parent = nullptr);

    RichDocument document() const;

    ParagraphEditor *Text1 = nullptr;
    QPushButton *Command8 = nullptr;  // bold
    QPushButton *Command10 = nullptr; // italic
    QPushButton *Command11 = nullptr; // underline
    QPushButton *Command12 = nullptr; // strike-through
    QPushButton *Command3 = nullptr;  // bullets
    QPushButton *Command4 = nullptr;  // align left
    QPushButton *Command5 = nullptr;  // centre
    QPushButton *Command6 = nullptr;  // align right
    QPushButton *Command13 = nullptr; // font colour
    QComboBox *Combo1 = nullptr;      // font size
    QComboBox *Combo2 = nullptr;      // font name
    QAction *mnuOpenItem = nullptr, *mnuSaveItem = nullptr;
    QAction *mnuUndoItem = nullptr, *mnuCutItem = nullptr, *mnuCopyItem = nullptr, *mnuPasteItem = nullptr,
            *mnuSelectItem = nullptr;

protected:
    QString assemble() const override;

private:
    void buildMenus();
    void toggleBold();
    void toggleItalic();
    void toggleUnderline();
    void toggleStrikeOut();
    void toggleBullets();
    void align(Qt::Alignment alignment);
    void pickColor();
    void fontSizeChosen(int entry);
    void fontNameChosen(int entry);
    void showSelectionFont();
    void openFile();
    void saveFile();
    void backToText();

    ColorValue m_lastColor = 0;
};
