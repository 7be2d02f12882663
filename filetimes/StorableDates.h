#pragma once
// Header dates checked against the times a volume keeps, before a run sets
// any: a date the volume would keep as another is refused, never clamped.
#include "platform/StorableTimes.h"

#include <QString>

// Why a creation or modified date text would not be kept as given, naming the
// range that is kept; empty when both would be (or are no dates at all, which
// set nothing).
QString unstorableDateMessage(const QString& creationText, const QString& modifiedText,
                              const StorableTimes& times);
