#pragma once

#include "platform/pagefetcher.h"

class QWidget;

// Fetches url while a progress dialog over parent (objectName "fetchProgress") shows what
// has arrived and offers Cancel ("fetchCancel"; Escape and the close box do the same).
// The program keeps handling events meanwhile; the dialog only keeps the user from
// starting other commands. Returns when the page is whole, the fetch failed or the user
// cancelled it.
FetchedPage fetchPageShowingProgress(QWidget *parent, const QUrl &url, const FetchLimits &limits = {});
