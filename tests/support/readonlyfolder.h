#pragma once
// A folder that cannot be written while the guard lives, for whoever runs
// the tests: made immutable as root (who ignores file modes), read-only by
// its mode otherwise. Restored as the guard ends.
#include <QFile>
#include <QString>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(const QString& dir) : dir_(QFile::encodeName(dir)) { set(true); }
    ~ReadOnlyFolder() { lift(); }
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

    // Whether the folder could be made so (an immutable folder needs a file
    // system that has the attribute).
    bool made() const { return made_; }
    // The folder writable again.
    void lift()
    {
        if (made_)
            set(false);
        made_ = false;
    }

private:
    void set(bool on)
    {
        if (::geteuid() != 0) {
            made_ = ::chmod(dir_.constData(), on ? 0555 : 0755) == 0;
            return;
        }
        const int fd = ::open(dir_.constData(), O_RDONLY | O_DIRECTORY);
        if (fd < 0)
            return;
        int flags = 0;
        if (::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
            flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
            made_ = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        }
        ::close(fd);
    }

    QByteArray dir_;
    bool made_ = false;
};
