#include "fieldaccessible.h"

#include "textengine/codepoints.h"
#include "textengine/textunits.h"

#include <QAccessibleWidget>
#include <QComboBox>
#include <QCompleter>
#include <QFontMetrics>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <QValidator>

#include <algorithm>
#include <utility>

namespace {

// Set while a field tells readers of its own edit.
bool g_telling = false;

// What changed between two texts: [start, start + removed) of the old gave way to
// [start, start + added) of the new, in UTF-16 units, never splitting a surrogate pair.
struct TextDifference
{
    int start = 0;
    int removed = 0;
    int added = 0;
};

bool splitsPair(QStringView text, qsizetype at)
{
    return at > 0 && at < text.size() && text[at - 1].isHighSurrogate() && text[at].isLowSurrogate();
}

// Where the texts differ. An insertion or a removal amid repeated characters (a letter typed
// after the same letter) could stand at several places; the one that ends at the caret
// (a removal: that starts there) is what the user did.
TextDifference difference(QStringView before, QStringView now, int caret)
{
    const qsizetype shorter = std::min(before.size(), now.size());
    qsizetype head = std::mismatch(before.begin(), before.begin() + shorter, now.begin()).first - before.begin();
    if (splitsPair(before, head) || splitsPair(now, head))
        --head;
    qsizetype tail = std::mismatch(before.rbegin(), before.rbegin() + (shorter - head), now.rbegin()).first - before.rbegin();
    if (tail > 0 && (splitsPair(before, before.size() - tail) || splitsPair(now, now.size() - tail)))
        --tail;
    TextDifference change{int(head), int(before.size() - head - tail), int(now.size() - head - tail)};
    // Before head the texts are the same, so only what follows the place needs comparing.
    if (change.removed == 0 && change.added > 0) {
        const int at = caret - change.added;
        if (at >= 0 && at < change.start && before.mid(at) == now.mid(caret))
            change.start = at;
    } else if (change.added == 0 && change.removed > 0) {
        if (caret >= 0 && caret < change.start && now.mid(caret) == before.mid(caret + change.removed))
            change.start = caret;
    }
    return change;
}

class FieldAccessible final : public QAccessibleWidget,
                              public QAccessibleTextInterface,
                              public QAccessibleEditableTextInterface
{
public:
    explicit FieldAccessible(QLineEdit *field)
        : QAccessibleWidget(field, QAccessible::EditableText)
        , m_told(shown())
    {
        // Every edit, typed, pasted, set or undone, comes to readers as one change of the
        // text shown, in code points; the toolkit's own account (a character per UTF-16
        // unit, nothing for an undo) is held back (see FieldAccessibility::heldBack).
        m_edits = QObject::connect(field, &QLineEdit::textChanged, field, [this] { tellChange(); });
    }
    ~FieldAccessible() override { QObject::disconnect(m_edits); }

    QLineEdit &field() const { return *static_cast<QLineEdit *>(widget()); }

    // QAccessibleInterface
    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface *>(this);
        if (type == QAccessible::EditableTextInterface)
            return static_cast<QAccessibleEditableTextInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.editable = !field().isReadOnly();
        s.readOnly = field().isReadOnly();
        s.selectableText = true;
        s.passwordEdit = field().echoMode() != QLineEdit::Normal;
        if (const QCompleter *completer = field().completer())
            s.supportsAutoCompletion = completer->completionMode() == QCompleter::PopupCompletion;
        return s;
    }

    QString text(QAccessible::Text t) const override
    {
        QString str;
        if (t == QAccessible::Value)
            str = shown();
        if (str.isEmpty())
            str = QAccessibleWidget::text(t);
        // An editable combo box's field takes the keyboard for it, and is named as it is.
        if (str.isEmpty() && t == QAccessible::Name) {
            if (auto *combo = qobject_cast<QComboBox *>(field().parentWidget()); combo && combo->lineEdit() == &field()) {
                if (QAccessibleInterface *box = QAccessible::queryAccessibleInterface(combo))
                    str = box->text(QAccessible::Name);
            }
        }
        if (str.isEmpty() && t == QAccessible::Description)
            str = field().placeholderText();
        return str;
    }

    void setText(QAccessible::Text t, const QString &text) override
    {
        if (t != QAccessible::Value || field().isReadOnly())
            return;
        QString value = text;
        int pos = 0;
        if (const QValidator *validator = field().validator();
            validator && validator->validate(value, pos) != QValidator::Acceptable)
            return;
        field().setText(value);
    }

    // QAccessibleTextInterface: offsets count the characters shown, which for a password are
    // the mask characters and never the password, in code points (see CodePoints).
    void selection(int selectionIndex, int *startOffset, int *endOffset) const override
    {
        *startOffset = *endOffset = 0;
        if (selectionIndex != 0 || !field().hasSelectedText())
            return;
        *startOffset = points(field().selectionStart());
        *endOffset = points(field().selectionEnd());
    }
    int selectionCount() const override { return field().hasSelectedText() ? 1 : 0; }
    void addSelection(int startOffset, int endOffset) override { setSelection(0, startOffset, endOffset); }
    void removeSelection(int selectionIndex) override
    {
        if (selectionIndex == 0)
            field().deselect();
    }
    void setSelection(int selectionIndex, int startOffset, int endOffset) override
    {
        if (selectionIndex == 0)
            field().setSelection(units(startOffset), units(endOffset) - units(startOffset));
    }

    int cursorPosition() const override { return points(field().cursorPosition()); }
    void setCursorPosition(int position) override { field().setCursorPosition(units(position)); }

    QString text(int startOffset, int endOffset) const override
    {
        const QString text = shown();
        const int start = CodePoints::toUnits(text, startOffset);
        const int end = endOffset < 0 ? int(text.size()) : CodePoints::toUnits(text, endOffset);
        return end > start ? text.mid(start, end - start) : QString();
    }

    QString textAtOffset(int offset, QAccessible::TextBoundaryType type, int *startOffset,
                         int *endOffset) const override
    {
        return answer(TextUnits::fieldUnitAt(shown(), at(offset), type), startOffset, endOffset);
    }
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType type, int *startOffset,
                             int *endOffset) const override
    {
        return answer(TextUnits::fieldUnitBefore(shown(), at(offset), type), startOffset, endOffset);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType type, int *startOffset,
                            int *endOffset) const override
    {
        return answer(TextUnits::fieldUnitAfter(shown(), at(offset), type), startOffset, endOffset);
    }

    int characterCount() const override
    {
        const QString text = shown();
        return CodePoints::fromUnits(text, text.size());
    }

    // The field lays out one line: a character stands as far from the caret as the text
    // between them is wide.
    QRect characterRect(int offset) const override
    {
        const QString text = shown();
        if (offset < 0 || offset > characterCount())
            return {};
        offset = CodePoints::toUnits(text, offset);
        const QRect caret = field().inputMethodQuery(Qt::ImCursorRectangle).toRect();
        const QFontMetrics metrics(field().font());
        const int cursor = std::clamp(field().cursorPosition(), 0, int(text.size()));
        const int x = caret.x() + metrics.horizontalAdvance(text.left(offset))
                      - metrics.horizontalAdvance(text.left(cursor));
        const auto [start, end] = TextUnits::fieldUnitAt(text, offset, QAccessible::CharBoundary);
        const int width = std::max(metrics.horizontalAdvance(text.mid(start, end - start)), 1);
        return QRect(field().mapToGlobal(QPoint(x, caret.y())), QSize(width, caret.height()));
    }

    int offsetAtPoint(const QPoint &point) const override
    {
        return points(field().cursorPositionAt(field().mapFromGlobal(point)));
    }

    void scrollToSubstring(int startIndex, int endIndex) override
    {
        field().setCursorPosition(units(endIndex));
        field().setCursorPosition(units(startIndex));
    }

    QString attributes(int offset, int *startOffset, int *endOffset) const override
    {
        *startOffset = *endOffset = offset;
        return {};
    }

    // QAccessibleEditableTextInterface
    void deleteText(int startOffset, int endOffset) override { replaceText(startOffset, endOffset, QString()); }
    void insertText(int offset, const QString &text) override { replaceText(offset, offset, text); }
    void replaceText(int startOffset, int endOffset, const QString &text) override
    {
        if (field().isReadOnly())
            return;
        const int start = units(startOffset);
        const int end = std::max(units(endOffset), start);
        field().setText(field().text().replace(start, end - start, text));
    }

private:
    QString shown() const { return field().displayText(); }

    void tellChange()
    {
        const QString now = shown();
        const QString before = std::exchange(m_told, now);
        const int caret = field().cursorPosition();
        const TextDifference change = difference(before, now, caret);
        if (change.removed == 0 && change.added == 0)
            return;
        const int at = CodePoints::fromUnits(now, change.start);
        const QString gone = before.mid(change.start, change.removed);
        const QString put = now.mid(change.start, change.added);
        const QScopedValueRollback telling(g_telling, true);
        if (gone.isEmpty()) {
            QAccessibleTextInsertEvent event(&field(), at, put);
            event.setCursorPosition(points(caret));
            QAccessible::updateAccessibility(&event);
        } else if (put.isEmpty()) {
            QAccessibleTextRemoveEvent event(&field(), at, gone);
            event.setCursorPosition(points(caret));
            QAccessible::updateAccessibility(&event);
        } else {
            QAccessibleTextUpdateEvent event(&field(), at, gone, put);
            event.setCursorPosition(points(caret));
            QAccessible::updateAccessibility(&event);
        }
    }

    QString m_told; // the text as readers last heard of it
    QMetaObject::Connection m_edits;

    // An offset of the field's text in code points, and the field's offset of one (out of
    // the text: its nearest end).
    int points(int offset) const { return CodePoints::fromUnits(shown(), offset); }
    int units(int points) const { return CodePoints::toUnits(shown(), points); }

    // Readers ask at -2 for the caret.
    int at(int offset) const { return offset == -2 ? field().cursorPosition() : units(offset); }

    QString answer(std::pair<int, int> unit, int *startOffset, int *endOffset) const
    {
        if (unit.first < 0) {
            *startOffset = *endOffset = unit.first;
            return {};
        }
        *startOffset = points(unit.first);
        *endOffset = points(unit.second);
        return shown().mid(unit.first, unit.second - unit.first);
    }
};

} // namespace

namespace FieldAccessibility {

bool heldBack(QAccessibleEvent *event)
{
    switch (event->type()) {
    case QAccessible::TextInserted:
    case QAccessible::TextRemoved:
    case QAccessible::TextUpdated:
        return !g_telling && dynamic_cast<FieldAccessible *>(event->accessibleInterface()) != nullptr;
    default:
        return false;
    }
}

QAccessibleInterface *factory(const QString &, QObject *object)
{
    auto *field = qobject_cast<QLineEdit *>(object);
    // A spin box's field is part of the spin box, which answers for its text.
    if (!field || field->objectName() == QLatin1String("qt_spinbox_lineedit"))
        return nullptr;
    return new FieldAccessible(field);
}

} // namespace FieldAccessibility
