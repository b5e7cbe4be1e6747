#include "visualeditorhandoff.h"

#include "boxchars.h"
#include "documentpane.h"

#include "files/previewfile.h"
#include "platform/prompter.h"
#include "textengine/richtextbox.h"

bool isFramesetDocument(const RichTextBox &document)
{
    return BoxChars(document).findAnyCase(u"<FRAMESET", 0) >= 0;
}

QString visualEditorFile(const QString &folder)
{
    return pagePreviewPath(folder);
}

QString handOffToVisualEditor(DocumentPane &document, const QString &folder)
{
    if (isFramesetDocument(document.document())) {
        Prompter::current().message(QStringLiteral("Cannot load Frameset documents"));
        return {};
    }
    const QString path = visualEditorFile(folder);
    if (path.isEmpty()) {
        Prompter::current().message(QStringLiteral("Cannot write the file the visual editor reads: %1.").arg(NoPreviewFolder));
        return {};
    }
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
