#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QList>
#include <QString>

// The contents of one application's settings file: sections of keys, names compared
// without regard to letter case. Every line is kept as it was read until its value changes,
// so a rewrite gives back bytes that do not decode as UTF-8 unchanged, along with comments,
// junk and keys the reader could not place (before any section or under a damaged header).
// Each line keeps its line end, CR LF or LF; lines made here end in CR LF when any line of
// the file did, else in LF. What is written reads back as what was read.
class SettingsFile
{
public:
    static SettingsFile parse(QByteArrayView bytes);
    QByteArray serialize() const;

    // Null when the section or the key is absent.
    const QString *value(const QString &section, const QString &key) const;
    // Creates the section and the key when they are absent. An unchanged value keeps its line.
    void setValue(const QString &section, const QString &key, const QString &value);
    // False when the section is absent.
    bool removeSection(const QString &section);
    bool hasSections() const { return !m_sections.isEmpty(); }

private:
    // How a line read ended; Usual for a line made here, and for a last line without an end.
    enum class LineEnd : quint8 { Lf, CrLf, Usual };

    struct Entry
    {
        QString name;
        QString value;
        QByteArray line; // as read; empty once the value changed
        LineEnd end = LineEnd::Usual;
    };
    struct Line // in a section: a key, or a line kept as it stood
    {
        bool isKey;
        QString keyId;
        QByteArray text;
        LineEnd end = LineEnd::Usual;
    };
    struct Section
    {
        QString name;
        QByteArray header; // as read; empty for a section made here
        LineEnd headerEnd = LineEnd::Usual;
        QList<Line> lines;
        QHash<QString, Entry> entries;
    };
    struct Block // at the top level: a section, or a line outside every section
    {
        bool isSection;
        QString sectionId;
        QByteArray text;
        LineEnd end = LineEnd::Usual;
    };

    void appendLine(QByteArray &out, QByteArrayView line, LineEnd end) const;

    QList<Block> m_blocks;
    QHash<QString, Section> m_sections; // by case-folded name
    bool m_byteOrderMark = false;       // the file began with one, and is written with it
    bool m_crLf = false;                // a line of the file ended (or must end) in CR LF
};
