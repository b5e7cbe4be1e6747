#include "boxchars.h"

#include "textengine/richtextbox.h"

int BoxChars::length() const
{
    return m_box.length();
}

QChar BoxChars::at(int offset) const
{
    return m_box.charAt(offset);
}

QString BoxChars::mid(int offset, int count) const
{
    return m_box.textRange(offset, count);
}

QStringView BoxChars::stretchAt(int offset) const
{
    QStringView stretch;
    m_box.store().visit(offset, m_box.length() - offset, [&stretch](const QChar *chars, const quint32 *, int count, int) {
        stretch = QStringView(chars, count);
        return false;
    });
    return stretch;
}

int BoxChars::find(QStringView needle, int from, int to) const
{
    return m_box.store().find(needle, from, to, Qt::CaseSensitive);
}

int BoxChars::findAnyCase(QStringView needle, int from) const
{
    // Every match that ignores ASCII case also matches under Qt's wider folding, and is as
    // long; so the store's own search finds the candidates, and only those that differ in
    // some other letter are passed over.
    const TextStore &store = m_box.store();
    for (int at = store.find(needle, from, -1, Qt::CaseInsensitive); at >= 0;
         at = store.find(needle, at + 1, -1, Qt::CaseInsensitive)) {
        if (AsciiCase::equal(store.mid(at, int(needle.size())), needle))
            return at;
    }
    return -1;
}

int BoxChars::lineStart(int offset) const
{
    return m_box.lineStart(m_box.GetLineFromChar(offset));
}
