#pragma once

#include "sitelist.h"

// The files of one folder (no folders, no hidden files), sorted without regard to case.
class FileList : public SiteList
{
    Q_OBJECT

public:
    explicit FileList(QWidget *parent = nullptr);

    QString Path() const { return m_path; }
    // False, and nothing changes, when the folder cannot be listed. Setting the same folder
    // again re-reads it like Refresh.
    bool setPath(const QString &path);
    QString FileName() const; // the selected file's name, "" when none
    int ListIndex() const;    // -1 when none
    void setListIndex(int index);
    // Re-reads the folder, keeping the selected file when it is still there.
    void Refresh();
    // The names listed: patterns such as "*.htm;*.html", matched without regard to case;
    // empty lists every file. Setting it re-reads the folder.
    QString Pattern() const { return m_pattern; }
    void setPattern(const QString &pattern);

signals:
    // Double-click on a file or Enter in the list.
    void fileActivated();

protected:
    void enterPressed() override { emit fileActivated(); }

private:
    void fill(const QString &keepName);
    void fitLongestName(const QStringList &names);

    QString m_path;
    QString m_pattern;
};
