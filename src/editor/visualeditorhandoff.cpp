#include "visualeditorhandoff.h"

#include "previewfile.h"

#include "markup/asciicase.h"
#include "platform/prompter.h"
#include "platform/richtextbox.h"

bool isFramesetDocument(const RichTextBox &document)
{
    return AsciiCase::find(document.store(), u"<FRAMESET", 0) >= 0;
}

QString visualEditorFile(const QString &siteFolder)
{
    return pagePreviewPath(siteFolder);
}

QString handOffToVisualEditor(RichTextBox &document, const QString &siteFolder)
{
    if (isFramesetDocument(document)) {
        Prompter::current().message(QStringLiteral("Cannot load Frameset documents"));
        return {};
    }
    const QString path = visualEditorFile(siteFolder);
    QString error;
    if (!document.SaveFile(path, 1, &error)) {
        QString text = QStringLiteral("Cannot write the file the visual editor reads, %1.").arg(path);
        if (!error.isEmpty())
            text += QStringLiteral("\n\n") + error;
        Prompter::current().message(text);
        return {};
    }
    return path;
}
