#include "support/scriptedprompter.h"
#include "support/testenvironment.h"

#include "editor/form16.h"
#include "platform/previewbrowser.h"
#include "platform/richtextpane.h"
#include "platform/webengineenvironment.h"
#include "shell/mdiform1.h"

#include <QAction>
#include <QApplication>
#include <QSlider>
#include <QTabBar>
#include <QTest>
#include <QTimer>

// The document window with a preview pane, as the program makes it when previews are on.
class TstForm16 : public QObject
{
    Q_OBJECT

    TestSettings m_settings;

private slots:
    void init() { TestSettings::clear(); }

    void previewWindowsAreMadeWhenPreviewsAreOn()
    {
        SettingsStore::instance().write("QuorvaneX", "Settings", "EditPercent", "25");
        MDIform1 w(true, {});
        w.resize(1000, 700);
        w.Load();
        auto *doc = qobject_cast<Form16 *>(w.ActiveForm());
        QVERIFY(doc);
        QVERIFY(doc->WebBrowser1());
        QVERIFY(doc->WebBrowser1()->isHidden());
        QVERIFY(doc->Vertical);
        QCOMPARE(doc->Timer2()->interval(), 7000);

        // The editing pane takes the stored share of the width, and keeps it on resizing.
        const double share = double(doc->Text1->width()) / doc->Slider1->width();
        QVERIFY2(share > 0.2 && share < 0.3, qPrintable(QString::number(share)));
        doc->showNormal();
        doc->resize(800, 500);
        QTRY_VERIFY(qAbs(double(doc->Text1->width()) / doc->Slider1->width() - share) < 0.03);

        // "T" stacks the panes, and again puts them side by side.
        emit doc->TabStrip1->tabBarClicked(3);
        QVERIFY(!doc->Vertical);
        QCOMPARE(doc->Slider1->orientation(), Qt::Vertical);
        QVERIFY(doc->Text1->height() < doc->height());
        emit doc->TabStrip1->tabBarClicked(3);
        QVERIFY(doc->Vertical);
        QCOMPARE(doc->Slider1->orientation(), Qt::Horizontal);
    }

    void splitterMovesThePanes()
    {
        MDIform1 w(true, {});
        w.resize(1000, 700);
        w.Load();
        auto *doc = qobject_cast<Form16 *>(w.ActiveForm());
        doc->Text1->setText("abc");
        doc->Text1->setSelStart(2);
        doc->Slider1->setValue(doc->Slider1->maximum() / 4);
        QVERIFY(qAbs(doc->Text1->width() - doc->Slider1->width() / 4) <= 2);
        QCOMPARE(doc->Text1->SelStart(), 2);
        QVERIFY(doc->WebBrowser1()->x() > doc->Text1->width());
    }
};

int main(int argc, char *argv[])
{
    prepareWebEngineEnvironment();
    QApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    TstForm16 test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_form16.moc"
