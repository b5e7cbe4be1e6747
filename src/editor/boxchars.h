#pragma once

#include "markup/markupchars.h"

class RichTextBox;

// The characters of a rich text box as the markup rules read them, searching through the
// box's own blocks and line index instead of copying its text.
class BoxChars final : public MarkupChars
{
public:
    explicit BoxChars(const RichTextBox &box) : m_box(box) {}
    int length() const override;
    QChar at(int offset) const override;
    QString mid(int offset, int count) const override;
    QStringView stretchAt(int offset) const override; // to the end of the block holding offset
    int find(QStringView needle, int from, int to = -1) const override;
    int findAnyCase(QStringView needle, int from) const override;
    int lineStart(int offset) const override;

private:
    const RichTextBox &m_box;
};
