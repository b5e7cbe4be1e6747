/*
 * Turns a browser-engine page inside a widget into an editor. LoadPage arms a single navigation
 * through EditPage, which refuses every other main-frame load and every new window. When that load
 * finishes, the page is switched to design mode from the application script world, and only then
 * does m_loaded become true for ExecCommand and isLoaded. m_loadSerial ties each asynchronous
 * script answer to the load it was asked about, and m_engineGone marks a dead render process.
 */
#include "pageeditbox.h"

#include "enginesurface.h"
#include "localpreviews.h"
#include "prompter.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QUrl>
#include <QVBoxLayout>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineSettings>
#include <QWebEngineView>

// Only the loads the control starts itself reach the page's frame: a link, a refresh or a
// form would take the edited page away.
class EditPage : public QWebEnginePage
{
public:
    // Besides the page's scripts, this turns off icon loading, DNS prefetch, hyperlink auditing,
    // plugins and file URL access, and it reads pages without a declared encoding as UTF-8.
    EditPage(QWebEngineProfile *profile, QObject *parent) : QWebEnginePage(profile, parent)
    {
        QWebEngineSettings *s = settings();
        // The page's own scripts stay inert; the program's script world still runs.
        s->setAttribute(QWebEngineSettings::JavascriptEnabled, false);
        s->setAttribute(QWebEngineSettings::AutoLoadIconsForPage, false);
        s->setAttribute(QWebEngineSettings::TouchIconsEnabled, false);
        s->setAttribute(QWebEngineSettings::DnsPrefetchEnabled, false);
        s->setAttribute(QWebEngineSettings::HyperlinkAuditingEnabled, false);
        s->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
        s->setAttribute(QWebEngineSettings::PluginsEnabled, false);
        s->setDefaultTextEncoding(QStringLiteral("UTF-8"));
    }

    // Arms exactly one main-frame navigation; the next acceptNavigationRequest for the main frame
    // consumes the flag, whatever that navigation is.
    void allowNextLoad() { m_loadAllowed = true; }

protected:
    bool acceptNavigationRequest(const QUrl &, NavigationType, bool isMainFrame) override
    {
        if (!isMainFrame)
            return true; // a frame inside the page shows what it holds
        // Reading and clearing the flag together makes the permission one-shot, so a link followed
        // after the load is refused.
        const bool allowed = m_loadAllowed;
        m_loadAllowed = false;
        return allowed;
    }
    // A page's request to open a window never gets one.
    QWebEnginePage *createWindow(WebWindowType) override { return nullptr; }

private:
    bool m_loadAllowed = false;
};

namespace {

// text as a script's string literal.
QString scriptString(const QString &text)
{
    // A one-element JSON array quotes and escapes the text, and dropping the brackets leaves the
    // literal. For example, a"b becomes ["a\"b"], which becomes "a\"b".
    const QByteArray json = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(json.mid(1, json.size() - 2));
}

// Editing mode over the whole page, and the commands writing elements (<b>, <font>), not
// style attributes, as pages of this kind are written. The engine takes typing into the
// page only once an element has had the focus, so the body takes it at once.
const QString EnterEditing = QStringLiteral(
    "(function () {"
    "  document.designMode = 'on';"
    "  try { document.execCommand('styleWithCSS', false, false); } catch (e) {}"
    "  if (document.body) { document.body.blur(); document.body.focus(); }"
    "  return document.designMode === 'on';"
    "})()");

// Yields the doctype, when there is one, on its own line, followed by the root element's current
// markup.
const QString PageMarkup = QStringLiteral(
    "(function () {"
    "  var text = '';"
    "  if (document.doctype) text = new XMLSerializer().serializeToString(document.doctype) + '\\n';"
    "  return text + document.documentElement.outerHTML;"
    "})()");

} // namespace

// Numbers outside the enum yield an empty string, which ExecCommand treats as an unknown command.
QString editingCommandName(int command)
{
    switch (command) {
    case PageEditBox::Bold: return QStringLiteral("bold");
    case PageEditBox::Copy: return QStringLiteral("copy");
    case PageEditBox::Cut: return QStringLiteral("cut");
    case PageEditBox::Delete: return QStringLiteral("delete");
    case PageEditBox::Hyperlink: return QStringLiteral("createLink");
    case PageEditBox::Image: return QStringLiteral("insertImage");
    case PageEditBox::Italic: return QStringLiteral("italic");
    case PageEditBox::JustifyCenter: return QStringLiteral("justifyCenter");
    case PageEditBox::JustifyLeft: return QStringLiteral("justifyLeft");
    case PageEditBox::JustifyRight: return QStringLiteral("justifyRight");
    case PageEditBox::OrderedList: return QStringLiteral("insertOrderedList");
    case PageEditBox::Paste: return QStringLiteral("paste");
    case PageEditBox::FontName: return QStringLiteral("fontName");
    case PageEditBox::FontSize: return QStringLiteral("fontSize");
    case PageEditBox::ForeColor: return QStringLiteral("foreColor");
    case PageEditBox::Underline: return QStringLiteral("underline");
    case PageEditBox::UnorderedList: return QStringLiteral("insertUnorderedList");
    default: return {};
    }
}

QString pictureAddress(const QString &picturePath, const QString &pageFolder)
{
    const QString picture = QFileInfo(picturePath).absoluteFilePath();
    const QString folder = QDir(pageFolder).absolutePath();
    const QString relative = QDir(folder).relativeFilePath(picture);
    if (!relative.startsWith(QLatin1String("../")) && relative != QLatin1String("..") && !QDir::isAbsolutePath(relative))
        return QString::fromUtf8(QUrl::toPercentEncoding(relative, "/"));
    return QUrl::fromLocalFile(picture).toString(QUrl::FullyEncoded);
}

PageEditBox::PageEditBox(QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    setFocusPolicy(Qt::StrongFocus);
    holdsEngineView(this);
    startEngine();
}

PageEditBox::~PageEditBox()
{
    // Deleting the page answers its pending script calls; they must find nothing to do.
    m_destroying = true;
    // Bumping the serial makes a pending EnterEditing answer fail its serial check, so it neither
    // sets m_loaded nor emits documentLoaded.
    ++m_loadSerial;
    // The engine wants every page gone before its profile.
    delete m_view;
    delete m_page;
}

void PageEditBox::startEngine()
{
    // Both the constructor and every LoadPage call this, and the engine is built only once. The
    // profile, previews, page and view are made in that order, and the destructor removes view and
    // page before the profile.
    if (m_view)
        return;
    // Without a storage name the profile is off the record: nothing is kept on disk.
    m_profile = new QWebEngineProfile(this);
    m_previews = new LocalPreviews(m_profile);
    m_page = new EditPage(m_profile, this);
    m_previews->follow(m_page);
    m_view = new QWebEngineView(this);
    m_view->setObjectName(QStringLiteral("editView"));
    // The view has the keyboard for the box, so readers hear it by the box's purpose.
    m_view->setAccessibleName(QStringLiteral("Page being edited"));
    m_view->setPage(m_page);
    m_view->setContextMenuPolicy(Qt::CustomContextMenu);
    layout()->addWidget(m_view);
    setFocusProxy(m_view);

    connect(m_view, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &pos) { emit ShowContextMenu(m_view->mapToGlobal(pos)); });
    // Only the loads started here count: a refused navigation must not end the editing.
    connect(m_page, &QWebEnginePage::loadStarted, this, [this] {
        if (!m_loadPending)
            return;
        ++m_loadSerial;
        m_loaded = false;
    });
    // documentLoaded comes at once with false on a failed load. Otherwise it comes after
    // EnterEditing answers, true only if design mode really came on.
    connect(m_page, &QWebEnginePage::loadFinished, this, [this](bool ok) {
        if (!m_loadPending)
            return;
        m_loadPending = false;
        if (!ok) {
            emit documentLoaded(false);
            return;
        }
        const quint64 serial = m_loadSerial;
        m_page->runJavaScript(EnterEditing, QWebEngineScript::ApplicationWorld, [this, serial](const QVariant &editing) {
            // Another load has started since this one: the answer belongs to the page it replaced.
            if (serial != m_loadSerial)
                return;
            m_loaded = editing.toBool();
            emit documentLoaded(m_loaded);
        });
    });
    // A dead renderer leaves nothing to edit or read, so requestMarkup answers nothing until the
    // next LoadPage clears m_engineGone.
    connect(m_page, &QWebEnginePage::renderProcessTerminated, this, [this] {
        m_engineGone = true;
        m_loaded = false;
    });
}

// m_loadPending and allowNextLoad must both be set before load(): the first makes the load signals
// count this load, and the second lets EditPage accept its navigation. m_folder is the base for
// picture addresses and for the picker.
void PageEditBox::LoadPage(const MemoryPage &page)
{
    startEngine();
    m_folder = QDir::cleanPath(page.folder);
    m_engineGone = false;
    m_loadPending = true;
    ++m_loadSerial;
    m_loaded = false;
    m_page->allowNextLoad();
    m_page->load(m_previews->urlForPage(page));
}

QWebEnginePage *PageEditBox::page() const
{
    return m_page;
}

void PageEditBox::SetFocus()
{
    if (m_view)
        m_view->setFocus();
}

void PageEditBox::runEditingScript(const QString &script)
{
    // No answer is awaited, so a caller cannot tell whether the command changed the page.
    m_page->runJavaScript(script, QWebEngineScript::ApplicationWorld);
}

std::optional<QString> PageEditBox::askForPicture() const
{
    const QStringList picked = Prompter::current().openFiles(
        QStringLiteral("Picture"),
        QStringLiteral("Pictures (*.gif;*.jpg;*.jpeg;*.png;*.bmp;*.svg)|*.gif;*.jpg;*.jpeg;*.png;*.bmp;*.svg|"
                       "All Files (*.*)|*.*"),
        m_pickerFolder.isEmpty() ? m_folder : m_pickerFolder, false);
    // An empty list or an empty first path counts as cancelled, and only the first picked file is
    // used.
    if (picked.isEmpty() || picked.first().isEmpty())
        return std::nullopt;
    return pictureAddress(picked.first(), m_folder);
}

bool PageEditBox::ExecCommand(int command, int option, const QString &value)
{
    const QString name = editingCommandName(command);
    // An unknown number and a page not yet in editing mode both refuse the command before any
    // question is asked.
    if (name.isEmpty() || !m_loaded)
        return false;

    // The clipboard is the engine's own business: pages may not reach it from scripts.
    switch (command) {
    case Copy: m_page->triggerAction(QWebEnginePage::Copy); return true;
    case Cut: m_page->triggerAction(QWebEnginePage::Cut); return true;
    case Paste: m_page->triggerAction(QWebEnginePage::Paste); return true;
    default: break;
    }

    QString argument = value;
    if (command == Hyperlink && option != DontPrompt) {
        const std::optional<QString> address =
            Prompter::current().input(QStringLiteral("Address of the link:"), QStringLiteral("Hyperlink"),
                                      value.isEmpty() ? QStringLiteral("http://") : value);
        if (!address || address->trimmed().isEmpty())
            return false;
        argument = address->trimmed();
    } else if (command == Image && option == Prompt) {
        const std::optional<QString> picture = askForPicture();
        if (!picture)
            return false;
        argument = *picture;
    }
    // Name and value both go in as escaped literals. For example, FontSize with value 3 runs
    // document.execCommand("fontSize", false, "3"). True means only that the script was sent.
    runEditingScript(QStringLiteral("document.execCommand(%1, false, %2)").arg(scriptString(name), scriptString(argument)));
    return true;
}

void PageEditBox::requestMarkup(std::function<void(std::optional<QString>)> done)
{
    // With no page or a dead renderer, done runs before requestMarkup returns; otherwise it runs
    // later, when the engine answers.
    if (!m_page || m_engineGone) {
        done(std::nullopt);
        return;
    }
    const quint64 serial = m_loadSerial;
    // The QPointer and m_destroying keep done from running on a deleted or dying control.
    QPointer<PageEditBox> self(this);
    m_page->runJavaScript(PageMarkup, QWebEngineScript::ApplicationWorld,
                          [self, serial, done = std::move(done)](const QVariant &markup) {
        if (!self || self->m_destroying)
            return;
        // The page was reloaded, the renderer died, or the script returned no string; in each case
        // the answer is not this page's markup.
        if (serial != self->m_loadSerial || self->m_engineGone || markup.userType() != QMetaType::QString) {
            done(std::nullopt);
            return;
        }
        done(markup.toString());
    });
}
