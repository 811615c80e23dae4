#pragma once
#include <QImage>
#include <QPixmap>

// The program's own pictures, drawn in code so that they stay simple and of
// one style: the toolbar's 29 pictures, the logo and the program's icon.
namespace pictures {

constexpr int kToolbarCount = 29;

// Toolbar picture 1..29 (button order), `size` pixels square. Null outside.
QImage toolbarImage(int n, int size = 32);
QPixmap toolbar(int n, int size = 32);

// The program's logo (a pig on a light ground) and its window icon.
QPixmap logo(const QSize& size);
QIcon programIcon();

}  // namespace pictures
