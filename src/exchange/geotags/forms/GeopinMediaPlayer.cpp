#include "exchange/geotags/forms/GeopinMediaPlayer.h"

#include <dlfcn.h>

#include <QObject>
#include <QRect>
#include <QString>

#include <atomic>
#include <memory>
#include <mutex>
#include <thread>

#include "exchange/geotags/forms/GeopinMediaOutput.h"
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

// The media module's maker, the module loaded on the first call (and kept
// for the rest of the run); nullptr when it cannot be found or loaded.
MakeGeopinMediaOutputFn MediaOutputMaker() {
    static const MakeGeopinMediaOutputFn maker = []() -> MakeGeopinMediaOutputFn {
        const std::string path = HelperProgramPath(kGeopinMediaOutputModule);
        if (path.empty()) return nullptr;
        void* module = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!module) return nullptr;
        return reinterpret_cast<MakeGeopinMediaOutputFn>(::dlsym(module, kMakeGeopinMediaOutput));
    }();
    return maker;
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
// The media library itself is loaded with the first video that opens.
// Probes run on threads of their own, so the window never waits for one; an
// answer that comes after another file was given is dropped.
class QtGeopinPlayer final : public GeopinPlayer {
public:
    // Nothing of the media library is touched before a probe has opened a
    // file: without a usable media backend, merely making a player or a
    // video picture can end the program.
    explicit QtGeopinPlayer(QWidget* window) : window_(window) {
        available_ = !HelperProgramPath(kProbe).empty() && !HelperProgramPath(kGeopinMediaOutputModule).empty();
    }

    ~QtGeopinPlayer() override {
        onOpenStateChanged = nullptr;
        endProbe();
        output_.reset();
    }

    bool available() const override { return available_; }

    void setUrl(const std::string& path) override {
        // The same file again while it opens or plays (the window shows its
        // file each time it is activated) goes on as it is.
        if (path == path_ && !stopped_ && (state_ == OpenState::Opening || state_ == OpenState::MediaOpen))
            return;
        endProbe();
        if (output_) output_->setSource(QString());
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
        if (output_) output_->stop();
        if (state_ == OpenState::Opening) setState(OpenState::Closed);
    }

    void close() override {
        endProbe();
        stopped_ = true;
        if (output_) output_->setSource(QString());
        setState(OpenState::Closed);
    }

    void setVisible(bool visible) override {
        visible_ = visible;
        if (output_) output_->setVisible(visible);
    }

    void move(int left, int top, int width, int height) override {
        place_ = QRect(left, top, width, height);
        if (output_) output_->setGeometry(place_);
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
        if (!makeOutput()) {
            // The media module is gone or does not load: no way of playing here.
            available_ = false;
            setState(OpenState::Failed);
            return;
        }
        output_->setSource(toQString(path));
    }

    bool makeOutput() {
        if (output_) return true;
        const MakeGeopinMediaOutputFn make = MediaOutputMaker();
        if (!make) return false;
        output_.reset(make(window_, place_, visible_));
        if (!output_) return false;
        output_->onStatus = [this](GeopinMediaOutput::Status s) { statusChanged(s); };
        output_->onError = [this] {
            if (state_ == OpenState::Opening) setState(OpenState::Failed);
        };
        return true;
    }

    void statusChanged(GeopinMediaOutput::Status s) {
        if (state_ != OpenState::Opening) return;
        switch (s) {
        case GeopinMediaOutput::Status::Loaded:
            // Open: it plays at once, as a video the user picked should.
            setState(OpenState::MediaOpen);
            output_->play();
            break;
        case GeopinMediaOutput::Status::Buffering:
        case GeopinMediaOutput::Status::Buffered:
        case GeopinMediaOutput::Status::Ended:
            setState(OpenState::MediaOpen);
            break;
        case GeopinMediaOutput::Status::Invalid:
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
    QRect place_;
    bool visible_ = false;
    QObject receiver_;     // the probe's answers arrive through it
    std::unique_ptr<GeopinMediaOutput> output_;  // made with the first video that opens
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
