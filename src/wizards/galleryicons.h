#pragma once

#include "newwizards.h"

#include <QPixmap>

// The gallery's 32 by 32 icon for an item: a page with a mark that tells what it starts.
QPixmap galleryIcon(NewChoice item);
