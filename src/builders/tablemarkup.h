#pragma once

#include "tablemodel.h"

#include <QString>

// The table block the builder inserts: framed by "<!-- Begin Table -->" and
// "<!-- End Table -->", lines joined with CR LF, no line break after the last. Attribute
// values go out as typed; only the cell texts are escaped.
QString tableMarkup(const TableModel &table, const TableSettings &settings);
