#include "textconverters.h"

#include "formats/htmlcolor.h"

#include <algorithm>
#include <limits>

QString TextToXhtml(const QString &text)
{
    // The order matters: the entities brought in must not be escaped again.
    QString out = text;
    out.replace(u'<', QStringLiteral("&lt;"));
    out.replace(u'>', QStringLiteral("&gt;"));
    out.replace(QStringLiteral("  "), QStringLiteral("&nbsp;"));
    out.replace(u'"', QStringLiteral("&quot;"));
    out.replace(QStringLiteral("\r\n"), QStringLiteral("<br />\r\n"));
    return out;
}

std::optional<QString> TextToXhtml(const QString &text, qsizetype maxLength)
{
    // What each replacement adds, counted on the text as it stands: the entities brought in
    // hold no blank, quote or line break, so the later replacements find what this finds.
    qsizetype length = text.size();
    for (qsizetype i = 0; i < text.size(); ++i) {
        switch (text[i].unicode()) {
        case u'<':
        case u'>': length += 3; break;
        case u'"': length += 5; break;
        case u' ':
            if (i + 1 < text.size() && text[i + 1] == u' ') {
                length += 4;
                ++i;
            }
            break;
        case u'\r':
            if (i + 1 < text.size() && text[i + 1] == u'\n') {
                length += 6;
                ++i;
            }
            break;
        default: break;
        }
        if (length > maxLength)
            return std::nullopt;
    }
    return TextToXhtml(text);
}

namespace {

const QString Nbsp = QStringLiteral("&nbsp;");

// How many "&nbsp;" a Tab of a font size becomes; 0 keeps the Tab.
int tabWidth(double points)
{
    static const struct { double upTo; int width; } widths[] = {
        {10, 16}, {12, 12}, {14, 10}, {18, 8}, {24, 6}, {36, 4},
    };
    for (const auto &w : widths) {
        if (points <= w.upTo)
            return w.width;
    }
    return 0;
}

int wholePoints(double points)
{
    return int(points);
}

// The declaration naming font; none for a text without a font table, whose runs name no font.
QString fontFamily(const QString &font)
{
    return font.isEmpty() ? QString() : QStringLiteral(" font-family: ") + font + u';';
}

// Builds the markup from the escaped characters one position at a time, as they stand on
// their lines: a new line closes the last one's div and opens its own; on the same line a
// character whose look differs from the current one changes the span.
class RichMarkupBuilder
{
public:
    RichMarkupBuilder(qsizetype sizeHint, qsizetype maxLength)
        : m_maxLength(maxLength)
    {
        m_out.reserve(std::min(sizeHint, maxLength));
        m_out += QStringLiteral("<span style=\"font-weight: normal; font-style: normal; text-decoration: normal;\">\r\n");
    }

    // Nothing more is taken once the markup is longer than allowed.
    bool full() const { return m_out.size() > m_maxLength; }

    // One position: its characters (one, a surrogate pair, or none past the end), the
    // format they carry, their line and their paragraph.
    void position(QStringView text, const RichCharFormat &format, int line, const RichParagraph &paragraph)
    {
        if (full())
            return;
        if (!m_started) {
            m_started = true;
            m_line = line;
            openLine(format, paragraph);
        } else if (line != m_line) {
            m_line = line;
            closeLine();
            openLine(format, paragraph);
        } else if (&format != m_compared || format.fontSize != m_size) {
            compare(format);
        }
        m_out += text;
    }

    QString finish()
    {
        m_out += QStringLiteral("</span>\r\n");
        if (m_listItem)
            m_out += QStringLiteral("</li>");
        m_out += QStringLiteral("</div>\r\n</span>");
        return std::move(m_out);
    }

private:
    void openLine(const RichCharFormat &format, const RichParagraph &paragraph)
    {
        take(format);
        switch (paragraph.alignment) {
        case RichAlignment::Left: m_align = QStringLiteral("left"); break;
        case RichAlignment::Right: m_align = QStringLiteral("right"); break;
        case RichAlignment::Center: m_align = QStringLiteral("center"); break;
        default: break; // any other alignment keeps the word of the line before
        }
        m_out += QStringLiteral("<div style=\"text-align: ") + m_align + u';';
        if (m_bold)
            m_out += QStringLiteral(" font-weight: bold;");
        if (m_italic)
            m_out += QStringLiteral(" font-style: italic;");
        if (m_underline)
            m_out += QStringLiteral(" text-decoration: underline;");
        m_out += QStringLiteral(" font-size: ") + QString::number(m_size) + QStringLiteral("pt;");
        m_out += fontFamily(m_font);
        m_out += QStringLiteral(" color: ") + HtmlColor(m_color) + QStringLiteral(";\">\r\n");
        m_listItem = paragraph.bullet;
        if (m_listItem)
            m_out += QStringLiteral("<li>");
        m_out += QStringLiteral("<span>");
    }

    void closeLine()
    {
        m_out += QStringLiteral("&nbsp;</span>");
        if (m_listItem)
            m_out += QStringLiteral("</li>");
        m_out += QStringLiteral("</div>\r\n");
    }

    void take(const RichCharFormat &format)
    {
        m_bold = format.bold;
        m_italic = format.italic;
        m_underline = format.underline;
        m_font = format.fontName;
        m_size = wholePoints(format.fontSize);
        m_color = format.color;
        m_compared = &format;
    }

    void compare(const RichCharFormat &format)
    {
        QString style;
        if (format.bold != m_bold)
            style += format.bold ? QStringLiteral(" font-weight: bold;") : QStringLiteral(" font-weight: normal;");
        if (format.italic != m_italic)
            style += format.italic ? QStringLiteral(" font-style: italic;") : QStringLiteral(" font-style: normal;");
        if (format.underline != m_underline)
            style += format.underline ? QStringLiteral(" text-decoration: underline;")
                                      : QStringLiteral(" text-decoration: normal;");
        if (format.fontName != m_font)
            style += fontFamily(format.fontName);
        if (format.fontSize != m_size)
            style += QStringLiteral(" font-size: ") + QString::number(format.fontSize) + QStringLiteral("pt;");
        if (format.color != m_color)
            style += QStringLiteral(" color: ") + HtmlColor(format.color) + u';';
        take(format);
        if (!style.isEmpty())
            m_out += QStringLiteral("</span><span style=\"") + style + QStringLiteral("\">");
    }

    QString m_out;
    const qsizetype m_maxLength;
    bool m_started = false;
    int m_line = 0;
    bool m_listItem = false;
    QString m_align;
    // The current look, and the format it was last taken from.
    bool m_bold = false;
    bool m_italic = false;
    bool m_underline = false;
    QString m_font;
    int m_size = 0;
    ColorValue m_color = 0;
    const RichCharFormat *m_compared = nullptr;
};

// Walks the document's characters as escaped text, each position with its format and line.
class RichEscaper
{
public:
    explicit RichEscaper(RichMarkupBuilder &builder) : m_builder(builder) {}

    void paragraph(const RichParagraph &paragraph, bool last)
    {
        m_paragraph = &paragraph;
        for (const RichRun &run : paragraph.runs) {
            const QString &text = run.text;
            for (qsizetype i = 0; i < text.size(); ++i) {
                if (m_builder.full())
                    return;
                const QChar c = text[i];
                if (c == u' ') {
                    // Pairs of blanks, left to right, even across runs: the pair takes the
                    // look of its first blank.
                    if (m_blank) {
                        put(u"&nbsp; ", *m_blank);
                        m_blank = nullptr;
                    } else {
                        m_blank = &run.format;
                    }
                    continue;
                }
                flushBlank();
                switch (c.unicode()) {
                case u'<': put(u"&lt;", run.format); break;
                case u'>': put(u"&gt;", run.format); break;
                case u'"': put(u"&quot;", run.format); break;
                case u'\t':
                    if (const int width = tabWidth(run.format.fontSize))
                        put(Nbsp.repeated(width), run.format);
                    else
                        put(u"\t", run.format);
                    break;
                case u'\n':
                    put(u"\r\n", run.format);
                    ++m_line;
                    break;
                default:
                    if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
                        at(QStringView(text).sliced(i, 2), run.format);
                        ++i;
                    } else {
                        at(QStringView(text).sliced(i, 1), run.format);
                    }
                    break;
                }
            }
        }
        flushBlank();
        if (!last) {
            put(u"\r\n", paragraph.markFormat);
            ++m_line;
        }
    }

    // The two positions at and past the end of the text: nothing is selected there, and
    // the look is that of the last character of the last line, or of its paragraph's mark
    // when the last line is empty.
    void end(const RichParagraph &last)
    {
        m_paragraph = &last;
        const RichCharFormat &format = m_lastFormat && m_lastLine == m_line ? *m_lastFormat : last.markFormat;
        m_builder.position({}, format, m_line, last);
        m_builder.position({}, format, m_line, last);
    }

private:
    void put(QStringView text, const RichCharFormat &format)
    {
        for (const QChar c : text)
            at(QStringView(&c, 1), format);
    }
    void at(QStringView text, const RichCharFormat &format)
    {
        m_builder.position(text, format, m_line, *m_paragraph);
        m_lastFormat = &format;
        m_lastLine = m_line;
    }
    void flushBlank()
    {
        if (m_blank) {
            put(u" ", *m_blank);
            m_blank = nullptr;
        }
    }

    RichMarkupBuilder &m_builder;
    const RichParagraph *m_paragraph = nullptr;
    const RichCharFormat *m_blank = nullptr;
    const RichCharFormat *m_lastFormat = nullptr;
    int m_line = 0;
    int m_lastLine = -1;
};

} // namespace

QString RichToXhtml(const RichDocument &document)
{
    return *RichToXhtml(document, std::numeric_limits<qsizetype>::max());
}

std::optional<QString> RichToXhtml(const RichDocument &document, qsizetype maxLength)
{
    RichParagraph empty;
    empty.markFormat = document.defaultFormat;
    const QList<RichParagraph> &paragraphs = document.paragraphs;
    const RichParagraph &last = paragraphs.isEmpty() ? empty : paragraphs.last();

    qsizetype characters = 0;
    for (const RichParagraph &paragraph : paragraphs) {
        for (const RichRun &run : paragraph.runs)
            characters += run.text.size();
    }
    RichMarkupBuilder builder(characters + characters / 4 + qsizetype(paragraphs.size()) * 160 + 256, maxLength);
    RichEscaper escaper(builder);
    for (qsizetype p = 0; p < paragraphs.size() && !builder.full(); ++p)
        escaper.paragraph(paragraphs[p], p + 1 == paragraphs.size());
    escaper.end(last);
    QString markup = builder.finish();
    if (markup.size() > maxLength)
        return std::nullopt;
    return markup;
}
