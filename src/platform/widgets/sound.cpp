#include "sound.h"

#include <QFileInfo>
#include <QHash>
#include <QSoundEffect>
#include <QUrl>

namespace sound {

void play(const QString& wavPath)
{
    // Only a plain file of the program's is played: not what a link points
    // to, and never a FIFO that would keep its loading waiting.
    const QFileInfo info(wavPath);
    if (info.isSymLink() || !info.isFile())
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
