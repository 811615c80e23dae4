// Writes the pictures that the program loads from its resources as PNG files:
//   tirsal_pictures <folder> [--sheet]
// With --sheet it also writes toolbar-sheet.png, all toolbar pictures side by
// side, for looking them over (not a resource).
// The date picker's calendar picture is the toolbar's calendar picture.
#include "pictures.h"

#include <QDir>
#include <QGuiApplication>
#include <QPainter>
#include <cstdio>

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "uso: tirsal_pictures <carpeta> [--sheet]\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(folder);
    if (!pictures::toolbarImage(28, 32).save(QDir(folder).filePath(QStringLiteral("calendario.png")))) {
        std::fprintf(stderr, "no se pudo escribir calendario.png\n");
        return 1;
    }
    if (argc == 3 && QByteArray(argv[2]) == "--sheet") {
        QImage sheet(pictures::kToolbarCount * 52, 52, QImage::Format_ARGB32_Premultiplied);
        sheet.fill(QColor(236, 236, 236));
        QPainter p(&sheet);
        for (int n = 1; n <= pictures::kToolbarCount; ++n)
            p.drawImage((n - 1) * 52 + 2, 2, pictures::toolbarImage(n, 48));
        p.end();
        sheet.save(QDir(folder).filePath(QStringLiteral("toolbar-sheet.png")));
    }
    return 0;
}
