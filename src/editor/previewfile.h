#pragma once

#include "platform/textfilecodec.h"

#include <QString>
#include <QStringView>

#include <optional>

// Where previews are written and what goes into them. The preview pane never renders the
// editing pane directly: the document's text is written to a preview file beside the
// document (or in the site folder for an unsaved one) and the pane loads that file. The
// external browsers, the visual editor and the multi-resolution preview use the same rule.

// The preview file's name for a document captioned caption (its full path, or "New n"):
// "caching" and the caption's last five characters when the fifth from the end is ".",
// else its last four, e.g. index.html -> caching.html, menu.js -> cachingu.js;
// "caching.htm" when the caption holds no "." (or when the characters taken would reach
// into the folder part of the path).
QString previewFileName(const QString &caption);

// The folder the preview file goes into: the site folder for an unsaved ("New") document,
// else the document's own folder. Ends with "/".
QString previewFolder(const QString &caption, const QString &siteFolder);

// previewFolder + previewFileName.
QString previewFilePath(const QString &caption, const QString &siteFolder);

// The file that whole pages (the built-in pages, the visual editor's and the
// multi-resolution preview's copy) are shown from: "caching.htm" in the site folder.
QString pagePreviewPath(const QString &siteFolder);

// The title by which the pane recognises the built-in manual; a refresh over it starts
// the document at the top instead of the manual's scroll position.
inline const QString ManualTitle = QStringLiteral("Quorvane X Manual");

// The offset a refreshed page scrolls back to: the pane's scroll offset, or 0 when the
// pane shows nothing yet or shows the manual.
int restoredScrollOffset(std::optional<int> scrollTop, const std::optional<QString> &title);

// The script appended to a preview so the page returns to offset after loading.
QString scrollRestoringBlock(int offset);

// The manual refresh appends the scroll block only to pages; the automatic one always.
bool manualRefreshRestoresScroll(const QString &previewName);

// The preview's text: the document, CR LF, and the scroll block when withScroll.
QString previewText(QStringView document, bool withScroll, int offset);

// Writes a preview file in format, replacing any earlier one whole (a page still loading
// from the old file keeps reading the old text). False with a reason when it cannot.
bool writePreviewFile(const QString &path, QStringView text, TextFileFormat format, QString *error = nullptr);

// The status bar's note for a preview file that could not be written.
QString previewNotWrittenMessage(const QString &path, const QString &error);
