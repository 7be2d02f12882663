#pragma once
// The program's icon, from the pictures built into it.
#include <QIcon>

QIcon programIcon();
