#pragma once
#include <QByteArray>
#include <QString>

// The program's two short sounds, made here as wave files: the splash
// window's greeting ("cerditos.wav") and the click on the main window's
// workspace ("ummh.wav"). Both live in the root's help folder.
namespace sounds {

QString helpFolder();          // <root>/Ayuda
QString splashFile();          // <root>/Ayuda/cerditos.wav
QString clickFile();           // <root>/Ayuda/ummh.wav

// The bytes of each wave file (16-bit mono PCM).
QByteArray splashWave();
QByteArray clickWave();

// Writes the wave files that are missing from the help folder. A file that
// cannot be written is skipped: the program then plays nothing.
void install();

void playSplash();
void playClick();

}  // namespace sounds
