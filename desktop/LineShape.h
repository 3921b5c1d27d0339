// A line shape: one pixel wide, solid, in the window-text colour.
#pragma once

#include <QWidget>

namespace desktop {

class LineShape final : public QWidget {
public:
    // End points in twips; only horizontal and vertical lines are drawn.
    LineShape(QWidget* parent, float x1, float y1, float x2, float y2);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace desktop
