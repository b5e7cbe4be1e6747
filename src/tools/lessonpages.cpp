#include "lessonpages.h"

#include "builtinpage.h"

namespace {

const QString LineEnd = QStringLiteral("\r\n");

// The maker's mailbox that the contact page's form writes to.
const QString SupportMailbox = QStringLiteral("support@example.com");

} // namespace

QString lessonCaption(int lesson)
{
    static const char *const captions[] = {
        "Lesson 1 (The Structure)", "Lesson 2 (The Basic Tags)", "Lesson 3 (Formatting Tags)",
        "Lesson 4 (Anchors)",       "Lesson 5 (Images and Sound)", "Lesson 6 (Tables)",
    };
    return lesson >= 1 && lesson <= 6 ? QString::fromLatin1(captions[lesson - 1]) : QString();
}

QString lessonPage(int lesson)
{
    const QString caption = lessonCaption(lesson);
    if (caption.isEmpty())
        return {};
    // The sixth lesson's title has always been written without the blank before its number.
    const QString title = lesson == 6 ? QStringLiteral("Lesson6 (Tables)") : caption;
    const QString page = builtInPage(QStringLiteral("lesson%1.html").arg(lesson),
                                     {{QStringLiteral("title"), title}, {QStringLiteral("heading"), caption}});
    // Only the first lesson ends its last line.
    return lesson == 1 ? page + LineEnd : page;
}

QString contactPage()
{
    return builtInPage(QStringLiteral("contact.html"), {{QStringLiteral("mailbox"), SupportMailbox}}) + LineEnd;
}
