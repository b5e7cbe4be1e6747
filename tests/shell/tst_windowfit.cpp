/*
 * Opens each dialog, wizard, tool window and prompt box of the running main window on an offscreen
 * screen of 1280 by 900 pixels and collects a text message for anything that does not fit.
 * misfitsEverywhere resizes a window first to its opened size and then to its minimum size,
 * measuring the current tab and then every other tab of each visible tab bar. misfits checks the
 * window against the screen and title bar, then hands each visible child to cutCaption and
 * cutEntries. openAndMeasure chooses how a window is opened from a data row's flow string, and
 * each test slot fails with the joined messages. main must write the screen description and set
 * the platform before QApplication is built.
 */
#include "support/gifimage.h"
#include "support/files.h"
#include "support/modalsteps.h"
#include "support/patience.h"
#include "support/runningmainwindow.h"

#include "builders/frmtables.h"
#include "dialogs/frmcontrols.h"
#include "dialogs/frmoptions.h"
#include "platform/promptboxes.h"
#include "shell/clipboardviewer.h"
#include "shell/didyouknow.h"
#include "shell/mdiform1.h"
#include "shell/tipscommands.h"
#include "site/dirlist.h"
#include "site/filelist.h"
#include "site/frmthumbnail.h"
#include "site/sitepane.h"
#include "wizards/formwizard.h"
#include "wizards/framegroupgrid.h"
#include "wizards/framewizard.h"
#include "wizards/newwizards.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWindow>

#include <functional>

namespace {

QString plainText(QString text)
{
    // An access key's "&" is not drawn; "&&" draws one.
    text.replace(QLatin1String("&&"), QString(QChar(0xFFFF)));
    text.remove(u'&');
    text.replace(QChar(0xFFFF), u'&');
    return text;
}

// Multi-line text is as wide as its widest line; empty text splits into one empty line and gives
// 0.
int widestLine(const QFontMetrics &metrics, const QString &text)
{
    int widest = 0;
    for (const QString &line : text.split(u'\n'))
        widest = std::max(widest, metrics.horizontalAdvance(line));
    return widest;
}

// Labels each message with the class name and object name, joined by a space.
QString nameOf(const QWidget &widget)
{
    return QStringLiteral("%1 %2").arg(QString::fromLatin1(widget.metaObject()->className()), widget.objectName());
}

// The caption of a control, when one is cut short by the room it has.
std::optional<QString> cutCaption(const QWidget &widget)
{
    if (const auto *label = qobject_cast<const QLabel *>(&widget)) {
        if (label->text().isEmpty())
            return std::nullopt;
        // A word-wrapped label is judged by the height it needs at its present width, and any
        // other label by both dimensions of its minimum size hint.
        const bool fits = label->wordWrap() ? label->height() >= label->heightForWidth(label->width())
                                            : label->width() >= label->minimumSizeHint().width()
                                                  && label->height() >= label->minimumSizeHint().height();
        return fits ? std::nullopt : std::optional(label->text());
    }
    if (const auto *button = qobject_cast<const QPushButton *>(&widget)) {
        if (button->text().isEmpty())
            return std::nullopt;
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        option.icon = button->icon();
        option.iconSize = button->iconSize();
        // The room is the contents rectangle the style gives the button, so frame and padding are
        // already taken off.
        const QRect room = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
        // An icon takes its width plus a 4-pixel gap: with a room of 60, text of 50 and a 16-pixel
        // icon, 70 is needed and the caption counts as cut.
        const int icon = button->icon().isNull() ? 0 : button->iconSize().width() + 4;
        const int text = button->fontMetrics().horizontalAdvance(plainText(button->text()));
        return room.width() >= text + icon ? std::nullopt : std::optional(button->text());
    }
    if (qobject_cast<const QCheckBox *>(&widget) || qobject_cast<const QRadioButton *>(&widget)) {
        const auto *button = static_cast<const QAbstractButton *>(&widget);
        // Check boxes and radio buttons are compared with their size hint's width only, not its
        // height.
        return button->width() >= button->sizeHint().width() ? std::nullopt : std::optional(button->text());
    }
    if (const auto *group = qobject_cast<const QGroupBox *>(&widget)) {
        const int title = group->fontMetrics().horizontalAdvance(plainText(group->title()));
        // The title must be strictly narrower than the box, and an empty title is never reported.
        return group->title().isEmpty() || group->width() > title ? std::nullopt : std::optional(group->title());
    }
    if (const auto *tabs = qobject_cast<const QTabBar *>(&widget)) {
        // Every tab shows whole, without scroll buttons.
        return tabs->width() >= tabs->sizeHint().width() ? std::nullopt : std::optional(tabs->tabText(0));
    }
    // Editable combo boxes are skipped; a fixed one must show its current text inside the style's
    // edit field.
    if (const auto *combo = qobject_cast<const QComboBox *>(&widget); combo && !combo->isEditable()) {
        QStyleOptionComboBox option;
        option.initFrom(combo);
        const QRect room = combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo);
        const int text = combo->fontMetrics().horizontalAdvance(combo->currentText());
        return room.width() >= text ? std::nullopt : std::optional(combo->currentText());
    }
    return std::nullopt;
}

// The entries of a list, table or tree shown cut short, and an editor in a cell that
// reaches over its neighbours.
QStringList cutEntries(const QAbstractItemView &view)
{
    QStringList cut;
    const QAbstractItemModel *model = view.model();
    // A view without a model has no entries, so it yields no messages.
    if (!model)
        return cut;
    const QFontMetrics metrics(view.font());
    // The focus frame margin plus one pixel, taken on both sides: a metric of 2 gives 6.
    const int margin = 2 * (view.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &view) + 1);
    const QRect shown = view.viewport()->rect();
    // Only the first 500 rows directly under the root index are checked, which bounds the time
    // taken on long lists.
    for (int row = 0; row < std::min(model->rowCount(view.rootIndex()), 500); ++row) {
        for (int column = 0; column < model->columnCount(view.rootIndex()); ++column) {
            const QModelIndex index = model->index(row, column, view.rootIndex());
            const QRect rect = view.visualRect(index);
            const QString text = index.data().toString();
            // Cells that are empty or scrolled out of the viewport are not judged.
            if (text.isEmpty() || rect.isEmpty() || !shown.intersects(rect))
                continue;
            const bool icon = !index.data(Qt::DecorationRole).isNull();
            // Text plus margin, plus the icon and a second margin when the cell has a decoration:
            // text of 80, margin 6 and a 16-pixel icon need 108.
            const int need = widestLine(metrics, text) + margin + (icon ? view.iconSize().width() + margin : 0);
            if (rect.width() < need)
                cut << QStringLiteral("%1 entry \"%2\" has %3 of %4 pixels").arg(nameOf(view), text).arg(rect.width()).arg(need);
        }
    }
    // The current cell is grown by one pixel right and down so that an editor exactly covering the
    // cell still lies inside it.
    const QRect current = view.visualRect(view.currentIndex()).adjusted(0, 0, 1, 1);
    // Direct children of the viewport are taken as cell editors; each visible one must stay within
    // the current cell.
    for (const QWidget *editor : view.viewport()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (editor->isVisible() && !current.contains(editor->geometry()))
            cut << QStringLiteral("%1 reaches past its cell into the next").arg(nameOf(*editor));
    }
    return cut;
}

// What does not fit in window as it now stands.
QStringList misfits(const QWidget &window, const QStringList &wholeLists)
{
    QStringList faults;
    const QRect screen = window.screen()->availableGeometry();
    // The frame geometry includes the title bar and borders, so the window frame as a whole must
    // lie within the available area.
    if (!screen.contains(window.frameGeometry()))
        faults << QStringLiteral("the window reaches past the screen");
    // A title bar shows the caption in bold beside an icon and three buttons.
    QFont bold = QApplication::font();
    bold.setBold(true);
    const QFontMetrics title(bold);
    // Six line heights stand for the icon, the three buttons and spacing: a 200-pixel caption with
    // a 16-pixel line height needs 296 pixels.
    if (window.width() < title.horizontalAdvance(window.windowTitle()) + 6 * title.height())
        faults << QStringLiteral("no room for the caption \"%1\" in %2 pixels").arg(window.windowTitle()).arg(window.width());
    for (const QWidget *widget : window.findChildren<QWidget *>()) {
        // Hidden children, and children that belong to another top-level window, are left to their
        // own measurement.
        if (!widget->isVisibleTo(&window) || widget->window() != &window)
            continue;
        if (const std::optional<QString> caption = cutCaption(*widget))
            faults << QStringLiteral("%1 \"%2\" is cut").arg(nameOf(*widget), *caption);
        if (const auto *view = qobject_cast<const QAbstractItemView *>(widget)) {
            faults << cutEntries(*view);
            // wholeLists holds object names of views whose few entries must all show without
            // either scroll bar.
            if (wholeLists.contains(view->objectName())
                && (view->horizontalScrollBar()->isVisible() || view->verticalScrollBar()->isVisible()))
                faults << QStringLiteral("%1 needs a scroll bar for its few entries").arg(nameOf(*view));
        }
    }
    return faults;
}

// Returns false if the window does not reach the requested size, grown to its minimum, before
// qWaitFor's default timeout.
bool settle(QWidget &window, QSize size)
{
    window.resize(size);
    return QTest::qWaitFor([&] {
        // Posted resize and layout events are flushed on each poll so the size compared is
        // current.
        QCoreApplication::sendPostedEvents();
        return window.size() == size.expandedTo(window.minimumSize());
    });
}

// Every tab of the window in turn, at the window's size and at its smallest.
QStringList misfitsEverywhere(QWidget &window, const QStringList &wholeLists)
{
    QStringList faults;
    (void)QTest::qWaitForWindowExposed(&window);
    QCoreApplication::processEvents();
    const QSize opened = window.size();
    // Two passes, opened size first; if the minimum equals the opened size, the repeated messages
    // are dropped at the end.
    for (const QSize size : {opened, window.minimumSize()}) {
        const QString at = size == opened ? QStringLiteral("as opened: ") : QStringLiteral("at its smallest: ");
        if (!settle(window, size))
            faults << at + QStringLiteral("cannot take its size");
        // The tab bars are gathered before measuring, as visible at this size.
        QList<QTabBar *> tabBars;
        for (QTabBar *tabs : window.findChildren<QTabBar *>()) {
            if (tabs->isVisibleTo(&window))
                tabBars << tabs;
        }
        for (const QString &fault : misfits(window, wholeLists))
            faults << at + fault;
        for (QTabBar *tabs : tabBars) {
            const int start = tabs->currentIndex();
            for (int tab = 0; tab < tabs->count(); ++tab) {
                // The tab showing at the start was already measured with the rest of the window.
                if (tab == start)
                    continue;
                tabs->setCurrentIndex(tab);
                QCoreApplication::processEvents();
                for (const QString &fault : misfits(window, wholeLists))
                    faults << at + tabs->tabText(tab) + ": " + fault;
            }
            // The starting tab is restored so the next tab bar and the next pass see the window as
            // it opened.
            tabs->setCurrentIndex(start);
        }
    }
    faults.removeDuplicates();
    return faults;
}

} // namespace

// Every dialog, wizard and tool window of the program, opened as a user opens it on a
// screen of 1280 by 900 pixels: it lies on the screen, its caption has room in the title
// bar, no caption, list entry or tab is cut short, a list of a few fixed entries shows them
// all, an editor in a grid covers only its own cell; on every tab, as the window opens and
// at its smallest size.
class TstWindowFit : public QObject
{
    Q_OBJECT

    std::unique_ptr<RunningMainWindow> m_running;
    // Held for the whole test object's life, alongside the running main window.
    TestSettings m_settings;
    // Holds the pictures and files the site pane lists, and the table written for the import flow.
    QTemporaryDir m_site;

    // Valid only between initTestCase and cleanupTestCase, while m_running holds a main window.
    MDIform1 &window() const { return *m_running->window; }

    // Opens the window as flow says, from opener, and returns what does not fit in it; the
    // opening itself failing is a fault too.
    QStringList openAndMeasure(const QString &flow, const QString &opener, const QStringList &wholeLists)
    {
        QStringList faults;
        // Every window a flow shows is measured through this, adding to the same list.
        const auto measure = [&faults, &wholeLists](QWidget &shown) { faults << misfitsEverywhere(shown, wholeLists); };
        const std::optional<MenuName> name = MenuName::find(opener);
        // An opener that names no menu entry leaves item null, so trigger does nothing and the
        // count check below reports it.
        QAction *item = name ? window().menus().action(*name) : nullptr;
        const std::function<void()> trigger = [item] {
            if (item)
                item->trigger();
        };
        ModalSteps steps;
        // The number of queued steps expected to run, compared with the value steps.run returns.
        int expected = 1;
        if (flow == QLatin1String("site")) {
            // In the site flow the opener is the number of a site tool button, clicked instead of
            // a menu entry.
            QPushButton *button = window().Picture11->command93(opener.toInt());
            steps.then<QDialog>([&](QDialog &tool) {
                // The thumbnails, with their names and sizes, come in once they are read.
                if (auto *thumbnails = qobject_cast<frmThumbnail *>(&tool); thumbnails
                    && !QTest::qWaitFor([thumbnails] { return !thumbnails->isLoading(); }, PatienceMs))
                    faults << QStringLiteral("the thumbnails were not read");
                measure(tool);
            });
            if (steps.run([button] { button->click(); }) != 1)
                faults << QStringLiteral("it did not open");
            return faults;
        }
        // A modeless window is shown without blocking, so it is found among the top-level widgets
        // instead of through queued steps; the last visible dialog other than the main window is
        // taken.
        if (flow == QLatin1String("modeless")) {
            trigger();
            QWidget *shown = nullptr;
            for (QWidget *top : QApplication::topLevelWidgets()) {
                if (top->isVisible() && top != &window() && qobject_cast<QDialog *>(top))
                    shown = top;
            }
            if (!shown)
                return {QStringLiteral("it did not open")};
            measure(*shown);
            shown->close();
            return faults;
        }
        if (flow.startsWith(QLatin1String("frames"))) {
            // The flow's last word picks rows or columns in the chooser.
            const bool columns = flow.endsWith(QLatin1String("columns"));
            steps.then<FormWizard>([&, columns](FormWizard &chooser) {
                measure(chooser);
                (columns ? chooser.optColumns : chooser.optRows)->setChecked(true);
                chooser.Command2->click();
            });
            steps.then<FrameWizard>([&](FrameWizard &wizard) {
                measure(wizard);
                // The wizard is filled in, each plus button clicked, and a frame in Row1 picked
                // with Space, so the second measurement includes picControl.
                wizard.Text1->setText(QStringLiteral("4"));
                wizard.Command1->click();
                for (QPushButton *plus : wizard.plusButtons)
                    plus->click();
                // A frame picked shows its properties beside the groups.
                wizard.Row1[3]->setFocus();
                QTest::keyClick(wizard.Row1[3], Qt::Key_Space);
                if (!wizard.picControl->isVisible())
                    faults << QStringLiteral("no frame was picked");
                measure(wizard);
            });
            // The chooser and then the wizard must both open.
            expected = 2;
        } else if (flow == QLatin1String("import")) {
            // A table of names and ages, the names' column and the ages' beside it.
            const QString table = m_site.filePath(QStringLiteral("ages.txt"));
            // Tab-separated columns with CRLF line ends: a header row and two rows of data.
            writeFileBytes(table, "Name\tAge\r\nAnne\t34\r\nBob\t27\r\n");
            // The table's path is queued as the answer to the next open prompt.
            m_running->prompter->openAnswers.enqueue({table});
            steps.then<QDialog>([&](QDialog &importer) {
                measure(importer);
                importer.accept();
            });
            // The window shown after the importer is accepted is measured as it opens.
            steps.then<QDialog>(measure);
            expected = 2;
        } else if (flow.startsWith(QLatin1String("gallery"))) {
            // The second word of the flow is the number of the gallery choice; a word that is not
            // a number gives 0.
            const auto choice = NewChoice(flow.section(u' ', 1).toInt());
            steps.then<NewWizards>([&, choice](NewWizards &gallery) {
                measure(gallery);
                gallery.picture(choice)->click();
            });
            steps.then<QDialog>(measure);
            expected = 2;
        } else if (flow == QLatin1String("options")) {
            // The options window is reached from the builder and measured while the builder is
            // still open.
            steps.then<frmControls>([&](frmControls &builder) {
                measure(builder);
                frmOptions &options = builder.options();
                options.show();
                measure(options);
                options.close();
            });
        } else {
            // Plain rows open one modal dialog from the menu entry and measure it.
            steps.then<QDialog>(measure);
        }
        if (steps.run(trigger) != expected)
            faults << QStringLiteral("it did not open as a user opens it");
        return faults;
    }

private slots:
    void initTestCase()
    {
        // The screen has no window manager to pass a window's size limits on to, and says so
        // whenever they change.
        static const QtMessageHandler testLog = qInstallMessageHandler(nullptr);
        qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &context, const QString &message) {
            if (!message.startsWith(QLatin1String("This plugin does not support")))
                testLog(type, context, message);
        });
        // The remaining setup needs the main window, so it is created first.
        m_running = std::make_unique<RunningMainWindow>();
        // Pictures, a file of some kilobytes and a name longer than a thumbnail is wide.
        QVERIFY(writeGif(m_site.filePath(QStringLiteral("a-rather-long-picture-name-for-testing.gif")), 1500, 1100));
        QVERIFY(writeGif(m_site.filePath(QStringLiteral("small.gif")), 20, 10));
        QVERIFY(writeFileBytes(m_site.filePath(QStringLiteral("data.bin")), QByteArray(33000, 'x')));
        QVERIFY(window().Dir1->setPath(m_site.path()));
        window().List6 = {"Serif", "Monospace"};
        // Guards the screen description written in main; every measurement assumes this size.
        QCOMPARE(window().screen()->availableGeometry().size(), QSize(1280, 900));
    }
    void cleanupTestCase() { m_running.reset(); }

    void windowFits_data()
    {
        QTest::addColumn<QString>("flow");
        QTest::addColumn<QString>("opener");
        QTest::addColumn<QStringList>("wholeLists");
        const QStringList tools = {
            "mnuAnchorItem", "mnuASPItem", "mnuBGSItem", "mnuFloatingFrameItem", "mnuFontItem", "mnuFormWItem",
            "mnuFormInputItem", "mnuHRule", "mnuImageItem", "mnuImageMapItem", "mnuInlineItem", "mnuIntagItem",
            "inStyleItem", "mnuJavaItem", "mnuMarqueeItem", "mnuParagraphItem", "mnuParametersItem",
            "mnuQuickstartItem", "mnuScriptsItem", "mnuSpecialEffectsItem", "mnuStyleItem", "mnuTableItem",
            "mnuVRMLItem", "mnuFTPItem", "mnuPIMItem", "mnuFileReplaceItem", "mnuSettingsItem", "mnuDidYouKnow",
            "mnuAboutItem", "mnuPropertiesItem",
        };
        // Rows with an empty flow take the plain modal branch of openAndMeasure.
        for (const QString &item : tools)
            QTest::newRow(qPrintable(item)) << QString() << item << QStringList();
        QTest::newRow("list builder") << QString() << "mnuListBuilderItem" << QStringList{"List1"};
        QTest::newRow("search forms") << QString() << "mnuSearchEnginesItem" << QStringList{"List1"};
        QTest::newRow("premade scripts") << QString() << "mnuPrescriptsItem" << QStringList{"List1", "List2"};
        QTest::newRow("object tags and options") << "options" << "mnuObjectTags" << QStringList();
        QTest::newRow("frames, rows first") << "frames rows" << "mnuFrameBuilderItem" << QStringList();
        QTest::newRow("frames, columns first") << "frames columns" << "mnuFrameBuilderItem" << QStringList();
        QTest::newRow("table import") << "import" << "mnuImport3" << QStringList();
        // Each gallery row is named and routed by the choice's number.
        for (NewChoice choice : {NewChoice::ResumeWizard, NewChoice::SlideShowWizard, NewChoice::TableOfContents,
                                 NewChoice::HtmlApplication})
            QTest::newRow(qPrintable(QStringLiteral("gallery %1").arg(int(choice))))
                << QStringLiteral("gallery %1").arg(int(choice)) << "mnuNewItem" << QStringList();
        // Site rows pass the tool button's number as text, parsed back with toInt.
        QTest::newRow("file retriever") << "site" << QString::number(SiteToolButton::FileRetriever) << QStringList();
        QTest::newRow("thumbnails") << "site" << QString::number(SiteToolButton::Thumbnails) << QStringList();
        QTest::newRow("font browser") << "site" << QString::number(SiteToolButton::FontBrowser) << QStringList();
        QTest::newRow("find") << "modeless" << "mnuFindItem" << QStringList();
    }
    void windowFits()
    {
        QFETCH(QString, flow);
        QFETCH(QString, opener);
        QFETCH(QStringList, wholeLists);
        // Each row starts with the same index in File2's list.
        window().File2->setListIndex(0);
        const QStringList faults = openAndMeasure(flow, opener, wholeLists);
        // All messages are reported together, one per line.
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    }

    // The table builder and the clipboard viewer open centred on the main window, as every
    // dialog does; the tips, shown while the main window is still taking the maximised size
    // the window manager gives it, end up centred on the window as shown.
    void windowsOpenCentredOnTheMainWindow()
    {
        MDIform1 &w = window();
        w.showNormal();
        // A normal 800 by 600 window at a known place gives a centre to compare with.
        QVERIFY(settle(w, QSize(800, 600)));
        w.move(200, 150);
        QTRY_COMPARE(w.pos(), QPoint(200, 150));
        QStringList faults;
        const auto measure = [&w, &faults](const QWidget &shown) {
            // The dialog's frame centre is compared with the main window's geometry centre; an
            // offset of 1 and 1 passes, 2 and 1 does not.
            const QPoint off = shown.frameGeometry().center() - w.geometry().center();
            if (off.manhattanLength() > 2)
                faults << QStringLiteral("%1 stands %2, %3 off the centre")
                              .arg(shown.objectName()).arg(off.x()).arg(off.y());
        };

        QVERIFY(withModalDialog<frmTables>(w.menus().action("mnuTableItem"), measure));
        // The clipboard viewer opens without blocking, so it is found as a child of the main
        // window.
        w.menus().action("mnuMSAppsItem(2)")->trigger();
        auto *viewer = w.findChild<ClipboardViewer *>(QStringLiteral("ClipboardViewer"));
        QVERIFY(viewer && QTest::qWaitForWindowExposed(viewer));
        measure(*viewer);
        viewer->close();

        showStartupTips(w);
        QPointer<Didyouknow> tips = w.findChild<Didyouknow *>();
        QVERIFY(tips && QTest::qWaitForWindowExposed(tips));
        // Maximising after the tips are shown and waiting for the frame to fill the screen checks
        // that the tips follow the window's new centre.
        w.showMaximized();
        QTRY_COMPARE(w.frameGeometry(), w.screen()->availableGeometry());
        measure(*tips);
        tips->close();
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    }

    // Until the window manager has put a dialog on the screen, the place reported for it may
    // be one it held before it was placed: on X11 the report of a resize can come after the
    // move that placed it. A dialog being placed is never kept on the screen from such a
    // place, which put it in the corner over the menu bar; grown meanwhile, it is centred
    // anew at its new size.
    void dialogsBeingPlacedTrustNoEarlierPlace_data()
    {
        QTest::addColumn<bool>("grows");
        QTest::newRow("same size") << false;
        QTest::newRow("grown") << true;
    }
    void dialogsBeingPlacedTrustNoEarlierPlace()
    {
        QFETCH(bool, grows);
        QWidget parent;
        parent.setGeometry(200, 150, 800, 600);
        parent.show();
        QDialog dialog(&parent);
        // The dialog is shown but never put on the screen, so it stays in the state of not yet
        // being placed.
        dialog.setAttribute(Qt::WA_DontShowOnScreen); // shown, not yet put on the screen
        auto *layout = new QVBoxLayout(&dialog);
        layout->addWidget(new QLabel(QStringLiteral("Text")));
        dialog.show();
        QVERIFY(!dialog.windowHandle()->isExposed());
        // A place off the screen's corner stands for a stale report.
        const QPoint reported(-40, -30);
        dialog.move(reported);
        if (grows) {
            auto *more = new QWidget;
            more->setMinimumSize(600, 400);
            layout->addWidget(more);
        } else {
            // Without growth, only a layout request arrives, which must not move the dialog.
            QCoreApplication::postEvent(&dialog, new QEvent(QEvent::LayoutRequest));
        }
        QCoreApplication::processEvents();
        // A second round handles events posted while the first was being handled.
        QCoreApplication::processEvents();
        if (grows) {
            QVERIFY(dialog.width() >= 600);
            // Grown, the dialog is centred anew on its parent at its new size.
            QCOMPARE(dialog.geometry().center(), parent.geometry().center());
        } else {
            QCOMPARE(dialog.pos(), reported);
        }
    }

    // The message boxes, input boxes and file pickers every command shows.
    void promptBoxesFit()
    {
        QStringList faults;
        // Each box is shown, measured with no lists required whole, and closed.
        const auto measure = [&faults](QWidget &box) {
            box.show();
            faults << misfitsEverywhere(box, {});
            box.close();
        };
        measure(*PromptBoxes::messageBox(QStringLiteral("Are you sure"), Prompter::YesNo | Prompter::Question,
                                         QStringLiteral("Clear the Schedule"), &window()));
        // The long picture name as default text tests that the input box's field has room.
        measure(*PromptBoxes::inputBox(QStringLiteral("Enter the File's New Name"), QStringLiteral("Renaming The File"),
                                       QStringLiteral("a-rather-long-picture-name-for-testing.gif"), &window()));
        const auto picker = PromptBoxes::filePicker(QFileDialog::AcceptOpen, QFileDialog::ExistingFile,
                                                    QStringLiteral("Open"), QStringLiteral("All Files (*.*)|*.*"),
                                                    m_site.path(), &window());
        picker->show();
        // The sizes, types and dates are shown once the folder has been read.
        const auto *files = picker->findChild<QAbstractItemView *>(QStringLiteral("treeView"));
        QVERIFY(files);
        // Only files are counted, matching what the site folder holds.
        const int inFolder = int(QDir(m_site.path()).entryList(QDir::Files).size());
        // The view is measured only after it lists every file, once the folder has been read.
        QTRY_COMPARE_WITH_TIMEOUT(files->model()->rowCount(files->rootIndex()), inFolder, PatienceMs);
        QCoreApplication::processEvents();
        measure(*picker);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    }
};

int main(int argc, char *argv[])
{

    // The windows are measured on a screen of 1280 by 900 pixels.
    QTemporaryDir screenDir;
    const QString screen = screenDir.filePath(QStringLiteral("screen.json"));
    // A description of a single 1280 by 900 screen at 96 dots per inch and a pixel ratio of 1 for
    // the offscreen platform.
    writeFileBytes(screen, R"({"screens": [{"name": "screen", "x": 0, "y": 0, "width": 1280, "height": 900,
                               "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
    // The platform is chosen when QApplication is built, so this must come first.
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + screen.toUtf8());
    QApplication app(argc, argv);
    TstWindowFit test;
    // Records this source's path for finding test data relative to it.
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_windowfit.moc"
