#include "platform/programaccessibility.h"

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTabBar>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>

#include <condition_variable>
#include <mutex>
#include <thread>

namespace {

// Ends the test run, failing, should the calls made while it lives not return within a
// generous time: a lookup that loops must fail the test, not hang it.
class Watchdog
{
public:
    explicit Watchdog(std::chrono::seconds patience)
        : m_thread([this, patience] {
            std::unique_lock lock(m_mutex);
            if (!m_done.wait_for(lock, patience, [this] { return m_finished; }))
                qFatal("the text lookups did not return");
        })
    {
    }
    ~Watchdog()
    {
        {
            const std::lock_guard lock(m_mutex);
            m_finished = true;
        }
        m_done.notify_one();
        m_thread.join();
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_done;
    bool m_finished = false;
    std::thread m_thread;
};

const QAccessible::TextBoundaryType AllBoundaries[] = {
    QAccessible::CharBoundary,      QAccessible::WordBoundary, QAccessible::SentenceBoundary,
    QAccessible::ParagraphBoundary, QAccessible::LineBoundary, QAccessible::NoBoundary};

} // namespace

class TstProgramAccessibility : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { ProgramAccessibility::install(); }

    // --- fields --------------------------------------------------------------------------

    // A field answers for the character, word, sentence, line or paragraph at, before and
    // after every offset, the end included, at once: each answer a piece of its text that
    // holds or borders the offset, none splitting a surrogate pair.
    void fieldsAnswerEveryLookup_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << "";
        QTest::newRow("one word") << "word";
        QTest::newRow("blanks at the ends") << "  two words  ";
        QTest::newRow("a surrogate pair") << QStringLiteral("a\U0001F600b c");
        QTest::newRow("sentences") << "One. Two?  Three";
    }
    void fieldsAnswerEveryLookup()
    {
        QFETCH(QString, text);
        QWidget window;
        auto *field = new QLineEdit(text, &window);
        auto *combo = new QComboBox(&window);
        combo->setEditable(true);
        combo->setEditText(text);
        const Watchdog watchdog(std::chrono::seconds(120));
        for (QLineEdit *edit : {field, combo->lineEdit()}) {
            QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(edit);
            QVERIFY(accessible);
            QAccessibleTextInterface *reader = accessible->textInterface();
            QVERIFY(reader);
            const int length = int(text.size());
            QCOMPARE(reader->characterCount(), length);
            for (QAccessible::TextBoundaryType type : AllBoundaries) {
                for (int offset = 0; offset <= length; ++offset) {
                    const QString where = QStringLiteral("boundary %1 at %2").arg(int(type)).arg(offset);
                    int start = -9;
                    int end = -9;
                    QString piece = reader->textAtOffset(offset, type, &start, &end);
                    QVERIFY2(0 <= start && start <= end && end <= length, qPrintable(where));
                    QCOMPARE(piece, text.mid(start, end - start));
                    QVERIFY2(offset == length ? end == length : start <= offset && offset < end, qPrintable(where));
                    QVERIFY2(start == 0 || !text[start].isLowSurrogate(), qPrintable(where));
                    const int atStart = start;
                    const int atEnd = end;

                    piece = reader->textBeforeOffset(offset, type, &start, &end);
                    if (start >= 0) {
                        QCOMPARE(piece, text.mid(start, end - start));
                        QVERIFY2(start < end && end == atStart, qPrintable(where));
                    } else {
                        QVERIFY2(piece.isEmpty() && atStart == 0, qPrintable(where));
                    }
                    piece = reader->textAfterOffset(offset, type, &start, &end);
                    if (start >= 0) {
                        QCOMPARE(piece, text.mid(start, end - start));
                        QVERIFY2(start == atEnd && start < end, qPrintable(where));
                    } else {
                        QVERIFY2(piece.isEmpty() && atEnd == length, qPrintable(where));
                    }
                }
            }
        }
    }

    // What a reader gets at the places it asks most: the end of the field (Ctrl+Left and
    // Ctrl+Right there), and a character that takes two units.
    void fieldLookupsAtTheEnd()
    {
        QLineEdit field(QStringLiteral("one two \U0001F600"));
        QAccessibleTextInterface *reader = QAccessible::queryAccessibleInterface(&field)->textInterface();
        const Watchdog watchdog(std::chrono::seconds(120));
        const int end = reader->characterCount();
        int start = 0;
        int stop = 0;
        QCOMPARE(reader->textAtOffset(end, QAccessible::WordBoundary, &start, &stop), QString());
        QCOMPARE(start, end);
        QCOMPARE(reader->textBeforeOffset(end, QAccessible::WordBoundary, &start, &stop), QStringLiteral("\U0001F600"));
        QCOMPARE(reader->textAtOffset(end - 1, QAccessible::CharBoundary, &start, &stop), QStringLiteral("\U0001F600"));
        QCOMPARE(start, end - 2);
        QCOMPARE(reader->textAtOffset(5, QAccessible::WordBoundary, &start, &stop), QStringLiteral("two"));
        QCOMPARE(reader->textAfterOffset(0, QAccessible::WordBoundary, &start, &stop), QStringLiteral(" "));
        QCOMPARE(reader->textAtOffset(-2, QAccessible::WordBoundary, &start, &stop), QString()); // at the caret, the end
        QCOMPARE(reader->textAtOffset(3, QAccessible::LineBoundary, &start, &stop), field.text());
    }

    // A password field tells its length in mask characters and never its text.
    void passwordFieldsShowOnlyTheirMask()
    {
        QLineEdit field(QStringLiteral("secret"));
        field.setEchoMode(QLineEdit::Password);
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(&field);
        QVERIFY(accessible->state().passwordEdit);
        QAccessibleTextInterface *reader = accessible->textInterface();
        int start = 0;
        int end = 0;
        const QString all = reader->textAtOffset(0, QAccessible::NoBoundary, &start, &end);
        QCOMPARE(all.size(), 6);
        QVERIFY(!all.contains(u's'));
        QVERIFY(!accessible->text(QAccessible::Value).contains(u's'));
    }
};

QTEST_MAIN(TstProgramAccessibility)
#include "tst_programaccessibility.moc"
