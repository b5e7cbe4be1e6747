#include "support/modalsteps.h"
#include "support/runningmainwindow.h"
#include "support/testenvironment.h"

#include "builders/frmtables.h"
#include "builders/tablegrid.h"
#include "editor/documentpane.h"
#include "editor/documentwindow.h"
#include "shell/mdiform1.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QTimer>

#include <functional>

// The table builder opened from the Tools menu: its table reaches the document, and it
// keeps its table between openings while "Retain Info On Exit" is ticked.
class TstTableBuilderWindow : public QObject, MainWindowCases
{
    Q_OBJECT

    // Runs work on the modal builder once it is up, then returns after it has closed.
    void withBuilder(const std::function<void(frmTables &)> &work)
    {
        QVERIFY(withModalDialog<frmTables>(m_window->menus().action("mnuTableItem"), work));
    }

    static void typeInCell(frmTables &builder, int row, int column, const QString &text)
    {
        auto *grid = builder.findChild<TableGrid *>("Grid1");
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(row, column)).center());
        QTest::keyClicks(builder.findChild<QPlainTextEdit *>("Text1"), text);
    }

private slots:
    void init() { startMainWindow(); }
    void cleanup() { stopMainWindow(); }

    void okPutsTheTableInTheDocument()
    {
        QAction *opener = m_window->menus().action("mnuTableItem");
        QVERIFY(opener->isVisible());
        QCOMPARE(opener->text(), QStringLiteral("Table Builder..."));
        QCOMPARE(m_window->menus().menu("mnuAZ")->title(), QStringLiteral("L - Z"));

        withBuilder([](frmTables &b) {
            QCOMPARE(b.windowTitle(), QStringLiteral("The Table Builder"));
            typeInCell(b, 0, 0, "Hi");
            b.findChild<QPushButton *>("Command3")->click();
        });
        const QString cellEnd = "</span>\r\n</td>\r\n";
        const QString td = "<td width=\"126.666666666667\" align=\"LEFT\" valign=\"TOP\">\r\n"
                           "<span style=\"font-size: 12pt\">\r\n";
        const QString empty = td + "\r\n" + cellEnd;
        const QString expected = "\r\n<!-- Begin Table -->\r\n<table cellpadding=\"3\" cellspacing=\"2\">\r\n"
                                 "<tr>\r\n" + td + "Hi\r\n" + cellEnd + empty + "</tr>\r\n"
                                 "<tr>\r\n" + empty + empty + "</tr>\r\n"
                                 "</table>\r\n<!-- End Table -->";
        QCOMPARE(m_pane->Text(), expected);
        QVERIFY(!m_window->ActiveForm()->Saver);
        m_window->ActiveForm()->HandleUndo();
        QCOMPARE(m_pane->Text(), QString());
    }

    // What is typed into a list box is taken as typed: lower-case "center", which the list
    // holds only in capitals, wraps the table in a center element.
    // The fixed row's headers stand over their columns, and the corner over the fixed
    // column is a cell of its own, parted from the first header as the headers are from
    // each other.
    void headerRowHasACornerCell()
    {
        withBuilder([](frmTables &b) {
            auto *grid = b.findChild<TableGrid *>("Grid1");
            const QHeaderView *row = grid->horizontalHeader();
            QCOMPARE(row->x(), grid->viewport()->x());
            for (int column = 0; column < 2; ++column)
                QCOMPARE(row->sectionViewportPosition(column), grid->columnViewportPosition(column));
            const QImage image = grid->grab().toImage();
            const int y = row->geometry().center().y();
            const QColor between = image.pixelColor(row->x() + row->sectionViewportPosition(1) - 1, y);
            QVERIFY(between != image.pixelColor(row->x() + 5, y));
            QCOMPARE(image.pixelColor(row->x() - 1, y), between);
        });
    }

    void typedAlignmentIsTakenAsTyped()
    {
        withBuilder([](frmTables &b) {
            QVERIFY(QTest::qWaitForWindowActive(&b));
            b.findChild<QTabBar *>("TabStrip1")->setCurrentIndex(1);
            auto *alignment = b.findChild<QComboBox *>("Combo1");
            alignment->setFocus();
            QTest::keyClicks(alignment, "center");
            QTest::keyClick(alignment, Qt::Key_Tab);
            QVERIFY(!alignment->hasFocus());
            QCOMPARE(alignment->currentText(), QStringLiteral("center"));
            b.findChild<QPushButton *>("Command3")->click();
        });
        const QStringList lines = m_pane->Text().split("\r\n");
        QCOMPARE(lines.mid(1, 3), (QStringList{"<!-- Begin Table -->", "<center>",
                                               "<table align=center cellpadding=\"3\" cellspacing=\"2\">"}));
        QCOMPARE(lines.mid(lines.size() - 3), (QStringList{"</table>", "</center>", "<!-- End Table -->"}));
    }

    void retainedTableComesBack()
    {
        // Cancel with the box ticked: the same cells, sizes and settings next time.
        withBuilder([](frmTables &b) {
            typeInCell(b, 1, 1, "kept");
            b.findChild<TableGrid *>("Grid1")->horizontalHeader()->resizeSection(1, 60);
            b.findChild<QLineEdit *>("Text9")->setText("Title");
            b.findChild<QPushButton *>("Command4")->click();
        });
        QCOMPARE(m_pane->Text(), QString());
        withBuilder([](frmTables &b) {
            QCOMPARE(b.table().cell(1, 1).text, QStringLiteral("kept"));
            QCOMPARE(b.table().columnWidth(1), 900);
            QCOMPARE(b.settings().title, QStringLiteral("Title"));
            // Cleared before OK: the table goes in and the builder is forgotten.
            b.findChild<QCheckBox *>("Check1")->setChecked(false);
            b.findChild<QPushButton *>("Command3")->click();
        });
        QVERIFY(m_pane->Text().contains("<th colspan=\"2\">Title</th>"));
        withBuilder([](frmTables &b) {
            QCOMPARE(b.table().cell(1, 1).text, QString());
            QCOMPARE(b.table().columnWidth(1), 1900);
            QVERIFY(b.settings().title.isEmpty());
            QVERIFY(b.findChild<QCheckBox *>("Check1")->isChecked());
            // Cleared before Cancel: forgotten too.
            typeInCell(b, 0, 0, "gone");
            b.findChild<QCheckBox *>("Check1")->setChecked(false);
            QTest::keyClick(&b, Qt::Key_Escape);
        });
        withBuilder([](frmTables &b) {
            QCOMPARE(b.table().cell(0, 0).text, QString());
            b.findChild<QPushButton *>("Command4")->click();
        });
    }
};

QTEST_MAIN(TstTableBuilderWindow)
#include "tst_tablebuilderwindow.moc"
