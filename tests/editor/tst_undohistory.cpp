#include "editor/undohistory.h"

#include <QTest>

// The undo and redo of a document, on a bare text box: what each step brings back, and
// what is left to undo and to redo after it.
class TstUndoHistory : public QObject
{
    Q_OBJECT

    static QString edits(int from, int to)
    {
        QStringList steps;
        for (int i = from; i <= to; ++i)
            steps << QStringLiteral("edit:e%1").arg(i);
        return steps.join(u' ');
    }
    static QString repeated(const char *step, int times)
    {
        return QStringList(times, QString::fromLatin1(step)).join(u' ');
    }

private slots:
    void steps_data()
    {
        QTest::addColumn<QString>("steps");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("caret");
        QTest::addColumn<bool>("canUndo");
        QTest::addColumn<bool>("canRedo");

        // edit:X is an edit from outside (snapshot, redo emptied, X in place, the caret after
        // it); snap takes a snapshot alone and reset empties the redo history alone. The
        // document starts as "start" with the caret at 0.
        QTest::newRow("nothing to undo or redo at first") << "undo redo" << "start" << 0 << false << false;
        QTest::newRow("undo brings back text and caret") << "caret:2 edit:abc undo" << "start" << 2 << false << true;
        QTest::newRow("redo brings back the undone edit")
            << "caret:2 edit:abc undo redo" << "abc" << 3 << true << false;
        QTest::newRow("undo steps back one edit at a time") << "edit:a edit:b undo" << "a" << 1 << true << true;
        QTest::newRow("all the way back") << "edit:a edit:b undo undo undo" << "start" << 0 << false << true;
        QTest::newRow("an edit after undo leaves nothing to redo")
            << "edit:a edit:b undo edit:c redo" << "c" << 1 << true << false;
        QTest::newRow("the edit before it can still be undone")
            << "edit:a edit:b undo edit:c undo undo" << "start" << 0 << false << true;
        QTest::newRow("resetting redo leaves undo") << "edit:a reset undo" << "start" << 0 << false << true;
        QTest::newRow("a snapshot alone keeps the redo step")
            << "edit:a undo snap redo" << "a" << 1 << true << false;

        // 32 edits: the 31 newest snapshots stay, and once back at the oldest kept one every
        // further undo brings it back again.
        QTest::newRow("31 steps back") << edits(1, 32) + " " + repeated("undo", 31) << "e1" << 2 << true << true;
        QTest::newRow("the oldest kept comes back again")
            << edits(1, 32) + " " + repeated("undo", 33) << "e1" << 2 << true << true;
        // 32 undos push the empty-redo marker out of the redo history: redo then behaves
        // the same, its oldest kept snapshot coming back at every further step.
        QTest::newRow("redo full, past its marker")
            << edits(1, 32) + " " + repeated("undo", 32) + " " + repeated("redo", 33) << "e31" << 3 << true << true;
        QTest::newRow("an edit empties a full redo history")
            << edits(1, 32) + " " + repeated("undo", 32) + " edit:x redo" << "x" << 1 << true << false;
    }
    void steps()
    {
        QFETCH(QString, steps);
        RichTextBox box;
        box.setText(QStringLiteral("start"));
        box.setSelStart(0);
        UndoHistory history;
        const auto current = [&box] { return UndoHistory::Snapshot{box.TextRTF(), box.SelStart()}; };
        const auto put = [&box](const std::optional<UndoHistory::Snapshot> &snapshot) {
            if (snapshot) {
                box.setTextRTF(snapshot->text);
                box.setSelStart(snapshot->caret);
            }
        };
        for (const QString &step : steps.split(u' ')) {
            const QString argument = step.section(u':', 1);
            if (step.startsWith("edit:")) {
                history.takeUndoSnapshot(current());
                history.resetRedo();
                box.setText(argument);
                box.setSelStart(box.length());
            } else if (step.startsWith("caret:")) {
                box.setSelStart(argument.toInt());
            } else if (step == "snap") {
                history.takeUndoSnapshot(current());
            } else if (step == "reset") {
                history.resetRedo();
            } else if (step == "undo") {
                put(history.undo(current));
            } else if (step == "redo") {
                put(history.redo(current));
            } else {
                QFAIL(qPrintable(step));
            }
        }
        QTEST(box.Text(), "text");
        QTEST(box.SelStart(), "caret");
        QTEST(history.canUndo(), "canUndo");
        QTEST(history.canRedo(), "canRedo");
    }

    // A step with nothing to bring back does not even look at the document.
    void noStepTakesNoSnapshot()
    {
        UndoHistory history;
        history.resetRedo();
        bool asked = false;
        const auto current = [&asked] {
            asked = true;
            return UndoHistory::Snapshot{};
        };
        QVERIFY(!history.undo(current));
        QVERIFY(!history.redo(current));
        QVERIFY(!asked);
        QVERIFY(!history.canUndo() && !history.canRedo());
    }
};

QTEST_GUILESS_MAIN(TstUndoHistory)
#include "tst_undohistory.moc"
