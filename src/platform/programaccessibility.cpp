#include "programaccessibility.h"

#include "fieldaccessible.h"

#include <QAccessible>

namespace {

// Asked for each class of object from its own down to QObject, before the toolkit's factory;
// the first interface given is the object's.
QAccessibleInterface *factory(const QString &className, QObject *object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    if (QAccessibleInterface *field = FieldAccessibility::factory(className, object))
        return field;
    return nullptr;
}

} // namespace

namespace ProgramAccessibility {

void install()
{
    QAccessible::installFactory(factory);
}

} // namespace ProgramAccessibility
