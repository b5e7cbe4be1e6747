#pragma once

#include <QString>

// The program's own folder in the user's cache: $XDG_CACHE_HOME/quorvanex (by default
// ~/.cache/quorvanex). It holds scratch files nobody else should read, so it is made on
// first use for its owner alone. Empty when it cannot be made.
QString programCacheFolder();

// The folder name below the program's cache folder, made (or narrowed) for the owner alone.
// Empty when it cannot be made.
QString programCacheSubfolder(const QString &name);
