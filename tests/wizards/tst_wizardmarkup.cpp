/*
 * Checks the text builders behind the quick start page wizard and the frame builder without
 * opening any window. Each data row gives input fields or a layout edit together with the exact
 * markup expected, and QTEST compares the two. The quick start rows start from defaults() and
 * change a few fields, while page() rebuilds the fixed page around the expected head lines and
 * body tag. Frameset rows go through a helper that also derives the mirrored rows-first
 * expectation, so every layout is checked in both orders. The other slots check list contents,
 * colour name previews, the add and remove limits of FrameLayout and how the group count text is
 * parsed.
 */
#include "wizards/framesetlayout.h"
#include "wizards/quickstartmarkup.h"

#include <QRegularExpression>
#include <QTest>

#include <functional>

// Registering these types lets QTest columns and QFETCH carry them through QVariant; LayoutEdit is
// registered further down, after its alias is declared.
Q_DECLARE_METATYPE(QuickStartFields)
Q_DECLARE_METATYPE(FrameOrder)

namespace {

const QString NL = QStringLiteral("\r\n");
const QString Transitional = QStringLiteral("<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Transitional//EN\" \"DTD/xhtml1-transitional.dtd\">");
const QString HtmlTag = QStringLiteral("<html xmlns=\"http://www.w3.org/1999/xhtml\">");

// The page as the wizard writes it, with these lines in the head and this body start tag.
QString page(const QStringList &headLines, const QString &bodyTag = QStringLiteral("<body>"),
             const QString &docType = Transitional)
{
    // The head lines go between the document type, the namespaced html tag and the head tags; the
    // namespace is written whatever the document type, as the old document type row expects.
    QStringList lines{docType, HtmlTag, "<head>"};
    // The two empty entries put three CRLFs between the body start tag and </body>, which is the
    // blank middle of every generated page.
    lines << headLines << "</head>" << bodyTag << "" << "" << "</body>" << "</html>";
    return lines.join(NL);
}

QuickStartFields defaults()
{
    QuickStartFields f;
    // The default entry is chosen by index, so the untouched row expects the Transitional document
    // type that page() also uses by default.
    f.docType = quickStartDocTypes().at(DefaultDocType);
    return f;
}

// A frame line with the default borderless, non-scrolling, fixed frame.
QString frame(const QString &name)
{
    return R"(<frame src="" name=")" + name + R"(" frameborder="0" scrolling="no" noresize="noresize">)";
}

using LayoutEdit = std::function<void(FrameLayout &)>;

} // namespace

Q_DECLARE_METATYPE(LayoutEdit)

// What the quick start page wizard and the frame builder write: fields in, exact text out.
class TstWizardMarkup : public QObject
{
    Q_OBJECT

private slots:
    void quickStart_data()
    {
        QTest::addColumn<QuickStartFields>("fields");
        QTest::addColumn<QString>("expected");

        // f is reset with defaults() before each row so that one row's fields don't leak into the
        // next; only the watermark rows at the end build on each other.
        QuickStartFields f = defaults();
        QTest::newRow("untouched") << f << page({"<title></title>"});

        f = defaults();
        // The tags, ampersand and quotes go into the title unescaped, as the expected title shows.
        f.title = "A <b>&</b> \"page\"";
        // Index 0 is the HTML 4.0 entry, expected with the trailing space it carries.
        f.docType = quickStartDocTypes().at(0);
        QTest::newRow("old document type keeps the namespace, title unescaped")
            << f << page({"<title>A <b>&</b> \"page\"</title>"}, "<body>", "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0//EN\"> ");

        f = defaults();
        // Any text in the document type field is written verbatim as the first line and is not
        // looked up in the list.
        f.docType = "anything typed";
        QTest::newRow("typed document type") << f << page({"<title></title>"}, "<body>", "anything typed");

        f = defaults();
        f.keywords = "a,b";
        f.transition = Qt::Checked;
        f.refreshSeconds = "5";
        f.refreshGoto = Qt::Checked;
        f.refreshUrl = "next.htm";
        f.styleSheetLinked = Qt::Checked;
        f.styleSheet = "site.css";
        // The head lines follow the title in a fixed order: keywords, transition, refresh, then
        // style sheet.
        QTest::newRow("every head line, in order")
            << f << page({"<title></title>", R"(<meta http-equiv="Keywords" content="a,b" />)",
                          R"x(<meta http-equiv="Page-Enter" content="RevealTrans(Duration=4,Transition=0)" />)x",
                          R"(<meta http-equiv="refresh" content="5 ;url=next.htm">)",
                          R"(<link rel="stylesheet" href="site.css" />)"});

        // A null line means no refresh meta is expected. Only the exact texts "" and "0" drop the
        // line, while "00" and a blank are written as typed. The url part needs both the ticked
        // box and a non-empty url: 10 seconds, box ticked and x.htm give content="10 ;url=x.htm".
        const struct { const char *tag, *seconds; bool go; const char *url, *line; } refreshes[] = {
            {"refresh empty", "", true, "x.htm", nullptr},
            {"refresh 0", "0", true, "x.htm", nullptr},
            {"refresh 00", "00", false, "", R"(<meta http-equiv="refresh" content="00">)"},
            {"refresh blank", " ", false, "", R"(<meta http-equiv="refresh" content=" ">)"},
            {"refresh, url box ticked but empty", "10", true, "", R"(<meta http-equiv="refresh" content="10">)"},
            {"refresh, url typed but box clear", "10", false, "x.htm", R"(<meta http-equiv="refresh" content="10">)"},
            {"refresh with url", "10", true, "x.htm", R"(<meta http-equiv="refresh" content="10 ;url=x.htm">)"},
        };
        for (const auto &r : refreshes) {
            f = defaults();
            f.refreshSeconds = QString::fromLatin1(r.seconds);
            f.refreshGoto = r.go ? Qt::Checked : Qt::Unchecked;
            f.refreshUrl = QString::fromLatin1(r.url);
            QStringList head{"<title></title>"};
            if (r.line)
                head << QString::fromLatin1(r.line);
            QTest::newRow(r.tag) << f << page(head);
        }

        // Index 0 selects the blend effect. Any index n from 1 up gives RevealTrans with
        // Transition=n-1, so index 4 writes 3 and the last list entry, 24, writes 23.
        const struct { const char *tag; int index; const char *effect; } transitions[] = {
            {"first reveal", 1, "RevealTrans(Duration=4,Transition=0)"},
            {"circle out", 4, "RevealTrans(Duration=4,Transition=3)"},
            {"last reveal", 24, "RevealTrans(Duration=4,Transition=23)"},
            {"blend", 0, "BlendTrans(Duration=4)"},
        };
        for (const auto &t : transitions) {
            f = defaults();
            f.transition = Qt::Checked;
            f.transitionIndex = t.index;
            QTest::newRow(t.tag) << f << page({"<title></title>", R"(<meta http-equiv="Page-Enter" content=")" +
                                                                      QString::fromLatin1(t.effect) + R"(" />)"});
        }
        f = defaults();
        // PartiallyChecked counts as Unchecked, so neither the transition line nor the style sheet
        // link appears, even though a sheet name is set.
        f.transition = Qt::PartiallyChecked;
        f.styleSheetLinked = Qt::PartiallyChecked;
        f.styleSheet = "x.css";
        QTest::newRow("greyed boxes count as clear") << f << page({"<title></title>"});

        f = defaults();
        f.leftMargin = "1";
        f.topMargin = "2";
        f.textColor = "RED";
        f.linkColor = "#0000FF";
        f.visitedColor = "purple";
        f.activeColor = "LIME";
        f.backColor = "WHITE";
        f.background = "bg.gif";
        f.watermark = Qt::Checked;
        f.tvInstructions = "help.htm";
        f.tvCredits = "credits.htm";
        f.tvLogo = "logo.gif";
        // The body attributes come in a fixed order, with the TV tab values after the background
        // and bgproperties="fixed" last.
        QTest::newRow("every body attribute, in order")
            << f << page({"<title></title>"},
                         R"(<body leftmargin="1" topmargin="2" text="RED" link="#0000FF" vlink="purple" alink="LIME" )"
                         R"(bgcolor="WHITE" background="bg.gif" instructions="help.htm" credits="credits.htm" )"
                         R"(logo="logo.gif" bgproperties="fixed">)");

        // The watermark depends on a background: with none set, the ticked box writes nothing and
        // the body tag stays bare.
        f = defaults();
        f.watermark = Qt::Checked;
        QTest::newRow("watermark without a background") << f << page({"<title></title>"});
        // f keeps the ticked watermark from the row above. A blank background counts as set, so
        // both attributes are written.
        f.background = " ";
        QTest::newRow("watermark with a blank background")
            << f << page({"<title></title>"}, R"(<body background=" " bgproperties="fixed">)");
        f.watermark = Qt::Unchecked;
        QTest::newRow("background, watermark clear") << f << page({"<title></title>"}, R"(<body background=" ">)");
    }
    void quickStart()
    {
        QFETCH(QuickStartFields, fields);
        QTEST(quickStartMarkup(fields), "expected");
    }

    void quickStartLists()
    {
        // The sizes bound the valid indexes: 7 document types, and 25 transitions, so 24 is the
        // last reveal index used above. Entries keep their doubled and trailing spaces.
        QCOMPARE(quickStartDocTypes().size(), 7);
        QCOMPARE(quickStartDocTypes().at(2), QStringLiteral("<!DOCTYPE HTML PUBLIC  \"-//IETF//DTD HTML 2.0//EN\">"));
        QCOMPARE(quickStartTransitions().size(), 25);
        QCOMPARE(quickStartTransitions().at(1), QStringLiteral("Box in "));
        // Only upper-case names yield a preview value; a lower-case name or a hex text gives
        // nullopt.
        QCOMPARE(colorNamePreview("FUCHSIA"), std::optional<ColorValue>(0xC000C0));
        QCOMPARE(colorNamePreview("NAVY"), std::optional<ColorValue>(0x800000)); // red in the low byte
        QCOMPARE(colorNamePreview("RED"), std::optional<ColorValue>(0x0000FF));
        QCOMPARE(colorNamePreview("red"), std::nullopt);
        QCOMPARE(colorNamePreview("#FF0000"), std::nullopt);
    }

    // Each layout is written columns first and, mirrored, rows first: the groups are then
    // rows, their frames columns, and the default names say so.
    void frameset_data()
    {
        QTest::addColumn<FrameOrder>("order");
        QTest::addColumn<int>("groups");
        QTest::addColumn<LayoutEdit>("edit");
        QTest::addColumn<QString>("expected");
        // Derives the rows-first expectation from the columns-first one. cols= and rows= are
        // swapped through the placeholder @=, because two direct replaces would undo each other,
        // and each ColNRowM name becomes RowNColM. For example, <frameset cols="50%,50%"> with
        // Col2Row1 becomes <frameset rows="50%,50%"> with Row2Col1. Two rows are added, and the
        // second is tagged ", rows first".
        const auto both = [](const char *tag, int groups, const LayoutEdit &edit, const QString &columnsFirst) {
            QString rowsFirst = columnsFirst;
            rowsFirst.replace("cols=", "@=").replace("rows=", "cols=").replace("@=", "rows=");
            rowsFirst.replace(QRegularExpression("Col(\\d)Row(\\d)"), "Row\\1Col\\2");
            QTest::newRow(tag) << FrameOrder::ColumnsFirst << groups << edit << columnsFirst;
            QTest::newRow(QByteArray(tag).append(", rows first").constData())
                << FrameOrder::RowsFirst << groups << edit << rowsFirst;
        };

        const auto none = LayoutEdit([](FrameLayout &) {});
        // A single group holding a single frame is written as the bare frame line plus CRLF, with
        // no frameset at all.
        both("one frame, no frameset", 1, none, frame("Col1Row1") + NL);

        // With one group only the inner frameset is written, and it ends in CRLF; the outer
        // framesets in later rows end without one.
        const auto three = LayoutEdit([](FrameLayout &l) { l.addFrame(0), l.addFrame(0); });
        both("one group of three, inner frameset only", 1, three,
             R"(<frameset rows="33%,33%,33%">)" + NL + frame("Col1Row1") + NL + frame("Col1Row2") + NL +
                 frame("Col1Row3") + NL + "</frameset>" + NL);

        // start(2) gives each group one frame. One more frame in group 0 nests a 50%,50% inner
        // frameset in the first outer slot, and group 2 stays a plain frame.
        const auto plusFirst = LayoutEdit([](FrameLayout &l) { l.addFrame(0); });
        both("two groups, plus on the first", 2, plusFirst,
             R"(<frameset cols="50%,50%">)" + NL + R"(<frameset rows="50%,50%">)" + NL + frame("Col1Row1") + NL +
                 frame("Col1Row2") + NL + "</frameset>" + NL + frame("Col2Row1") + NL + "</frameset>");

        // Sizes are split in whole percents: 100 / 3 gives 33% each, 99% in total.
        both("three groups share 99%", 3, none,
             R"(<frameset cols="33%,33%,33%">)" + NL + frame("Col1Row1") + NL + frame("Col2Row1") + NL +
                 frame("Col3Row1") + NL + "</frameset>");

        // Each group starts with one frame, so the fourth addFrame in each group goes past the
        // limit of four and changes nothing. Four groups of four give 25% at both levels.
        const auto fourByFour = LayoutEdit([](FrameLayout &l) {
            for (int g = 0; g < 4; ++g) {
                for (int i = 0; i < 4; ++i)
                    l.addFrame(g);
            }
        });
        QString sixteen = R"(<frameset cols="25%,25%,25%,25%">)" + NL;
        for (int g = 1; g <= 4; ++g) {
            sixteen += R"(<frameset rows="25%,25%,25%,25%">)" + NL;
            for (int p = 1; p <= 4; ++p)
                sixteen += frame(QStringLiteral("Col%1Row%2").arg(g).arg(p)) + NL;
            sixteen += "</frameset>" + NL;
        }
        both("four groups of four, plus past the last", 4, fourByFour, sixteen + "</frameset>");

        // Groups beyond the count are never written, whatever they hold.
        const auto hiddenGroup = LayoutEdit([](FrameLayout &l) {
            l.addFrame(2);
            l.groups[2].size = "x";
        });
        both("groups beyond the count", 2, hiddenGroup,
             R"(<frameset cols="50%,50%">)" + NL + frame("Col1Row1") + NL + frame("Col2Row1") + NL + "</frameset>");

        const auto edited = LayoutEdit([](FrameLayout &l) {
            // An empty name drops the name attribute, border true writes frameborder="1",
            // resizable true drops noresize, and quotes and ampersands in name and source are
            // written unescaped.
            FrameCell &a = l.groups[0].frames[0];
            a.name.clear();
            a.source = "menu.htm";
            a.border = true;
            FrameCell &b = l.groups[1].frames[0];
            b.name = "main \"x\"";
            b.source = "a&b.htm";
            b.scrolling = true;
            b.resizable = true;
            l.groups[0].size = "200";
            l.groups[1].size = "*";
        });
        both("edited frames, typed sizes as they stand", 2, edited,
             R"(<frameset cols="200,*">)" + NL +
                 R"(<frame src="menu.htm" frameborder="1" scrolling="no" noresize="noresize">)" + NL +
                 R"(<frame src="a&b.htm" name="main "x"" frameborder="0" scrolling="yes">)" + NL + "</frameset>");

        // A re-split overwrites frame sizes typed before it; the group's own size stays.
        const auto typedThenAdded = LayoutEdit([](FrameLayout &l) {
            l.addFrame(1);
            l.groups[1].frames[0].size = "100";
            l.groups[1].size = "70%";
            // The second addFrame re-splits group 1 three ways, so the typed 100 becomes 33%,
            // while the group's 70% is still written in the outer cols.
            l.addFrame(1);
        });
        both("plus re-splits typed sizes", 2, typedThenAdded,
             R"(<frameset cols="50%,70%">)" + NL + frame("Col1Row1") + NL + R"(<frameset rows="33%,33%,33%">)" + NL +
                 frame("Col2Row1") + NL + frame("Col2Row2") + NL + frame("Col2Row3") + NL + "</frameset>" + NL +
                 "</frameset>");

        // A frame taken away and added again comes back with its own values; the size typed
        // for its group meanwhile stays.
        const auto readded = LayoutEdit([](FrameLayout &l) {
            l.addFrame(0);
            l.groups[0].frames[1].name = "kept";
            l.groups[0].frames[1].scrolling = true;
            l.removeFrame(0);
            l.groups[0].size = "30%";
            // The returning frame keeps its name and scrolling, but its size follows the new
            // two-way split at 50%; the outer cols use the typed 30%.
            l.addFrame(0);
        });
        both("removed frame comes back", 2, readded,
             R"(<frameset cols="30%,50%">)" + NL + R"(<frameset rows="50%,50%">)" + NL + frame("Col1Row1") + NL +
                 R"(<frame src="" name="kept" frameborder="0" scrolling="yes" noresize="noresize">)" + NL +
                 "</frameset>" + NL + frame("Col2Row1") + NL + "</frameset>");
    }
    void frameset()
    {
        QFETCH(FrameOrder, order);
        QFETCH(int, groups);
        QFETCH(LayoutEdit, edit);
        // The edits index into the one frame per group that start gives for the count, so they run
        // only after it.
        FrameLayout layout(order);
        layout.start(groups);
        edit(layout);
        QTEST(framesetMarkup(layout), "expected");
    }

    void plusAndMinusStopAtTheirEnds()
    {
        FrameLayout layout;
        layout.start(1);
        // Removing the only frame of a group is refused and leaves count at 1 and its size at
        // 100%.
        QVERIFY(!layout.removeFrame(0));
        QCOMPARE(layout.groups[0].count, 1);
        QCOMPARE(layout.groups[0].frames[0].size, QStringLiteral("100%"));
        for (int i = 0; i < 3; ++i)
            QVERIFY(layout.addFrame(0));
        layout.groups[0].frames[3].size = "typed";
        // A fifth frame is refused, and the refusal does not re-split: the typed size of frame 3
        // survives.
        QVERIFY(!layout.addFrame(0));
        QCOMPARE(layout.groups[0].count, 4);
        QCOMPARE(layout.groups[0].frames[3].size, QStringLiteral("typed"));
        QVERIFY(layout.removeFrame(0));
        // A successful remove re-splits the three remaining frames to 33%.
        QCOMPARE(layout.groups[0].frames[0].size, QStringLiteral("33%"));
    }

    void groupCounts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("count"); // 0: "Invalid Value"
        // Only whole numbers 1 to 4 are accepted. Leading blanks and text after the number are
        // ignored and 2.0 counts as 2, while fractions, signs, leading letters, empty text and
        // out-of-range numbers are refused.
        QTest::newRow("1") << "1" << 1;
        QTest::newRow("4") << "4" << 4;
        QTest::newRow("leading blanks") << "  2" << 2;
        QTest::newRow("digit then letters") << "3abc" << 3;
        QTest::newRow("whole number with a point") << "2.0" << 2;
        QTest::newRow("0") << "0" << 0;
        QTest::newRow("5") << "5" << 0;
        QTest::newRow("empty") << "" << 0;
        QTest::newRow("letters first") << "x3" << 0;
        QTest::newRow("fraction") << "2.5" << 0;
        QTest::newRow("negative") << "-1" << 0;
    }
    void groupCounts()
    {
        QFETCH(QString, text);
        QFETCH(int, count);
        // A count of 0 in the data stands for rejection, so it is compared against nullopt.
        QCOMPARE(frameGroupCount(text), count ? std::optional<int>(count) : std::nullopt);
    }
};

QTEST_GUILESS_MAIN(TstWizardMarkup)
#include "tst_wizardmarkup.moc"
