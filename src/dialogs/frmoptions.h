#pragma once

#include "objecttagmarkup.h"

#include <QDialog>

#include <array>
#include <functional>

class QButtonGroup;
class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

// The object tag builder's options: element, identifier form, letter case, lines, size and
// code base, with a preview of the tag they give. It keeps the options while its builder is
// open; OK stores them, Cancel takes the stored ones back. Both only hide it.
class frmOptions : public QDialog
{
    Q_OBJECT

public:
    // The tag the given options make for the builder's chosen control.
    using PreviewSource = std::function<QString(const ObjectTagOptions &)>;

    frmOptions(PreviewSource source, QWidget *parent);

    // The options as they stand, stored or not.
    const ObjectTagOptions &options() const { return m_options; }

    void LoadOptions();
    bool SaveOptions();
    QString BuildPreview() const { return m_preview(m_options); }

    std::array<QRadioButton *, 2> optID{};   // "ClassID", "ProgID"
    std::array<QRadioButton *, 2> optTag{};  // "OBJECT", "INSERT"
    std::array<QRadioButton *, 3> optCase{}; // "CAPS", "lower", "Mixed"
    std::array<QRadioButton *, 2> optLine{}; // "Single", "Multi"
    QLineEdit *txtWidth = nullptr;
    QLineEdit *txtHeight = nullptr;
    QCheckBox *chkCode = nullptr;
    QLineEdit *txtCode = nullptr;
    QPlainTextEdit *txtPreview = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdCancel = nullptr;

    void reject() override;

protected:
    // The preview follows the builder's choice made while the dialog was hidden.
    void showEvent(QShowEvent *event) override;

private:
    // Each control set from its option, as the user would set it.
    void showOptions();
    void preview();

    PreviewSource m_preview;
    ObjectTagOptions m_options;
};
