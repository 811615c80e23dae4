#pragma once
#include <QProcess>
#include <QStandardPaths>
#include <QString>

// The pages of a PDF file, as pdfinfo counts them; -1 without pdfinfo or
// when it does not answer.
inline int pdfPages(const QString& file)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty())
        return -1;
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {file});
    if (!p.waitForFinished(20000))
        return -1;
    for (const QString& line : QString::fromUtf8(p.readAllStandardOutput()).split(u'\n'))
        if (line.startsWith(QStringLiteral("Pages:")))
            return line.mid(6).trimmed().toInt();
    return -1;
}
