#include "exchange/geotags/forms/GeopinMediaPlayer.h"

#include <QAudioOutput>
#include <QMediaPlayer>
#include <QObject>
#include <QRect>
#include <QUrl>
#include <QVideoWidget>

#include <atomic>
#include <memory>
#include <mutex>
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

// What a probe's thread hands back: the answer goes to the receiver while
// the player still wants it; the player can stop the helper at any time.
struct ProbeMailbox {
    std::mutex mutex;
    QObject* receiver = nullptr;  // null once the player has gone
    std::atomic<bool> cancel{false};
};

// Plays in the window only what the probe helper has opened first: a video
// file that makes the media library crash ends the helper, not the program.
// Probes run on threads of their own, so the window never waits for one; an
// answer that comes after another file was given is dropped.
class QtGeopinPlayer final : public GeopinPlayer {
public:
    // Nothing of the media library is touched before a probe has opened a
    // file: without a usable media backend, merely making a player or a
    // video picture can end the program.
    explicit QtGeopinPlayer(QWidget* window) : window_(window) {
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
        // The same file again while it opens or plays (the window shows its
        // file each time it is activated) goes on as it is.
        if (path == path_ && !stopped_ && (state_ == OpenState::Opening || state_ == OpenState::MediaOpen))
            return;
        endProbe();
        if (player_) player_->setSource(QUrl());
        path_ = path;
        stopped_ = false;
        setState(OpenState::Opening);
        if (!available_) {
            setState(OpenState::Failed);
            return;
        }
        auto mailbox = std::make_shared<ProbeMailbox>();
        mailbox->receiver = &receiver_;
        mailbox_ = mailbox;
        const unsigned generation = generation_;
        std::thread([this, mailbox, path, generation] {
            const Probe answer = ProbeVideo(path, mailbox->cancel);
            std::lock_guard<std::mutex> lock(mailbox->mutex);
            if (!mailbox->receiver) return;
            // Runs on the user-interface thread; dropped if the receiver
            // goes before it is delivered.
            QMetaObject::invokeMethod(
                mailbox->receiver, [this, path, generation, answer] { probed(path, generation, answer); },
                Qt::QueuedConnection);
        }).detach();
    }

    OpenState openState() const override { return state_; }

    void stop() override {
        endProbe();
        stopped_ = true;
        if (player_) player_->stop();
        if (state_ == OpenState::Opening) setState(OpenState::Closed);
    }

    void close() override {
        endProbe();
        stopped_ = true;
        if (player_) player_->setSource(QUrl());
        setState(OpenState::Closed);
    }

    void setVisible(bool visible) override {
        visible_ = visible;
        if (video_) video_->setVisible(visible);
    }

    void move(int left, int top, int width, int height) override {
        place_ = QRect(left, top, width, height);
        if (video_) video_->setGeometry(place_);
    }

private:
    // Stops a probe still running (its helper is ended at its next sign of
    // life) and forgets its answer.
    void endProbe() {
        ++generation_;
        if (!mailbox_) return;
        {
            std::lock_guard<std::mutex> lock(mailbox_->mutex);
            mailbox_->receiver = nullptr;
        }
        mailbox_->cancel = true;
        mailbox_.reset();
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
        video_ = new QVideoWidget(window_);
        video_->setGeometry(place_);
        video_->setVisible(visible_);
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

    QWidget* window_;
    QVideoWidget* video_ = nullptr;  // owned by the window, made with the player
    QRect place_;
    bool visible_ = false;
    QObject receiver_;     // the probe's answers arrive through it
    std::unique_ptr<QAudioOutput> audio_;  // outlives the player that plays into it
    std::unique_ptr<QMediaPlayer> player_;
    std::shared_ptr<ProbeMailbox> mailbox_;  // of the probe running now
    unsigned generation_ = 0;
    std::string path_;
    bool stopped_ = false;
    bool available_ = false;
    OpenState state_ = OpenState::Closed;
};

}  // namespace

std::unique_ptr<GeopinPlayer> MakeGeopinMediaPlayer(QWidget* window) {
    return std::make_unique<QtGeopinPlayer>(window);
}

}  // namespace fluvanta::forms
