#pragma once

#include <QIcon>

// The program's icon: the orange X of the splash on a blue tile, drawn at each size.
QIcon programIcon();
