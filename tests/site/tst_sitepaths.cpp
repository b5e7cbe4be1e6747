#include "site/sitepaths.h"

#include <QDir>
#include <QTest>

class TstSitePaths : public QObject
{
    Q_OBJECT

private slots:
    void joinSitePath_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("expected");
        QTest::newRow("root") << "/" << "a.htm" << "/a.htm";
        QTest::newRow("folder") << "/web" << "a.htm" << "/web/a.htm";
        QTest::newRow("nested, blank in name") << "/web/sub" << "my page.htm" << "/web/sub/my page.htm";
    }
    void joinSitePath()
    {
        QFETCH(QString, folder);
        QFETCH(QString, name);
        QFETCH(QString, expected);
        QCOMPARE(::joinSitePath(folder, name), expected);
    }

    void cleanFolderPath_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("expected");
        QTest::newRow("root") << "/" << "/";
        QTest::newRow("trailing slash") << "/web/" << "/web";
        QTest::newRow("doubled slash and dots") << "/web//sub/../x/." << "/web/x";
        QTest::newRow("relative") << "sub" << QDir::currentPath() + "/sub";
    }
    void cleanFolderPath()
    {
        QFETCH(QString, path);
        QFETCH(QString, expected);
        QCOMPARE(::cleanFolderPath(path), expected);
    }

    void splitterPaneHeight_data()
    {
        QTest::addColumn<int>("pane");
        QTest::addColumn<int>("y");
        QTest::addColumn<int>("main");
        QTest::addColumn<int>("bar");
        QTest::addColumn<bool>("released");
        QTest::addColumn<int>("expected");
        QTest::newRow("far below the pane") << 1500 << 4000 << 9000 << 75 << false << 100;
        QTest::newRow("just below the pane") << 1500 << 1501 << 9000 << 75 << true << 100;
        QTest::newRow("at the pane's bottom") << 1500 << 1500 << 9000 << 75 << false << 75;
        QTest::newRow("down inside the pane") << 1500 << 600 << 9000 << 75 << false << 975;
        QTest::newRow("up, moving") << 1500 << -300 << 9000 << 75 << false << 1875;
        QTest::newRow("up, released: half the bar") << 1500 << -300 << 9000 << 75 << true << 1837;
        QTest::newRow("up to the documents' room") << 1500 << -4500 << 9000 << 75 << false << 6075;
        QTest::newRow("up past the documents' room") << 1500 << -4501 << 9000 << 75 << false << 6000;
        QTest::newRow("past the room, released") << 1500 << -8000 << 9000 << 75 << true << 6000;
    }
    void splitterPaneHeight()
    {
        QFETCH(int, pane);
        QFETCH(int, y);
        QFETCH(int, main);
        QFETCH(int, bar);
        QFETCH(bool, released);
        QFETCH(int, expected);
        QCOMPARE(::splitterPaneHeight(pane, y, main, bar, released), expected);
    }

    void fittedPaneHeight_data()
    {
        QTest::addColumn<int>("pane");
        QTest::addColumn<int>("main");
        QTest::addColumn<int>("expected");
        QTest::newRow("fits") << 1500 << 9000 << 1500;
        QTest::newRow("fits exactly") << 6000 << 9000 << 6000;
        QTest::newRow("too tall") << 7000 << 9000 << 6000;
        QTest::newRow("window almost too small") << 1500 << 3101 << 101;
        QTest::newRow("window too small") << 1500 << 3050 << 100;
        QTest::newRow("window smaller than the room") << 1500 << 2000 << 100;
    }
    void fittedPaneHeight()
    {
        QFETCH(int, pane);
        QFETCH(int, main);
        QFETCH(int, expected);
        QCOMPARE(::fittedPaneHeight(pane, main), expected);
    }
};

QTEST_APPLESS_MAIN(TstSitePaths)
#include "tst_sitepaths.moc"
