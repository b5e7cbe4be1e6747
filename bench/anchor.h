#pragma once

#include <QString>

#include <memory>

class QsciScintilla;

// Scintilla's HTML lexer holding one document, for comparison runs.
class ScintillaAnchor
{
public:
    explicit ScintillaAnchor(const QString &text);
    ~ScintillaAnchor();
    // Drops every style and lexes the whole document again.
    void colourWholeDocument();
    int styleAt(int pos) const;

private:
    std::unique_ptr<QsciScintilla> m_editor;
};
