#include "desktopapplications.h"

#include <QMimeDatabase>

// GIO's headers name a member "signals", which Qt's keyword would rewrite.
#undef signals
#include <gio/gdesktopappinfo.h>
#include <gio/gio.h>

#include <memory>

namespace {

struct Unref
{
    void operator()(gpointer object) const { g_object_unref(object); }
};
using AppInfo = std::unique_ptr<GAppInfo, Unref>;

struct ListFree
{
    void operator()(GList *list) const { g_list_free_full(list, g_object_unref); }
};
using AppList = std::unique_ptr<GList, ListFree>;

bool holds(const AppList &apps, GAppInfo *app)
{
    for (const GList *item = apps.get(); item; item = item->next) {
        if (g_app_info_equal(static_cast<GAppInfo *>(item->data), app))
            return true;
    }
    return false;
}

// A desktop entry the user deleted (Hidden) starts nothing, though a cache may still list it.
bool usable(GAppInfo *app)
{
    return !G_IS_DESKTOP_APP_INFO(app) || !g_desktop_app_info_get_is_hidden(G_DESKTOP_APP_INFO(app));
}

QString idOf(GAppInfo *app)
{
    return QString::fromUtf8(g_app_info_get_id(app));
}

} // namespace

QString defaultApplicationFor(const QString &mimeType)
{
    const QByteArray type = mimeType.toUtf8();
    const AppList recommended(g_app_info_get_recommended_for_type(type.constData())); // for the type itself
    const AppList fallback(g_app_info_get_fallback_for_type(type.constData()));       // for types it belongs to
    const AppInfo chosen(g_app_info_get_default_for_type(type.constData(), FALSE));
    // GIO falls back on the programs for a type this one belongs to; those do not count.
    if (chosen && usable(chosen.get()) && (holds(recommended, chosen.get()) || !holds(fallback, chosen.get())))
        return idOf(chosen.get());
    for (const GList *item = recommended.get(); item; item = item->next) {
        if (auto *app = static_cast<GAppInfo *>(item->data); usable(app))
            return idOf(app);
    }
    return {};
}

QString mimeTypeForFileName(const QString &path)
{
    return QMimeDatabase().mimeTypeForFile(path, QMimeDatabase::MatchExtension).name();
}
