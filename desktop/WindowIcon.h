// The window icon: the first human's portrait at every size a desktop asks for, pixels kept sharp.
#pragma once

#include <QIcon>
#include <QImage>

class QWidget;

#include <vector>

namespace desktop {

inline constexpr int WindowIconSizes[] = {16, 32, 48, 64, 128, 256};

// The portrait at each of WindowIconSizes, in that order. The 32-pixel image is the portrait
// itself; larger ones repeat each of its pixels, 48 holds it once in its middle, 16 keeps
// every second pixel.
std::vector<QImage> WindowIconImages(const QImage& portrait);

QIcon WindowIcon(const QImage& portrait);

// Gives the window its icon once its first frame is drawn. The six images, some 350 KB, went to
// the window system before the window was mapped, and the window manager read them all before
// it showed the window: about 2 ms of a start of 30, for a picture the title bar can take later.
void SetWindowIconAfterFirstFrame(QWidget& window, const QImage& portrait);

} // namespace desktop
