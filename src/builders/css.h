#pragma once

#include "stylesheetmarkup.h"
#include "stylesheetmodel.h"

#include "dialogs/tagdialog.h"
#include "textengine/charformat.h"

#include <array>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QStackedWidget;

// The style sheet editor: values for the style properties, picked category by category,
// written as a full style sheet (rules for a list of elements), as an element with a style
// attribute around the selection, or as a bare style attribute in place of the selection.
// The opener chooses the shape before showing it.
class CSS : public TagDialog
{
    Q_OBJECT

public:
    explicit CSS(ToolHost &host, QWidget *parent = nullptr);

    StyleSheetMode mode() const { return m_mode; }
    // Shows the mode's panel alone.
    void setMode(StyleSheetMode mode);

    // The values of every element of the full style sheet, row by row as List1 lists them.
    const StyleSheetModel &StyleValues() const { return m_styleValues; }
    // The values the combos show.
    PropertyValues shownValues() const;

    QComboBox *cboCategory = nullptr;
    QStackedWidget *categoryPanels = nullptr;
    std::array<QWidget *, 6> picStyle{};
    std::array<QLabel *, StylePropertyCount> lblStyle{};
    std::array<QComboBox *, StylePropertyCount> cboStyle{};

    QWidget *picFull = nullptr;
    QListWidget *List1 = nullptr;
    QLineEdit *txtAdd = nullptr;
    QPushButton *Command1 = nullptr; // "&Add Tag"
    QPushButton *cmdRemoveStyle = nullptr;
    QRadioButton *optWithStyle = nullptr;
    QRadioButton *optWithoutStyle = nullptr;

    QWidget *picInline = nullptr;
    QLineEdit *txtInline = nullptr;

    QWidget *picInTag = nullptr;

protected:
    QString assemble() const override;
    void deliver(const QString &markup) override;
    void unloaded() override;

private:
    QWidget *buildCategoryPanel(int category);
    QWidget *buildFullPanel();
    QWidget *buildInlinePanel();
    QWidget *buildInTagPanel();
    void addColorButton(QWidget *panel, int property, const QString &name);
    void valueEdited(int property, const QString &text);
    void loadValues(int row);
    void addTag();
    void removeElement();
    void showValues(const PropertyValues &values);

    StyleSheetMode m_mode = StyleSheetMode::Full;
    StyleSheetModel m_styleValues;
    std::array<QPushButton *, StylePropertyCount> m_colorButtons{};
    ColorValue m_lastColor = 0; // the colour picker starts where it was left
    bool m_showingValues = false;
};
