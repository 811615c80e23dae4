#include "sound.h"

#include <QFileInfo>
#include <QHash>
#include <QSoundEffect>
#include <QUrl>

namespace sound {

void play(const QString& wavPath)
{
    if (!QFileInfo::exists(wavPath))
        return;
    static QHash<QString, QSoundEffect*> effects;
    QSoundEffect*& e = effects[wavPath];
    if (!e) {
        e = new QSoundEffect();
        e->setSource(QUrl::fromLocalFile(wavPath));
    }
    e->stop();
    e->play();
}

}  // namespace sound
