// A picture without events that stretches its picture to its box (the river).
#pragma once

#include "form/Placement.h"

#include <QImage>
#include <QPixmap>
#include <QWidget>

namespace desktop {

class ImageBox final : public QWidget {
public:
    ImageBox(QWidget* parent, form::PixelRect place, QImage picture);
    const QImage& Picture() const { return m_picture; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage m_picture;
    // The picture scaled once to the box in device pixels; repaints only copy it.
    QPixmap m_stretched;
};

} // namespace desktop
