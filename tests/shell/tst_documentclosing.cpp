#include "support/scriptedprompter.h"
#include "support/testenvironment.h"

#include "editor/documentwindow.h"
#include "platform/richtextpane.h"
#include "shell/mdiform1.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTest>

// What closing a document window does, for every kind of document and every answer.
class TstDocumentClosing : public QObject
{
    Q_OBJECT

    TestSettings m_settings;

    static QByteArray contents(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<none>");
    }

private slots:
    void init() { TestSettings::clear(); }

    void closingAsks_data()
    {
        QTest::addColumn<QString>("document"); // saved, empty new, unsaved new, unsaved file
        QTest::addColumn<QString>("answer");   // Yes, No, Cancel, Save As cancelled, unwritable
        QTest::addColumn<bool>("closed");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<QByteArray>("file");   // what page.htm holds afterwards

        const QStringList answers = {"Yes", "No", "Cancel", "Save As cancelled", "unwritable"};
        for (const QString &answer : answers) {
            QTest::addRow("saved, %s", qPrintable(answer)) << "saved" << answer << true << false << QByteArray("old\r\n");
            QTest::addRow("empty new, %s", qPrintable(answer)) << "empty new" << answer << true << false << QByteArray("<none>");
        }
        QTest::newRow("unsaved new, Yes") << "unsaved new" << "Yes" << true << true << QByteArray("typed");
        QTest::newRow("unsaved new, No") << "unsaved new" << "No" << true << true << QByteArray("<none>");
        QTest::newRow("unsaved new, Cancel") << "unsaved new" << "Cancel" << false << true << QByteArray("<none>");
        QTest::newRow("unsaved new, Save As cancelled") << "unsaved new" << "Save As cancelled" << false << true << QByteArray("<none>");
        QTest::newRow("unsaved new, unwritable") << "unsaved new" << "unwritable" << false << true << QByteArray("<none>");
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

        QTemporaryDir dir;
        ScriptedPrompter prompter;
        MDIform1 w(false, {});
        w.Load();
        DocumentWindow *d = w.ActiveForm();

        // The file the document belongs to, or the one Save As will name.
        QString target = dir.filePath("page.htm");
        if (answer == "unwritable")
            target = dir.filePath("missing/page.htm"); // its folder does not exist
        const bool isNew = document != "unsaved file" && document != "saved";
        if (!isNew || document == "saved") {
            QFile file(dir.filePath("page.htm"));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("old\r\n");
            file.close();
            QVERIFY(d->Text1->LoadFile(dir.filePath("page.htm"), 1));
            d->setCaption(answer == "unwritable" && !isNew ? target : dir.filePath("page.htm"));
        }
        if (document != "saved" && document != "empty new")
            d->Text1->setText("typed");
        if (document == "empty new")
            d->Text1->setText(QString());
        d->Saver = document == "saved";

        if (answer == "Yes" || answer == "Save As cancelled" || answer == "unwritable")
            prompter.answers << Prompter::Yes;
        else
            prompter.answers << (answer == "No" ? Prompter::No : Prompter::Cancel);
        if (isNew && answer == "Yes")
            prompter.saveAnswers << dir.filePath("page.htm");
        else if (isNew && answer == "unwritable")
            prompter.saveAnswers << target;
        else if (answer == "Save As cancelled")
            prompter.saveAnswers << std::nullopt;

        w.Canceler = false;
        QCOMPARE(d->close(), closed);
        QCOMPARE(w.Text5->text(), closed ? QStringLiteral("0") : QStringLiteral("1"));
        QCOMPARE(w.Canceler, !closed);
        QCOMPARE(prompter.messages.value(0) == "Do you want to save your document", asked);
        if (asked)
            QCOMPARE(prompter.titles.value(0), QStringLiteral("You have not saved your file"));
        if (answer == "unwritable" && asked)
            QCOMPARE(prompter.messages.value(1), QStringLiteral("Cannot save file.  It may be locked or read-only."));
        if (isNew && asked && answer != "No" && answer != "Cancel")
            QVERIFY(prompter.pickers.value(0).startsWith("save "));
        QTEST(contents(dir.filePath("page.htm")), "file");
        if (!closed) {
            QVERIFY(!d->Saver);
            QCOMPARE(d->Text1->Text(), QStringLiteral("typed"));
        }
    }

    void lowerCaseNewIsNotANewDocument()
    {
        ScriptedPrompter prompter;
        MDIform1 w(false, {});
        w.Load();
        DocumentWindow *d = w.ActiveForm();
        d->setCaption("new 1");
        d->Saver = false;
        prompter.answers << Prompter::Cancel;
        QVERIFY(!d->close());
        QCOMPARE(prompter.messages.size(), 1);
    }
};

QTEST_MAIN(TstDocumentClosing)
#include "tst_documentclosing.moc"
