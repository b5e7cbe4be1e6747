/*
 * Checks the builders that turn rows of fields into markup against exact expected strings, then
 * drives a RowGrid through its plus and minus buttons, mouse clicks and keys. Data rows build
 * field structs with designated initializers, and each test slot passes them to inputMarkup,
 * listMarkup or paramMarkup. The grid tests share filledGrid, which sizes two columns, adds rows,
 * fills every cell and shows the window so that clicks land on real cell rectangles. What the
 * editor box wrote is read back through the grid's model, as texts, stored colours and foreground
 * roles. Lines in expected markup are joined by CR LF.
 */
#include "dialogs/cellgridview.h"
#include "dialogs/inputmarkup.h"
#include "dialogs/listmarkup.h"
#include "dialogs/parammarkup.h"
#include "dialogs/rowgrid.h"
#include "dialogs/rowgridmodel.h"

#include <QColor>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

// These declarations let QTest::addColumn and QFETCH carry the field structs and parameter rows as
// data-row values.
Q_DECLARE_METATYPE(InputFields)
Q_DECLARE_METATYPE(ListFields)
Q_DECLARE_METATYPE(QList<ParamRow>)

namespace {

// The builders end lines with CR LF, so expected strings must join lines with NL; a bare "\n"
// would fail every comparison.
const QString NL = QStringLiteral("\r\n");

// These are the object names given to the grid view, the editor box and the two buttons;
// columnLabelsHeadTheGrid finds the box and the minus button by two of them.
RowGrid::Names names()
{
    return {QStringLiteral("Grid1"), QStringLiteral("Text1"), QStringLiteral("cmdPlus"), QStringLiteral("cmdMinus")};
}

} // namespace

// The builders that keep rows in a grid: what each writes for its fields, and the grid with
// its cell editor that they share.
class TstGridBuilders : public QObject
{
    Q_OBJECT

    // A shown grid of two columns and three rows, "r,c" in each cell.
    std::unique_ptr<RowGrid> filledGrid()
    {
        // A new grid has one row, as plusAndMinus shows, so the two plus clicks below give the
        // three rows filled here.
        auto grid = std::make_unique<RowGrid>(names(), 2);
        // Widths are in units where 1500 becomes 100 pixels, as columnsDroppedAndRestored checks.
        grid->setColumnWidths({1500, 1500});
        grid->plus->click();
        grid->plus->click();
        for (int r = 0; r < 3; ++r) {
            for (int c = 0; c < 2; ++c)
                grid->cells().setText({grid->cells().index(r, c)}, QStringLiteral("%1,%2").arg(r).arg(c));
        }
        // The window must be shown and active before clicking, or visualRect has no real geometry
        // and keys find no focus; a failed wait only warns, so the test still runs.
        grid->show();
        grid->activateWindow();
        if (!QTest::qWaitForWindowActive(grid.get()))
            qWarning("grid not active");
        return grid;
    }

    // Clicks the centre of the cell's rectangle on the viewport, since the view takes its mouse
    // events there; passing Qt::ShiftModifier extends the selection from the current cell.
    static void clickCell(RowGrid &grid, int row, int column, Qt::KeyboardModifiers modifiers = {})
    {
        const QRect cell = grid.grid->visualRect(grid.cells().index(row, column));
        QTest::mouseClick(grid.grid->viewport(), Qt::LeftButton, modifiers, cell.center());
    }

private slots:
    // Each row gives one form's fields and the exact element inputMarkup must write for them.
    void input_data()
    {
        QTest::addColumn<InputFields>("fields");
        QTest::addColumn<QString>("expected");
        using F = InputFields;
        QTest::newRow("button, as the builder opens") << F{} << "<button></button>";
        // Common attributes come in this order: name, id, class, title, accesskey, disabled; the
        // button label goes between the tags.
        QTest::newRow("common attributes first, in order")
            << F{.name = "n", .id = "i", .styleClass = "c", .title = "t", .accessKey = "k", .disabled = Qt::Checked,
                 .buttonLabel = "Go"}
            << R"(<button name="n" id="i" class="c" title="t" accesskey="k" disabled="disabled">Go</button>)";
        // Only Qt::Checked writes disabled; the partly checked state counts as clear.
        QTest::newRow("greyed disabled box adds nothing") << F{.disabled = Qt::PartiallyChecked} << "<button></button>";
        QTest::newRow("checkbox, ticked")
            << F{.kind = F::Checkbox, .name = "a", .checkboxValue = "yes", .checked = Qt::Checked}
            << R"(<input type="checkbox" name="a" value="yes" checked="checked" />)";
        QTest::newRow("checkbox, greyed") << F{.kind = F::Checkbox, .checked = Qt::PartiallyChecked}
                                          << R"(<input type="checkbox" />)";
        QTest::newRow("hidden") << F{.kind = F::Hidden, .hiddenValue = "7"} << R"(<input type="hidden" value="7" />)";
        QTest::newRow("image") << F{.kind = F::Image, .id = "b", .align = "TOP", .source = "go.gif"}
                               << R"(<input type="image" id="b" align="TOP" src="go.gif" />)";
        // A new listbox has size "1" and one empty option, each on its own CR LF line.
        QTest::newRow("listbox, as the grid starts")
            << F{.kind = F::Listbox} << "<select size=\"1\">" + NL + "<option value=\"\"></option>" + NL + "</select>";
        // An empty list size drops the size attribute, while an option with an empty value still
        // writes value="".
        QTest::newRow("listbox, size cleared, multiple, two options")
            << F{.kind = F::Listbox, .name = "l", .listSize = "", .multiple = Qt::Checked,
                 .options = {{"One", "1"}, {"Two", ""}}}
            << "<select name=\"l\" multiple=\"multiple\">" + NL + "<option value=\"1\">One</option>" + NL +
                   "<option value=\"\">Two</option>" + NL + "</select>";
        QTest::newRow("password, its name and type in capitals")
            << F{.kind = F::Password, .name = "p", .width = "5", .maxLength = "8", .value = "x"}
            << R"(<INPUT TYPE="password" name="p" size="5" maxlength="8" value="x" />)";
        QTest::newRow("radio, empty text ends the element") << F{.kind = F::Radio, .radioValue = "r"}
                                                             << R"(<input type="radio" value="r" />)";
        QTest::newRow("radio, text after the element") << F{.kind = F::Radio, .radioText = "Red"}
                                                        << R"(<input type="radio" />Red)";
        QTest::newRow("reset") << F{.kind = F::Reset, .buttonLabel = "Clear"} << R"(<input type="reset" value="Clear" />)";
        QTest::newRow("submit") << F{.kind = F::Submit, .buttonLabel = "Send"} << R"(<input type="submit" value="Send" />)";
        QTest::newRow("text, all three")
            << F{.kind = F::Text, .width = "20", .maxLength = "40", .value = "v"}
            << R"(<input type="text" size="20" maxlength="40" value="v" />)";
        // The file kind ignores the maximum length and value it is given.
        QTest::newRow("file search writes only the width")
            << F{.kind = F::FileSearch, .width = "20", .maxLength = "40", .value = "v"}
            << R"(<input type="file" size="20" />)";
        QTest::newRow("textbox") << F{.kind = F::Textbox, .columns = "30", .rows = "4", .areaText = "a" + NL + "b"}
                                 << "<textarea cols=\"30\" rows=\"4\">a" + NL + "b</textarea>";
        QTest::newRow("a quote is written as typed") << F{.kind = F::Hidden, .hiddenValue = "say \"hi\""}
                                                      << R"(<input type="hidden" value="say "hi"" />)";
        QTest::newRow("a blank counts as filled") << F{.kind = F::Submit, .title = " "}
                                                   << R"(<input type="submit" title=" " />)";
    }
    void input()
    {
        QFETCH(InputFields, fields);
        // QTEST compares the builder's output with the "expected" column of the current row.
        QTEST(inputMarkup(fields), "expected");
    }

    // The access key box keeps one character, whole even where it takes two UTF-16 units.
    void accessKeyKeepsOneCharacter_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        // U+1F600 lies outside the Basic Multilingual Plane, so this QString holds two UTF-16
        // units; firstCharacter must keep both halves, not just the first unit.
        const QString grin = QStringLiteral("\U0001F600");
        QTest::newRow("empty") << "" << "";
        QTest::newRow("one letter") << "k" << "k";
        QTest::newRow("a pasted run") << "xyz" << "x";
        QTest::newRow("an emoji alone") << grin << grin;
        QTest::newRow("an emoji first") << grin + "z" << grin;
        QTest::newRow("two emoji") << grin + grin << grin;
        // A letter that comes first is one unit and is kept alone, dropping the emoji after it.
        QTest::newRow("a letter before an emoji") << "a" + grin << "a";
    }
    void accessKeyKeepsOneCharacter()
    {
        QFETCH(QString, typed);
        QTEST(firstCharacter(typed), "kept");
    }

    void list_data()
    {
        QTest::addColumn<ListFields>("fields");
        QTest::addColumn<QString>("expected");
        using F = ListFields;
        // Every list sits between these two comment lines; the end line has no CR LF after it.
        const QString begin = "<!-- Begin List -->" + NL;
        const QString end = "<!-- End List -->";
        // The default fields give an ordered list with start and type both "1" and one empty item.
        QTest::newRow("ordered, as the builder opens")
            << F{} << begin + "<ol start=\"1\" type=\"1\">" + NL + "<li></li>" + NL + "</ol>" + NL + end;
        QTest::newRow("ordered, no start number: the type stays")
            << F{.start = "", .numbering = F::SmallRoman, .items = {{"a"}, {"b"}}}
            << begin + "<ol type=\"i\">" + NL + "<li>a</li>" + NL + "<li>b</li>" + NL + "</ol>" + NL + end;
        // LargeLetters writes type "A", as SmallRoman writes "i" in the row above.
        QTest::newRow("ordered, letters from 3") << F{.start = "3", .numbering = F::LargeLetters}
                                                 << begin + "<ol start=\"3\" type=\"A\">" + NL + "<li></li>" + NL +
                                                        "</ol>" + NL + end;
        // Each definition item writes a dt line and then a dd line, the dd even when its text is
        // empty.
        QTest::newRow("definitions, an empty one included")
            << F{.kind = F::Definition, .items = {{"T", "D"}, {"U", ""}}}
            << begin + "<dl>" + NL + "<dt>T</dt>" + NL + "<dd>D</dd>" + NL + "<dt>U</dt>" + NL + "<dd></dd>" + NL +
                   "</dl>" + NL + end;
        // Colours keep red in the low byte, so 0x0000FF is written as #FF0000; the third value
        // colours the term and the fourth the description.
        QTest::newRow("definitions in colour")
            << F{.kind = F::Definition, .useItemColors = true, .items = {{"T", "D", 0x0000FF, 0xFF0000}}}
            << begin + "<dl>" + NL + "<dt><span style=\"color:#FF0000\">T</span></dt>" + NL +
                   "<dd><span style=\"color:#0000FF\">D</span></dd>" + NL + "</dl>" + NL + end;
        // Once item colours are in use every item gets a span, and an item left at colour 0 is
        // written #000000.
        QTest::newRow("an uncoloured item is black once colours are in use")
            << F{.kind = F::Unordered, .useItemColors = true, .items = {{"a", {}, 0x00FF00}, {"b"}}}
            << begin + "<ul>" + NL + "<li><span style=\"color:#00FF00\">a</span></li>" + NL +
                   "<li><span style=\"color:#000000\">b</span></li>" + NL + "</ul>" + NL + end;
        // With useItemColors left false the stored colour is ignored and the item is written bare.
        QTest::newRow("colours unused: none written")
            << F{.kind = F::Menu, .items = {{"a", {}, 0x00FF00}}}
            << begin + "<menu>" + NL + "<li>a</li>" + NL + "</menu>" + NL + end;
        QTest::newRow("directory, texts as typed")
            << F{.kind = F::Directory, .items = {{"<b>x\"</b>"}}}
            << begin + "<dir>" + NL + "<li><b>x\"</b></li>" + NL + "</dir>" + NL + end;
    }
    void list()
    {
        QFETCH(ListFields, fields);
        QTEST(listMarkup(fields), "expected");
    }

    // The names are indexed by the numbering enum, so their order must follow it: five names, with
    // LargeRoman and RegularNumbers at their own positions.
    void numberingNamesMatchTheirOrder()
    {
        QCOMPARE(listNumberingNames().size(), 5);
        QCOMPARE(listNumberingNames().at(ListFields::LargeRoman), QStringLiteral("Large Roman Numerals"));
        QCOMPARE(listNumberingNames().at(ListFields::RegularNumbers), QStringLiteral("Regular Numbers"));
    }

    void params_data()
    {
        QTest::addColumn<QList<ParamRow>>("rows");
        QTest::addColumn<QString>("expected");
        // A default row still writes a param with empty name and value, and each param line ends
        // with CR LF, unlike the list's last line.
        QTest::newRow("one empty row") << QList<ParamRow>{{}} << R"(<param name="" value="" />)" + NL;
        QTest::newRow("second value empty")
            << QList<ParamRow>{{"width", "200"}, {"auto", ""}}
            << R"(<param name="width" value="200" />)" + NL + R"(<param name="auto" value="" />)" + NL;
        QTest::newRow("a quote is written as typed") << QList<ParamRow>{{"a\"b", " "}}
                                                      << "<param name=\"a\"b\" value=\" \" />" + NL;
    }
    void params()
    {
        QFETCH(QList<ParamRow>, rows);
        QTEST(paramMarkup(rows), "expected");
    }

    // "-" never goes below one row; "+" adds an empty row; a removed row takes its texts.
    void plusAndMinus()
    {
        RowGrid grid(names(), 2);
        // At one row minus does nothing.
        grid.minus->click();
        QCOMPARE(grid.rows(), 1);
        grid.plus->click();
        QCOMPARE(grid.rows(), 2);
        // setText takes a list of indexes, here the single cell at row 1, column 1.
        grid.cells().setText({grid.cells().index(1, 1)}, QStringLiteral("gone"));
        grid.minus->click();
        // The second minus meets the one-row floor and leaves the grid as it is.
        grid.minus->click();
        QCOMPARE(grid.rows(), 1);
        grid.plus->click();
        // The row added back is empty, so "gone" left with the removed row and was not kept for
        // reuse.
        QCOMPARE(grid.rowTexts(), (QList<QStringList>{{"", ""}, {"", ""}}));
    }

    // Before any click the current cell is row 0, column 0, so keys typed into the box land there;
    // the grid need not even be shown.
    void typingBeforeAClickEditsTheFirstCell()
    {
        RowGrid grid(names(), 2);
        grid.plus->click();
        QTest::keyClicks(grid.editor, QStringLiteral("abc"));
        QCOMPARE(grid.rowTexts(), (QList<QStringList>{{"abc", ""}, {"", ""}}));
    }

    // A click brings the cell's text into the box, selected, so typing replaces it key by key.
    void aClickedCellIsEditedInTheBox()
    {
        const auto grid = filledGrid();
        clickCell(*grid, 2, 1);
        QCOMPARE(grid->editor->text(), QStringLiteral("2,1"));
        QVERIFY(grid->editor->hasFocus());
        QCOMPARE(grid->editor->selectedText(), QStringLiteral("2,1"));
        // The first key replaces the selected text, giving "x" rather than "2,1x", and each
        // keystroke reaches the cell at once.
        QTest::keyClick(grid->editor, Qt::Key_X);
        QCOMPARE(grid->cells().text(2, 1), QStringLiteral("x"));
        QTest::keyClick(grid->editor, Qt::Key_Y);
        QCOMPARE(grid->cells().text(2, 1), QStringLiteral("xy"));
        // Cells other than the current one keep their texts.
        QCOMPARE(grid->cells().text(0, 0), QStringLiteral("0,0"));

        // From the keyboard: moving in the grid brings the cell along; typing there goes to the box.
        grid->grid->setFocus();
        // Up from row 2 moves to row 1 in the same column, and the box takes that cell's text.
        QTest::keyClick(grid->grid, Qt::Key_Up);
        QCOMPARE(grid->editor->text(), QStringLiteral("1,1"));
        // A letter typed on the grid moves focus to the box and starts the edit there; as the
        // box's text was selected, "o" then "k" give "ok".
        QTest::keyClick(grid->grid, Qt::Key_O);
        QVERIFY(grid->editor->hasFocus());
        QTest::keyClick(grid->editor, Qt::Key_K);
        QCOMPARE(grid->cells().text(1, 1), QStringLiteral("ok"));
        QCOMPARE(grid->cells().text(2, 1), QStringLiteral("xy"));
    }

    // Where a block may be selected, the box and a colour go to the whole block.
    void aSelectedBlockIsEditedTogether()
    {
        const auto grid = filledGrid();
        // Shift-click makes a block only once blocks are allowed; withoutBlocksOneCellIsEdited
        // shows the default.
        grid->allowBlockSelection();
        // With colours shown, each cell's stored colour appears as its foreground role.
        grid->showCellColors();
        clickCell(*grid, 0, 1);
        // Shift-clicking row 2 from row 0 in column 1 selects the three cells of that column.
        clickCell(*grid, 2, 1, Qt::ShiftModifier);
        // The low byte holds red, so 0x0000FF shows as Qt::red in the checks below.
        grid->colorSelectedCells(0x0000FF);
        // One key writes "z" into every cell of the block, not just the current one.
        QTest::keyClicks(grid->editor, QStringLiteral("z"));
        for (int r = 0; r < 3; ++r) {
            QCOMPARE(grid->cells().text(r, 0), QStringLiteral("%1,0").arg(r));
            // Column 0 is outside the block, so it keeps colour 0, which shows as black.
            QCOMPARE(grid->cells().cell(r, 0).color, ColorValue(0));
            QCOMPARE(grid->cells().text(r, 1), QStringLiteral("z"));
            QCOMPARE(grid->cells().cell(r, 1).color, ColorValue(0x0000FF));
        }
        QCOMPARE(grid->cells().index(1, 1).data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));
        QCOMPARE(grid->cells().index(1, 0).data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::black));
        // The box's text takes the colour of the cells it edits.
        QCOMPARE(grid->editor->palette().color(QPalette::Text), QColor(Qt::red));

        // A single click ends the block; the box takes that cell's colour.
        clickCell(*grid, 2, 0);
        QCOMPARE(grid->editor->palette().color(QPalette::Text), QColor(Qt::black));
        QTest::keyClicks(grid->editor, QStringLiteral("w"));
        QCOMPARE(grid->cells().text(2, 0), QStringLiteral("w"));
        // The earlier block keeps its "z"; only the newly clicked cell took "w".
        QCOMPARE(grid->cells().text(1, 1), QStringLiteral("z"));
    }

    // A grid without blocks edits only its current cell, whatever was dragged over.
    void withoutBlocksOneCellIsEdited()
    {
        const auto grid = filledGrid();
        clickCell(*grid, 0, 0);
        // This Shift-click would span rows 0 to 1 and columns 0 to 1 in a grid that allows blocks;
        // here only the current cell takes the key.
        clickCell(*grid, 1, 1, Qt::ShiftModifier);
        QTest::keyClicks(grid->editor, QStringLiteral("q"));
        QCOMPARE(grid->rowTexts(), (QList<QStringList>{{"0,0", "0,1"}, {"1,0", "q"}, {"2,0", "2,1"}}));
    }

    // Fewer columns drop their texts; columns that come back start empty and black.
    void columnsDroppedAndRestored()
    {
        const auto grid = filledGrid();
        // Row 0, column 1 is coloured before that column goes, to show that the colour does not
        // come back.
        grid->cells().setColor({grid->cells().index(0, 1)}, 0xFF);
        clickCell(*grid, 1, 1);
        // The current cell was in column 1, which is dropped; the check below asks that the view
        // still has a valid current cell, so typing needs no new click.
        grid->setColumnWidths({3000});
        QCOMPARE(grid->rowTexts(), (QList<QStringList>{{"0,0"}, {"1,0"}, {"2,0"}}));
        QVERIFY(grid->grid->currentIndex().isValid());
        QTest::keyClicks(grid->editor, QStringLiteral("k"));
        // Restoring the second column brings back empty texts and colour 0 in every row, even
        // where 0xFF was set before.
        grid->setColumnWidths({1500, 1500});
        QCOMPARE(grid->cells().columnCount(), 2);
        for (int r = 0; r < 3; ++r) {
            QCOMPARE(grid->cells().text(r, 1), QString());
            QCOMPARE(grid->cells().cell(r, 1).color, ColorValue(0));
        }
        // 1500 width units give 100 pixels, 15 units to a pixel.
        QCOMPARE(grid->grid->columnWidth(0), 100);
    }

    void columnLabelsHeadTheGrid()
    {
        RowGrid grid(names(), 2);
        // The labels become the header data and are joined with ", " into the view's accessible
        // name.
        grid.setColumnLabels({"Name", "Value"});
        QCOMPARE(grid.cells().headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Value"));
        QCOMPARE(grid.grid->accessibleName(), QStringLiteral("Name, Value"));
        // The child widgets carry the object names passed in names().
        QVERIFY(grid.findChild<QLineEdit *>("Text1") && grid.findChild<QPushButton *>("cmdMinus"));
    }
};

// QTEST_MAIN creates a QApplication, which the grid widgets need.
QTEST_MAIN(TstGridBuilders)
#include "tst_gridbuilders.moc"
