#include "promptboxes.h"

#include "accessiblenames.h"
#include "prompter.h"
#include "windowfit.h"

#include <QComboBox>
#include <QDateTime>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QSpacerItem>
#include <QStyle>
#include <QTreeView>

#include <algorithm>
#include <limits>
#include <utility>

namespace PromptBoxes {

namespace {

// What a box's layout keeps free at its left and right edges.
int sideMargins(const QWidget &box)
{
    const QStyle *style = box.style();
    return style->pixelMetric(QStyle::PM_LayoutLeftMargin, nullptr, &box)
           + style->pixelMetric(QStyle::PM_LayoutRightMargin, nullptr, &box);
}

int screenWidth(const QWidget &box)
{
    const QScreen *screen = box.screen();
    return screen ? screen->availableGeometry().width() : 1024;
}

// The detail columns of a picker: size, type, date modified.
constexpr int FirstDetailColumn = 1;
constexpr int LastDetailColumn = 3;

void fitDetailColumns(QTreeView &view)
{
    QHeaderView *header = view.header();
    for (int column = FirstDetailColumn; column <= LastDetailColumn && column < header->count(); ++column) {
        const QAbstractItemView &items = view;
        const int need = std::max(items.sizeHintForColumn(column), header->sectionSizeHint(column));
        if (header->sectionSize(column) < need)
            header->resizeSection(column, need);
    }
}

// The picker's own file list: its columns hold the longest size, type and date before the
// folder is read, fit the folder's entries once it is, and the names take what is left.
void fitFileColumns(QFileDialog &picker)
{
    auto *view = picker.findChild<QTreeView *>(QStringLiteral("treeView"));
    if (!view)
        return; // the desktop's own picker sizes itself
    const QFontMetrics metrics(view->font());
    const int padding = 3 * metrics.averageCharWidth();
    const QString widest[] = {
        QStringLiteral("1023.99 KiB"),
        QStringLiteral("plain text document"),
        QLocale::system().toString(QDateTime(QDate(2000, 12, 28), QTime(23, 59, 59)), QLocale::ShortFormat),
    };
    QHeaderView *header = view->header();
    header->setSectionResizeMode(0, QHeaderView::Stretch);
    int details = 0;
    for (int column = FirstDetailColumn; column <= LastDetailColumn && column < header->count(); ++column) {
        header->setSectionResizeMode(column, QHeaderView::Interactive);
        const int width = std::max(metrics.horizontalAdvance(widest[column - FirstDetailColumn]) + padding,
                                   header->sectionSizeHint(column));
        header->resizeSection(column, width);
        details += width;
    }
    if (auto *model = picker.findChild<QFileSystemModel *>()) {
        QObject::connect(model, &QFileSystemModel::directoryLoaded, view, [view] { fitDetailColumns(*view); });
    }
    // Room beside the folder list for names of forty characters and the details.
    const int names = 40 * metrics.averageCharWidth();
    const int sidebar = 20 * metrics.averageCharWidth();
    const int wanted = sidebar + names + details + sideMargins(picker) + 4 * metrics.height();
    const int width = std::min(std::max(picker.sizeHint().width(), wanted), screenWidth(picker) * 9 / 10);
    picker.setMinimumWidth(width);
    picker.resize(width, std::max(picker.sizeHint().height(), 30 * metrics.height()));
}

// The picker's boxes of the folder and of the file types stand beside their labels without
// being tied to them, so that readers heard "combo box" and nothing of what either is for.
void nameBoxesByTheirLabels(QFileDialog &picker)
{
    const std::pair<QLatin1String, QLatin1String> labelled[] = {
        {QLatin1String("lookInLabel"), QLatin1String("lookInCombo")},
        {QLatin1String("fileTypeLabel"), QLatin1String("fileTypeCombo")},
    };
    for (const auto &[labelName, boxName] : labelled) {
        auto *label = picker.findChild<QLabel *>(labelName);
        auto *box = picker.findChild<QComboBox *>(boxName);
        if (!label || !box || !box->accessibleName().isEmpty())
            continue;
        label->setBuddy(box);
        box->setAccessibleName(AccessibleNames::spoken(label->text()));
    }
}

} // namespace

std::unique_ptr<QMessageBox> messageBox(const QString &text, int buttonsAndIcon, const QString &title,
                                        QWidget *parent)
{
    auto box = std::make_unique<QMessageBox>(parent);
    box->setWindowTitle(title);
    box->setText(text);
    QMessageBox::StandardButton second = QMessageBox::NoButton;
    switch (buttonsAndIcon & 0xF) {
    case Prompter::OkCancel:
        box->setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        second = QMessageBox::Cancel;
        break;
    case Prompter::YesNoCancel:
        box->setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        second = QMessageBox::No;
        break;
    case Prompter::YesNo:
        box->setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        second = QMessageBox::No;
        break;
    default:
        box->setStandardButtons(QMessageBox::Ok);
        break;
    }
    if ((buttonsAndIcon & Prompter::DefaultButton2) && second != QMessageBox::NoButton)
        box->setDefaultButton(second);
    switch (buttonsAndIcon & 0xF0) {
    case Prompter::Critical: box->setIcon(QMessageBox::Critical); break;
    case Prompter::Question: box->setIcon(QMessageBox::Question); break;
    case Prompter::Exclamation: box->setIcon(QMessageBox::Warning); break;
    case Prompter::Information: box->setIcon(QMessageBox::Information); break;
    default: break;
    }
    // A message box takes the width of its text; an empty row across it as wide as the
    // caption needs keeps a short message from cutting its caption.
    if (auto *grid = qobject_cast<QGridLayout *>(box->layout())) {
        const int width = WindowFit::captionWidth(*box) - sideMargins(*box);
        grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(), 0, 1,
                      std::max(1, grid->columnCount()));
    }
    return box;
}

std::unique_ptr<QInputDialog> inputBox(const QString &prompt, const QString &title, const QString &defaultText,
                                       QWidget *parent)
{
    auto box = std::make_unique<QInputDialog>(parent);
    box->setWindowTitle(title);
    box->setLabelText(prompt);
    box->setInputMode(QInputDialog::TextInput);
    // An address is pasted whole, however long, never cut at the box's default limit.
    if (auto *edit = box->findChild<QLineEdit *>())
        edit->setMaxLength(std::numeric_limits<int>::max());
    box->setTextValue(defaultText);
    // Its layout holds the box to its content: the text box asks for the caption's room and
    // for the proposed text, up to half the screen.
    if (auto *edit = box->findChild<QLineEdit *>()) {
        const QFontMetrics metrics(edit->font());
        const int text = metrics.horizontalAdvance(defaultText) + 2 * metrics.averageCharWidth();
        const int caption = WindowFit::captionWidth(*box) - sideMargins(*box);
        edit->setMinimumWidth(std::min(std::max(text, caption), screenWidth(*box) / 2));
    }
    return box;
}

std::unique_ptr<QFileDialog> filePicker(QFileDialog::AcceptMode mode, QFileDialog::FileMode files,
                                        const QString &title, const QString &filter, const QString &start,
                                        QWidget *parent)
{
    auto picker = std::make_unique<QFileDialog>(parent, title, start, qtFileFilter(filter));
    picker->setAcceptMode(mode);
    picker->setFileMode(files);
    fitFileColumns(*picker);
    nameBoxesByTheirLabels(*picker);
    return picker;
}

} // namespace PromptBoxes
