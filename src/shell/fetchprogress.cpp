#include "fetchprogress.h"

#include "platform/commandwait.h"

#include <QEventLoop>
#include <QLocale>
#include <QProgressDialog>
#include <QPushButton>

namespace {

const QString Fetching = QStringLiteral("Getting code from online web page.");

// A fast fetch ends before the dialog would flash up.
constexpr int ShowAfterMs = 400;

} // namespace

FetchedPage fetchPageShowingProgress(QWidget *parent, const QUrl &url, const FetchLimits &limits)
{
    QProgressDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("fetchProgress"));
    dialog.setWindowTitle(QStringLiteral("Open From Internet"));
    dialog.setAccessibleName(QStringLiteral("Page download"));
    dialog.setLabelText(Fetching);
    auto *cancel = new QPushButton(QStringLiteral("Cancel"), &dialog);
    cancel->setObjectName(QStringLiteral("fetchCancel"));
    // Replacing the dialog's own button outright would keep its Escape shortcut beside the
    // one the new button brings, and two shortcuts on one key leave Escape doing nothing.
    dialog.setCancelButton(nullptr);
    dialog.setCancelButton(cancel);
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.setAutoClose(false);
    dialog.setAutoReset(false);
    dialog.setRange(0, 0); // busy until a size is known
    dialog.setMinimumDuration(ShowAfterMs);
    dialog.setValue(0); // starts the count to showing

    const CommandWait wait;
    PageFetch fetch;
    QEventLoop loop;
    QObject::connect(&fetch, &PageFetch::finished, &loop, &QEventLoop::quit);
    QObject::connect(&dialog, &QProgressDialog::canceled, &fetch, &PageFetch::cancel);
    // Queued: a modal dialog handles events while it takes a value, which must not happen
    // inside the network reply's own signal.
    QObject::connect(
        &fetch, &PageFetch::progress, &dialog,
        [&dialog](qint64 received, qint64 total) {
            dialog.setLabelText(Fetching + u'\n'
                                + QStringLiteral("%1 received").arg(QLocale().formattedDataSize(received)));
            // Busy while no size is known; setting the minimum again would put off showing.
            if (total > 0) {
                dialog.setRange(0, 1000);
                dialog.setValue(int(std::min<qint64>(received, total) * 1000 / total));
            }
        },
        Qt::QueuedConnection);

    fetch.start(url, limits);
    if (fetch.isRunning())
        loop.exec();
    return fetch.result();
}
