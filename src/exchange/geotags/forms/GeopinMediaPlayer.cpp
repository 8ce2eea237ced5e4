#include "exchange/geotags/forms/GeopinMediaPlayer.h"

#include <QAudioOutput>
#include <QMediaPlayer>
#include <QObject>
#include <QUrl>
#include <QVideoWidget>

#include <atomic>
#include <thread>

#include "platform/qt/QtText.h"
#include "platform/shell/HelperProgram.h"

namespace fluvanta::forms {
namespace {

constexpr const char* kProbe = "fluvanta-media-probe";
constexpr int kProbeLimitMs = 10000;

// The answer of the probe helper for one file.
enum class Probe { Opens, DoesNotOpen, NoPlayer };

Probe ProbeVideo(const std::string& path, const std::atomic<bool>& cancel) {
    HelperLimits limits;
    limits.memoryBytes = 4ull << 30;  // a media library maps a lot
    limits.cpuSeconds = 20;
    limits.wallSeconds = kProbeLimitMs / 1000 + 5;
    bool playerMade = false;
    const HelperRun run =
        RunHelperProgram(kProbe, {path, std::to_string(kProbeLimitMs)}, limits, [&](std::string_view out) {
            if (out.find('P') != std::string_view::npos) playerMade = true;
            return !cancel.load();
        });
    if (run.succeeded()) return Probe::Opens;
    if (!run.started || (run.exited && run.exitCode == 2)) return Probe::NoPlayer;
    // Ended before it had a media player: the media support of this machine
    // cannot even start (a backend without its plug-ins).
    if (!playerMade && !run.stoppedByReader && !run.timedOut) return Probe::NoPlayer;
    return Probe::DoesNotOpen;
}

// Plays in the window only what the probe helper has opened first: a video
// file that makes the media library crash ends the helper, not the program.
class QtGeopinPlayer final : public GeopinPlayer {
public:
    explicit QtGeopinPlayer(QWidget* window) : video_(new QVideoWidget(window)) {
        video_->hide();
        available_ = !HelperProgramPath(kProbe).empty();
    }

    ~QtGeopinPlayer() override {
        onOpenStateChanged = nullptr;
        endProbe();
        if (player_) {
            player_->stop();
            player_->setVideoOutput(nullptr);
            player_->setAudioOutput(nullptr);
        }
    }

    bool available() const override { return available_; }

    void setUrl(const std::string& path) override {
        endProbe();
        if (player_) player_->setSource(QUrl());
        setState(OpenState::Opening);
        if (!available_) {
            setState(OpenState::Failed);
            return;
        }
        const unsigned generation = ++generation_;
        cancel_ = false;
        probe_ = std::thread([this, path, generation] {
            const Probe answer = ProbeVideo(path, cancel_);
            // Handed to the user-interface thread; dropped with the receiver.
            QMetaObject::invokeMethod(
                &receiver_, [this, path, generation, answer] { probed(path, generation, answer); },
                Qt::QueuedConnection);
        });
    }

    OpenState openState() const override { return state_; }

    void stop() override {
        endProbe();
        if (player_) player_->stop();
        if (state_ == OpenState::Opening) setState(OpenState::Closed);
    }

    void close() override {
        endProbe();
        if (player_) player_->setSource(QUrl());
        setState(OpenState::Closed);
    }

    void setVisible(bool visible) override { video_->setVisible(visible); }

    void move(int left, int top, int width, int height) override { video_->setGeometry(left, top, width, height); }

private:
    // Stops a probe still running and forgets its answer.
    void endProbe() {
        ++generation_;
        if (!probe_.joinable()) return;
        cancel_ = true;
        probe_.join();
    }

    void probed(const std::string& path, unsigned generation, Probe answer) {
        if (generation != generation_ || state_ != OpenState::Opening) return;
        if (answer == Probe::NoPlayer) available_ = false;
        if (answer != Probe::Opens) {
            setState(OpenState::Failed);
            return;
        }
        makePlayer();
        player_->setSource(QUrl::fromLocalFile(toQString(path)));
    }

    void makePlayer() {
        if (player_) return;
        audio_ = std::make_unique<QAudioOutput>();
        player_ = std::make_unique<QMediaPlayer>();
        player_->setAudioOutput(audio_.get());
        player_->setVideoOutput(video_);
        QObject::connect(player_.get(), &QMediaPlayer::mediaStatusChanged, player_.get(),
                         [this](QMediaPlayer::MediaStatus s) { statusChanged(s); });
        QObject::connect(player_.get(), &QMediaPlayer::errorOccurred, player_.get(),
                         [this](QMediaPlayer::Error e, const QString&) {
                             if (e != QMediaPlayer::NoError && state_ == OpenState::Opening)
                                 setState(OpenState::Failed);
                         });
    }

    void statusChanged(QMediaPlayer::MediaStatus s) {
        if (state_ != OpenState::Opening) return;
        switch (s) {
        case QMediaPlayer::LoadedMedia:
            // Open: it plays at once, as a video the user picked should.
            setState(OpenState::MediaOpen);
            player_->play();
            break;
        case QMediaPlayer::BufferingMedia:
        case QMediaPlayer::BufferedMedia:
        case QMediaPlayer::EndOfMedia:
            setState(OpenState::MediaOpen);
            break;
        case QMediaPlayer::InvalidMedia:
            setState(OpenState::Failed);
            break;
        default:
            break;
        }
    }

    void setState(OpenState s) {
        if (s == state_) return;
        state_ = s;
        if (onOpenStateChanged) onOpenStateChanged();
    }

    QVideoWidget* video_;  // owned by the window
    QObject receiver_;     // the probe's answers arrive through it
    std::unique_ptr<QAudioOutput> audio_;  // outlives the player that plays into it
    std::unique_ptr<QMediaPlayer> player_;
    std::thread probe_;
    std::atomic<bool> cancel_{false};
    unsigned generation_ = 0;
    bool available_ = false;
    OpenState state_ = OpenState::Closed;
};

}  // namespace

std::unique_ptr<GeopinPlayer> MakeGeopinMediaPlayer(QWidget* window) {
    return std::make_unique<QtGeopinPlayer>(window);
}

}  // namespace fluvanta::forms
