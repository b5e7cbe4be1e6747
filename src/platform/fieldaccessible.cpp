#include "fieldaccessible.h"

#include "textengine/codepoints.h"
#include "textengine/textunits.h"

#include <QAccessibleWidget>
#include <QComboBox>
#include <QCompleter>
#include <QFontMetrics>
#include <QLineEdit>
#include <QValidator>

#include <algorithm>

namespace {

class FieldAccessible final : public QAccessibleWidget,
                              public QAccessibleTextInterface,
                              public QAccessibleEditableTextInterface
{
public:
    explicit FieldAccessible(QLineEdit *field)
        : QAccessibleWidget(field, QAccessible::EditableText)
    {
    }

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

QAccessibleInterface *factory(const QString &, QObject *object)
{
    auto *field = qobject_cast<QLineEdit *>(object);
    // A spin box's field is part of the spin box, which answers for its text.
    if (!field || field->objectName() == QLatin1String("qt_spinbox_lineedit"))
        return nullptr;
    return new FieldAccessible(field);
}

} // namespace FieldAccessibility
