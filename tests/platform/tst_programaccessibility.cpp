#include "platform/accessiblenames.h"
#include "platform/programaccessibility.h"
#include "platform/promptboxes.h"
#include "platform/prompter.h"
#include "support/keyboardreach.h"

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStringListModel>
#include <QTabBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include <condition_variable>
#include <memory>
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

// An object as KeyboardReach::describe gives it: its role and its name.
QString name(QAccessible::Role role, const char *text)
{
    return QStringLiteral("%1 \"%2\"").arg(int(role)).arg(QLatin1String(text));
}

// A window with one control of each kind that keeps a current part or hands its focus on.
struct ControlsWindow
{
    ControlsWindow()
    {
        auto *layout = new QHBoxLayout(&window);
        field = new QLineEdit(&window);
        field->setAccessibleName(QStringLiteral("Field"));
        tabs = new QTabBar(&window);
        for (const char *caption : {"One", "Two", "Three"})
            tabs->addTab(QString::fromLatin1(caption));
        tabs->setCurrentIndex(1);
        tabs->setFocusPolicy(Qt::StrongFocus);
        list = new QListWidget(&window);
        list->addItems({QStringLiteral("first"), QStringLiteral("second")});
        list->setCurrentRow(1);
        emptyList = new QListWidget(&window);
        emptyList->setAccessibleName(QStringLiteral("Empty"));
        tree = new QTreeWidget(&window);
        tree->setHeaderLabels({QStringLiteral("Name"), QStringLiteral("Kind")});
        auto *parent = new QTreeWidgetItem(tree, {QStringLiteral("parent"), QStringLiteral("p")});
        new QTreeWidgetItem(parent, {QStringLiteral("child"), QStringLiteral("c")});
        new QTreeWidgetItem(tree, {QStringLiteral("sibling"), QStringLiteral("s")});
        tree->expandAll();
        tree->setCurrentItem(parent->child(0));
        table = new QTableWidget(2, 2, &window);
        for (int row = 0; row < 2; ++row) {
            for (int column = 0; column < 2; ++column)
                table->setItem(row, column, new QTableWidgetItem(QStringLiteral("%1%2").arg(QChar(u'a' + column)).arg(row + 1)));
        }
        table->setCurrentCell(1, 1);
        frame = new QWidget(&window);
        auto *frameLayout = new QHBoxLayout(frame);
        framedField = new QLineEdit(frame);
        framedField->setAccessibleName(QStringLiteral("Framed"));
        frameLayout->addWidget(framedField);
        frame->setFocusProxy(framedField);
        area = new QMdiArea(&window);
        documentField = new QLineEdit;
        documentField->setAccessibleName(QStringLiteral("Document"));
        area->addSubWindow(documentField)->setWindowTitle(QStringLiteral("Page"));
        combo = new QComboBox(&window);
        combo->setEditable(true);
        combo->addItems({QStringLiteral("10"), QStringLiteral("12")});
        combo->setAccessibleName(QStringLiteral("Size"));
        // A row of buttons with a default one, as a message box has.
        buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &window);
        buttons->button(QDialogButtonBox::Ok)->setDefault(true);
        // A grid whose editor stands over its current cell, as the table builder's does.
        editedTable = new QTableWidget(2, 2, &window);
        editedTable->setCurrentCell(0, 1);
        cellEditor = new QPlainTextEdit(editedTable->viewport());
        cellEditor->setAccessibleName(QStringLiteral("Cell text"));
        cellEditor->setGeometry(editedTable->visualRect(editedTable->currentIndex()));
        for (QWidget *widget : {static_cast<QWidget *>(field), static_cast<QWidget *>(tabs),
                                static_cast<QWidget *>(list), static_cast<QWidget *>(emptyList),
                                static_cast<QWidget *>(tree), static_cast<QWidget *>(table), frame,
                                static_cast<QWidget *>(area), static_cast<QWidget *>(combo),
                                static_cast<QWidget *>(buttons), static_cast<QWidget *>(editedTable)})
            layout->addWidget(widget);
        window.resize(1200, 300);
        window.show();
    }

    QWidget window;
    QLineEdit *field;
    QTabBar *tabs;
    QListWidget *list;
    QListWidget *emptyList;
    QTreeWidget *tree;
    QTableWidget *table;
    QWidget *frame;
    QLineEdit *framedField;
    QMdiArea *area;
    QLineEdit *documentField;
    QComboBox *combo;
    QDialogButtonBox *buttons;
    QTableWidget *editedTable;
    QPlainTextEdit *cellEditor;
};

// A model that tells how many connections its row insertions have.
class HeardModel : public QStringListModel
{
public:
    using QStringListModel::QStringListModel;
    int hearers() const { return receivers(SIGNAL(rowsInserted(QModelIndex, int, int))); }
};

} // namespace

class TstProgramAccessibility : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        ProgramAccessibility::install();
        AccessibleNames::install();
    }

    // --- what has the keyboard -----------------------------------------------------------

    // Of a window's objects, only the one the keys go to says it is focused: the control
    // itself, or its current tab or item while it has the keyboard. Elsewhere a current tab
    // or item is only selected, and a frame or document window round the control is not
    // focused at all.
    void onlyWhatTakesTheKeysIsFocused_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("expected");
        QTest::newRow("field") << "field" << name(QAccessible::EditableText, "Field");
        QTest::newRow("tab strip") << "tabs" << name(QAccessible::PageTab, "Two");
        QTest::newRow("list") << "list" << name(QAccessible::ListItem, "second");
        QTest::newRow("list with no current item") << "emptyList" << name(QAccessible::List, "Empty");
        QTest::newRow("tree") << "tree" << name(QAccessible::TreeItem, "child");
        QTest::newRow("table") << "table" << name(QAccessible::Cell, "b2");
        QTest::newRow("field in a frame that hands its focus on")
            << "frame" << name(QAccessible::EditableText, "Framed");
        QTest::newRow("field in a document window") << "document" << name(QAccessible::EditableText, "Document");
        QTest::newRow("editable combo box, whose field takes the keys")
            << "combo" << name(QAccessible::EditableText, "Size");
        QTest::newRow("default button in a row of buttons") << "default" << name(QAccessible::Button, "OK");
        QTest::newRow("editor over a grid's cell") << "editor" << name(QAccessible::EditableText, "Cell text");
    }
    void onlyWhatTakesTheKeysIsFocused()
    {
        QFETCH(QString, control);
        QFETCH(QString, expected);
        ControlsWindow controls;
        const QHash<QString, QWidget *> byName{{"field", controls.field},   {"tabs", controls.tabs},
                                               {"list", controls.list},     {"emptyList", controls.emptyList},
                                               {"tree", controls.tree},     {"table", controls.table},
                                               {"frame", controls.frame},   {"document", controls.documentField},
                                               {"combo", controls.combo},
                                               {"default", controls.buttons->button(QDialogButtonBox::Ok)},
                                               {"editor", controls.cellEditor}};
        controls.window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&controls.window));
        byName.value(control)->setFocus(Qt::TabFocusReason);
        QVERIFY(QApplication::focusWidget());

        QStringList focused;
        KeyboardReach::collectFocused(QAccessible::queryAccessibleInterface(&controls.window), focused);
        QCOMPARE(focused, QStringList{expected});
    }

    // A reader walking the tree down meets what it meets walking it up: each child names the
    // object that hands it on as its parent, which numbers it as it hands it on; an editor
    // over a grid's cell and a combo box's list among them.
    void childrenNameTheirParents()
    {
        ControlsWindow controls;
        QVERIFY(QTest::qWaitForWindowExposed(&controls.window));
        QStringList faults;
        KeyboardReach::collectTreeFaults(QAccessible::queryAccessibleInterface(&controls.window), faults);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
        // The editor is found in the tree, under the grid it stands over.
        QAccessibleInterface *editor = QAccessible::queryAccessibleInterface(controls.cellEditor);
        QAccessibleInterface *grid = QAccessible::queryAccessibleInterface(controls.editedTable);
        QVERIFY(editor->parent() && editor->parent()->parent() == grid);
        QCOMPARE(grid->indexOfChild(editor->parent()), grid->childCount() - 1);
        QCOMPARE(grid->childAt(editor->rect().center().x(), editor->rect().center().y()), editor->parent());
        // Without the editor the grid holds its cells and headers alone.
        controls.cellEditor->hide();
        QCOMPARE(grid->childCount(), (2 + 1) * (2 + 1));
    }

    // A view hears the model it shows, once, and none it showed before: switching models
    // back and forth leaves no connections behind.
    void viewsHearOnlyTheModelShown()
    {
        HeardModel first({QStringLiteral("a"), QStringLiteral("b")});
        HeardModel second({QStringLiteral("c")});
        const int unheard = first.hearers();
        QListView view;
        view.setModel(&first);
        const int byTheView = first.hearers();
        QAccessibleInterface *list = QAccessible::queryAccessibleInterface(&view);
        QCOMPARE(list->child(0)->text(QAccessible::Name), QStringLiteral("a"));
        const int heard = first.hearers();
        QVERIFY(heard > byTheView);
        for (int round = 0; round < 3; ++round) {
            view.setModel(&second);
            QCOMPARE(list->child(0)->text(QAccessible::Name), QStringLiteral("c"));
            QCOMPARE(first.hearers(), unheard);
            view.setModel(&first);
            QCOMPARE(list->child(0)->text(QAccessible::Name), QStringLiteral("a"));
            QCOMPARE(first.hearers(), heard);
        }
        // Heard once: a row added is there at the next question.
        first.insertRows(0, 1);
        first.setData(first.index(0), QStringLiteral("new"));
        QCOMPARE(list->child(0)->text(QAccessible::Name), QStringLiteral("new"));
    }

    // In the boxes every command shows, one object holds the focus: the default button of a
    // message box (not the row of buttons too), the field of an input box or a file picker.
    void promptBoxesHaveOneFocus_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("expected");
        QTest::newRow("message") << "message" << name(QAccessible::Button, "OK");
        QTest::newRow("question, No the default") << "question" << name(QAccessible::Button, "No");
        QTest::newRow("input") << "input" << name(QAccessible::EditableText, "Name");
        QTest::newRow("open picker") << "open" << name(QAccessible::EditableText, "File name:");
        QTest::newRow("save picker") << "save" << name(QAccessible::EditableText, "File name:");
    }
    void promptBoxesHaveOneFocus()
    {
        QFETCH(QString, box);
        QFETCH(QString, expected);
        QTemporaryDir folder;
        std::unique_ptr<QDialog> shown;
        if (box == QLatin1String("message"))
            shown = PromptBoxes::messageBox(QStringLiteral("Line Does Not Exist"), Prompter::OkOnly, {}, nullptr);
        else if (box == QLatin1String("question"))
            shown = PromptBoxes::messageBox(QStringLiteral("Are you sure"),
                                            Prompter::YesNo | Prompter::Question | Prompter::DefaultButton2, {}, nullptr);
        else if (box == QLatin1String("input"))
            shown = PromptBoxes::inputBox(QStringLiteral("Name"), {}, {}, nullptr);
        else
            shown = PromptBoxes::filePicker(box == QLatin1String("open") ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave,
                                            QFileDialog::AnyFile, QStringLiteral("Pick"),
                                            QStringLiteral("All Files (*.*)|*.*"), folder.path(), nullptr);
        shown->show();
        shown->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(shown.get()));
        QTRY_VERIFY(QApplication::focusWidget() && QApplication::focusWidget()->window() == shown.get());
        QStringList focused;
        KeyboardReach::collectFocused(QAccessible::queryAccessibleInterface(shown.get()), focused);
        QCOMPARE(focused, QStringList{expected});
    }

    // The current tab of a strip without the keyboard is selected, the others not.
    void currentTabIsSelectedWithoutTheKeyboard()
    {
        ControlsWindow controls;
        controls.window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&controls.window));
        controls.field->setFocus();
        QAccessibleInterface *strip = QAccessible::queryAccessibleInterface(controls.tabs);
        QCOMPARE(strip->role(), QAccessible::PageTabList);
        QCOMPARE(strip->child(1)->text(QAccessible::Name), QStringLiteral("Two"));
        QVERIFY(strip->child(1)->state().selected);
        QVERIFY(!strip->child(1)->state().focused);
        QVERIFY(!strip->child(0)->state().selected);
        QCOMPARE(strip->indexOfChild(strip->child(2)), 2);
        // Pressing a tab makes it the current one.
        strip->child(2)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(controls.tabs->currentIndex(), 2);
    }

    // A tree and a table number their children as the views number them in their own
    // events: a tree its column headers, then row by shown row; a table a corner, its
    // column headers, then each row after its row header.
    void cellsAreNumberedAsTheViewNumbersThem()
    {
        ControlsWindow controls;
        QAccessibleInterface *tree = QAccessible::queryAccessibleInterface(controls.tree);
        QCOMPARE(tree->role(), QAccessible::Tree);
        QCOMPARE(tree->childCount(), (3 + 1) * 2);
        QCOMPARE(tree->child(0)->role(), QAccessible::ColumnHeader);
        QCOMPARE(tree->child(1)->text(QAccessible::Name), QStringLiteral("Kind"));
        QCOMPARE(tree->child(2 * 2)->text(QAccessible::Name), QStringLiteral("child")); // the second row shown
        QCOMPARE(tree->child(3 * 2 + 1)->text(QAccessible::Name), QStringLiteral("s"));
        QVERIFY(tree->child(2)->state().expanded && tree->child(2)->state().expandable);
        QCOMPARE(tree->tableInterface()->rowCount(), 3);
        QCOMPARE(tree->child(2 * 2)->tableCellInterface()->rowIndex(), 1);
        controls.tree->collapseAll();
        QCOMPARE(tree->childCount(), (2 + 1) * 2);
        QCOMPARE(tree->child(2 * 2)->text(QAccessible::Name), QStringLiteral("sibling"));
        for (int i = 0; i < tree->childCount(); ++i)
            QCOMPARE(tree->indexOfChild(tree->child(i)), i);

        QAccessibleInterface *table = QAccessible::queryAccessibleInterface(controls.table);
        QCOMPARE(table->role(), QAccessible::Table);
        QCOMPARE(table->childCount(), (2 + 1) * (2 + 1));
        QCOMPARE(table->child(1)->role(), QAccessible::ColumnHeader);
        QCOMPARE(table->child(3)->role(), QAccessible::RowHeader);
        QCOMPARE(table->child(2 * 3 + 1 + 1)->text(QAccessible::Name), QStringLiteral("b2"));
        QCOMPARE(table->tableInterface()->cellAt(0, 1)->text(QAccessible::Name), QStringLiteral("b1"));
        for (int i = 0; i < table->childCount(); ++i)
            QCOMPARE(table->indexOfChild(table->child(i)), i);

        QAccessibleInterface *list = QAccessible::queryAccessibleInterface(controls.list);
        QCOMPARE(list->role(), QAccessible::List);
        QCOMPARE(list->childCount(), 2);
        QCOMPARE(list->child(1)->text(QAccessible::Name), QStringLiteral("second"));
        QVERIFY(list->child(1)->state().selected);
        controls.list->insertItem(0, QStringLiteral("new first"));
        QCOMPARE(list->child(0)->text(QAccessible::Name), QStringLiteral("new first"));
        QCOMPARE(list->child(2)->text(QAccessible::Name), QStringLiteral("second"));
    }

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

    // An editable combo box hands the keyboard to its field, which a reader then hears by
    // the box's label, not by nothing or the text in it.
    void comboFieldsAreNamedAsTheirBox()
    {
        QWidget window;
        auto *layout = new QHBoxLayout(&window);
        auto *label = new QLabel(QStringLiteral("&Font name:"));
        auto *combo = new QComboBox;
        combo->setEditable(true);
        combo->addItem(QStringLiteral("Arial"));
        label->setBuddy(combo);
        layout->addWidget(label);
        layout->addWidget(combo);
        QAccessibleInterface *field = QAccessible::queryAccessibleInterface(combo->lineEdit());
        QVERIFY(field->text(QAccessible::Name).startsWith(QStringLiteral("Font name")));
        QCOMPARE(field->text(QAccessible::Name), QAccessible::queryAccessibleInterface(combo)->text(QAccessible::Name));
        QCOMPARE(field->text(QAccessible::Value), QStringLiteral("Arial"));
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
