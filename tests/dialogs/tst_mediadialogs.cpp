/*
 * Checks the image and sound markup builders against exact element strings, then drives the
 * frmGraphics and frmSound forms through their buttons. A ScriptedPrompter, made before each
 * dialog, answers its file and colour pickers from queued answers and records which pickers were
 * opened, while RecordingHost collects what the OK button inserts. Picture tests write files into
 * a temporary site folder so that Find can measure them and fill the size boxes. The last tests
 * check which file names the sound filter and the Qt form of a Find filter let through, matched
 * with the wildcard rules a file dialog uses.
 */
#include "dialogs/frmgraphics.h"
#include "dialogs/frmsound.h"
#include "dialogs/graphicsmarkup.h"
#include "dialogs/soundmarkup.h"
#include "dialogs/toolhost.h"
#include "platform/prompter.h"
#include "support/files.h"
#include "support/gifimage.h"
#include "support/pictures.h"
#include "support/scriptedprompter.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QRegularExpression>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>

// The field structs must be declared as metatypes to serve as data columns.
Q_DECLARE_METATYPE(GraphicsFields)
Q_DECLARE_METATYPE(SoundFields)

namespace {

// Stands in for the main window: records what the dialogs insert.
class RecordingHost : public ToolHost
{
public:
    // Returned as the site folder, where the Find pickers open, as the recorded picker strings
    // show.
    QString folder;
    // Each insertMarkup call is appended in order, so a test can check that OK inserted exactly
    // one element.
    QStringList inserted;

    QString siteFolder() const override { return folder; }
    // With no selection and empty window calls, insertMarkup is the only trace a dialog leaves
    // here.
    QString activeSelection() const override { return {}; }
    void insertMarkup(const QString &text) override { inserted << text; }
    void replaceSelection(const QString &) override {}
    void focusActiveDocument() override {}
    void setMainWindowEnabled(bool) override {}
    QStringList installedFonts() const override { return {}; }
    bool hasDocument() const override { return true; }
};

} // namespace

// What the image and sound dialogs write, and how their forms fill and read their fields.
class TstMediaDialogs : public QObject
{
    Q_OBJECT

private slots:
    void imageMarkup_data()
    {
        QTest::addColumn<GraphicsFields>("fields");
        QTest::addColumn<QString>("expected");

        // One struct serves many rows: f = {} resets it between groups, while rows inside a group
        // build on the fields left by the row before.
        GraphicsFields f;
        f.mediaType = "dynsrc";
        f.url = "clip.avi";
        // The media type string is used as the attribute name that holds the address.
        QTest::newRow("media type and address only") << f << "<img dynsrc=\"clip.avi\" />";

        f = {};
        // The default media type writes src, and an empty address is still written.
        QTest::newRow("empty address still written") << f << "<img src=\"\" />";

        f.mediaType = "";
        f.url = "a.gif";
        QTest::newRow("empty media type: no attribute name") << f << "<img =\"a.gif\" />";

        f = {};
        f.mediaType = "lowsrc";
        f.url = "a.gif";
        f.height = "80";
        f.width = "120";
        f.hspace = "4";
        f.vspace = "5";
        f.border = "0";
        f.align = "LEFT";
        f.alt = "Logo";
        f.transparency = "50";
        f.imageMap = Qt::Checked;
        f.mapName = "#nav";
        f.filter = "Flip Vertical";
        // Attributes come in this order whatever order they were set in, and the filter name
        // becomes a style, "Flip Vertical" giving FlipV().
        QTest::newRow("every field, in order")
            << f << "<img lowsrc=\"a.gif\" height=\"80\" width=\"120\" hspace=\"4\" vspace=\"5\" border=\"0\" "
                    "align=\"LEFT\" alt=\"Logo\" transparency=\"50\" usemap=\"#nav\" style=\"filter:FlipV()\" />";

        f = {};
        f.url = "a.gif";
        f.imageMap = Qt::Checked;
        // A ticked map box writes usemap even with an empty name.
        QTest::newRow("ticked map with empty name") << f << "<img src=\"a.gif\" usemap=\"\" />";
        f.imageMap = Qt::PartiallyChecked;
        f.mapName = "#nav";
        // The partly checked state counts as clear, so the map name is dropped.
        QTest::newRow("greyed map box adds nothing") << f << "<img src=\"a.gif\" />";

        f = {};
        f.url = "a.gif";
        f.alt = "say \"hi\" & <go>";
        f.width = " ";
        // Values are written with no escaping of quotes, ampersands or angle brackets, and a width
        // of one space counts as filled.
        QTest::newRow("values as typed") << f << "<img src=\"a.gif\" width=\" \" alt=\"say \"hi\" & <go>\" />";

        f = {};
        f.url = "a.gif";
        f.filter = "Glow Filter";
        f.filterColor = "#FF0000";
        f.strength = "5";
        QTest::newRow("glow") << f << "<img src=\"a.gif\" style=\"filter:Glow(color=#FF0000, strength=5)\" />";
        f.filter = "Mask Filter";
        // The filter colour of a default struct reads as #000000 in the Mask style.
        f.filterColor = GraphicsFields().filterColor;
        QTest::newRow("colour never set is black") << f << "<img src=\"a.gif\" style=\"filter:Mask(color=#000000)\" />";
        // A lower-case name matches no filter, so no style attribute is written.
        f.filter = "glow filter";
        QTest::newRow("filter names compare exactly") << f << "<img src=\"a.gif\" />";
    }

    void imageMarkup()
    {
        QFETCH(GraphicsFields, fields);
        QTEST(graphicsMarkup(fields), "expected");
    }

    void filterStyles_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("style");
        QTest::newRow("flip h") << "Flip Horizontal" << "filter:FlipH()";
        QTest::newRow("flip v") << "Flip Vertical" << "filter:FlipV()";
        QTest::newRow("invert") << "Invert Filter" << "filter:Invert()";
        QTest::newRow("gray") << "Grayscale Filter" << "filter:Gray()";
        QTest::newRow("xray") << "XRay Filter" << "filter:Xray()";
        // The same colour and strength go to every filter; Wave writes fixed numbers and uses
        // neither.
        QTest::newRow("wave") << "Wave Filter" << "filter:Wave(Add=0, freq=3, light=50, phase=0, strength=25)";
        QTest::newRow("shadow") << "Shadow Filter" << "filter:Shadow(color=#00FF00, Direction=225)";
        // Alpha writes the strength as its Opacity.
        QTest::newRow("alpha") << "Alpha Filter" << "filter:Alpha(Opacity=7)";
        QTest::newRow("blur") << "Blur Filter" << "filter:Blur(add=0, direction=90, strength=7)";
        QTest::newRow("glow") << "Glow Filter" << "filter:Glow(color=#00FF00, strength=7)";
        QTest::newRow("mask") << "Mask Filter" << "filter:Mask(color=#00FF00)";
    }

    void filterStyles()
    {
        QFETCH(QString, filter);
        QFETCH(QString, style);
        QVERIFY(graphicsFilterNames().contains(filter));
        // A known filter name gives a style string in the optional; every one of the eleven names
        // must be offered by graphicsFilterNames too.
        QCOMPARE(graphicsFilterStyle(filter, "#00FF00", "7"), std::optional<QString>(style));
    }

    void filterNamesAreSorted()
    {
        QStringList sorted = graphicsFilterNames();
        sorted.sort();
        // The names must already be in sort order, eleven of them, one for each filterStyles row.
        QCOMPARE(graphicsFilterNames(), sorted);
        QCOMPARE(graphicsFilterNames().size(), 11);
    }

    void measuredNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("measured");
        // Only the .gif, .jpg and .bmp endings, in any case, are measured; .jpeg and .png are not.
        QTest::newRow("gif") << "logo.gif" << true;
        QTest::newRow("upper JPG") << "PHOTO.JPG" << true;
        QTest::newRow("bmp") << "a.bmp" << true;
        QTest::newRow("jpeg") << "photo.jpeg" << false;
        QTest::newRow("png") << "shot.png" << false;
    }

    void measuredNames()
    {
        QFETCH(QString, name);
        QTEST(isMeasuredPictureName(name), "measured");
    }

    void soundMarkup_data()
    {
        QTest::addColumn<SoundFields>("fields");
        QTest::addColumn<QString>("expected");

        SoundFields f;
        f.source = "ding.wav";
        // The bgsound panel is the default, so the embed source and the width, which belong to
        // other panels, stay out.
        f.embedSource = "other.mid"; // other panels never leak in
        f.width = "10";
        // A new struct's loop is INFINITE.
        QTest::newRow("default loop") << f << "<bgsound src=\"ding.wav\" loop=\"INFINITE\">";
        f.loop = "";
        QTest::newRow("empty loop dropped") << f << "<bgsound src=\"ding.wav\">";
        f.source = "";
        f.loop = "3";
        // An empty loop drops its attribute, but an empty source is still written as src="".
        QTest::newRow("empty source still written") << f << "<bgsound src=\"\" loop=\"3\">";

        f = {};
        f.panel = SoundFields::Embed;
        f.source = "ignored.wav";
        f.embedSource = "song.mid";
        // The embed panel writes its own source and ignores the bgsound one; both boxes always
        // write true or false.
        QTest::newRow("embed, boxes clear") << f << "<embed src=\"song.mid\" autostart=\"false\" hidden=\"false\">";
        f.startOnLoad = Qt::Checked;
        f.controlsHidden = Qt::Checked;
        QTest::newRow("embed, boxes ticked") << f << "<embed src=\"song.mid\" autostart=\"true\" hidden=\"true\">";
        f.startOnLoad = Qt::PartiallyChecked;
        // Only Qt::Checked writes true.
        QTest::newRow("embed, greyed counts as clear") << f << "<embed src=\"song.mid\" autostart=\"false\" hidden=\"true\">";

        f = {};
        f.panel = SoundFields::Audioscope;
        QTest::newRow("audioscope, nothing") << f << "<audioscope></audioscope>";
        f.height = "40";
        // Each audioscope attribute is written only when its field is filled.
        QTest::newRow("height without width") << f << "<audioscope height=\"40\"></audioscope>";
        f.height = "";
        f.width = "90";
        QTest::newRow("width without height") << f << "<audioscope width=\"90\"></audioscope>";
        f.align = "left";
        f.border = "2";
        f.height = "40";
        f.leftColor = "#FF0000";
        f.rightColor = "LIME";
        // Attributes follow this order, not the order they were set: align, border, width, height,
        // leftcolor, rightcolor.
        QTest::newRow("every field, in order")
            << f << "<audioscope align=\"left\" border=\"2\" width=\"90\" height=\"40\" leftcolor=\"#FF0000\" "
                    "rightcolor=\"LIME\"></audioscope>";
    }

    void soundMarkup()
    {
        QFETCH(SoundFields, fields);
        // The slot named soundMarkup hides the free function inside the class, so it is called
        // through the global scope.
        QTEST(::soundMarkup(fields), "expected");
    }

    // Find measures a picked GIF, JPEG or bitmap; any other file only gives its name.
    void imageFindMeasuresThePicture()
    {
        ScriptedPrompter prompter;
        QTemporaryDir site;
        // The helper writes a real 120 by 80 GIF for Find to measure.
        QVERIFY(writeGif(site.filePath("logo.gif"), 120, 80));
        QVERIFY(QImage(30, 20, QImage::Format_RGB32).save(site.filePath("photo.jpeg"), "JPEG"));
        // This file has a GIF ending but no picture data.
        QVERIFY(writeFileBytes(site.filePath("broken.gif"), "not a picture"));
        RecordingHost host;
        host.folder = site.path();
        frmGraphics dialog(host);

        // The answer is queued before the click, and the next open picker takes it.
        prompter.openAnswers << QStringList{site.filePath("logo.gif")};
        dialog.Command4->click();
        // The picker opens at the host's site folder with an "All Files|*.*" filter.
        QCOMPARE(prompter.pickers, QStringList{"open " + site.path() + " All Files|*.*"});
        // The name box gets the file name without its folder; Text3 takes the width and Text2 the
        // height.
        QCOMPARE(dialog.Text1->text(), QStringLiteral("logo.gif"));
        QCOMPARE(dialog.Text3->text(), QStringLiteral("120"));
        QCOMPARE(dialog.Text2->text(), QStringLiteral("80"));

        // The jpeg ending is not measured; an unreadable picture keeps the sizes there.
        for (const char *name : {"photo.jpeg", "broken.gif"}) {
            prompter.openAnswers << QStringList{site.filePath(QString::fromLatin1(name))};
            dialog.Command4->click();
            QCOMPARE(dialog.Text1->text(), QString::fromLatin1(name));
            // The width box still holds 120 from logo.gif, so neither pick changed the sizes.
            QCOMPARE(dialog.Text3->text(), QStringLiteral("120"));
        }
        // Cancel changes nothing.
        dialog.Command4->click();
        // No open answer is queued here, so this is the cancelled pick and the name from the last
        // pick stays.
        QCOMPARE(dialog.Text1->text(), QStringLiteral("broken.gif"));
    }

    // The size comes from the picture's header, for a picture of any size.
    void imageFindMeasuresLargePictures_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("width");
        QTest::addColumn<QString>("height");
        // A frame header is all a JPEG needs to be measured.
        QTest::newRow("JPEG of 8000 x 6000")
            << "camera.jpg" << QByteArray("\xFF\xD8\xFF\xC0\x00\x11\x08\x17\x70\x1F\x40\x03", 12) << "8000" << "6000";
        // Upper-case endings such as .GIF are measured as well.
        QTest::newRow("GIF of 9000 x 9000") << "scan.GIF" << encodeGif(9000, 9000, QByteArray(9000, '\0'), {0, 0})
                                            << "9000" << "9000";
        QTest::newRow("bitmap of 7000 x 5000") << "plan.bmp" << monoBitmap(7000, 5000, 876) << "7000" << "5000";
    }
    void imageFindMeasuresLargePictures()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        ScriptedPrompter prompter;
        QTemporaryDir site;
        // The bytes go into the file as they are, so only the header decides the measured size.
        QVERIFY(writeFileBytes(site.filePath(name), bytes));
        RecordingHost host;
        host.folder = site.path();
        frmGraphics dialog(host);
        prompter.openAnswers << QStringList{site.filePath(name)};
        dialog.Command4->click();
        QCOMPARE(dialog.Text1->text(), name);
        QTEST(dialog.Text3->text(), "width");
        QTEST(dialog.Text2->text(), "height");
    }

    void imageFormFields()
    {
        ScriptedPrompter prompter;
        RecordingHost host;
        frmGraphics dialog(host);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Graphics"));
        // The media type starts at src and the filter combo starts empty.
        QCOMPARE(dialog.Combo2->currentText(), QStringLiteral("src"));
        QCOMPARE(dialog.Combo4->currentText(), QString());
        QCOMPARE(dialog.FilterColor(), QStringLiteral("#000000"));
        // The swatch shows the filter colour as its window background, black to begin with.
        QCOMPARE(dialog.Label12->palette().color(QPalette::Window), QColor(Qt::black));

        // The map name can be typed in only while the box is ticked, and keeps its text.
        QVERIFY(!dialog.Text8->isEnabled());
        dialog.Check1->click();
        QVERIFY(dialog.Text8->isEnabled());
        // While enabled the map name box has a white base, and grey 192 while disabled.
        QCOMPARE(dialog.Text8->palette().color(QPalette::Base), QColor(Qt::white));
        dialog.Text8->setText("#nav");
        dialog.Check1->click();
        QVERIFY(!dialog.Text8->isEnabled());
        QCOMPARE(dialog.Text8->palette().color(QPalette::Base), QColor(192, 192, 192));
        // Unticking disables the box but keeps the name typed in it.
        QCOMPARE(dialog.Text8->text(), QStringLiteral("#nav"));

        // Set paints the swatch; Cancel in the colour dialog keeps it.
        prompter.colorAnswers << std::optional<ColorValue>(0xFF);
        dialog.Command3->click();
        QCOMPARE(dialog.FilterColor(), QStringLiteral("#FF0000"));
        QCOMPARE(dialog.Label12->palette().color(QPalette::Window), QColor(Qt::red));
        // No colour answer is left, so this click is the cancelled colour dialog.
        dialog.Command3->click();
        QCOMPARE(dialog.FilterColor(), QStringLiteral("#FF0000"));

        // OK on the filter tab still writes the first tab's fields.
        dialog.setPicture("logo.gif", QSize(120, 80));
        dialog.TabStrip1->setCurrentIndex(1);
        // The filter tab shows Picture2 and hides Picture1.
        QVERIFY(dialog.Picture2->isVisibleTo(&dialog) && !dialog.Picture1->isVisibleTo(&dialog));
        dialog.Combo4->setCurrentText("Glow Filter");
        dialog.Text6->setText("5");
        dialog.TabStrip1->setCurrentIndex(0);
        // Leaving the tab and coming back must not reset the filter fields set on it.
        dialog.TabStrip1->setCurrentIndex(1);
        dialog.findChild<QPushButton *>("Command1")->click();
        // One insert carries the first tab's name and sizes with the glow style in the colour set
        // above.
        QCOMPARE(host.inserted, QStringList{"<img src=\"logo.gif\" height=\"80\" width=\"120\" "
                                            "style=\"filter:Glow(color=#FF0000, strength=5)\" />"});
    }

    void soundFormFields()
    {
        ScriptedPrompter prompter;
        RecordingHost host;
        host.folder = "/site";
        frmSound dialog(host);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Background Sounds"));
        // The first tab's text starts with four spaces.
        QCOMPARE(dialog.TabStrip1->tabText(0), QStringLiteral("    BGSOUND"));
        QCOMPARE(dialog.Combo1->currentText(), QStringLiteral("INFINITE"));
        // The left colour combo offers sixteen colour names.
        QCOMPARE(dialog.cboTVLeft->count(), 16);

        prompter.openAnswers << QStringList{"/music/song.mid"};
        dialog.Command3->click();
        // The pick comes from another folder, but only the file name goes into the box.
        QCOMPARE(dialog.Text1->text(), QStringLiteral("song.mid"));
        // The sound picker opens at the site folder with SoundFileFilter.
        QCOMPARE(prompter.pickers.last(), "open /site " + SoundFileFilter);

        // Only the showing panel's element is written; the colour buttons write colour text.
        dialog.TabStrip1->setCurrentIndex(2);
        // 0xFF00 is green, so leftcolor is written #00FF00.
        prompter.colorAnswers << std::optional<ColorValue>(0xFF00);
        dialog.Command5->click();
        dialog.cboTVRight->setCurrentText("LIME");
        // Only the audioscope element is written, with just the two colour fields filled.
        dialog.findChild<QPushButton *>("Command1")->click();
        QCOMPARE(host.inserted,
                 QStringList{"<audioscope leftcolor=\"#00FF00\" rightcolor=\"LIME\"></audioscope>"});
    }

    // The Find filter offers names ending in MID or RMI without a dot, as the patterns read.
    void soundFilterPatterns()
    {
        // The text after the first '|' is the list of patterns.
        const QString patterns = SoundFileFilter.section(u'|', 1);
        QCOMPARE(patterns, QStringLiteral("*.AU;*MID;*RMI;*.WAV"));
        // Each pattern is turned into a case-insensitive regular expression and tried in turn, as
        // a file dialog would match it.
        const auto offered = [&patterns](const QString &name) {
            for (const QString &pattern : patterns.split(u';')) {
                const QRegularExpression re(QRegularExpression::wildcardToRegularExpression(pattern),
                                            QRegularExpression::CaseInsensitiveOption);
                if (re.match(name).hasMatch())
                    return true;
            }
            return false;
        };
        QVERIFY(offered("song.mid"));
        // "*MID" has no dot, so a name such as "songmid" also matches.
        QVERIFY(offered("songmid"));
        QVERIFY(!offered("song.mp3"));
    }

    // What the file dialog lists under the first choice of a Find button's filter, matched as
    // the file dialog matches it.
    void findFiltersListTheirFiles_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QStringList>("listed");
        QTest::newRow("all files") << "All Files|*.*"
                                   << QStringList{"README", "page.htm", "pic.BMP", "song.mid", "songmid", "tune.wav"};
        QTest::newRow("bare pattern") << "*.*"
                                      << QStringList{"README", "page.htm", "pic.BMP", "song.mid", "songmid", "tune.wav"};
        QTest::newRow("sounds") << SoundFileFilter << QStringList{"song.mid", "songmid", "tune.wav"};
    }
    void findFiltersListTheirFiles()
    {
        QFETCH(QString, filter);
        QFETCH(QStringList, listed);
        QTemporaryDir dir;
        for (const char *name : {"README", "page.htm", "pic.BMP", "song.mid", "songmid", "tune.wav"})
            QVERIFY(writeFileBytes(dir.filePath(QString::fromLatin1(name)), "x"));
        // qtFileFilter gives Qt's form with choices separated by ";;", and only the first choice
        // is kept.
        const QString choice = qtFileFilter(filter).section(QStringLiteral(";;"), 0, 0);
        // For a choice such as "Sounds (*.a *.b)" this takes "*.a *.b"; a choice without
        // parentheses is used as it is.
        const QString patterns = choice.contains(u'(') ? choice.section(u'(', -1).chopped(1) : choice;
        // QDir takes the patterns as a list of name filters, split at the spaces.
        QStringList found = QDir(dir.path()).entryList(patterns.split(u' '), QDir::Files);
        // Sorting keeps the comparison independent of the order the folder lists its files in.
        found.sort();
        QCOMPARE(found, listed);
    }
};

// QTEST_MAIN creates a QApplication, which the dialog widgets need.
QTEST_MAIN(TstMediaDialogs)
#include "tst_mediadialogs.moc"
