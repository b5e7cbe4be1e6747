/*
 * Moves settings between the running main window and the settings dialog. currentSettings starts
 * from the stored values and overlays what the window has in use. saveAndApplySettings writes the
 * dialog's values and pushes them into the window's fields, panes and timer. purgeSettings wipes
 * the store and resets the fonts. A font changes by selecting a whole box and setting the
 * selection's format.
 */
#include "settingsapply.h"

#include "mdiform1.h"

#include "editor/documentpane.h"
#include "editor/documentwindow.h"
#include "formats/valueforms.h"
#include "platform/protectedsetting.h"
#include "platform/settingkeys.h"
#include "platform/settingsstore.h"
#include "textengine/richtextbox.h"

#include <QTabBar>
#include <QTimer>

namespace {

// The custom bar's buttons follow its first tab, "Customize".
constexpr int FirstCustomTab = 1;
constexpr double DefaultFontSize = 8.5;

// Selects every character and sets its size; a null name leaves each run's font family as it was.
// The whole text is still selected afterwards, so callers put the caret back.
void setWholeFont(RichTextBox &box, double size, const QString &name)
{
    box.setSelStart(0);
    box.setSelLength(box.length());
    box.setSelFontSize(size);
    if (!name.isNull())
        box.setSelFontName(name);
}

} // namespace

SettingsValues currentSettings(const MDIform1 &window)
{
    SettingsValues v = readStoredSettings();
    if (const DocumentWindow *document = window.ActiveForm()) {
        const QFont font = document->Text1->Font();
        v.fontSize = QString::number(font.pointSizeF());
        v.fontName = font.family();
    }
    v.refreshRate = QString::number(window.RefreshRate);
    v.imageTypes = window.List4;
    v.docTypes = window.lstDocTypes;
    // Tabs 1 to 6 of the custom bar hold the six captions; tab 0 is Customize.
    for (int r = 0; r < 6; ++r)
        v.customCaptions[r] = window.TabStrip2->tabText(FirstCustomTab + r);
    return v;
}

bool saveAndApplySettings(MDIform1 &window, const SettingsValues &v)
{
    const bool saved = writeSettingsValues(v);
    DocumentWindow *document = window.ActiveForm();

    if (document && v.codingOff) {
        RichTextPane &text = *document->Text1;
        // Turning coding off paints the whole text in colour 0 and returns the caret to the start.
        text.setSelStart(0);
        text.setSelLength(text.length());
        text.setSelColor(0);
        text.setSelStart(0);
    }

    const std::array<ColorValue, 6> colors = tagColorsFromSwatches(v.swatches);
    window.Color1 = colors[0];
    window.Color2 = colors[1];
    window.Color3 = colors[2];
    window.Color4 = colors[3];
    window.Color5 = colors[4];
    window.Color6 = colors[5];

    window.XMLEmptySlash = v.xmlEmptySlash ? 1 : 0;
    window.XMLQuotes = v.xmlQuotes ? 1 : 0;
    window.XMLCase = v.xmlCase ? 1 : 0;

    // Only the whole seconds of the typed rate are used: "7.9" runs as 7, and the preview timer's
    // interval becomes 7000 ms.
    window.RefreshRate = refreshRateSeconds(v.refreshRate);
    if (window.UseIE && window.hasDocument() && document) {
        if (QTimer *timer = document->Timer2())
            timer->setInterval(window.RefreshRate * 1000);
    }

    const double size = numericValue(v.fontSize);
    if (document) {
        RichTextPane &text = *document->Text1;
        const int caret = text.SelStart();
        setWholeFont(text.document(), size, v.fontName);
        // The conversion buffer takes the same font, but only while a document is open.
        setWholeFont(*window.RichTextBox1, size, v.fontName);
        text.setSelStart(caret);
    }
    window.Fonter = v.fontSize;
    window.FonterName = v.fontName;

    window.List4 = v.imageTypes;
    // The document type list keeps itself sorted.
    window.lstDocTypes = v.docTypes;
    window.lstDocTypes.sort(Qt::CaseInsensitive);

    for (int r = 0; r < 6; ++r)
        window.TabStrip2->setTabText(FirstCustomTab + r, v.customCaptions[r]);

    // The reference tree takes the new DTD choices and custom list; the active document
    // takes the new colours.
    window.AddTags();
    window.recolourActiveDocument();
    window.TabStrip2->update();
    return saved;
}

void purgeSettings(MDIform1 &window)
{
    // Nothing stored is no failure here: the purge has nothing left to do.
    SettingsStore::instance().deleteApplication(Keys::MainApplication);
    forgetProtected();
    // The shared box takes 8.5 points whether or not a document is open, and its font family is
    // left unchanged.
    setWholeFont(*window.RichTextBox1, DefaultFontSize, QString());
    if (DocumentWindow *document = window.ActiveForm()) {
        setWholeFont(document->Text1->document(), DefaultFontSize, QString());
        document->Text1->setSelStart(0);
    }
}
