#include "support/pdfpages.h"
#include "support/runningmainwindow.h"

#include "editor/documentpane.h"
#include "editor/documentwindow.h"
#include "shell/documentcommands.h"
#include "shell/mdiform1.h"
#include "shell/richprint.h"

#include <QPrinter>
#include <QPrinterInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

// File, Print: the active document printed inside one-inch margins, page after page,
// through a printer that writes a PDF file.
class TstPrinting : public QObject, MainWindowCases
{
    Q_OBJECT

    QTemporaryDir m_dir;

private slots:
    void initTestCase()
    {
        QVERIFY2(!QStandardPaths::findExecutable("pdftotext").isEmpty(),
                 "pdftotext is missing: scripts/setup.sh installs poppler-utils");
    }
    void cleanup() { stopMainWindow(); }

    void drawingArea_data()
    {
        QTest::addColumn<QSizeF>("sheet");
        QTest::addColumn<double>("dpiX");
        QTest::addColumn<double>("dpiY");
        QTest::addColumn<QList<int>>("margins"); // left, top, right, bottom in twips
        QTest::addColumn<QRectF>("area");
        QTest::newRow("inch all round") << QSizeF(850, 1100) << 100.0 << 100.0 << QList<int>{1440, 1440, 1440, 1440}
                                        << QRectF(100, 100, 650, 900);
        QTest::newRow("each side its own") << QSizeF(850, 1100) << 100.0 << 100.0 << QList<int>{720, 2880, 0, 1440}
                                           << QRectF(50, 200, 800, 800);
        QTest::newRow("unequal resolution") << QSizeF(1700, 1100) << 200.0 << 100.0
                                            << QList<int>{1440, 1440, 1440, 1440} << QRectF(200, 100, 1300, 900);
        QTest::newRow("no room left") << QSizeF(850, 1100) << 100.0 << 100.0 << QList<int>{6120, 1440, 6120, 1440}
                                      << QRectF();
    }
    void drawingArea()
    {
        QFETCH(QSizeF, sheet);
        QFETCH(double, dpiX);
        QFETCH(double, dpiY);
        QFETCH(QList<int>, margins);
        QFETCH(QRectF, area);
        QCOMPARE(::drawingArea(sheet, dpiX, dpiY, {margins[0], margins[1], margins[2], margins[3]}), area);
    }

    void printsAcrossPagesInsideTheMargins()
    {
        startMainWindow();
        MDIform1 &w = *m_window;
        QStringList lines;
        // A line too long for the page wraps inside the margins.
        lines << QStringLiteral("wide ").repeated(60).trimmed();
        for (int i = 1; i <= 150; ++i)
            lines << QStringLiteral("Line%1").arg(i, 3, 10, QLatin1Char('0'));
        w.ActiveForm()->Text1->setText(lines.join("\r\n"));

        const QString file = m_dir.filePath("pages.pdf");
        auto printer = pdfPrinter(file);
        DocumentCommands::print(w, printer.get());
        QVERIFY(m_prompter->messages.isEmpty());

        const QList<PrintedPage> pages = readPdf(file);
        QVERIFY(pages.size() >= 2);
        QStringList numbered;
        int wide = 0;
        for (const PrintedPage &page : pages) {
            const double inch = 72;
            const QRectF inside(inch, inch, page.size.width() - 2 * inch, page.size.height() - 2 * inch);
            QVERIFY(!page.words.isEmpty());
            // The first line of every page starts at the top margin.
            QVERIFY2(std::abs(page.words.first().box.left() - inch) < 1.5, qPrintable(page.words.first().text));
            QVERIFY(page.words.first().box.top() >= inch - 1 && page.words.first().box.top() < inch + 6);
            for (const PrintedWord &word : page.words) {
                QVERIFY2(inside.adjusted(-1, -1, 1, 1).contains(word.box), qPrintable(word.text));
                if (word.text.startsWith("Line"))
                    numbered << word.text;
                else if (word.text == "wide")
                    ++wide;
            }
        }
        QCOMPARE(wide, 60);
        // Every line once, in order, each page going on where the last one stopped.
        QStringList expected = lines.mid(1);
        QCOMPARE(numbered, expected);
        QVERIFY(pages[1].words.first().text.startsWith("Line"));
    }

    void emptyDocumentPrintsOnePage()
    {
        startMainWindow();
        MDIform1 &w = *m_window;
        const QString file = m_dir.filePath("empty.pdf");
        auto printer = pdfPrinter(file);
        DocumentCommands::print(w, printer.get());
        QVERIFY(m_prompter->messages.isEmpty());
        const QList<PrintedPage> pages = readPdf(file);
        QCOMPARE(pages.size(), 1);
        QVERIFY(pages[0].words.isEmpty());
    }

    void failingPrinterIsReported()
    {
        startMainWindow();
        MDIform1 &w = *m_window;
        w.ActiveForm()->Text1->setText("text");
        auto printer = pdfPrinter(m_dir.filePath("missing/out.pdf"));
        DocumentCommands::print(w, printer.get());
        QCOMPARE(m_prompter->messages, QStringList{"The document could not be printed."});
        QCOMPARE(w.ActiveForm()->Text1->Text(), QStringLiteral("text"));

        if (!QPrinterInfo::defaultPrinter().isNull())
            QSKIP("this machine has a printer; the no-printer message is not reachable");
        m_prompter->messages.clear();
        w.menus().action("mnuPrintItem")->trigger();
        QCOMPARE(m_prompter->messages, QStringList{"No printer is available."});
    }
};

QTEST_MAIN(TstPrinting)
#include "tst_printing.moc"
