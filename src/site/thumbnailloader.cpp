#include "thumbnailloader.h"

#include <QMetaObject>

ThumbnailLoader::ThumbnailLoader(QObject *parent)
    : QObject(parent)
{
    // One reader: pictures arrive in column order and a small machine keeps a core free.
    m_pool.setMaxThreadCount(1);
}

ThumbnailLoader::~ThumbnailLoader()
{
    // The reader posts to this object; it must be done before the object goes.
    *m_cancelled = true;
    m_pool.waitForDone();
}

void ThumbnailLoader::start(const QStringList &paths)
{
    if (m_running)
        return;
    m_running = true;
    m_pool.start([this, paths, cancelled = m_cancelled] {
        for (int i = 0; i < paths.size() && !*cancelled; ++i) {
            ThumbnailPicture picture = loadThumbnail(paths[i]);
            QMetaObject::invokeMethod(this, [this, i, picture = std::move(picture)] { emit loaded(i, picture); },
                                      Qt::QueuedConnection);
        }
        QMetaObject::invokeMethod(this, [this] {
            m_running = false;
            emit finished();
        }, Qt::QueuedConnection);
    });
}
