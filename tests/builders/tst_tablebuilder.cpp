/*
 * Tests the table builder dialog on its own, against a StubHost and a ScriptedPrompter whose
 * queued answers stand in for the colour and file dialogs. Each test gets a fresh builder from
 * init, shown and exposed, with its grid and cell editor found by object name; cleanup destroys
 * the builder before the prompter. Helpers select cells with real mouse clicks at their visual
 * centres and pick font sizes as a user would. The checks read back the grid's TableModel: cell
 * text, sizes, colours and pictures, and widths and heights in twips.
 */
#include "support/scriptedprompter.h"

#include "builders/frmtables.h"
#include "builders/tablecellspage.h"
#include "builders/tablegrid.h"
#include "builders/tablegridmodel.h"
#include "dialogs/toolhost.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Host double: every inserted or replaced markup is appended to inserted, siteFolder reports site,
// the other queries give empty answers, and hasDocument is always true.
class StubHost : public ToolHost
{
public:
    // Empty until a test sets it; the picture test points it at a temporary folder and expects the
    // file picker to open there.
    QString site;
    QStringList inserted;

    QString siteFolder() const override { return site; }
    QString activeSelection() const override { return {}; }
    void insertMarkup(const QString &text) override { inserted << text; }
    void replaceSelection(const QString &text) override { inserted << text; }
    void focusActiveDocument() override {}
    void setMainWindowEnabled(bool) override {}
    QStringList installedFonts() const override { return {}; }
    bool hasDocument() const override { return true; }
};

} // namespace

// Editing the table on the builder's grid.
class TstTableBuilder : public QObject
{
    Q_OBJECT

    StubHost m_host;
    // Recreated for every test, so answers queued in one test cannot be consumed in the next.
    std::unique_ptr<ScriptedPrompter> m_prompter;
    std::unique_ptr<frmTables> m_builder;
    // Owned by the builder, so only valid between init and cleanup.
    TableGrid *m_grid = nullptr;
    QPlainTextEdit *m_editor = nullptr;

    // qFatal ends the whole run when no child has the name, rather than handing a null pointer to
    // the test.
    template<typename T>
    T *control(const char *name) const
    {
        T *found = m_builder->findChild<T *>(QLatin1String(name));
        if (!found)
            qFatal("no control %s", name);
        return found;
    }
    const TableCell &cell(int row, int column) const { return m_grid->table().cell(row, column); }
    // Viewport coordinates, which is what QTest::mouseClick on the viewport expects.
    QPoint centreOf(int row, int column) const
    {
        return m_grid->visualRect(m_grid->model()->index(row, column)).center();
    }
    void clickCell(int row, int column, Qt::KeyboardModifiers modifiers = {})
    {
        QTest::mouseClick(m_grid->viewport(), Qt::LeftButton, modifiers, centreOf(row, column));
    }
    // setCurrentIndex alone does not emit activated, which Qt sends only for user choices, so it
    // is emitted by hand to reach the builder's handler.
    void chooseFontSize(const QString &size)
    {
        auto *combo = control<QComboBox>("Combo2");
        const int entry = combo->findText(size);
        combo->setCurrentIndex(entry);
        emit combo->activated(entry);
    }

private slots:
    // Waiting for the window to be exposed makes visualRect and editor geometry real rather than
    // zero-sized.
    void init()
    {
        m_prompter = std::make_unique<ScriptedPrompter>();
        m_builder = std::make_unique<frmTables>(m_host);
        m_builder->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_builder.get()));
        m_grid = control<TableGrid>("Grid1");
        m_editor = control<QPlainTextEdit>("Text1");
    }
    // The builder goes first, while the prompter it may still use is alive.
    void cleanup()
    {
        m_builder.reset();
        m_prompter.reset();
    }

    // A new builder holds a 2×2 table of 12 pt cells with 1900-twip columns; both colour buttons
    // start disabled.
    void newBuilder()
    {
        QCOMPARE(m_builder->windowTitle(), QStringLiteral("The Table Builder"));
        QCOMPARE(control<QLabel>("Label14")->text(), QStringLiteral("2"));
        QCOMPARE(control<QLabel>("Label15")->text(), QStringLiteral("2"));
        QCOMPARE(control<QComboBox>("Combo2")->currentText(), QStringLiteral("12"));
        QVERIFY(!control<QPushButton>("Command1")->isEnabled());
        QVERIFY(!control<QPushButton>("Command6")->isEnabled());
        QVERIFY(control<QCheckBox>("Check1")->isChecked());
        QCOMPARE(m_grid->table().columnWidth(1), 1900);
        // The editor lies over the first cell, as wide as its column: no wider, or it would
        // hide the start of the next cell.
        QVERIFY(m_editor->isVisible());
        // The expected size converts the default 1900 × 360 twips to pixels.
        QCOMPARE(m_editor->geometry(), QRect(m_grid->visualRect(m_grid->model()->index(0, 0)).topLeft(),
                                             QSize(TableGrid::pixels(1900), TableGrid::pixels(360))));
    }

    // A third row is added, then a shift-click selects the whole first column, rows 0 to 2.
    void formatsGoToTheSelectedCellsOnly()
    {
        control<QPushButton>("cmdRowPlus")->click();
        QCOMPARE(control<QLabel>("Label14")->text(), QStringLiteral("3"));
        // The first column's three cells.
        clickCell(0, 0);
        clickCell(2, 0, Qt::ShiftModifier);
        QCOMPARE(m_grid->selectedCells().size(), 3);

        // Text, size, text colour and background all go to the three selected cells, and column 1
        // must keep its defaults.
        QTest::keyClicks(m_editor, "Sum");
        chooseFontSize("18");
        control<QCheckBox>("Check4")->setChecked(true);
        // Answers are queued before each click: red for the text colour, then black for the first
        // background click and nullopt, a cancel, for the second.
        m_prompter->colorAnswers << ColorValue(255);
        control<QPushButton>("Command1")->click();
        control<QCheckBox>("Check2")->setChecked(false);
        m_prompter->colorAnswers << ColorValue(0) << std::nullopt;
        control<QPushButton>("Command6")->click();
        // A cancelled colour dialog changes nothing.
        control<QPushButton>("Command6")->click();

        for (int row = 0; row < 3; ++row) {
            QCOMPARE(cell(row, 0).text, QStringLiteral("Sum"));
            QCOMPARE(cell(row, 0).fontSize, 18.0);
            QCOMPARE(cell(row, 0).foreColor, ColorValue(255));
            // backColor is optional: nullopt means never chosen, which is not the same as black.
            QCOMPARE(cell(row, 0).backColor, std::optional<ColorValue>(0));
            QCOMPARE(cell(row, 1).text, QString());
            QCOMPARE(cell(row, 1).fontSize, 12.0);
            QCOMPARE(cell(row, 1).foreColor, ColorValue(0));
            QCOMPARE(cell(row, 1).backColor, std::nullopt);
        }

        // Taking text colours away makes every text black again and hides the editor.
        control<QCheckBox>("Check4")->setChecked(false);
        QVERIFY(!control<QPushButton>("Command1")->isEnabled());
        QCOMPARE(cell(1, 0).foreColor, ColorValue(0));
        QVERIFY(!m_editor->isVisible());
    }

    // changeCells writes to the model directly, bypassing the controls, so the click alone must
    // load the values back.
    void clickedCellLoadsIntoTheControls()
    {
        m_grid->cells().changeCells({m_grid->model()->index(1, 1)}, [](TableCell &c) {
            c.text = "Total";
            c.fontSize = 9.75;
            c.backColor = 255;
        });
        control<QCheckBox>("Check2")->setChecked(false);
        clickCell(1, 1);
        QCOMPARE(m_editor->toPlainText(), QStringLiteral("Total"));
        // The whole text is selected, so typing replaces it.
        QCOMPARE(m_editor->textCursor().selectedText(), QStringLiteral("Total"));
        // ColorValue 255 shows as pure red in the editor's base colour.
        QCOMPARE(m_editor->palette().color(QPalette::Base), QColor(255, 0, 0));
        // A size slightly off an entry selects the entry and changes no cell.
        QCOMPARE(control<QComboBox>("Combo2")->currentText(), QStringLiteral("10"));
        QCOMPARE(cell(1, 1).fontSize, 9.75);
        QCOMPARE(cell(1, 1).text, QStringLiteral("Total"));
        QCOMPARE(m_editor->geometry().topLeft(), m_grid->visualRect(m_grid->model()->index(1, 1)).topLeft());

        // Dragged borders are kept in twips and the editor follows them.
        m_grid->horizontalHeader()->resizeSection(0, 100);
        m_grid->verticalHeader()->resizeSection(1, 20);
        QCOMPARE(m_grid->table().columnWidth(0), 1500);
        QCOMPARE(m_grid->table().rowHeight(1), 300);
        QCOMPARE(m_editor->geometry(), QRect(m_grid->visualRect(m_grid->model()->index(1, 1)).topLeft(),
                                             QSize(TableGrid::pixels(1900), 20)));
    }

    // Text typed into cell (1,1) must not survive removing row 1 and column 1 and adding them
    // back.
    void removingStopsAtOneRowAndColumn()
    {
        auto *rowMinus = control<QPushButton>("cmdRowMinus");
        auto *colMinus = control<QPushButton>("cmdColMinus");
        clickCell(1, 1);
        QTest::keyClicks(m_editor, "lost");
        rowMinus->click();
        colMinus->click();
        QCOMPARE(m_grid->table().rows(), 1);
        QCOMPARE(m_grid->table().columns(), 1);

        // At the minimum "-" removes nothing but still refreshes the counters and hides the editor.
        clickCell(0, 0);
        QVERIFY(m_editor->isVisible());
        // The cell clicked before the click must be hidden with the editor even though nothing is
        // removed.
        rowMinus->click();
        QVERIFY(!m_editor->isVisible());
        clickCell(0, 0);
        colMinus->click();
        QCOMPARE(m_grid->table().rows(), 1);
        QCOMPARE(m_grid->table().columns(), 1);
        QCOMPARE(control<QLabel>("Label14")->text(), QStringLiteral("1"));
        QCOMPARE(control<QLabel>("Label15")->text(), QStringLiteral("1"));
        QVERIFY(!m_editor->isVisible());

        // What was removed does not come back.
        control<QPushButton>("cmdRowPlus")->click();
        control<QPushButton>("cmdColPlus")->click();
        QCOMPARE(cell(1, 1).text, QString());
        QCOMPARE(m_grid->table().columnWidth(1), 1900);
        QCOMPARE(m_grid->table().rowHeight(1), 360);
    }

    // The temporary folder serves as the site: logo.bmp is a real 4×4 image, while broken.gif is
    // an empty file that cannot be read as one.
    void picturesGoToTheCurrentCell()
    {
        QTemporaryDir site;
        m_host.site = site.path();
        const QString logo = site.filePath("logo.bmp");
        QImage(4, 4, QImage::Format_RGB32).save(logo);
        const QString broken = site.filePath("broken.gif");
        QFile(broken).open(QIODevice::WriteOnly);

        clickCell(0, 1);
        // Both cells of column 1 are selected; (1,1), clicked last, is the current cell.
        clickCell(1, 1, Qt::ShiftModifier);
        QTest::keyClicks(m_editor, "Home");
        // The three picks, in order: the broken file, a cancel, then the logo.
        m_prompter->openAnswers << QStringList{broken} << QStringList{} << QStringList{logo};
        auto *image = control<QPushButton>("Command2");
        image->click(); // not a picture
        image->click(); // cancelled
        QVERIFY(!cell(1, 1).isPicture());
        image->click();
        // The picker request names its start folder and the filter string.
        QCOMPARE(m_prompter->pickers.first(),
                 "open " + site.path() + " Image Files (*.GIF;*.JPG;*.BMP)|*.GIF;*.JPG;*.BMP");
        // The picture is kept as a name relative to the site, and it replaces the text of that
        // cell only.
        QCOMPARE(cell(1, 1).picture, QStringLiteral("logo.bmp"));
        QCOMPARE(cell(1, 1).text, QString());
        QVERIFY(!cell(0, 1).isPicture());
        QCOMPARE(cell(0, 1).text, QStringLiteral("Home"));
        QVERIFY(!m_editor->isVisible());

        // A picture cell keeps the editor away; a text cell brings it back.
        clickCell(1, 1);
        QVERIFY(!m_editor->isVisible());
        clickCell(0, 0);
        QVERIFY(m_editor->isVisible());

        // Removing the last column loses its picture.
        control<QPushButton>("cmdColMinus")->click();
        control<QPushButton>("cmdColPlus")->click();
        QVERIFY(!cell(1, 1).isPicture());
    }
};

// Widgets need a full QApplication, which QTEST_MAIN provides.
QTEST_MAIN(TstTableBuilder)
#include "tst_tablebuilder.moc"
