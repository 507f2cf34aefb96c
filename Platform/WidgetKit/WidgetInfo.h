#pragma once

#include "Platform/WidgetKit/WidgetFamily.h"

#include <QList>
#include <QString>

namespace Platform {

// What a widget gallery shows of one widget, and the sizes it offers: everything known of a widget
// without asking its provider or drawing it.
struct WidgetInfo
{
    QString kind;
    QString displayName;
    QString description;
    QList<WidgetFamily> families;

    friend bool operator==(const WidgetInfo&, const WidgetInfo&) = default;
};

} // namespace Platform
