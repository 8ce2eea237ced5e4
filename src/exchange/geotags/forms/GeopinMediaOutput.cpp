// The module of the GeoPin Properties window's video picture and sound: the
// only file that sees Qt Multimedia, built on its own and loaded by the
// player (GeopinMediaPlayer.cpp) when it first has a video to play.
#include "exchange/geotags/forms/GeopinMediaOutput.h"

#include <QAudioOutput>
#include <QMediaPlayer>
#include <QObject>
#include <QRect>
#include <QString>
#include <QUrl>
#include <QVideoWidget>

#include <memory>

namespace fluvanta::forms {
namespace {

class QtMediaOutput final : public GeopinMediaOutput {
public:
    QtMediaOutput(QWidget* window, const QRect& place, bool visible) {
        video_ = new QVideoWidget(window);
        video_->setGeometry(place);
        video_->setVisible(visible);
        audio_ = std::make_unique<QAudioOutput>();
        player_ = std::make_unique<QMediaPlayer>();
        player_->setAudioOutput(audio_.get());
        player_->setVideoOutput(video_);
        QObject::connect(player_.get(), &QMediaPlayer::mediaStatusChanged, player_.get(),
                         [this](QMediaPlayer::MediaStatus s) {
                             if (onStatus) onStatus(statusOf(s));
                         });
        QObject::connect(player_.get(), &QMediaPlayer::errorOccurred, player_.get(),
                         [this](QMediaPlayer::Error e, const QString&) {
                             if (e != QMediaPlayer::NoError && onError) onError();
                         });
    }

    ~QtMediaOutput() override {
        onStatus = nullptr;
        onError = nullptr;
        player_->stop();
        player_->setVideoOutput(nullptr);
        player_->setAudioOutput(nullptr);
        // The player goes before the sound output it plays into.
        player_.reset();
    }

    void setSource(const QString& file) override {
        player_->setSource(file.isEmpty() ? QUrl() : QUrl::fromLocalFile(file));
    }
    void play() override { player_->play(); }
    void stop() override { player_->stop(); }
    void setVisible(bool visible) override { video_->setVisible(visible); }
    void setGeometry(const QRect& place) override { video_->setGeometry(place); }

private:
    static Status statusOf(QMediaPlayer::MediaStatus s) {
        switch (s) {
            case QMediaPlayer::LoadedMedia: return Status::Loaded;
            case QMediaPlayer::BufferingMedia: return Status::Buffering;
            case QMediaPlayer::BufferedMedia: return Status::Buffered;
            case QMediaPlayer::EndOfMedia: return Status::Ended;
            case QMediaPlayer::InvalidMedia: return Status::Invalid;
            default: return Status::Other;
        }
    }

    QVideoWidget* video_ = nullptr;        // owned by the window
    std::unique_ptr<QAudioOutput> audio_;  // outlives the player that plays into it
    std::unique_ptr<QMediaPlayer> player_;
};

}  // namespace
}  // namespace fluvanta::forms

extern "C" __attribute__((visibility("default"))) fluvanta::forms::GeopinMediaOutput*
fluvanta_make_geopin_media_output(QWidget* window, const QRect& place, bool visible) {
    return new fluvanta::forms::QtMediaOutput(window, place, visible);
}
