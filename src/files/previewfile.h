#pragma once

#include "files/textfilecodec.h"

#include <QString>
#include <QStringView>

#include <optional>

// Where previews are shown from and what goes into them. The preview pane never renders the
// editing pane directly: it is given the document's text as though it were a file in the
// document's folder (or, for an unsaved one, in a private folder of its own, see
// previewfolders.h), which shows what it uses from there and nothing else (its script reads
// no file at all); the visual editor and the multi-resolution preview do the same. Nothing
// is written into the document's folder for them. Only a browser outside the program needs
// a file: it is given a preview copy there (files/previewcopy.h), under the preview file
// name below when no file has that name.

// The preview file's name for a document captioned caption (its full path, or "New n"):
// "caching" and the caption's last five characters when the fifth from the end is ".",
// else its last four, e.g. index.html -> caching.html, menu.js -> cachingu.js;
// "caching.htm" when the caption holds no "." (or when the characters taken would reach
// into the folder part of the path).
QString previewFileName(const QString &caption);

// The name a document captioned caption is previewed under: its own file's name once
// saved, else the preview file name ("caching.htm").
QString previewPageName(const QString &caption);

// A document captioned caption has no folder of its own: it is unsaved ("New n").
bool hasNoDocumentFolder(const QString &caption);

// The folder the preview file goes into: unsavedFolder for an unsaved ("New") document,
// else the document's own folder. Ends with "/"; empty when an unsaved document has no
// folder (unsavedFolder is empty).
QString previewFolder(const QString &caption, const QString &unsavedFolder);

// previewFolder + previewFileName, or empty with the folder.
QString previewFilePath(const QString &caption, const QString &unsavedFolder);

// The file that the built-in pages are shown from: "caching.htm" in folder; empty when
// folder is.
QString pagePreviewPath(const QString &folder);

// Why a preview with an empty path (see above) cannot be written or shown.
inline const QString NoPreviewFolder = QStringLiteral("no folder for it could be made in the program's cache folder");
// What the preview of an unsaved document says when its folder cannot be made.
inline const QString PreviewNotShownMessage = QStringLiteral("Cannot show the preview: ") + NoPreviewFolder;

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
// from the old file keeps reading the old text). False with a reason when it cannot, an
// empty path included.
bool writePreviewFile(const QString &path, QStringView text, TextFileFormat format, QString *error = nullptr);

// The status bar's note for a preview file that could not be written.
QString previewNotWrittenMessage(const QString &path, const QString &error);
