/*
 * Synthesizes two short sounds as samples, wraps them in a wave header and stores them in the help
 * folder, from where they are played. grunt() and silence() append to one sample vector, so the
 * order of the calls is the order in time, and waveFile() turns the result into bytes. install()
 * has to run before the play functions can find files that were missing.
 */
#include "sounds.h"

#include "failure.h"
#include "fileops.h"
#include "paths.h"
#include "sound.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>
#include <QtMath>
#include <vector>

namespace sounds {
namespace {

constexpr int kRate = 22050;

// A 16-bit mono PCM wave file around the samples.
QByteArray waveFile(const std::vector<qint16>& samples)
{
    // Two bytes a sample: the 0.35 s click has 7717 samples, so 15434 data bytes and a file of
    // 15478 with the 44 of the header.
    const quint32 dataBytes = quint32(samples.size() * 2);
    QByteArray out;
    out.reserve(int(44 + dataBytes));
    auto put32 = [&out](quint32 v) {
        char b[4];
        qToLittleEndian(v, b);
        out.append(b, 4);
    };
    auto put16 = [&out](quint16 v) {
        char b[2];
        qToLittleEndian(v, b);
        out.append(b, 2);
    };
    out.append("RIFF", 4);
    // Counts what follows this field: 4 bytes for "WAVE", 24 for the format chunk, 8 for the data
    // chunk's header, then the samples.
    put32(36 + dataBytes);
    out.append("WAVE", 4);
    out.append("fmt ", 4);
    // The length of the six format fields that follow; it changes if a field is added.
    put32(16);
    put16(1);          // PCM
    put16(1);          // mono
    put32(kRate);
    put32(kRate * 2);  // bytes a second
    put16(2);          // bytes a frame
    put16(16);         // bits a sample
    out.append("data", 4);
    put32(dataBytes);
    for (qint16 s : samples)
        put16(quint16(s));
    return out;
}

// A grunt: a rough tone gliding down from `from` to `to` Hz, soft at both ends.
void grunt(std::vector<qint16>& out, double seconds, double from, double to, double level)
{
    const int n = int(seconds * kRate);
    double phase = 0;
    for (int i = 0; i < n; ++i) {
        const double t = double(i) / n;
        const double f = from + (to - from) * t;
        // The phase is summed step by step because the frequency changes with each sample;
        // computing it from the time alone would bend the glide.
        phase += 2 * M_PI * f / kRate;
        // The sine is zero at the start and fades out at the end; the second factor softens the
        // first tenth further. At t = 0.05 the sine gives about 0.156, halved to 0.078.
        const double env = qSin(M_PI * t) * (t < 0.1 ? t / 0.1 : 1.0);
        // A few harmonics give the tone its roughness.
        const double v = qSin(phase) + 0.5 * qSin(2 * phase) + 0.3 * qSin(3 * phase + 0.5) + 0.15 * qSin(5 * phase);
        // 1.95 is the sum of the four amplitudes (1 + 0.5 + 0.3 + 0.15), so a level up to 1 stays
        // within 16 bits; the bound catches a higher one.
        out.push_back(qint16(qBound(-32767.0, v / 1.95 * env * level * 32767, 32767.0)));
    }
}

void silence(std::vector<qint16>& out, double seconds) { out.insert(out.end(), size_t(seconds * kRate), 0); }

QString inHelp(const QString& name) { return paths::resolve(paths::join(helpFolder(), name)); }

}  // namespace

QString helpFolder() { return paths::resolve(paths::join(paths::root(), QStringLiteral("Ayuda"))); }
QString splashFile() { return inHelp(QStringLiteral("cerditos.wav")); }
QString clickFile() { return inHelp(QStringLiteral("ummh.wav")); }

QByteArray splashWave()
{
    std::vector<qint16> s;
    // Three grunts with two pauses, 0.7 s in all.
    grunt(s, 0.16, 420, 300, 0.6);
    silence(s, 0.06);
    grunt(s, 0.14, 460, 330, 0.55);
    silence(s, 0.06);
    grunt(s, 0.28, 260, 150, 0.7);
    return waveFile(s);
}

QByteArray clickWave()
{
    std::vector<qint16> s;
    grunt(s, 0.35, 150, 120, 0.6);
    return waveFile(s);
}

void install()
{
    QDir().mkpath(helpFolder());
    const std::pair<QString, QByteArray> files[] = {{splashFile(), splashWave()}, {clickFile(), clickWave()}};
    for (const auto& [path, bytes] : files) {
        // A file already there is kept, whatever it holds, so replacing a sound by hand lasts.
        if (files::taken(path))
            continue;
        try {
            files::writeNew(path, bytes);
        } catch (const Failure&) {
            // No sound file: the sound is not played, nothing else.
        }
    }
}

void playSplash() { sound::play(splashFile()); }
void playClick() { sound::play(clickFile()); }

}  // namespace sounds
