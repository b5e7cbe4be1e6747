#include "support/paneandfield.h"
#include "support/readerbus.h"

#include "platform/programaccessibility.h"
#include "textengine/richtextpane.h"

#include <QAccessible>
#include <QApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusVariant>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

// Kinds of text a reader asks for at an offset, as AT-SPI numbers them.
constexpr uint CharBoundary = 0;
constexpr uint WordStart = 1;
constexpr uint LineStart = 5;

const QString PaneText = QStringLiteral("<p>a\U0001F600b</p>\r\nsecond line \U0001F600\U0001F600 end\r\n"
                                        "\U00020000 \U0001F1EB\U0001F1F7 third");
const QString FieldText = QStringLiteral("a\U0001F600b \U00020000 \U0001F1EB\U0001F1F7 c");

// What a reader gets for a piece of text: the text and where it starts and ends.
struct Piece
{
    QString text;
    int start = -1;
    int end = -1;
    bool operator==(const Piece &) const = default;
};

char *toString(const Piece &piece)
{
    return QTest::toString(QStringLiteral("\"%1\" [%2, %3)").arg(piece.text).arg(piece.start).arg(piece.end));
}

} // namespace

Q_DECLARE_METATYPE(Piece)

// What a screen reader gets over the desktop's accessibility bus (AT-SPI) from the editing
// pane and from a field, and what it sets there: run on a private session of its own
// (support/with-accessibility-bus.sh), the test asks the program's objects over the bus as a
// reader does, and the toolkit's bridge answers. Readers count code points.
class TstAccessibilityBus : public QObject
{
    Q_OBJECT

    ReaderBus m_reader;
    std::unique_ptr<PaneAndField> m_window;
    RichTextPane *m_pane = nullptr;
    QLineEdit *m_field = nullptr;

    QVariantList ask(QObject *object, const QString &method, const QVariantList &args = {})
    {
        return m_reader.ask(object, QStringLiteral("org.a11y.atspi.Text"), method, args);
    }
    QVariant property(QObject *object, const QString &name) { return m_reader.textProperty(object, name); }

    QObject *objectNamed(const QString &name) const
    {
        return name == u"pane" ? static_cast<QObject *>(m_pane) : m_field;
    }

    // The text changes heard since the last look, as "delete 1 x" and "insert 1 y".
    QStringList changesHeard()
    {
        QStringList changes;
        for (const ReaderBus::Event &event : m_reader.take()) {
            if (event.member == u"TextChanged")
                changes << QStringLiteral("%1 %2 %3").arg(event.kind).arg(event.start).arg(event.text);
        }
        return changes;
    }

private slots:
    void initTestCase()
    {
        ProgramAccessibility::install();
        if (!m_reader.open())
            QSKIP("No accessibility bus on this session (AT-SPI is not installed)");

        m_window = std::make_unique<PaneAndField>(FieldText, PaneText);
        m_pane = m_window->pane;
        m_field = m_window->field;
        QVERIFY(m_window->show());
        QVERIFY(m_reader.findProgram());
        QVERIFY(m_reader.listen(m_pane));
    }
    void cleanupTestCase() { m_window.reset(); }

    // The whole text, its length and the piece at an offset, counted in code points: an
    // emoji, a CJK Extension B character and each half of a flag are one.
    void readersGetCodePoints_data()
    {
        QTest::addColumn<QString>("object");
        QTest::addColumn<int>("offset");
        QTest::addColumn<uint>("boundary");
        QTest::addColumn<Piece>("piece");
        QTest::newRow("pane, the emoji") << "pane" << 4 << CharBoundary << Piece{QStringLiteral("\U0001F600"), 4, 5};
        QTest::newRow("pane, after the emoji") << "pane" << 5 << CharBoundary << Piece{"b", 5, 6};
        QTest::newRow("pane, the line after") << "pane" << 12 << LineStart
                                              << Piece{QStringLiteral("second line \U0001F600\U0001F600 end\r\n"), 12, 32};
        QTest::newRow("pane, the second emoji") << "pane" << 25 << CharBoundary << Piece{QStringLiteral("\U0001F600"), 25, 26};
        QTest::newRow("pane, a word after them") << "pane" << 28 << WordStart << Piece{"end", 27, 30};
        QTest::newRow("pane, the CR LF") << "pane" << 31 << CharBoundary << Piece{"\r\n", 30, 32};
        QTest::newRow("pane, the last line")
            << "pane" << 40 << LineStart << Piece{QStringLiteral("\U00020000 \U0001F1EB\U0001F1F7 third"), 32, 42};
        QTest::newRow("pane, a flag's second half") << "pane" << 35 << CharBoundary
                                                    << Piece{QStringLiteral("\U0001F1EB\U0001F1F7"), 34, 36};
        QTest::newRow("field, the emoji") << "field" << 1 << CharBoundary << Piece{QStringLiteral("\U0001F600"), 1, 2};
        QTest::newRow("field, CJK Extension B") << "field" << 4 << CharBoundary << Piece{QStringLiteral("\U00020000"), 4, 5};
        QTest::newRow("field, the flag") << "field" << 6 << CharBoundary << Piece{QStringLiteral("\U0001F1EB\U0001F1F7"), 6, 8};
        QTest::newRow("field, the last word") << "field" << 9 << WordStart << Piece{"c", 9, 10};
    }
    void readersGetCodePoints()
    {
        QFETCH(QString, object);
        QFETCH(int, offset);
        QFETCH(uint, boundary);
        QFETCH(Piece, piece);
        QObject *target = objectNamed(object);
        const QString text = target == m_pane ? PaneText : FieldText;
        QCOMPARE(property(target, QStringLiteral("CharacterCount")).toInt(), int(text.toUcs4().size()));
        QCOMPARE(ask(target, QStringLiteral("GetText"), {0, -1}).value(0).toString(), text);
        const QVariantList at = ask(target, QStringLiteral("GetTextAtOffset"), {offset, boundary});
        QCOMPARE((Piece{at.value(0).toString(), at.value(1).toInt(), at.value(2).toInt()}), piece);
    }

    // A reader's caret and selection land where it puts them, and it reads them back so.
    void caretAndSelectionGoByCodePoints()
    {
        ask(m_pane, QStringLiteral("SetCaretOffset"), {26});
        QCOMPARE(m_pane->SelStart(), 29); // after three emoji
        QCOMPARE(property(m_pane, QStringLiteral("CaretOffset")).toInt(), 26);
        ask(m_pane, QStringLiteral("AddSelection"), {24, 26});
        QCOMPARE(m_pane->SelText(), QStringLiteral("\U0001F600\U0001F600"));
        const QVariantList selection = ask(m_pane, QStringLiteral("GetSelection"), {0});
        QCOMPARE(selection.value(0).toInt(), 24);
        QCOMPARE(selection.value(1).toInt(), 26);

        ask(m_field, QStringLiteral("SetCaretOffset"), {5});
        QCOMPARE(m_field->cursorPosition(), 7); // after an emoji and a CJK Extension B character
        QCOMPARE(property(m_field, QStringLiteral("CaretOffset")).toInt(), 5);
    }

    // A field tells each edit once, as what it is: the text that went or came, where, in
    // code points, whatever the edit (a key, typing over a selection, an undo or a redo, the
    // program setting the text). Steps before "listen" set the scene.
    void fieldTellsEachEditOnce_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("steps");
        QTest::addColumn<QStringList>("changes");
        const QString field = QStringLiteral("a\U0001F600b\U0001F44D\U0001F3FDc");
        const QString smile = QStringLiteral("\U0001F600");
        QTest::newRow("Delete before the emoji") << field << "cursor:1 listen key:Delete" << QStringList{"delete 1 " + smile};
        QTest::newRow("Backspace after the emoji") << field << "cursor:3 listen key:Backspace" << QStringList{"delete 1 " + smile};
        QTest::newRow("typed over the thumb") << field << "select:4:8 listen type:x"
                                              << QStringList{QStringLiteral("delete 3 \U0001F44D\U0001F3FD"), "insert 3 x"};
        QTest::newRow("typed after the same letter") << "aa" << "cursor:1 listen type:a" << QStringList{"insert 1 a"};
        QTest::newRow("Backspace between the same letters") << "aaa" << "cursor:2 listen key:Backspace"
                                                            << QStringList{"delete 1 a"};
        QTest::newRow("undone") << field << "cursor:1 key:Delete listen undo" << QStringList{"insert 1 " + smile};
        QTest::newRow("undone and redone") << field << "cursor:1 key:Delete listen undo redo"
                                           << QStringList{"insert 1 " + smile, "delete 1 " + smile};
        QTest::newRow("set by the program") << field << "listen set:a\U0001F600c"
                                            << QStringList{QStringLiteral("delete 2 b\U0001F44D\U0001F3FD")};
    }
    void fieldTellsEachEditOnce()
    {
        QFETCH(QString, text);
        QFETCH(QString, steps);
        QFETCH(QStringList, changes);
        m_field->setText(text);
        for (const QString &step : steps.split(u' ')) {
            const QStringList parts = step.split(u':');
            // The toolkit's bridge hands each key to the readers first and to the field when
            // they have seen it, a moment later: each key of the table changes the text.
            const QString before = m_field->text();
            if (parts[0] == u"listen") {
                changesHeard();
            } else if (parts[0] == u"cursor") {
                m_field->setCursorPosition(parts[1].toInt());
            } else if (parts[0] == u"select") {
                m_field->setSelection(parts[1].toInt(), parts[2].toInt() - parts[1].toInt());
            } else if (parts[0] == u"key") {
                QTest::keyClick(m_field, parts[1] == u"Delete" ? Qt::Key_Delete : Qt::Key_Backspace);
                QTRY_VERIFY(m_field->text() != before);
            } else if (parts[0] == u"type") {
                QTest::keyClick(m_field, parts[1].at(0).toLatin1());
                QTRY_VERIFY(m_field->text() != before);
            } else if (parts[0] == u"undo") {
                m_field->undo();
            } else if (parts[0] == u"redo") {
                m_field->redo();
            } else if (parts[0] == u"set") {
                m_field->setText(parts[1]);
            } else {
                QFAIL(qPrintable(step));
            }
        }
        QCOMPARE(changesHeard(), changes);
        m_field->setText(FieldText);
    }

    // Where each character in view stands on the screen, for magnifiers, mouse review and
    // flat review: its box, which the reader's point in it names again; a character scrolled
    // out of view has an empty box.
    void paneGivesTheBoxOfEveryCharacterInView()
    {
        QString text;
        for (int line = 0; line < 60; ++line)
            text += QStringLiteral("line %1 \U0001F600 text\r\n").arg(line, 2, 10, QLatin1Char('0'));
        m_pane->setText(text);
        m_pane->setFirstVisibleLine(10);
        const auto box = [this](int line, int column) {
            const QVariantList extents = ask(m_pane, QStringLiteral("GetCharacterExtents"), {line * 16 + column, 0u});
            return QRect(extents.value(0).toInt(), extents.value(1).toInt(), extents.value(2).toInt(), extents.value(3).toInt());
        };
        // Lines of "line NN 😀 text" and a line break are 16 code points.
        for (const int column : {0, 3, 8, 10}) {
            const QRect character = box(12, column);
            QVERIFY2(!character.isEmpty(), qPrintable(QString::number(column)));
            const QVariantList at = ask(m_pane, QStringLiteral("GetOffsetAtPoint"),
                                        {character.center().x(), character.center().y(), 0u});
            QCOMPARE(at.value(0).toInt(), 12 * 16 + column);
            QVERIFY(qAbs(box(12, column + 1).left() - (character.right() + 1)) <= 1);
            QCOMPARE(box(13, column).top(), character.bottom() + 1);
        }
        QCOMPARE(box(2, 3), QRect(0, 0, 0, 0));
        QCOMPARE(box(59, 3), QRect(0, 0, 0, 0));
        m_pane->setText(PaneText);
    }

    // The steps of a command that rewrites the pane reach a reader as one change; a tool's
    // edit over the bus changes the pane's text.
    void paneRewriteIsOneChange()
    {
        m_pane->setText(QStringLiteral("one two three"));
        changesHeard();
        m_pane->beginRewrite();
        m_pane->replaceRange(8, 5, u"3", 0);
        m_pane->replaceRange(0, 3, u"1", 0);
        m_pane->endRewrite();
        QCOMPARE(changesHeard(), (QStringList{"delete 0 one two three", "insert 0 1 two 3"}));
        m_pane->setText(QStringLiteral("\U0001F600 two"));
        changesHeard();
        m_reader.ask(m_pane, QStringLiteral("org.a11y.atspi.EditableText"), QStringLiteral("InsertText"),
                     {1, QStringLiteral("ab"), 2});
        QCOMPARE(m_pane->Text(), QStringLiteral("\U0001F600ab two"));
        QCOMPARE(changesHeard(), QStringList{QStringLiteral("insert 1 ab")});
        m_pane->setText(PaneText);
    }
};

QTEST_MAIN(TstAccessibilityBus)
#include "tst_accessibilitybus.moc"
