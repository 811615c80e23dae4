#pragma once
#include <QString>

// Short wave sounds. Each play starts the sound from its beginning; a missing
// sound device or file plays nothing and is no error.
namespace sound {
void play(const QString& wavPath);
}
