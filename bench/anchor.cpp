/*
 * Holds one QsciScintilla editor with an HTML lexer and the given text; colourWholeDocument clears
 * every style and restyles the whole text, after which styleAt reads one position's style.
 */
#include "anchor.h"

#include <Qsci/qscilexerhtml.h>
#include <Qsci/qsciscintilla.h>

ScintillaAnchor::ScintillaAnchor(const QString &text)
    : m_editor(std::make_unique<QsciScintilla>())
{
    m_editor->setLexer(new QsciLexerHTML(m_editor.get()));
    m_editor->setEolMode(QsciScintilla::EolWindows);
    m_editor->setText(text);
}

ScintillaAnchor::~ScintillaAnchor() = default;

void ScintillaAnchor::colourWholeDocument()
{
    m_editor->SendScintilla(QsciScintillaBase::SCI_CLEARDOCUMENTSTYLE);
    // An end of -1 makes Scintilla colour through to the document's end.
    m_editor->SendScintilla(QsciScintillaBase::SCI_COLOURISE, 0L, -1L);
}

int ScintillaAnchor::styleAt(int pos) const
{
    return int(m_editor->SendScintilla(QsciScintillaBase::SCI_GETSTYLEAT, long(pos)));
}
