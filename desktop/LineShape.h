// A line shape: one pixel wide, solid, in the window-text colour.
#pragma once

#include "form/Placement.h"

#include <QWidget>

namespace desktop {

class LineShape final : public QWidget {
public:
    LineShape(QWidget* parent, form::PixelRect place);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace desktop
