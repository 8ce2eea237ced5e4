#pragma once
// The event stack: a history list of events with an optional bound on its
// length. Entries are `KyrEventNode`s, each naming an event, describing it and
// carrying the caller's variables. Index 1 is the oldest entry, index
// `NumElements()` the newest (the top). Pushing beyond the bound discards the
// oldest entries. Every change raises `UpdateUI` so that a window holding the
// stack can refresh its controls.
//
// The program keeps one stack in `gEventStack`: the main window creates it
// with a bound of 30, File New tears it down and replaces it with a new
// (unbounded) one, and shut-down drops it.
//
// Errors met by Push, Pop, Clear and tearDown go to the error handler given
// at construction, with the context texts below; its answer 0 retries the
// failing step, 1 goes on with the next step, anything else leaves the
// operation (Push then returns false, Pop returns null). A stack built
// without a handler lets the RuntimeError reach its caller.
//
// Both classes also enter themselves in a register of live objects
// (gLiveObjectTypes, gLiveObjectNumbers) while they exist; it is kept for
// diagnosis only.
#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/runtime/RuntimeError.h"

namespace fluvanta {

// One variable of an event: a key (may be empty) and a value of any kind.
struct EventVariable {
    std::string key;
    std::any value;
};

class KyrEventNode {
public:
    KyrEventNode();
    ~KyrEventNode();
    KyrEventNode(const KyrEventNode&) = delete;
    KyrEventNode& operator=(const KyrEventNode&) = delete;

    const std::string& EventName() const { return eventName_; }
    void setEventName(std::string name) { eventName_ = std::move(name); }
    const std::string& Description() const { return description_; }
    void setDescription(std::string text) { description_ = std::move(text); }
    // The caller's variables, in the order added.
    std::vector<EventVariable>& Variables() { return variables_; }
    const std::vector<EventVariable>& Variables() const { return variables_; }

    // "object <n>": this object's key in the register of live objects.
    const std::string& objectName() const { return objectName_; }

private:
    std::string eventName_;
    std::string description_;
    std::vector<EventVariable> variables_;
    std::string objectName_;
};

// The program's error handler as the stack calls it: the error and a context
// text in, the answer (0 retry, 1 next, other leave) out.
using StackErrorHandler = std::function<int(const RuntimeError& error, const std::string& context)>;

namespace stack_context {
inline constexpr const char* Push = "Pushing element onto stack";
inline constexpr const char* Clear = "Emptying stack";
inline constexpr const char* Pop = "Removing Last Element from Stack";
inline constexpr const char* TearDown = "Tearing Down Stack Object";
}  // namespace stack_context

class KyrStack {
public:
    explicit KyrStack(StackErrorHandler handler = {});
    ~KyrStack();
    KyrStack(const KyrStack&) = delete;
    KyrStack& operator=(const KyrStack&) = delete;

    // The bound on the number of entries; 0 (the start value) means none.
    // A negative value is ignored.
    void setMaxElements(long value);
    long MaxElements() const { return maxElements_; }

    // Number of entries. After tearDown there is no entry list and this
    // raises run-time error 91 to the caller.
    long NumElements() const;

    // The entry at a 1-based index; null when index <= 0 or > NumElements().
    std::shared_ptr<KyrEventNode> Item(long index) const;

    // Position of the top entry: equals NumElements() after every operation.
    long currentIndex() const { return currentIndex_; }

    // Appends `node` as the new top, then drops the oldest entries (clearing
    // their variables) while the bound is exceeded. A null node changes
    // nothing. Raises UpdateUI; true when every step of the push did its
    // work (false after an error, whether the handler said go on or leave).
    bool Push(const std::shared_ptr<KyrEventNode>& node);

    // Removes and returns the top entry. On an empty stack the error handler
    // is told ("Removing Last Element from Stack"); going on returns null.
    std::shared_ptr<KyrEventNode> Pop();

    // Empties the stack, clearing every entry's variables; raises UpdateUI.
    void Clear();

    // Empties the stack and releases the entry list; the owner calls it before
    // dropping the stack. Later calls do nothing.
    void tearDown();

    // The UpdateUI event (no arguments); one listener.
    void setUpdateUI(std::function<void()> listener) { updateUI_ = std::move(listener); }

    const std::string& objectName() const { return objectName_; }

private:
    std::vector<std::shared_ptr<KyrEventNode>>& entries();
    void raiseUpdateUI();

    StackErrorHandler handler_;
    std::optional<std::vector<std::shared_ptr<KyrEventNode>>> entries_;
    long maxElements_ = 0;
    long currentIndex_ = 0;
    std::function<void()> updateUI_;
    std::string objectName_;
};

// The program's event stack.
inline std::shared_ptr<KyrStack> gEventStack;

// Register of live stacks and event nodes, in order of creation. Keys are the
// objects' names ("object 1", ...); gLiveObjectTypes holds "Stack" or
// "Event Node", gLiveObjectNumbers the serial number as text.
// Never destroyed: a stack or node still alive as the program ends (the
// program's own stack, when the main window never unloads) leaves it last.
inline long gObjectSerial = 0;
inline std::vector<std::pair<std::string, std::string>>& gLiveObjectTypes =
    *new std::vector<std::pair<std::string, std::string>>();
inline std::vector<std::pair<std::string, std::string>>& gLiveObjectNumbers =
    *new std::vector<std::pair<std::string, std::string>>();

// The program's stack at the main window's load: a new one bounded at 30
// entries, whose errors go to the program's error handler.
void StartProgramEventStack();

// File New: the stack there is torn down and replaced with a new, unbounded
// one.
void RenewProgramEventStack();

// Shut-down: the stack is torn down and released.
void EndProgramEventStack();

// For tests: drops gEventStack and empties the register of live objects.
void ResetEventStackGlobals();

}  // namespace fluvanta
