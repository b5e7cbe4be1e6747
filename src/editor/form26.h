#pragma once

#include "documentwindow.h"

// A document window with the editing pane alone, filling the window.
class Form26 : public DocumentWindow
{
    Q_OBJECT

public:
    explicit Form26(DocumentHost &host, QWidget *parent = nullptr);

    void ResizeMe() override { layoutContent(); }

protected:
    void layoutContent() override;
};
