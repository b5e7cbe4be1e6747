/*
 * Checks the names, values, children, states and actions that the accessibility layer reports for
 * combo boxes, file-picker boxes and label-named widgets once AccessibleNames::install() has run.
 * Captions are turned into spoken names by AccessibleNames::spoken, fed by a data table of raw
 * captions and expected names. The combo-box test builds a live window, since state, children and
 * the open popup only show on shown widgets. Every widget is read through
 * QAccessible::queryAccessibleInterface, so each result depends on what install() set up first.
 */
#include "platform/accessiblenames.h"
#include "platform/promptboxes.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

// What screen readers hear of the program's combo boxes and labelled lists.
class TstAccessibleNames : public QObject
{
    Q_OBJECT

    static QAccessibleInterface *accessible(QWidget *widget) { return QAccessible::queryAccessibleInterface(widget); }

private slots:
    // Runs once before every test function, so all interfaces queried below come after install().
    void initTestCase() { AccessibleNames::install(); }

    void spokenCaptions_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("spoken");
        QTest::newRow("access key") << "&Width" << "Width";
        QTest::newRow("key inside") << "H&Space" << "HSpace";
        // A trailing colon goes as well as the access-key ampersand: "Cell &Separator:" is spoken
        // "Cell Separator".
        QTest::newRow("colon") << "Cell &Separator:" << "Cell Separator";
        // A doubled ampersand is one shown ampersand and marks no access key.
        QTest::newRow("ampersand shown") << "Fish && Chips" << "Fish & Chips";
        // Blanks at both ends and before the colon are all dropped, leaving "Type".
        QTest::newRow("blanks") << "  Type : " << "Type";
        QTest::newRow("empty") << "" << "";
    }
    void spokenCaptions()
    {
        QFETCH(QString, caption);
        // QTEST compares the result with the current row's "spoken" column.
        QTEST(AccessibleNames::spoken(caption), "spoken");
    }

    // A combo box is named by its accessible name or its label, never by what it shows, which
    // is its value; one with neither has no name at all.
    void comboBoxesAreNamedByTheirLabels()
    {
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        auto *picked = new QComboBox(&window);
        picked->addItems({"Tab", "Comma"});
        auto *pickedLabel = new QLabel(QStringLiteral("Cell &Separator"), &window);
        // The buddy link is the only thing tying this label to the box; the box gets no accessible
        // name of its own.
        pickedLabel->setBuddy(picked);
        auto *typed = new QComboBox(&window);
        typed->setEditable(true);
        typed->addItems({"100", "200"});
        // This box has an accessible name and no label.
        typed->setAccessibleName(QStringLiteral("Width"));
        // With neither name nor label, its Name must come out empty while its Value is still
        // "LEFT".
        auto *bare = new QComboBox(&window);
        bare->addItem(QStringLiteral("LEFT"));
        for (QWidget *widget : {static_cast<QWidget *>(pickedLabel), static_cast<QWidget *>(picked),
                                static_cast<QWidget *>(typed), static_cast<QWidget *>(bare)})
            layout->addWidget(widget);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        QAccessibleInterface *box = accessible(picked);
        QCOMPARE(box->role(), QAccessible::ComboBox);
        QCOMPARE(box->text(QAccessible::Name), QStringLiteral("Cell Separator"));
        QCOMPARE(box->text(QAccessible::Value), QStringLiteral("Tab"));
        picked->setCurrentIndex(1);
        QCOMPARE(box->text(QAccessible::Value), QStringLiteral("Comma"));
        // A box that cannot be edited has exactly one child, its popup view, and no focus child
        // while the popup is closed.
        QCOMPARE(box->childCount(), 1);
        QCOMPARE(box->child(0)->object(), picked->view());
        QCOMPARE(box->indexOfChild(box->child(0)), 0);
        QVERIFY(!box->focusChild());
        QVERIFY(box->state().expandable && box->state().collapsed && !box->state().editable);

        // Opened and closed again by the reader's action, as by the keyboard.
        QAccessibleActionInterface *actions = box->actionInterface();
        QVERIFY(actions && actions->actionNames().contains(QAccessibleActionInterface::showMenuAction()));
        // The same show-menu action opens the popup and then closes it; QTRY_VERIFY waits because
        // the popup's visibility changes only after events are handled.
        actions->doAction(QAccessibleActionInterface::showMenuAction());
        QTRY_VERIFY(picked->view()->isVisible());
        QVERIFY(box->state().expanded && !box->state().collapsed);
        actions->doAction(QAccessibleActionInterface::showMenuAction());
        QTRY_VERIFY(!picked->view()->isVisible());

        QAccessibleInterface *field = accessible(typed);
        QCOMPARE(field->text(QAccessible::Name), QStringLiteral("Width"));
        typed->setEditText(QStringLiteral("150"));
        QCOMPARE(field->text(QAccessible::Value), QStringLiteral("150"));
        // An editable box has a second child, its line edit, which is also the focus child.
        QCOMPARE(field->childCount(), 2);
        QCOMPARE(field->child(1)->object(), typed->lineEdit());
        QCOMPARE(field->indexOfChild(field->child(1)), 1);
        QCOMPARE(field->focusChild()->object(), typed->lineEdit());
        QVERIFY(field->state().editable);

        QCOMPARE(accessible(bare)->text(QAccessible::Name), QString());
        QCOMPARE(accessible(bare)->text(QAccessible::Value), QStringLiteral("LEFT"));
    }

    // The file pickers' boxes are named by the labels beside them: the folder looked in and
    // the types of files shown, in the pickers to open and to save.
    void filePickersNameTheirBoxes_data()
    {
        QTest::addColumn<int>("mode");
        QTest::newRow("open") << int(QFileDialog::AcceptOpen);
        QTest::newRow("save") << int(QFileDialog::AcceptSave);
    }
    void filePickersNameTheirBoxes()
    {
        QFETCH(int, mode);
        // The temporary folder is the picker's start folder and is removed when the test ends.
        QTemporaryDir folder;
        const auto picker = PromptBoxes::filePicker(QFileDialog::AcceptMode(mode), QFileDialog::AnyFile,
                                                    QStringLiteral("Open"), QStringLiteral("Text (*.txt)|*.txt"),
                                                    folder.path(), nullptr);
        picker->show();
        QVERIFY(QTest::qWaitForWindowExposed(picker.get()));
        // findChild can only find these boxes if the picker is built from widgets, by the object
        // names the widget dialog gives them.
        QCOMPARE(accessible(picker->findChild<QComboBox *>(QStringLiteral("lookInCombo")))->text(QAccessible::Name),
                 QStringLiteral("Look in"));
        QCOMPARE(accessible(picker->findChild<QComboBox *>(QStringLiteral("fileTypeCombo")))->text(QAccessible::Name),
                 QStringLiteral("Files of type"));
        // Beyond the two named boxes, every visible combo box in the picker must have some name;
        // the failure message gives the box's object name.
        for (QComboBox *box : picker->findChildren<QComboBox *>()) {
            if (box->isVisible())
                QVERIFY2(!accessible(box)->text(QAccessible::Name).isEmpty(), qPrintable(box->objectName()));
        }
    }

    // A list takes no name from its label of itself: naming it by the label does both.
    void labelledListsAreNamed()
    {
        QWidget window;
        auto *list = new QListWidget(&window);
        list->addItem(QStringLiteral("body"));
        auto *label = new QLabel(QStringLiteral("&Elements:"), &window);
        AccessibleNames::nameByLabel(label, list);
        auto *field = new QLineEdit(&window);
        auto *fieldLabel = new QLabel(QStringLiteral("&Name"), &window);
        // The same call names a line edit as well as a list, setting the buddy in both cases.
        AccessibleNames::nameByLabel(fieldLabel, field);
        QCOMPARE(label->buddy(), list);
        QCOMPARE(accessible(list)->text(QAccessible::Name), QStringLiteral("Elements"));
        QCOMPARE(fieldLabel->buddy(), field);
        QCOMPARE(accessible(field)->text(QAccessible::Name), QStringLiteral("Name"));
    }
};

QTEST_MAIN(TstAccessibleNames)
#include "tst_accessiblenames.moc"
