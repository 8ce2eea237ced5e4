// fluvanta-media-probe: opens a video file with Qt Multimedia and says
// whether it opens. The program asks it before it plays a video itself, so
// that a media library that crashes on a damaged file, or a media backend
// that crashes for want of its own plug-ins, ends this process only.
//
//   fluvanta-media-probe <file> <milliseconds>
//
// Writes "P" once the media player exists, then "." every tenth of a second
// while it waits (so that the program can stop it at once). Exit code 0 when
// the file opened within <milliseconds>, 1 when it did not (a file that is
// no video, or too slow), 2 when there is no media player here, 3 for a
// wrong command line.
//
// It is started with no right to write files. The media library's attempts
// to keep a cache of its plug-ins then fail quietly instead of ending it.
#include <QCoreApplication>
#include <QMediaPlayer>
#include <QTimer>
#include <QUrl>

#include <charconv>
#include <csignal>
#include <cstdio>
#include <string_view>

int main(int argc, char** argv) {
    std::signal(SIGXFSZ, SIG_IGN);
    if (argc != 3) return 3;
    int limitMs = 0;
    const std::string_view limit(argv[2]);
    auto r = std::from_chars(limit.data(), limit.data() + limit.size(), limitMs);
    if (r.ec != std::errc() || r.ptr != limit.data() + limit.size() || limitMs <= 0) return 3;
    const QString file = QString::fromLocal8Bit(argv[1]);

    QCoreApplication app(argc, argv);
    QMediaPlayer player;
    std::fputs("P", stdout);
    std::fflush(stdout);
    if (!player.isAvailable()) return 2;
    QObject::connect(&player, &QMediaPlayer::mediaStatusChanged, &app, [](QMediaPlayer::MediaStatus s) {
        if (s == QMediaPlayer::LoadedMedia || s == QMediaPlayer::BufferingMedia ||
            s == QMediaPlayer::BufferedMedia)
            QCoreApplication::exit(0);
        else if (s == QMediaPlayer::InvalidMedia)
            QCoreApplication::exit(1);
    });
    QObject::connect(&player, &QMediaPlayer::errorOccurred, &app, [](QMediaPlayer::Error e, const QString&) {
        if (e != QMediaPlayer::NoError) QCoreApplication::exit(1);
    });
    QTimer beat;
    QObject::connect(&beat, &QTimer::timeout, &app, [] {
        std::fputs(".", stdout);
        std::fflush(stdout);
    });
    beat.start(100);
    QTimer::singleShot(limitMs, &app, [] { QCoreApplication::exit(1); });
    player.setSource(QUrl::fromLocalFile(file));
    return app.exec();
}
