/*
 * Tests the settings dialog in two halves. First the plain functions are called on a
 * SettingsValues directly: settingsProblem for the field checks, tagColorsFromSwatches for the
 * colour order and writeSettingsValues for what OK writes. Then frmSettings is opened from the
 * running main window's menu item through withModalDialog. Each case begins with cleared test
 * settings and no protected password, writes any stored values before start() so the window reads
 * them, and has its window stopped afterwards. The prompter supplies queued colour and file
 * answers and records messages. Results are read back from the "QuorvaneX" and "QX" settings
 * files, the secret store and the window's own fields.
 */
#include "support/controls.h"
#include "support/enginetestmain.h"
#include "support/files.h"
#include "support/modalsteps.h"
#include "support/runningmainwindow.h"

#include "editor/documentpane.h"
#include "editor/documentwindow.h"
#include "platform/protectedsetting.h"
#include "platform/secretstore.h"
#include "platform/settingkeys.h"
#include "platform/settingsstore.h"
#include "shell/frmsettings.h"
#include "shell/mdiform1.h"
#include "shell/settingsvalues.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <memory>

namespace {

// These texts are compared exactly with what settingsProblem returns and with the prompter's
// messages, so a change in the dialog's wording must be made here too.
const QString RateMessage = QStringLiteral("Refresh Rate Needs to be between 1 and 30 seconds.");
const QString PercentMessage = QStringLiteral("Percent of editing space must be between 0 and 100.");
const QString FontSizeMessage = QStringLiteral("Editor Font Size needs to be between 1 and 1638.");

SettingsStore &store()
{
    return SettingsStore::instance();
}

// Raw bytes of an application's settings file, so that a case can compare a whole file before and
// after, or search it for a plain-text password.
QByteArray settingsFile(const QString &app)
{
    return readFileBytes(store().filePath(app));
}

// Reads the colour a swatch holds from its frmSettings::ColorProperty property as an unsigned
// number, not from what it paints.
ColorValue swatchColor(QWidget &dialog, const QString &name)
{
    return ColorValue(child<QWidget>(dialog, name)->property(frmSettings::ColorProperty).toUInt());
}

} // namespace

// The settings dialog: its checks and what OK writes as plain functions, then the dialog in
// the running main window, opened from its menu item.
class TstSettingsDialog : public QObject, MainWindowCases
{
    Q_OBJECT

    // On what the case has stored.
    MDIform1 &start(bool useIE = false)
    {
        // onStoredSettings makes the window load whatever the case wrote to the store before this
        // call, so store writes must come first. The two fonts are the choices the dialog's font
        // box lists (Combo2 has a count of 2). withPreviews is on only for the refresh-rate case,
        // which needs a preview timer.
        startMainWindow(MainWindowStart()
                            .withPreviews(useIE)
                            .withFonts({"Courier New", "DejaVu Sans Mono"})
                            .sized({1000, 700})
                            .onStoredSettings());
        return *m_window;
    }
    // The dialog's menu action. opensFilledFromStoreAndWindow shows that it is disabled once every
    // document is closed.
    QAction *opener() const { return m_window->menus().action("mnuSettingsItem"); }
    // Needs an active document window: it dereferences ActiveForm() without a check.
    RichTextPane &pane() const { return *m_window->ActiveForm()->Text1; }
    // Opening reads the password from the secret store, whose answer is awaited in an event
    // loop of its own before the dialog shows.
    bool withDialog(const std::function<void(frmSettings &)> &work)
    {
        // Triggers the menu action, runs work on the dialog once it shows, and returns whether it
        // was shown; every caller checks that result.
        return withModalDialog<frmSettings>(opener(), work);
    }

private slots:
    // Runs before every case, so one case's stored settings and password never reach the next one.
    void init()
    {
        TestSettings::clear();
        forgetProtected();
    }
    // QtTest calls this after each case even when the case fails, so the next case always starts
    // its own window.
    void cleanup() { stopMainWindow(); }

    // --- the checks and the writing, without the dialog ---------------------------------------

    void fieldChecks_data()
    {
        QTest::addColumn<QString>("rate");
        QTest::addColumn<QString>("percent");
        QTest::addColumn<QString>("fontSize");
        QTest::addColumn<QString>("message"); // empty: accepted

        // Accepted values: rate from 1 to 30 with decimals allowed, percent from 0 to 100, font
        // size from 1 to 1638.
        QTest::newRow("defaults") << "7" << "50" << "8.5" << "";
        QTest::newRow("rate 0") << "0" << "50" << "8.5" << RateMessage;
        QTest::newRow("rate 31") << "31" << "50" << "8.5" << RateMessage;
        QTest::newRow("rate not a number") << "fast" << "50" << "8.5" << RateMessage;
        // A rate with a unit is refused, while a font size with one is accepted ("10 pt" below),
        // so the two fields are parsed differently.
        QTest::newRow("rate with a unit") << "5 s" << "50" << "8.5" << RateMessage;
        QTest::newRow("rate empty") << "" << "50" << "8.5" << RateMessage;
        QTest::newRow("rate 2.5") << "2.5" << "50" << "8.5" << "";
        QTest::newRow("rate bounds") << "30" << "100" << "8.5" << "";
        QTest::newRow("rate 1 and percent 0") << "1" << "0" << "8.5" << "";
        // With both rate and percent out of range only the rate message comes back: the checks
        // stop at the first problem, rate first.
        QTest::newRow("rate checked before percent") << "0" << "101" << "8.5" << RateMessage;
        QTest::newRow("percent -1") << "7" << "-1" << "8.5" << PercentMessage;
        QTest::newRow("percent 101") << "7" << "101" << "8.5" << PercentMessage;
        QTest::newRow("percent not a number") << "7" << "half" << "8.5" << PercentMessage;
        QTest::newRow("font size with a unit") << "7" << "50" << "10 pt" << "";
        QTest::newRow("font size empty") << "7" << "50" << "" << FontSizeMessage;
        QTest::newRow("font size 0") << "7" << "50" << "0" << FontSizeMessage;
        QTest::newRow("font size huge") << "7" << "50" << "5000" << FontSizeMessage;
    }

    void fieldChecks()
    {
        QFETCH(QString, rate);
        QFETCH(QString, percent);
        QFETCH(QString, fontSize);
        QFETCH(QString, message);
        // Only the three checked fields are set; every other field keeps its SettingsValues
        // default, so each row tests just these values.
        SettingsValues values;
        values.refreshRate = rate;
        values.editPercent = percent;
        values.fontSize = fontSize;
        const std::optional<SettingsProblem> problem = settingsProblem(values);
        // No problem maps to an empty string, which matches the empty message column for accepted
        // rows.
        QCOMPARE(problem ? problem->message : QString(), message);
    }

    // The buttons read tables, frames, links, comments, ASP, other tags; the main window's
    // colours end with other tags, then ASP.
    void swatchesMapToTagColours()
    {
        const std::array<ColorValue, 6> swatches{1, 2, 3, 4, 5, 6};
        // Input order is tables, frames, links, comments, ASP, other tags. For swatches 1 to 6 the
        // result is 1,2,3,4,6,5: only the last two change places.
        QCOMPARE(tagColorsFromSwatches(swatches), (std::array<ColorValue, 6>{1, 2, 3, 4, 6, 5}));
    }

    void writesEveryKeyInItsForm_data()
    {
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("expected");

        // Each row writes the same full set of values below and then checks one key. The font size
        // typed as "10 pt" is stored as its number, "10".
        QTest::newRow("font size, its number") << "Settings" << "Fontsize" << "10";
        QTest::newRow("font name") << "Settings" << "Fontname" << "DejaVu Sans Mono";
        // Rate and percent are stored as typed: "2.5" stays "2.5", although the running window
        // keeps 2 (see okAppliesAtOnce).
        QTest::newRow("refresh rate as typed") << "Settings" << "RefreshRate" << "2.5";
        QTest::newRow("percent as typed") << "Settings" << "EditPercent" << "40";
        // Booleans do not share one form: the split is written as the word "False", while word
        // wrap and the popup setting are written as 1 and 0.
        QTest::newRow("split") << "Settings" << "VerticalMain" << "False";
        QTest::newRow("word wrap") << "Settings" << "WordWrap" << "1";
        QTest::newRow("popups") << "Settings" << "PopupTag" << "0";
        QTest::newRow("browser") << "Settings" << "Browser2" << "/usr/bin/browser";
        QTest::newRow("coding off") << "Colors" << "OnOff" << "1";
        // Swatches are stored by name. Of 11 to 66, ASP gets 55 (the fifth swatch) and Other gets
        // 66 (the sixth).
        QTest::newRow("ASP swatch") << "Colors" << "ASP" << "55";
        QTest::newRow("other tags swatch") << "Colors" << "Other" << "66";
        QTest::newRow("fore colour") << "Colors" << "ForeColor" << "16711680";
        QTest::newRow("ASP bold") << "Colors" << "ASP-Bold" << "0";
        QTest::newRow("XHTML option") << "DTD" << "XHTML" << "2";
        QTest::newRow("SVG") << "DTD" << "Svg" << "1";
        QTest::newRow("auto quote") << "XML" << "AutoQuote" << "1";
        // An empty image type list is written as a count of 0.
        QTest::newRow("no image types") << "Graphics" << "Count" << "0";
        QTest::newRow("document type as typed") << "DocTypes" << "0" << "htm";
        // Custom captions go under keys "0n" and texts under "1n". Index 3 gives "03" for the
        // caption and "13" for the text.
        QTest::newRow("custom caption") << "Custom" << "03" << "Heading";
        QTest::newRow("custom text") << "Custom" << "13" << "<h1></h1>";
        // List keys count from 0: the second entry, "<br />", is under key "1".
        QTest::newRow("custom list") << "CustomTags" << "1" << "<br />";
        QTest::newRow("FTP server") << "Direct" << "FTPURL" << "ftp://example.org";
        QTest::newRow("FTP user") << "Direct" << "FTPUserName" << "webmaster";
        // The password key holds protectedMarker() in place of the password; the password itself
        // goes to protected storage.
        QTest::newRow("no plain password") << "Direct" << "FTPPassword" << protectedMarker();
    }

    void writesEveryKeyInItsForm()
    {
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, expected);
        SettingsValues v;
        v.fontSize = QStringLiteral("10 pt");
        v.fontName = QStringLiteral("DejaVu Sans Mono");
        v.refreshRate = QStringLiteral("2.5");
        v.editPercent = QStringLiteral("40");
        v.verticalSplit = false;
        v.wordWrap = true;
        v.popupTag = false;
        v.browsers[1] = QStringLiteral("/usr/bin/browser");
        v.codingOff = true;
        v.swatches = {11, 22, 33, 44, 55, 66};
        v.foreColor = 0xFF0000;
        v.aspBold = false;
        v.xhtml = 2;
        v.svg = true;
        v.xmlQuotes = true;
        v.docTypes = {QStringLiteral("htm")};
        v.customCaptions[3] = QStringLiteral("Heading");
        v.customTexts[3] = QStringLiteral("<h1></h1>");
        v.customList = {QStringLiteral("<hr />"), QStringLiteral("<br />")};
        v.ftpUrl = QStringLiteral("ftp://example.org");
        v.ftpUserName = QStringLiteral("webmaster");
        v.ftpPassword = QStringLiteral("s3cret");
        v.ftpPasswordEdited = true;
        QVERIFY(writeSettingsValues(v));
        // "(absent)" as the default tells a missing key apart from one written empty.
        QCOMPARE(store().read("QuorvaneX", section, key, "(absent)"), expected);
        // Searches the raw file bytes, so the password cannot appear in any section or form.
        QVERIFY(!settingsFile("QuorvaneX").contains("s3cret"));
        QCOMPARE(readProtected(), QStringLiteral("s3cret"));
    }

    // A file that cannot be replaced is reported, not taken for saved.
    void unsavableSettingsAreReported()
    {
        const QString path = store().filePath("QuorvaneX");
        // A directory at the file's path means the file cannot be replaced, so writeSettingsValues
        // must return false. The directory is removed afterwards so later cases can write the
        // file.
        QVERIFY(QDir().mkpath(path));
        SettingsValues v;
        QVERIFY(!writeSettingsValues(v));
        QVERIFY(QDir(path).removeRecursively());
    }

    // --- the dialog in the running program ----------------------------------------------------

    void opensFilledFromStoreAndWindow()
    {
        // Written before start() so that the window and then the dialog read them.
        store().write("QuorvaneX", "Colors", "Tables", "255");
        store().write("QuorvaneX", "Colors", "ASP", "4");
        store().write("QuorvaneX", "DTD", "XHTML", "1");
        store().write("QuorvaneX", "Settings", "Browser3", "/opt/browser");
        // Only "True" means vertical, so the lowercase "true" leaves the dialog showing
        // optHorizontal.
        store().write("QuorvaneX", "Settings", "VerticalMain", "true"); // only "True" is vertical
        store().write("QuorvaneX", "Custom", "12", "<em></em>");
        Keys::CustomTags.write({"<hr />"});
        MDIform1 &w = start();
        // These come from the running window, not from the store.
        w.RefreshRate = 9;
        // Set on the running window after start. The dialog's image list (List1) and rate box show
        // these values, not stored ones.
        w.List4 = QStringList{".png"};
        // Tab 3 of the custom bar appears in grid row 2: grid row r matches tab r+1. The same row
        // takes its text from key "12" written above.
        w.TabStrip2->setTabText(3, QStringLiteral("Third"));
        // The size box (Combo1) shows the active pane's selection font size.
        pane().setSelFontSize(12);

        QVERIFY(opener()->isEnabled());
        const bool shown = withDialog([&](frmSettings &d) {
            QCOMPARE(d.windowTitle(), QStringLiteral("Settings"));
            // Swatches 0 and 4 show the stored Tables and ASP values. Swatch 5 (other tags) has
            // nothing stored and shows 32768.
            QCOMPARE(swatchColor(d, "picColor_0"), 255u);
            QCOMPARE(swatchColor(d, "picColor_4"), 4u);
            QCOMPARE(swatchColor(d, "picColor_5"), 32768u);
            QCOMPARE(swatchColor(d, "lblBackColor"), 16777215u);
            // XHTML "1" in the store checks optXHTML_1. The four XML and SVG boxes below show
            // their states with nothing stored.
            QVERIFY(child<QRadioButton>(d, "optXHTML_1")->isChecked());
            QVERIFY(child<QCheckBox>(d, "chkSmil")->isChecked());
            QVERIFY(!child<QCheckBox>(d, "chkSVG")->isChecked());
            QVERIFY(child<QCheckBox>(d, "chkXMLSlash")->isChecked());
            QVERIFY(!child<QCheckBox>(d, "chkXMLQuotes")->isChecked());
            // Browser keys count from 1 and fields from 0: Browser3 fills txtBrowser_2, and a
            // browser with nothing stored shows "None".
            QCOMPARE(child<QLineEdit>(d, "txtBrowser_0")->text(), QStringLiteral("None"));
            QCOMPARE(child<QLineEdit>(d, "txtBrowser_2")->text(), QStringLiteral("/opt/browser"));
            QVERIFY(child<QRadioButton>(d, "optHorizontal")->isChecked());
            QCOMPARE(child<QLineEdit>(d, "txtRate")->text(), QStringLiteral("9"));
            QCOMPARE(child<QLineEdit>(d, "txtPercent")->text(), QStringLiteral("50"));
            QCOMPARE(entries(child<QListWidget>(d, "List1")), QStringList{".png"});
            // With nothing stored, the document type list has 13 entries.
            QCOMPARE(entries(child<QListWidget>(d, "lstDocuments")).size(), 13);
            QCOMPARE(entries(child<QListWidget>(d, "List2")), QStringList{"<hr />"});
            auto *grid = child<QTableWidget>(d, "Grid1");
            QCOMPARE(grid->item(2, 0)->text(), QStringLiteral("Third"));
            QCOMPARE(grid->item(2, 1)->text(), QStringLiteral("<em></em>"));
            // A grid row with no stored caption shows "Custom" followed by its row number plus
            // one: row 0 shows "Custom1".
            QCOMPARE(grid->item(0, 0)->text(), QStringLiteral("Custom1"));
            auto *size = child<QComboBox>(d, "Combo1");
            QCOMPARE(size->currentText(), QStringLiteral("12"));
            // Six font sizes are offered. The two fonts given to start() are offered, and the
            // first one is current.
            QCOMPARE(size->count(), 6);
            auto *font = child<QComboBox>(d, "Combo2");
            QCOMPARE(font->currentText(), QStringLiteral("Courier New"));
            QCOMPARE(font->count(), 2);
            QCOMPARE(child<QLineEdit>(d, "Text7")->echoMode(), QLineEdit::Password);

            // The first page shows; a tab shows its page alone.
            QVERIFY(d.picOption[0]->isVisible());
            // Each tab shows only its own page (picOption), starting with page 0.
            QVERIFY(!d.picOption[7]->isVisible());
            d.TabStrip1->setCurrentIndex(7);
            QVERIFY(d.picOption[7]->isVisible());
            QVERIFY(!d.picOption[0]->isVisible());
            // Command3 is clicked so that the dialog closes and withDialog can return.
            QTest::mouseClick(child<QPushButton>(d, "Command3"), Qt::LeftButton);
        });
        QVERIFY(shown);

        // Without a document there is nothing for the dialog to work on.
        w.mnuCloseAll_Click();
        // Closing every document disables the menu action.
        QVERIFY(!opener()->isEnabled());
    }

    // A bad value keeps the dialog open and writes nothing; Cancel after any edits leaves the
    // settings files as they were, byte for byte.
    void refusedOrCancelledChangesNothing()
    {
        // Gives the main settings file some content, so the byte comparison after Cancel has
        // something to compare.
        store().write("QuorvaneX", "Colors", "Tables", "255");
        MDIform1 &w = start();
        const QByteArray mainBefore = settingsFile("QuorvaneX");
        const QByteArray stateBefore = settingsFile("QX");
        QVERIFY(!mainBefore.isEmpty());
        // The answer the colour picker will give when cmdColor_0 is clicked, so no real picker
        // opens.
        m_prompter->colorAnswers.enqueue(0x00FF00);

        const bool shown = withDialog([&](frmSettings &d) {
            QTest::mouseClick(child<QPushButton>(d, "cmdColor_0"), Qt::LeftButton);
            QCOMPARE(swatchColor(d, "picColor_0"), 0x00FF00u);
            child<QCheckBox>(d, "chkOnOff")->setChecked(true);
            child<QRadioButton>(d, "optXHTML_2")->setChecked(true);
            typeInto(child<QLineEdit>(d, "Text2"), QStringLiteral(".svg"));
            QTest::mouseClick(child<QPushButton>(d, "Command9"), Qt::LeftButton);
            typeInto(child<QLineEdit>(d, "Text7"), QStringLiteral("pw"));

            // Rate 0 with OK (Command2): the dialog stays open, shows exactly one message, turns
            // to tab 7 and focuses txtRate for correction.
            typeInto(child<QLineEdit>(d, "txtRate"), QStringLiteral("0"));
            QTest::mouseClick(child<QPushButton>(d, "Command2"), Qt::LeftButton);
            QVERIFY(d.isVisible());
            QCOMPARE(m_prompter->messages, QStringList{RateMessage});
            QCOMPARE(d.TabStrip1->currentIndex(), 7);
            QCOMPARE(d.focusWidget(), child<QWidget>(d, "txtRate"));

            typeInto(child<QLineEdit>(d, "txtRate"), QStringLiteral("5"));
            typeInto(child<QLineEdit>(d, "txtPercent"), QStringLiteral("101"));
            // Return presses OK as well, and the percent check refuses 101 the same way.
            QTest::keyClick(&d, Qt::Key_Return);
            QVERIFY(d.isVisible());
            QCOMPARE(m_prompter->messages.last(), PercentMessage);
            // Escape leaves the dialog after all the edits above. The checks after it show that
            // nothing was written or applied.
            QTest::keyClick(&d, Qt::Key_Escape);
        });
        QVERIFY(shown);
        QCOMPARE(settingsFile("QuorvaneX"), mainBefore);
        QCOMPARE(settingsFile("QX"), stateBefore);
        // The window keeps the stored Tables colour, its 5 image types and an empty protected
        // password.
        QCOMPARE(w.Color1, 255u);
        QCOMPARE(w.List4.size(), 5);
        QCOMPARE(readProtected(), QString());
    }

    // OK applies every value to the running program at once.
    void okAppliesAtOnce()
    {
        MDIform1 &w = start();
        pane().setText(QStringLiteral("<table><tr><td>x</td></tr></table>"));
        // Colours the pane, so character 1 (inside "<table>") has Color1 before the dialog changes
        // it.
        w.Smartcolor();
        QCOMPARE(CharFormat::color(pane().formatAt(1)), w.Color1);
        QCOMPARE(w.TreeView1->topLevelItem(0)->text(0), QStringLiteral("XHTML1 Transitional"));
        // Blue (0x0000FF) is the answer for the tables swatch.
        m_prompter->colorAnswers.enqueue(0x0000FF);

        const bool shown = withDialog([&](frmSettings &d) {
            QTest::mouseClick(child<QPushButton>(d, "cmdColor_0"), Qt::LeftButton);
            child<QRadioButton>(d, "optXHTML_1")->setChecked(true);
            child<QCheckBox>(d, "chkXMLQuotes")->setChecked(true);
            child<QCheckBox>(d, "chkWrap")->setChecked(true);
            typeInto(child<QComboBox>(d, "Combo1"), QStringLiteral("12"));
            typeInto(child<QComboBox>(d, "Combo2"), QStringLiteral("DejaVu Sans Mono"));
            typeInto(child<QLineEdit>(d, "txtRate"), QStringLiteral("2.5"));

            // A grid cell is edited in the box below the grid.
            d.TabStrip1->setCurrentIndex(3);
            auto *grid = child<QTableWidget>(d, "Grid1");
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                              grid->visualItemRect(grid->item(1, 0)).center());
            auto *cell = child<QLineEdit>(d, "Text3");
            QCOMPARE(d.focusWidget(), cell);
            // Clicking a cell moves focus to Text3 with the cell's text selected, so typing
            // replaces it, and the grid cell follows each key at once.
            QCOMPARE(cell->selectedText(), QStringLiteral("Custom2"));
            QTest::keyClicks(cell, QStringLiteral("Headings"));
            QCOMPARE(grid->item(1, 0)->text(), QStringLiteral("Headings"));
            // A click on column 1 of the same row edits that row's text. It is checked later as
            // Keys::customText(1).
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                              grid->visualItemRect(grid->item(1, 1)).center());
            QTest::keyClicks(cell, QStringLiteral("<h2></h2>"));

            // Enter in an entry box adds to its list; it does not press OK.
            typeInto(child<QLineEdit>(d, "Text4"), QStringLiteral("<hr />"));
            // Return in Text4 adds "<hr />" to List2 and leaves the dialog open.
            QTest::keyClick(child<QLineEdit>(d, "Text4"), Qt::Key_Return);
            QVERIFY(d.isVisible());
            QCOMPARE(entries(child<QListWidget>(d, "List2")), QStringList{"<hr />"});

            // OK from the keyboard.
            child<QCheckBox>(d, "chkWrap")->setFocus();
            // With focus moved off Text4, Return reaches the dialog and presses OK.
            QTest::keyClick(&d, Qt::Key_Return);
            QVERIFY(!d.isVisible());
        });
        QVERIFY(shown);
        QCOMPARE(m_prompter->messages, QStringList());

        // Colours: the active document is coloured again at once.
        QCOMPARE(w.Color1, 0x0000FFu);
        // The pane is recoloured without another Smartcolor call. 0x0000FF written in decimal is
        // "255", which is why the stored Tables value still reads "255".
        QCOMPARE(CharFormat::color(pane().formatAt(1)), 0x0000FFu);
        QCOMPARE(store().read("QuorvaneX", "Colors", "Tables", ""), QStringLiteral("255"));
        // The reference tree is built again from the new DTD and custom list.
        QCOMPARE(w.TreeView1->topLevelItem(0)->text(0), QStringLiteral("XHTML1 Strict"));
        const QList<QTreeWidgetItem *> custom = w.TreeView1->findItems(QStringLiteral("Custom List"), Qt::MatchExactly);
        QCOMPARE(custom.size(), 1);
        QCOMPARE(custom.first()->childCount(), 1);
        QCOMPARE(custom.first()->child(0)->text(0), QStringLiteral("<hr />"));
        // The editor font, on the active document and the conversion buffer.
        QCOMPARE(w.Fonter, QStringLiteral("12"));
        QCOMPARE(w.FonterName, QStringLiteral("DejaVu Sans Mono"));
        QCOMPARE(pane().Font().pointSizeF(), 12.0);
        QCOMPARE(pane().Font().family(), QStringLiteral("DejaVu Sans Mono"));
        QCOMPARE(w.RichTextBox1->Font().pointSizeF(), 12.0);
        // Refresh rate, XML options and the custom bar.
        QCOMPARE(w.RefreshRate, 2);
        QCOMPARE(store().read("QuorvaneX", "Settings", "RefreshRate", ""), QStringLiteral("2.5"));
        QCOMPARE(w.XMLQuotes, 1);
        // Grid row 1 is custom bar tab 2, so "Headings" becomes that tab's caption.
        QCOMPARE(w.TabStrip2->tabText(2), QStringLiteral("Headings"));
        QCOMPARE(Keys::customText(1).read(), QStringLiteral("<h2></h2>"));
        // Word wrap is the default of documents opened from now on.
        QVERIFY(w.newDocumentWindow()->WordWrapper);
    }

    // With colour coding switched off the whole document turns the plain colour at once.
    void disablingColorCodingPlainsTheDocument()
    {
        MDIform1 &w = start();
        pane().setText(QStringLiteral("<b>bold</b> <!-- note -->"));
        w.Smartcolor();
        // Puts the caret at 5 before the change, to show that turning coding off moves it.
        pane().setSelStart(5);
        QVERIFY(CharFormat::color(pane().formatAt(1)) != 0);
        QVERIFY(withDialog([&](frmSettings &d) {
            // chkOnOff checked means colour coding is off; it is stored as OnOff "1".
            child<QCheckBox>(d, "chkOnOff")->setChecked(true);
            QTest::mouseClick(child<QPushButton>(d, "Command2"), Qt::LeftButton);
        }));
        QCOMPARE(store().read("QuorvaneX", "Colors", "OnOff", ""), QStringLiteral("1"));
        // Every character, tag or not, ends with colour 0.
        for (int i = 0; i < pane().length(); ++i)
            QCOMPARE(CharFormat::color(pane().formatAt(i)), 0u);
        // The caret is put back at 0 after the document is recoloured.
        QCOMPARE(pane().SelStart(), 0);
    }

    // The file type lists take entries as typed; removing every image type leaves an empty
    // list that the built-in one does not replace.
    void fileTypeLists()
    {
        MDIform1 &w = start();
        QVERIFY(withDialog([&](frmSettings &d) {
            d.TabStrip1->setCurrentIndex(2);
            auto *documents = child<QListWidget>(d, "lstDocuments");
            typeInto(child<QLineEdit>(d, "txtDocuments"), QStringLiteral("htm"));
            // Return in txtDocuments adds the entry after the 13 built-in ones (index 13) and
            // empties the box.
            QTest::keyClick(child<QLineEdit>(d, "txtDocuments"), Qt::Key_Return);
            QCOMPARE(documents->count(), 14);
            QCOMPARE(documents->item(13)->text(), QStringLiteral("htm"));
            QCOMPARE(child<QLineEdit>(d, "txtDocuments")->text(), QString());
            // An empty box adds nothing.
            QTest::mouseClick(child<QPushButton>(d, "cmdAddDocument"), Qt::LeftButton);
            QCOMPARE(documents->count(), 14);

            auto *images = child<QListWidget>(d, "List1");
            // With no row current or selected, Command10 removes nothing; the loop then removes
            // row 0 until the list is empty.
            images->setCurrentRow(-1);
            images->clearSelection();
            QTest::mouseClick(child<QPushButton>(d, "Command10"), Qt::LeftButton);
            QCOMPARE(images->count(), 5); // nothing selected, nothing removed
            while (images->count() > 0) {
                images->setCurrentRow(0);
                QTest::mouseClick(child<QPushButton>(d, "Command10"), Qt::LeftButton);
            }
            QTest::mouseClick(child<QPushButton>(d, "Command2"), Qt::LeftButton);
        }));
        // The empty image list is stored as Count 0 and read back empty, with no built-in list put
        // in its place.
        QCOMPARE(store().read("QuorvaneX", "Graphics", "Count", ""), QStringLiteral("0"));
        QCOMPARE(w.List4, QStringList());
        QCOMPARE(Keys::Graphics.read(), QStringList());
        // The new document type is stored as key "13", its list index, without the leading dot the
        // built-in entries such as ".asa" have.
        QCOMPARE(store().read("QuorvaneX", "DocTypes", "13", ""), QStringLiteral("htm"));
        QVERIFY(w.lstDocTypes.contains(QStringLiteral("htm")));
        QCOMPARE(w.lstDocTypes.first(), QStringLiteral(".asa"));
    }

    // Only a program can be a browser; a cancelled picker changes nothing.
    void browserPickerTakesOnlyPrograms()
    {
        QTemporaryDir folder;
        const QString text = folder.filePath("notes.txt");
        const QString program = folder.filePath("browser");
        QVERIFY(writeFileBytes(text, "text"));
        QVERIFY(writeFileBytes(program, "#!/bin/sh\n"));
        // The text file has no execute permission and the script does, so it is the permission
        // that makes a file a program.
        QVERIFY(QFile::setPermissions(text, QFile::ReadOwner | QFile::WriteOwner));
        QVERIFY(QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        start();
        // Answers to the four picker openings, in order: the text file, the folder, the program,
        // then an empty list for a cancelled picker.
        m_prompter->openAnswers << QStringList{text} << QStringList{folder.path()} << QStringList{program}
                                << QStringList{};
        QVERIFY(withDialog([&](frmSettings &d) {
            d.TabStrip1->setCurrentIndex(7);
            auto *choose = child<QPushButton>(d, "cmbBrowser_1");
            auto *field = child<QLineEdit>(d, "txtBrowser_1");
            QTest::mouseClick(choose, Qt::LeftButton);
            // A text file is refused with a message and the field stays "None". The folder after
            // it is refused too.
            QCOMPARE(field->text(), QStringLiteral("None"));
            QCOMPARE(m_prompter->messages.size(), 1);
            QVERIFY(m_prompter->messages.last().contains(QStringLiteral("is not a program")));
            QTest::mouseClick(choose, Qt::LeftButton); // a folder
            QCOMPARE(field->text(), QStringLiteral("None"));
            QTest::mouseClick(choose, Qt::LeftButton);
            QCOMPARE(field->text(), program);
            QTest::mouseClick(choose, Qt::LeftButton); // cancelled
            QCOMPARE(field->text(), program);
            // The first picker opens in /usr/bin because no browser is set. Once the program has
            // been chosen, the last one opens in its folder.
            QVERIFY(m_prompter->pickers.first().startsWith(QStringLiteral("open /usr/bin ")));
            QVERIFY(m_prompter->pickers.last().startsWith(QStringLiteral("open ") + folder.path() + u' '));
            QTest::mouseClick(child<QPushButton>(d, "Command2"), Qt::LeftButton);
        }));
        // Field cmbBrowser_1/txtBrowser_1 is read back through Keys::browser(2), matching the
        // field-to-key offset of one seen earlier.
        QCOMPARE(Keys::browser(2).read(), program);
    }

    // The password shows as "*", goes to the secret store and never into the settings file.
    void passwordKeptInTheSecretStore()
    {
        start();
        QVERIFY(withDialog([&](frmSettings &d) {
            d.TabStrip1->setCurrentIndex(4);
            typeInto(child<QLineEdit>(d, "Text5"), QStringLiteral("ftp://example.org"));
            typeInto(child<QLineEdit>(d, "Text6"), QStringLiteral("webmaster"));
            auto *password = child<QLineEdit>(d, "Text7");
            typeInto(password, QStringLiteral("abc d"));
            // One "*" per character, the space included: "abc d" shows as five.
            QCOMPARE(password->displayText(), QStringLiteral("*****"));
            QTest::mouseClick(child<QPushButton>(d, "Command2"), Qt::LeftButton);
        }));
        QVERIFY(!settingsFile("QuorvaneX").contains("abc d"));
        // Stored in the secret store under Direct/FTPPassword. The user name goes to the settings.
        QCOMPARE(SecretStore().read(QStringLiteral("Direct/FTPPassword")).text, QStringLiteral("abc d"));
        QCOMPARE(Keys::FtpUserName.read(), QStringLiteral("webmaster"));

        // The next opening shows it again; OK without a change keeps it.
        QVERIFY(withDialog([&](frmSettings &d) {
            // Reopening reads the password back from the secret store into Text7. OK with no edit
            // leaves the stored value unchanged.
            QCOMPARE(child<QLineEdit>(d, "Text7")->text(), QStringLiteral("abc d"));
            QTest::mouseClick(child<QPushButton>(d, "Command2"), Qt::LeftButton);
        }));
        QCOMPARE(readProtected(), QStringLiteral("abc d"));
    }

    // Purge deletes the editor's settings and the password; other changes made in the dialog
    // are dropped, even bad ones, and the window placement's application stays.
    void purgeDropsEverythingElse()
    {
        store().write("QuorvaneX", "Colors", "Tables", "255");
        // An existing protected password, so that the purge has one to delete.
        QVERIFY(writeProtected(QStringLiteral("old")));
        MDIform1 &w = start();
        pane().setText(QStringLiteral("abc"));
        pane().setSelStart(2);
        const QByteArray stateBefore = settingsFile("QX");
        QVERIFY(withDialog([&](frmSettings &d) {
            // Bigger first, so that the purge has a size to undo.
            typeInto(child<QComboBox>(d, "Combo1"), QStringLiteral("14"));
            // The bad rate 0 would normally keep the dialog open. With Check1 (purge) checked, OK
            // goes ahead, and the only message is the restart prompt.
            typeInto(child<QLineEdit>(d, "txtRate"), QStringLiteral("0"));
            child<QRadioButton>(d, "optXHTML_2")->setChecked(true);
            child<QCheckBox>(d, "Check1")->setChecked(true);
            QTest::mouseClick(child<QPushButton>(d, "Command2"), Qt::LeftButton);
        }));
        QCOMPARE(m_prompter->messages, QStringList{"Please Restart Program"});
        QVERIFY(!QFile::exists(store().filePath("QuorvaneX")));
        // The main file is gone, so each key reads back its value for when nothing is stored:
        // Tables "8388736", XHTML "0", rate "7".
        QCOMPARE(Keys::Tables.read(), QStringLiteral("8388736"));
        QCOMPARE(Keys::DtdXhtml.read(), QStringLiteral("0"));
        QCOMPARE(Keys::RefreshRate.read(), QStringLiteral("7"));
        QCOMPARE(SecretStore().read(QStringLiteral("Direct/FTPPassword")).status, SecretStore::Status::NotFound);
        QCOMPARE(readProtected(), QString());
        // The QX file is left byte for byte as it was.
        QCOMPARE(settingsFile("QX"), stateBefore);
        // The 14 typed first is dropped: the pane and the buffer go back to 8.5, and the caret
        // goes to 0.
        QCOMPARE(pane().Font().pointSizeF(), 8.5);
        QCOMPARE(w.RichTextBox1->Font().pointSizeF(), 8.5);
        QCOMPARE(pane().SelStart(), 0);
        // The running window keeps what it had until the restart.
        QCOMPARE(w.Color1, 255u);
    }

    // With the preview pane in use the active document's preview timer takes the new rate.
    void refreshRateResetsThePreviewTimer()
    {
        // Previews on, so the active document has a preview timer.
        start(true);
        QTimer *timer = m_window->ActiveForm()->Timer2();
        QVERIFY(timer);
        // The interval is the rate in whole seconds times 1000: 7 gives 7000, and "2.5" becomes 2,
        // giving 2000.
        QCOMPARE(timer->interval(), 7000);
        QVERIFY(withDialog([&](frmSettings &d) {
            typeInto(child<QLineEdit>(d, "txtRate"), QStringLiteral("2.5"));
            QTest::mouseClick(child<QPushButton>(d, "Command2"), Qt::LeftButton);
        }));
        QCOMPARE(timer->interval(), 2000);
        QCOMPARE(m_window->RefreshRate, 2);
    }
};

QX_ENGINE_TEST_MAIN(TstSettingsDialog)

#include "tst_settingsdialog.moc"
