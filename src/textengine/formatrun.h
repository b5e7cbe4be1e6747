#pragma once

#include <QtGlobal>

// A stretch of characters whose format bits under mask take the bits of value (see
// CharFormat).
struct FormatRun
{
    int start;
    int length;
    quint32 mask;
    quint32 value;
};
