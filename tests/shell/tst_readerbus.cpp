#include "support/readerbus.h"
#include "support/runningmainwindow.h"

#include "editor/frmsearch.h"
#include "textengine/charformat.h"

#include <QApplication>
#include <QClipboard>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

const QString EditableText = QStringLiteral("org.a11y.atspi.EditableText");

// A change as a line: "delete 6 gamma|beta", a line break shown as "|", a text longer than
// 40 characters as its length and its first and last five characters.
QString changeLine(const QString &kind, int start, QString text)
{
    if (text.size() > 40)
        text = QStringLiteral("<%1 from %2 to %3>").arg(text.size()).arg(text.left(5), text.right(5));
    return QStringLiteral("%1 %2 %3").arg(kind).arg(start).arg(text.replace(QStringLiteral("\r\n"), QStringLiteral("|")));
}

// What a reader heard of object, one line an event: changes as above, caret moves as
// "caret 12".
QStringList heard(const QList<ReaderBus::Event> &events, QObject *object)
{
    QStringList lines;
    for (const ReaderBus::Event &event : events) {
        if (event.path != ReaderBus::pathOf(object))
            continue;
        if (event.member == u"TextCaretMoved")
            lines << QStringLiteral("caret %1").arg(event.start);
        else
            lines << changeLine(event.kind, event.start, event.text);
    }
    return lines;
}

QString repeated(const QString &line, int times)
{
    QString text;
    for (int i = 0; i < times; ++i)
        text += line;
    return text;
}

} // namespace

// What a screen reader hears of the running window's commands and what it can do there, over
// the desktop's accessibility bus (AT-SPI) of a private session (support/with-accessibility-bus.sh):
// a command that changes many places reaches it as one change, and the edits a reader or
// another tool makes over the bus are edits of the document as from outside the window.
class TstReaderBus : public QObject, MainWindowCases
{
    Q_OBJECT

    ReaderBus m_reader;

    // The page in the document, saved, the caret at its start, heard from now on.
    void page(const QString &text)
    {
        m_pane->setText(text);
        m_pane->setSelStart(0);
        m_doc->Saver = true;
        m_reader.take();
    }

private slots:
    void initTestCase()
    {
        startMainWindow();
        if (!m_reader.open())
            QSKIP("No accessibility bus on this session (AT-SPI is not installed)");
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window));
        QVERIFY(focusDocument());
        QVERIFY(m_reader.findProgram());
        m_pane->setText(QStringLiteral("ab"));
        QVERIFY(m_reader.listen(m_pane));
    }
    void cleanupTestCase() { stopMainWindow(); }

    // Replace All and LowerCase All Tags each change many places: a
    // reader hears of the stretch from the first to the last as one change (its text as much
    // of it as an event carries, 65,536 characters), then the caret once.
    void commandsReachReadersAsOneChange_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("command");
        QTest::addColumn<QStringList>("changes");
        QTest::newRow("Replace All") << "alpha gamma\r\nbeta gamma\r\ngamma end"
                                     << "replace all"
                                     << QStringList{"delete 6 gamma|beta gamma|gamma", "insert 6 GAMMA!|beta GAMMA!|GAMMA!"};
        // Each side of the change as far as an event carries it: 65,536 characters, or one
        // fewer where that would end between a CR and its LF.
        const QString longPage = "x\r\n" + repeated(QStringLiteral("a gamma b\r\n"), 8000);
        const QString replaced = QString(longPage).replace(QStringLiteral("gamma"), QStringLiteral("GAMMA!"));
        const auto carried = [](const QString &text) {
            QString start = text.left(65536);
            return start.endsWith(u'\r') ? start.chopped(1) : start;
        };
        QTest::newRow("Replace All on a long page")
            << longPage << "replace all"
            << QStringList{changeLine("delete", 5, carried(longPage.mid(5))), changeLine("insert", 5, carried(replaced.mid(5)))};
        QTest::newRow("LowerCase All Tags") << "<P>One</P>\r\n<B>two</B> three"
                                            << "lower case"
                                            << QStringList{"delete 1 P>One</P>|<B>two</B", "insert 1 p>One</p>|<b>two</b"};
    }
    void commandsReachReadersAsOneChange()
    {
        QFETCH(QString, text);
        QFETCH(QString, command);
        QFETCH(QStringList, changes);
        page(text);
        if (command == u"replace all") {
            item("mnuReplaceItem")->trigger();
            auto *search = m_window->findChild<frmSearch *>();
            QVERIFY(search);
            search->Text1->setPlainText(QStringLiteral("gamma"));
            search->Text2->setPlainText(QStringLiteral("GAMMA!"));
            search->Command1->click();
            search->close();
        } else {
            item("mnuCaseLowerItem")->trigger();
        }
        QVERIFY(m_pane->Text() != text);
        const QStringList expected = changes + QStringList{QStringLiteral("caret %1").arg(m_pane->store().codePointsBefore(m_pane->active()))};
        QCOMPARE(heard(m_reader.take(), m_pane), expected);
    }

    // A tool that edits the pane's text over the bus (dictation, automation, a reader's cut
    // and paste) edits the document as from outside the window: the text changes, inserted
    // markup is coloured, the document is unsaved, and one undo takes the edit back.
    void toolEditsAreEditsFromOutside_data()
    {
        QTest::addColumn<QString>("method");
        QTest::addColumn<QVariantList>("args");
        QTest::addColumn<QString>("result");
        QTest::addColumn<int>("tagAt"); // an inserted tag's first character, or -1
        const QString page = QStringLiteral("<p>one \U0001F600 two</p>");
        QTest::newRow("insert") << "InsertText" << QVariantList{9, QStringLiteral("<b>x</b>"), 8}
                                << QStringLiteral("<p>one \U0001F600 <b>x</b>two</p>") << 10;
        QTest::newRow("delete") << "DeleteText" << QVariantList{7, 9} << QStringLiteral("<p>one two</p>") << -1;
        QTest::newRow("set") << "SetTextContents" << QVariantList{QStringLiteral("<i>new</i>")}
                             << QStringLiteral("<i>new</i>") << 0;
        QTest::newRow("cut") << "CutText" << QVariantList{3, 7} << QStringLiteral("<p>\U0001F600 two</p>") << -1;
        QTest::newRow("paste") << "PasteText" << QVariantList{3} << QStringLiteral("<p><hr>one \U0001F600 two</p>") << 3;
    }
    void toolEditsAreEditsFromOutside()
    {
        QFETCH(QString, method);
        QFETCH(QVariantList, args);
        QFETCH(QString, result);
        QFETCH(int, tagAt);
        const QString before = QStringLiteral("<p>one \U0001F600 two</p>");
        page(before);
        QApplication::clipboard()->setText(QStringLiteral("<hr>"));
        m_reader.ask(m_pane, EditableText, method, args);
        QCOMPARE(m_pane->Text(), result);
        QVERIFY(!m_doc->Saver);
        if (tagAt >= 0)
            QCOMPARE(CharFormat::color(m_pane->formatAt(tagAt)), m_window->Color5);
        if (method == u"CutText")
            QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("one "));
        m_doc->HandleUndo();
        QCOMPARE(m_pane->Text(), before);
    }
};

QTEST_MAIN(TstReaderBus)
#include "tst_readerbus.moc"
