/*
 * Closes a single document window on a running main window for each kind of document and each
 * answer to the save question. Each case checks whether the window closed, what was asked, and
 * what page.htm holds afterwards. init starts the main window and cleanup stops it, so each case
 * works on its own window, document and scripted prompter. Answers are queued on the prompter
 * before close() runs, and are used in order: first the save question, then the Save As name for a
 * new document. The checks read back the prompter's recorded messages, titles and pickers.
 */
#include "support/runningmainwindow.h"

#include "editor/documentpane.h"
#include "editor/documentwindow.h"
#include "shell/mdiform1.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMimeData>
#include <QTest>

// What closing a document window does, for every kind of document and every answer.
class TstDocumentClosing : public QObject, MainWindowCases
{
    Q_OBJECT

    static QByteArray contents(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<none>");
    }

private slots:
    void init() { startMainWindow(); }
    void cleanup() { stopMainWindow(); }

    void closingAsks_data()
    {
        QTest::addColumn<QString>("document"); // saved, empty new, unsaved new, unsaved file
        QTest::addColumn<QString>("answer");   // Yes, No, Cancel, Save As cancelled, unwritable
        // closed is what close() must return; asked is whether the save question was the first
        // message shown.
        QTest::addColumn<bool>("closed");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<QByteArray>("file");   // what page.htm holds afterwards

        // Saved documents and empty new ones close without a question whatever answer is queued.
        // Each answer therefore gives two rows that expect the window closed, nothing asked, and
        // page.htm as it started: old\r\n for the saved file, and no file at all for the empty new
        // one.
        const QStringList answers = {"Yes", "No", "Cancel", "Save As cancelled", "unwritable"};
        for (const QString &answer : answers) {
            QTest::addRow("saved, %s", qPrintable(answer)) << "saved" << answer << true << false << QByteArray("old\r\n");
            QTest::addRow("empty new, %s", qPrintable(answer)) << "empty new" << answer << true << false << QByteArray("<none>");
        }
        // For an unsaved new document, Yes goes on to Save As and writes "typed" to page.htm, and
        // No discards the text. Cancel, a cancelled Save As and a name in a missing folder all
        // keep the window open with no file written.
        QTest::newRow("unsaved new, Yes") << "unsaved new" << "Yes" << true << true << QByteArray("typed");
        QTest::newRow("unsaved new, No") << "unsaved new" << "No" << true << true << QByteArray("<none>");
        QTest::newRow("unsaved new, Cancel") << "unsaved new" << "Cancel" << false << true << QByteArray("<none>");
        QTest::newRow("unsaved new, Save As cancelled") << "unsaved new" << "Save As cancelled" << false << true << QByteArray("<none>");
        QTest::newRow("unsaved new, unwritable") << "unsaved new" << "unwritable" << false << true << QByteArray("<none>");
        // Yes on an unsaved file saves under its own name, replacing old\r\n with "typed". The
        // unwritable answer points the caption into a missing folder, so the save fails and the
        // window stays open.
        QTest::newRow("unsaved file, Yes") << "unsaved file" << "Yes" << true << true << QByteArray("typed");
        QTest::newRow("unsaved file, No") << "unsaved file" << "No" << true << true << QByteArray("old\r\n");
        QTest::newRow("unsaved file, Cancel") << "unsaved file" << "Cancel" << false << true << QByteArray("old\r\n");
        QTest::newRow("unsaved file, unwritable") << "unsaved file" << "unwritable" << false << true << QByteArray("old\r\n");
    }

    void closingAsks()
    {
        QFETCH(QString, document);
        QFETCH(QString, answer);
        QFETCH(bool, closed);
        QFETCH(bool, asked);

        // QTemporaryDir removes itself when the case returns, so every case starts without
        // page.htm.
        QTemporaryDir dir;
        DocumentWindow *d = m_doc;

        // The file the document belongs to, or the one Save As will name.
        QString target = dir.filePath("page.htm");
        if (answer == "unwritable")
            target = dir.filePath("missing/page.htm"); // its folder does not exist
        // isNew is true for "empty new" and "unsaved new"; only the other two kinds load a real
        // page.htm holding old\r\n.
        const bool isNew = document != "unsaved file" && document != "saved";
        if (!isNew || document == "saved") {
            QFile file(dir.filePath("page.htm"));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("old\r\n");
            file.close();
            QVERIFY(d->loadFile(dir.filePath("page.htm")));
            // For an unsaved file, the unwritable answer retitles the loaded document with the
            // path in the missing folder, so saving under its caption fails instead of writing
            // page.htm.
            if (answer == "unwritable" && !isNew)
                d->setCaption(target);
        }
        // Both unsaved kinds get "typed" and the empty new one is cleared. The Saver line below
        // then marks only the saved kind as saved, whatever loadFile and setText left in it.
        if (document != "saved" && document != "empty new")
            d->Text1->setText("typed");
        if (document == "empty new")
            d->Text1->setText(QString());
        d->Saver = document == "saved";

        // All three answers that try to save reply Yes to the question; they differ only in the
        // Save As reply queued next.
        if (answer == "Yes" || answer == "Save As cancelled" || answer == "unwritable")
            m_prompter->answers << Prompter::Yes;
        else
            m_prompter->answers << (answer == "No" ? Prompter::No : Prompter::Cancel);
        // New documents get a Save As name: page.htm on Yes, or the missing-folder path on
        // unwritable. The Save As cancelled row queues std::nullopt as the picker's reply.
        if (isNew && answer == "Yes")
            m_prompter->saveAnswers << dir.filePath("page.htm");
        else if (isNew && answer == "unwritable")
            m_prompter->saveAnswers << target;
        else if (answer == "Save As cancelled")
            m_prompter->saveAnswers << std::nullopt;

        // close() returns false when the close was refused. Text5 on the main window shows how
        // many documents are open, so it reads 0 once the only window has closed and 1 while it
        // stays.
        QCOMPARE(d->close(), closed);
        QCOMPARE(m_window->Text5->text(), closed ? QStringLiteral("0") : QStringLiteral("1"));
        // With no messages, value(0) gives an empty string, so cases that never asked compare as
        // false.
        QCOMPARE(m_prompter->messages.value(0) == "Do you want to save your document", asked);
        if (asked)
            QCOMPARE(m_prompter->titles.value(0), QStringLiteral("You have not saved your file"));
        // A failed save adds the cannot-save message after the question; it does not replace the
        // question.
        if (answer == "unwritable" && asked)
            QCOMPARE(m_prompter->messages.value(1), QStringLiteral("Cannot save file.  It may be locked or read-only."));
        // The picker record begins with "save " whenever Save As was shown; No and Cancel end
        // before any picker.
        if (isNew && asked && answer != "No" && answer != "Cancel")
            QVERIFY(m_prompter->pickers.value(0).startsWith("save "));
        QTEST(contents(dir.filePath("page.htm")), "file");
        // A refused close must leave the text and the unsaved mark as they were, so nothing is
        // lost when the user goes back to the window.
        if (!closed) {
            QVERIFY(!d->Saver);
            QCOMPARE(d->Text1->Text(), QStringLiteral("typed"));
        }
    }

    // Every route by which the text changes marks the document unsaved, not only keys that
    // type a character, so closing asks.
    void everyChangeOfTheTextAsksOnClose_data()
    {
        QTest::addColumn<QString>("route");
        QTest::addColumn<QString>("after");
        // A Delete key event with an empty text string removes the character after the caret at 0,
        // giving "bc". Shift+Delete with the first character selected also gives "bc".
        QTest::newRow("Delete key without a character") << "delete" << "bc";
        QTest::newRow("Shift+Delete") << "shift delete" << "bc";
        QTest::newRow("drop") << "drop" << "xyabc";
        QTest::newRow("input method commit") << "input method" << "\u00e9abc";
        QTest::newRow("middle-click paste") << "middle click" << "xyabc";
        QTest::newRow("typed character") << "type" << "qabc";
    }
    void everyChangeOfTheTextAsksOnClose()
    {
        QFETCH(QString, route);
        QTemporaryDir dir;
        const QString path = dir.filePath("page.htm");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write("abc") == 3);
        file.close();

        DocumentWindow *d = m_doc;
        RichTextPane *pane = d->Text1;
        QVERIFY(d->loadFile(path));
        // The caret goes to position 0, so every route inserts or deletes at the start: "xy"
        // dropped or pasted gives "xyabc", and "q" typed gives "qabc".
        pane->setSelStart(0);
        // Only Shift+Delete works on a one-character selection; plain Delete runs with no
        // selection.
        if (route == "shift delete")
            pane->setSelLength(1);

        // The caret's centre is the point used for the drag, the drop and the middle click, which
        // keeps each of them at position 0.
        const QPoint start = pane->caretRect().center();
        if (route == "delete" || route == "shift delete") {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_Delete,
                            route == "delete" ? Qt::NoModifier : Qt::ShiftModifier, QString());
            QApplication::sendEvent(pane, &press);
        } else if (route == "drop") {
            QMimeData data;
            data.setText("xy");
            // A drop goes where the drag entered.
            QDragEnterEvent enter(start, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(pane->viewport(), &enter);
            QDropEvent drop(start, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(pane->viewport(), &drop);
        } else if (route == "input method") {
            QInputMethodEvent commit;
            commit.setCommitString(QStringLiteral("\u00e9"));
            QApplication::sendEvent(pane, &commit);
        } else if (route == "middle click") {
            // Middle-click paste reads the selection clipboard, which only some platforms provide;
            // the case fails where it is missing, instead of skipping the route.
            QVERIFY(QApplication::clipboard()->supportsSelection());
            QApplication::clipboard()->setText("xy", QClipboard::Selection);
            QTest::mouseClick(pane->viewport(), Qt::MiddleButton, {}, start);
        } else {
            QTest::keyClicks(pane, "q");
        }
        // The text must match the row's after column, and the change must also have cleared Saver.
        QTEST(pane->Text(), "after");
        QVERIFY(!d->Saver);

        // Cancel keeps the window open, so the case can check that exactly one message, the save
        // question, was shown.
        m_prompter->answers << Prompter::Cancel;
        QVERIFY(!d->close());
        QCOMPARE(m_prompter->messages, QStringList{"Do you want to save your document"});
    }

    // Whether a document is new is what it is, not what its caption reads.
    void aFileCaptionedNewIsNoNewDocument()
    {
        QTemporaryDir dir;
        // The file is named "New 1" and its caption is set to the same words, so a check based on
        // the caption would take it for a new document.
        const QString path = dir.filePath("New 1");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write("abc") == 3);
        file.close();
        DocumentWindow *d = m_doc;
        QVERIFY(d->loadFile(path));
        d->setCaption("New 1");
        // An empty new document closes without asking, but a loaded file whose text was cleared
        // has lost its contents, so closing it must still ask.
        d->Text1->setText(QString());
        m_prompter->answers << Prompter::Cancel;
        QVERIFY(!d->close());
        // Exactly one message is shown: the save question, which Cancel answers without any
        // further dialog.
        QCOMPARE(m_prompter->messages.size(), 1);
    }
};

// QTEST_MAIN builds the application object and runs each private slot as a test, calling init
// before each one and cleanup after it.
QTEST_MAIN(TstDocumentClosing)
#include "tst_documentclosing.moc"
