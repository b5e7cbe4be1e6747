#include "programaccessibility.h"

#include "containeraccessible.h"
#include "fieldaccessible.h"
#include "itemviewaccessible.h"
#include "tabbaraccessible.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QMdiSubWindow>
#include <QTabBar>

namespace {

// Asked for each class of object from its own down to QObject, before the toolkit's factory;
// the first interface given is the object's.
QAccessibleInterface *factory(const QString &className, QObject *object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    if (QAccessibleInterface *field = FieldAccessibility::factory(className, object))
        return field;
    if (auto *bar = qobject_cast<QTabBar *>(object))
        return TabBarAccessibility::create(bar);
    if (auto *view = qobject_cast<QAbstractItemView *>(object)) {
        if (QAccessibleInterface *accessible = ItemViewAccessibility::create(view))
            return accessible;
    }
    if (auto *window = qobject_cast<QMdiSubWindow *>(object))
        return ContainerAccessibility::createSubWindow(window);
    // Reached only when the toolkit knows no more special kind of the widget.
    if (className == QLatin1String("QWidget") || className == QLatin1String("QFrame")
        || className == QLatin1String("QDialogButtonBox"))
        return ContainerAccessibility::createPlain(static_cast<QWidget *>(object));
    return nullptr;
}

} // namespace

namespace ProgramAccessibility {

void install()
{
    QAccessible::installFactory(factory);
}

} // namespace ProgramAccessibility
