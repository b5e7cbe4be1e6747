#include "programaccessibility.h"

#include "containeraccessible.h"
#include "directreaders.h"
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

QAccessible::UpdateHandler g_passOn = nullptr;

// Every event the program's objects report passes here on its way to the platform's bridge.
void filterUpdate(QAccessibleEvent *event)
{
    if (FieldAccessibility::heldBack(event))
        return;
    if (g_passOn) {
        g_passOn(event);
        return;
    }
    // The bridge takes events only when no handler stands before it.
    QAccessible::installUpdateHandler(nullptr);
    QAccessible::updateAccessibility(event);
    QAccessible::installUpdateHandler(filterUpdate);
}

} // namespace

namespace ProgramAccessibility {

void install()
{
    static const bool installed = [] {
        QAccessible::installFactory(factory);
        g_passOn = QAccessible::installUpdateHandler(filterUpdate);
        DirectReaders::install();
        return true;
    }();
    Q_UNUSED(installed)
}

} // namespace ProgramAccessibility
