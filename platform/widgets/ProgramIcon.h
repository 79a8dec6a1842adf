// The application icon, from the program's embedded resources.
#pragma once

#include <QIcon>

QIcon programIcon();
