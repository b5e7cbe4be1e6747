#pragma once

#include "thumbnails.h"

#include <QObject>
#include <QThreadPool>

#include <atomic>
#include <memory>

// Reads thumbnails one after the other away from the user-interface thread and hands each
// back there as it is ready, so a folder of many or large pictures never freezes the
// program. Destroying the loader stops it after the picture under way.
class ThumbnailLoader : public QObject
{
    Q_OBJECT

public:
    explicit ThumbnailLoader(QObject *parent = nullptr);
    ~ThumbnailLoader() override;

    // Starts reading the pictures at paths; once per loader.
    void start(const QStringList &paths);
    bool isRunning() const { return m_running; }

signals:
    void loaded(int index, const ThumbnailPicture &picture);
    void finished();

private:
    QThreadPool m_pool;
    std::shared_ptr<std::atomic_bool> m_cancelled = std::make_shared<std::atomic_bool>(false);
    bool m_running = false;
};
