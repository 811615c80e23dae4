#pragma once
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "fixture.h"

// A file stands where the archive folder "borrados" goes, so that nothing
// can be archived (for root too) until it is released.
class ArchiveFolderTaken {
public:
    explicit ArchiveFolderTaken(const FixtureFarm& f) : path_(f.path("borrados"))
    {
        folder_ = QFileInfo(path_).isDir();
        if (folder_ && !QDir().rmdir(path_))
            qFatal("the archive folder is not empty");
        QFile file(path_);
        if (!file.open(QIODevice::WriteOnly))
            qFatal("cannot take the archive folder's name");
    }
    ~ArchiveFolderTaken() { release(); }
    void release()
    {
        if (QFileInfo(path_).isFile() && QFile::remove(path_) && folder_)
            QDir().mkdir(path_);
    }

private:
    QString path_;
    bool folder_ = false;
};
