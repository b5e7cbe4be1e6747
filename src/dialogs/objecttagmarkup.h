#pragma once

#include "registeredcontrols.h"

#include <QString>
#include <QStringView>
#include <QtGlobal>

// How the object tag builder writes its tags.
struct ObjectTagOptions
{
    bool tagClassId = true; // name the CLSID even when the control has a ProgID
    bool obj = true;        // an object element, else an insert element
    quint8 tagCase = 0;     // the tag's own words: 0 upper case, 1 lower case, 2 first letter upper
    bool lines = true;      // one attribute per line, indented by a Tab; else all on one line
    qint16 width = 80;
    qint16 height = 30;
    quint8 inclCode = 0;    // nonzero: add the CodeBase attribute
    QString code = QStringLiteral("http://");

    friend bool operator==(const ObjectTagOptions &, const ObjectTagOptions &) = default;
};

// word in a letter case: 0 upper, 1 lower, 2 the first character upper and the rest lower;
// "" for any other case.
QString ApplyCase(const QString &word, int letterCase);
// text without a leading "{" and a trailing "}", each only when present.
QString RemoveBraces(const QString &text);

// The tag of one control.
QString objectTag(const ControlRow &control, const ObjectTagOptions &options);
// The tags of the chosen controls between the builder's two comment lines.
QString objectTagBlock(const QList<ControlRow> &chosen, const ObjectTagOptions &options);
// What the options dialog shows: the tag of the chosen row, or of row 0 when none is chosen,
// or "No controls registered." for an empty table.
QString objectTagPreview(const ControlTable &table, int chosenRow, const ObjectTagOptions &options);

// A width or height as typed: its leading number ("" and other text give 0), rounded half
// to even and held within the range the option keeps.
qint16 objectTagDimension(QStringView text);
