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
    struct Entry
    {
        QString name;
        QString value;
        QByteArray line; // as read; empty once the value changed
    };
    struct Line // in a section: a key, or a line kept as it stood
    {
        bool isKey;
        QString keyId;
        QByteArray text;
    };
    struct Section
    {
        QString name;
        QByteArray header; // as read; empty for a section made here
        QList<Line> lines;
        QHash<QString, Entry> entries;
    };
    struct Block // at the top level: a section, or a line outside every section
    {
        bool isSection;
        QString sectionId;
        QByteArray text;
    };

    QList<Block> m_blocks;
    QHash<QString, Section> m_sections; // by case-folded name
    bool m_byteOrderMark = false;       // the file began with one, and is written with it
};
