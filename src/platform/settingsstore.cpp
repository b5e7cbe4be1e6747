#include "settingsstore.h"

#include "textfilecodec.h"
#include "valueforms.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStringTokenizer>

namespace {

QString folded(const QString &name)
{
    return name.toCaseFolded();
}

// A line holds only printable text: line breaks, tabs, other control characters and
// unpaired surrogates (which UTF-8 cannot carry) are escaped, and so is a space at either
// end, which the reader would trim. Names also escape the characters that mark section
// headers, comments and the key/value separator.
QString escaped(QStringView text, bool name)
{
    QString out;
    out.reserve(text.size());
    const qsizetype last = text.size() - 1;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.isHighSurrogate() && i < last && text[i + 1].isLowSurrogate()) {
            out += c;
            out += text[++i];
            continue;
        }
        switch (c.unicode()) {
        case u'\\': out += u"\\\\"; continue;
        case u'\r': out += u"\\r"; continue;
        case u'\n': out += u"\\n"; continue;
        case u'\t': out += u"\\t"; continue;
        case u' ':
            out += (i == 0 || i == last) ? QStringView(u"\\s") : QStringView(u" ");
            continue;
        case u'[': case u']': case u'=': case u';': case u'#':
            if (name)
                out += u'\\';
            out += c;
            continue;
        }
        if (c.unicode() < 0x20 || c.unicode() == 0x7F || c.isSurrogate())
            out += QString::asprintf("\\u%04X", unsigned(c.unicode()));
        else
            out += c;
    }
    return out;
}

int hexDigit(QChar c)
{
    if (c >= u'0' && c <= u'9')
        return c.unicode() - u'0';
    if (c >= u'a' && c <= u'f')
        return c.unicode() - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c.unicode() - u'A' + 10;
    return -1;
}

// Undoes escaped(); a broken escape keeps what follows the backslash.
QString unescaped(QStringView text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c != u'\\' || i + 1 == text.size()) {
            out += c;
            continue;
        }
        const QChar next = text[++i];
        switch (next.unicode()) {
        case u'r': out += u'\r'; break;
        case u'n': out += u'\n'; break;
        case u't': out += u'\t'; break;
        case u's': out += u' '; break;
        case u'u': {
            int code = 0;
            int digits = 0;
            while (digits < 4 && i + 1 + digits < text.size()) {
                const int d = hexDigit(text[i + 1 + digits]);
                if (d < 0)
                    break;
                code = code * 16 + d;
                ++digits;
            }
            if (digits == 4) {
                out += QChar(char16_t(code));
                i += 4;
            } else {
                out += next;
            }
            break;
        }
        default: out += next;
        }
    }
    return out;
}

qsizetype unescapedIndexOf(QStringView line, QChar wanted, qsizetype from)
{
    for (qsizetype i = from; i < line.size(); ++i) {
        if (line[i] == u'\\')
            ++i;
        else if (line[i] == wanted)
            return i;
    }
    return -1;
}

} // namespace

SettingsStore::SettingsStore()
    : SettingsStore(defaultFolder())
{
}

SettingsStore::SettingsStore(const QString &folder)
    : m_folder(folder)
{
}

SettingsStore &SettingsStore::instance()
{
    static SettingsStore store;
    return store;
}

QString SettingsStore::defaultFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
           + QStringLiteral("/quorvanex");
}

QString SettingsStore::filePath(const QString &app) const
{
    const QString name = folded(app);
    QString fileName;
    fileName.reserve(name.size() + 4);
    for (qsizetype i = 0; i < name.size(); ++i) {
        const QChar c = name[i];
        // A leading dot would hide the file; "%" is encoded so that encoded names stay distinct.
        const bool unsafe = c.unicode() < 0x20 || c.unicode() == 0x7F
                            || QStringView(u"/\\:*?\"<>|%").contains(c) || (i == 0 && c == u'.');
        if (unsafe)
            fileName += QString::asprintf("%%%02X", unsigned(c.unicode()));
        else
            fileName += c;
    }
    return m_folder + u'/' + fileName + QStringLiteral(".ini");
}

SettingsStore::Application &SettingsStore::application(const QString &app) const
{
    const QString id = folded(app);
    auto it = m_applications.find(id);
    if (it == m_applications.end()) {
        // An absent file is remembered as an empty application, so it is looked for once.
        Application loaded;
        QFile file(filePath(app));
        if (file.open(QIODevice::ReadOnly))
            loaded = parse(QString::fromUtf8(file.readAll()));
        it = m_applications.insert(id, std::move(loaded));
    }
    return *it;
}

QString SettingsStore::read(const QString &app, const QString &section, const QString &key,
                            const QString &defaultValue) const
{
    const Application &a = application(app);
    const auto s = a.sections.constFind(folded(section));
    if (s == a.sections.cend())
        return defaultValue;
    const auto e = s->entries.constFind(folded(key));
    return e == s->entries.cend() ? defaultValue : e->value;
}

QString SettingsStore::read(const QString &app, const QString &section, const QString &key,
                            int defaultValue) const
{
    return read(app, section, key, QString::number(defaultValue));
}

QString SettingsStore::readWithTruthDefault(const QString &app, const QString &section,
                                            const QString &key, bool defaultValue) const
{
    return read(app, section, key, truthText(defaultValue));
}

bool SettingsStore::write(const QString &app, const QString &section, const QString &key,
                          const QString &value)
{
    Application &a = application(app);
    const QString sectionId = folded(section);
    auto s = a.sections.find(sectionId);
    if (s == a.sections.end()) {
        s = a.sections.insert(sectionId, Section{section, {}, {}});
        a.order.append(sectionId);
    }
    const QString keyId = folded(key);
    auto e = s->entries.find(keyId);
    if (e == s->entries.end()) {
        s->entries.insert(keyId, Entry{key, value});
        s->order.append(keyId);
    } else {
        // Rewriting a value unchanged costs no disk write unless an earlier save failed.
        if (e->value == value && !m_unsaved.contains(folded(app)))
            return true;
        e->value = value;
    }
    return save(app, a);
}

bool SettingsStore::deleteApplication(const QString &app)
{
    const QString path = filePath(app);
    Application &a = application(app);
    // An application whose every section was deleted still exists while its file does.
    if (a.sections.isEmpty() && !QFileInfo::exists(path))
        return false;
    a = Application();
    m_unsaved.remove(folded(app));
    return !QFileInfo::exists(path) || QFile::remove(path);
}

bool SettingsStore::deleteSection(const QString &app, const QString &section)
{
    Application &a = application(app);
    const QString id = folded(section);
    if (!a.sections.remove(id))
        return false;
    a.order.removeOne(id);
    return save(app, a);
}

bool SettingsStore::save(const QString &app, const Application &application)
{
    const QString id = folded(app);
    if (m_batchDepth > 0) {
        m_unsaved.insert(id, app);
        return true;
    }
    const bool saved = QDir().mkpath(m_folder) && writeFileAtomically(filePath(app), serialize(application));
    if (saved)
        m_unsaved.remove(id);
    else
        m_unsaved.insert(id, app);
    return saved;
}

bool SettingsStore::endBatch()
{
    if (m_batchDepth == 0 || --m_batchDepth > 0)
        return true;
    bool saved = true;
    const QHash<QString, QString> pending = m_unsaved;
    for (auto it = pending.cbegin(); it != pending.cend(); ++it)
        saved = save(it.value(), application(it.value())) && saved;
    return saved;
}

SettingsStore::Application SettingsStore::parse(QStringView text)
{
    Application a;
    if (text.startsWith(QChar(0xFEFF)))
        text = text.sliced(1);
    // Lines that make no sense are skipped; keys under a broken header are dropped rather
    // than given to the section before it.
    Section *section = nullptr;
    for (QStringView line : qTokenize(text, u'\n')) {
        if (line.endsWith(u'\r'))
            line.chop(1);
        line = trimmedBlanks(line);
        if (line.isEmpty() || line[0] == u';' || line[0] == u'#')
            continue;
        if (line[0] == u'[') {
            section = nullptr;
            const qsizetype close = unescapedIndexOf(line, u']', 1);
            if (close < 0)
                continue;
            const QString name = unescaped(line.sliced(1, close - 1));
            const QString id = folded(name);
            auto it = a.sections.find(id);
            if (it == a.sections.end()) {
                it = a.sections.insert(id, Section{name, {}, {}});
                a.order.append(id);
            }
            section = &*it;
            continue;
        }
        const qsizetype separator = unescapedIndexOf(line, u'=', 0);
        if (!section || separator < 0)
            continue;
        const QString key = unescaped(trimmedBlanks(line.first(separator)));
        const QString value = unescaped(trimmedBlanks(line.sliced(separator + 1)));
        const QString id = folded(key);
        auto e = section->entries.find(id);
        if (e == section->entries.end()) {
            section->entries.insert(id, Entry{key, value});
            section->order.append(id);
        } else {
            e->value = value;
        }
    }
    return a;
}

QByteArray SettingsStore::serialize(const Application &application)
{
    QString text;
    for (const QString &sectionId : application.order) {
        const Section &section = *application.sections.constFind(sectionId);
        if (!text.isEmpty())
            text += u'\n';
        text += u'[' + escaped(section.name, true) + QStringLiteral("]\n");
        for (const QString &keyId : section.order) {
            const Entry &entry = *section.entries.constFind(keyId);
            text += escaped(entry.name, true) + u'=' + escaped(entry.value, false) + u'\n';
        }
    }
    return text.toUtf8();
}
