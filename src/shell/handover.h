#pragma once
#include <QString>

// The hand-over slots that windows use to pass a chosen lot and answers to
// one another. Each starts with its own name as text.
struct HandOver {
    QString Text1 = QStringLiteral("Text1");
    QString Text2 = QStringLiteral("Text2");
    QString Text3 = QStringLiteral("Text3");
    QString Text4 = QStringLiteral("Text4");
    QString Text5 = QStringLiteral("Text5");
    QString Text6 = QStringLiteral("Text6");
    QString Text7 = QStringLiteral("Text7");
};

// The program's one set of slots.
HandOver& Variables();
void resetVariables();

// The data directory, as the settings record names it, ending in "/".
// Set once at start-up; every data file's path is this followed by its name.
QString Camino();
void setCamino(const QString& dataDirectory);

// Camino() followed by a file or folder name, resolved without regard to case.
QString dataPath(const QString& name);
