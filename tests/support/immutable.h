#pragma once
#include <QFile>
#include <QFileInfo>
#include <QString>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

// A file or folder that nothing may change while the guard lives: marked
// immutable, which holds for root too, or, where the file system or the
// user cannot mark it, made read-only (which holds for other users).
// A folder marked so takes no new file and loses none.
class Immutable {
public:
    explicit Immutable(const QString& path) : path_(path)
    {
        marked_ = setFlag(true);
        if (!marked_) {
            perms_ = QFile::permissions(path_);
            QFile::setPermissions(path_, QFileInfo(path_).isDir()
                                             ? QFile::ReadOwner | QFile::ExeOwner
                                             : QFile::ReadOwner);
        }
    }
    ~Immutable() { release(); }
    Immutable(const Immutable&) = delete;
    Immutable& operator=(const Immutable&) = delete;

    // Takes the mark away before the guard ends (the cause of a failure gone).
    void release()
    {
        if (done_)
            return;
        done_ = true;
        if (marked_)
            setFlag(false);
        else
            QFile::setPermissions(path_, perms_);
    }

private:
    bool setFlag(bool on)
    {
        const int fd = ::open(QFile::encodeName(path_).constData(), O_RDONLY | O_NONBLOCK);
        if (fd < 0)
            return false;
        int flags = 0;
        bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        if (ok) {
            flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
            ok = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        }
        ::close(fd);
        return ok;
    }

    QString path_;
    bool marked_ = false;
    bool done_ = false;
    QFile::Permissions perms_;
};
