#include "previewbrowser.h"

#include "localpreviews.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QVBoxLayout>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>
#include <QWebEngineView>

#include <functional>
#include <variant>

namespace {

// The engine does not always tell the page's scroll position (inside a maximised document
// window it keeps answering 0), so each document reports it itself, from a script of its
// own world that the page's scripts cannot see, throttled while the page scrolls. The
// same script keeps the engine from putting a reloaded preview back where the last one
// was: the program's own refresh decides where a page starts.
const QString ScrollMarker = QStringLiteral("\u0001qx-scroll ");

QWebEngineScript scrollReporter()
{
    QWebEngineScript script;
    script.setName(QStringLiteral("qx-scroll-reporter"));
    script.setWorldId(QWebEngineScript::ApplicationWorld);
    script.setInjectionPoint(QWebEngineScript::DocumentCreation);
    script.setRunsOnSubFrames(false);
    script.setSourceCode(QStringLiteral(
        "(function () {"
        "  try { history.scrollRestoration = 'manual'; } catch (e) {}"
        "  var last = -1, pending = false;"
        "  function report() {"
        "    pending = false;"
        "    var y = Math.round(window.scrollY || 0);"
        "    if (y !== last) { last = y; console.debug('\u0001qx-scroll ' + y); }"
        "  }"
        "  window.addEventListener('scroll', function () {"
        "    if (!pending) { pending = true; setTimeout(report, 30); }"
        "  }, { passive: true, capture: true });"
        "  report();"
        "})();"));
    return script;
}

} // namespace

class PreviewPage : public QWebEnginePage
{
public:
    PreviewPage(QWebEngineProfile *profile, std::function<void()> windowRefused, std::function<void(int)> scrolled,
                QObject *parent)
        : QWebEnginePage(profile, parent)
        , m_windowRefused(std::move(windowRefused))
        , m_scrolled(std::move(scrolled))
    {
        scripts().insert(scrollReporter());
        QWebEngineSettings *s = settings();
        s->setAttribute(QWebEngineSettings::JavascriptEnabled, true);
        // Nothing fetched that the preview does not show, and no pings or lookups ahead.
        s->setAttribute(QWebEngineSettings::AutoLoadIconsForPage, false);
        s->setAttribute(QWebEngineSettings::TouchIconsEnabled, false);
        s->setAttribute(QWebEngineSettings::DnsPrefetchEnabled, false);
        s->setAttribute(QWebEngineSettings::HyperlinkAuditingEnabled, false);
        // Local pages come through the preview scheme (see previeworigins.h); none may
        // load file addresses.
        s->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
        // The editing pane keeps the keyboard while the preview loads.
        s->setAttribute(QWebEngineSettings::FocusOnNavigationEnabled, false);
        // Pages written by the program without a declared character set are UTF-8.
        s->setDefaultTextEncoding(QStringLiteral("UTF-8"));
    }

protected:
    QWebEnginePage *createWindow(WebWindowType) override
    {
        m_windowRefused();
        return nullptr;
    }

    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString &message, int line,
                                  const QString &source) override
    {
        if (message.startsWith(ScrollMarker)) {
            bool ok = false;
            const int offset = message.mid(ScrollMarker.size()).toInt(&ok);
            if (ok)
                m_scrolled(offset);
            return;
        }
        QWebEnginePage::javaScriptConsoleMessage(level, message, line, source);
    }

private:
    std::function<void()> m_windowRefused;
    std::function<void(int)> m_scrolled;
};

namespace {

// What Navigate loads for target: a web address, or a local file (its absolute path);
// nothing when it cannot load it.
std::optional<std::variant<QUrl, QString>> previewTarget(const QString &target)
{
    const QString text = target.trimmed();
    if (text.isEmpty())
        return std::nullopt;
    // At least two letters, so that a drive letter never passes for a scheme.
    static const QRegularExpression scheme(QStringLiteral("^([A-Za-z][A-Za-z0-9+.-]+):"));
    const QRegularExpressionMatch match = scheme.match(text);
    if (!match.hasMatch())
        return QFileInfo(target).absoluteFilePath();

    const QUrl url(text);
    if (!url.isValid())
        return std::nullopt;
    const QString name = match.captured(1).toLower();
    if (name == u"file" && url.isLocalFile())
        return url.toLocalFile();
    if ((name == u"http" || name == u"https") && !url.host().isEmpty())
        return url;
    return std::nullopt;
}

} // namespace

PreviewBrowser::PreviewBrowser(QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
}

// The browser engine starts with the first page: a document that never shows a preview
// costs nothing, and opening a window stays quick.
void PreviewBrowser::startEngine()
{
    if (m_view)
        return;
    // Without a storage name the profile is off the record: cache and cookies stay in memory.
    m_profile = new QWebEngineProfile(this);
    m_previews = new LocalPreviews(m_profile);
    m_page = new PreviewPage(
        m_profile, [this] { QMetaObject::invokeMethod(this, [this] { emit NewWindow2(); }, Qt::QueuedConnection); },
        [this](int offset) { m_reportedScroll = offset; }, this);
    m_previews->follow(m_page);
    m_view = new QWebEngineView(this);
    // The keyboard that enters the pane enters the view, so readers hear it by the pane's name.
    m_view->setAccessibleName(accessibleName());
    m_view->setPage(m_page);
    layout()->addWidget(m_view);

    connect(m_page, &QWebEnginePage::loadStarted, this, [this] {
        ++m_loadSerial;
        m_reportedScroll.reset();
    });
    connect(m_page, &QWebEnginePage::loadFinished, this, [this] { readTitle(true); });
    connect(m_page, &QWebEnginePage::titleChanged, this, [this] {
        if (m_shown)
            readTitle(false);
    });
}

PreviewBrowser::~PreviewBrowser()
{
    // Deleting the page answers its pending script calls; they must find nothing to do.
    ++m_loadSerial;
    // The engine wants every page gone before its profile.
    delete m_view;
    delete m_page;
}

bool PreviewBrowser::Navigate(const QString &target)
{
    const auto resolved = previewTarget(target);
    if (!resolved)
        return false;
    startEngine();
    if (const QString *path = std::get_if<QString>(&*resolved))
        m_page->load(m_previews->urlForFile(*path));
    else
        m_page->load(std::get<QUrl>(*resolved));
    return true;
}

void PreviewBrowser::showPage(const MemoryPage &page)
{
    startEngine();
    m_page->load(m_previews->urlForPage(page));
}

std::optional<int> PreviewBrowser::scrollTop() const
{
    if (!m_shown)
        return std::nullopt;
    if (m_reportedScroll)
        return m_reportedScroll;
    return qRound(m_page->scrollPosition().y());
}

QWebEnginePage *PreviewBrowser::page() const
{
    return m_page;
}

QUrl PreviewBrowser::shownUrl() const
{
    const QUrl url = m_page->url();
    if (const std::optional<QString> file = m_previews->fileForUrl(url))
        return QUrl::fromLocalFile(*file);
    return url;
}

std::optional<QString> PreviewBrowser::Title() const
{
    if (!m_shown)
        return std::nullopt;
    return m_title;
}

// The engine's title is the address when a page has none, so the document is asked.
// A finished load counts as shown only once its title is known, so that whoever hears
// NavigateComplete2 reads the new page's title.
void PreviewBrowser::readTitle(bool completesNavigation)
{
    const quint64 serial = m_loadSerial;
    m_page->runJavaScript(QStringLiteral("document.title"), QWebEngineScript::ApplicationWorld,
                          [this, serial, completesNavigation](const QVariant &result) {
        if (serial != m_loadSerial)
            return;
        m_title = result.toString();
        if (!completesNavigation)
            return;
        m_shown = true;
        emit NavigateComplete2(shownUrl());
    });
}
