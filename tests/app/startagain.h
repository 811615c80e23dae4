#pragma once
// A posting cut as a killed program leaves it, and the next start of the
// program on the farm: what it tells, and what every file holds meanwhile.
#include <QCryptographicHash>
#include <QDirIterator>
#include <QFile>
#include <QTest>

#include <functional>

#include "failure.h"
#include "fixture.h"
#include "folderlock.h"
#include "messages.h"
#include "posting.h"
#include "startup.h"
#include "writerefusal.h"

namespace startagain {

// Runs a posting as a program killed at the first instant `when` picks.
inline void killWhen(const std::function<void()>& post, const std::function<bool(const QString& instant)>& when)
{
    posting::setHook([&](const QString& at) {
        if (when(at))
            throw posting::Killed{};
    });
    try {
        post();
        posting::setHook({});
        QFAIL("the posting was not killed");
    } catch (const posting::Killed&) {
    }
    posting::setHook({});
}

// ... at the named instant.
inline void killAt(const std::function<void()>& post, const QString& instant)
{
    killWhen(post, [&](const QString& at) { return at == instant; });
}

// What a start tells, and whether it opened the farm for writing.
struct Started {
    QString told;
    bool writable = false;
};
inline Started start(FixtureFarm& f)
{
    folderlock::releaseAll();
    msg::Script answers;
    if (!startup::prepareFolders())
        qFatal("the start ended");
    return {answers.texts().join("\n"), db::writeRefusal(f.path("actual.mdb")).isEmpty()};
}

// Every file under the folders and what it holds, read whole, the lock file
// aside (the start's).
inline QString everyFile(const QStringList& folders)
{
    QStringList out;
    for (const QString& folder : folders) {
        QStringList names;
        QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext())
            names << it.next();
        names.sort();
        for (const QString& n : names) {
            if (n.endsWith("/" + folderlock::kName))
                continue;
            QFile file(n);
            if (!file.open(QIODevice::ReadOnly))
                qFatal("cannot read %s", qPrintable(n));
            out << n + " " + QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256).toHex();
        }
    }
    return out.join("\n");
}

// What a write is told: its refusal's text, or that it went through.
inline QString told(const std::function<void()>& write)
{
    try {
        write();
    } catch (const Failure& failure) {
        return failure.text();
    }
    return QStringLiteral("(written)");
}

}  // namespace startagain
