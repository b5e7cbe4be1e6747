#pragma once

#include "formats/asciicase.h"

#include <QString>
#include <QStringView>

#include <algorithm>

// The characters of a document, read only where a rule needs them, so that the markup rules
// cost what the construct around the caret costs, never what the document costs. Offsets
// are 0-based; line breaks are CR LF.
class MarkupChars
{
public:
    virtual ~MarkupChars() = default;
    virtual int length() const = 0;
    virtual QChar at(int offset) const = 0; // inside the text
    virtual QString mid(int offset, int count) const = 0;
    // The characters from offset on that lie together in memory: to the end of the text or
    // of the piece of it that is kept in one place; empty at the end. Reading a whole text
    // through these copies none of it.
    virtual QStringView stretchAt(int offset) const = 0;
    // The first needle lying within [from, to) (to -1: the end of the text); -1 when none.
    virtual int find(QStringView needle, int from, int to = -1) const = 0;
    // The first needle at from or later, the case of ASCII letters ignored (see AsciiCase);
    // -1 when none.
    virtual int findAnyCase(QStringView needle, int from) const = 0;
    // Where the line holding offset starts: just after the last line break before it.
    virtual int lineStart(int offset) const = 0;
};

// The characters of a text in memory.
class StringChars final : public MarkupChars
{
public:
    explicit StringChars(QStringView text) : m_text(text) {}
    int length() const override { return int(m_text.size()); }
    QChar at(int offset) const override { return m_text[offset]; }
    QString mid(int offset, int count) const override { return m_text.mid(offset, count).toString(); }
    QStringView stretchAt(int offset) const override
    {
        return m_text.sliced(std::clamp<qsizetype>(offset, 0, m_text.size()));
    }
    int find(QStringView needle, int from, int to = -1) const override
    {
        const QStringView text = to < 0 ? m_text : m_text.first(std::clamp<qsizetype>(to, 0, m_text.size()));
        return int(text.indexOf(needle, std::max(from, 0)));
    }
    int findAnyCase(QStringView needle, int from) const override
    {
        return int(AsciiCase::indexOf(m_text, needle, std::max(from, 0)));
    }
    int lineStart(int offset) const override
    {
        return offset <= 0 ? 0 : int(m_text.lastIndexOf(u'\n', std::min<qsizetype>(offset, m_text.size()) - 1)) + 1;
    }

private:
    QStringView m_text;
};
