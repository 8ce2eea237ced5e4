#pragma once
// Holds a flag for the life of one piece of work and puts back what it was
// on every way out, an exception of any kind included. A command that refuses
// to run while its flag is up ("busy", "running") is never left refusing for
// good because the run before it ended in a failed allocation or a reader's
// error.
//
//   if (busy_) return;
//   const FlagScope running(busy_);
namespace fluvanta {

class FlagScope {
public:
    explicit FlagScope(bool& flag, bool value = true) : flag_(flag), before_(flag) { flag_ = value; }
    ~FlagScope() { flag_ = before_; }
    FlagScope(const FlagScope&) = delete;
    FlagScope& operator=(const FlagScope&) = delete;

private:
    bool& flag_;
    bool before_;
};

}  // namespace fluvanta
