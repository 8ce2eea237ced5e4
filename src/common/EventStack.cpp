#include "common/EventStack.h"

#include <algorithm>

#include "common/ErrorHandler.h"

namespace fluvanta {

namespace {

constexpr int kObjectNotSet = 91;  // object variable not set

std::string registerLiveObject(const char* type) {
    ++gObjectSerial;
    const std::string number = std::to_string(gObjectSerial);
    std::string name = "object " + number;
    gLiveObjectTypes.emplace_back(name, type);
    gLiveObjectNumbers.emplace_back(name, number);
    return name;
}

void unregisterLiveObject(const std::string& name) {
    auto drop = [&](std::vector<std::pair<std::string, std::string>>& list) {
        auto it = std::find_if(list.begin(), list.end(), [&](const auto& item) { return item.first == name; });
        if (it != list.end()) list.erase(it);
    };
    drop(gLiveObjectTypes);
    drop(gLiveObjectNumbers);
}

void clearVariables(const std::shared_ptr<KyrEventNode>& node) {
    if (node) node->Variables().clear();
}

}  // namespace

KyrEventNode::KyrEventNode() : objectName_(registerLiveObject("Event Node")) {}

KyrEventNode::~KyrEventNode() { unregisterLiveObject(objectName_); }

KyrStack::KyrStack(StackErrorHandler handler)
    : handler_(std::move(handler)), entries_(std::in_place), objectName_(registerLiveObject("Stack")) {}

KyrStack::~KyrStack() {
    // No event on termination: nobody listens any more.
    if (entries_) {
        for (const auto& node : *entries_) clearVariables(node);
        entries_.reset();
    }
    unregisterLiveObject(objectName_);
}

std::vector<std::shared_ptr<KyrEventNode>>& KyrStack::entries() {
    if (!entries_) raiseError(kObjectNotSet);
    return *entries_;
}

void KyrStack::raiseUpdateUI() {
    if (updateUI_) updateUI_();
}

void KyrStack::setMaxElements(long value) {
    if (value >= 0) maxElements_ = value;
}

long KyrStack::NumElements() const {
    if (!entries_) raiseError(kObjectNotSet);
    return static_cast<long>(entries_->size());
}

std::shared_ptr<KyrEventNode> KyrStack::Item(long index) const {
    if (index <= 0 || index > NumElements()) return nullptr;
    return (*entries_)[static_cast<std::size_t>(index - 1)];
}

namespace {

// A trap that hands errors to the stack's handler with the operation's
// context, or lets them through when the stack has no handler.
ErrorTrap makeTrap(const StackErrorHandler& handler, const char* context) {
    return ErrorTrap([&handler, context](const RuntimeError& e) -> int {
        if (!handler) throw e;
        return handler(e, context);
    });
}

}  // namespace

bool KyrStack::Push(const std::shared_ptr<KyrEventNode>& node) {
    ErrorTrap trap = makeTrap(handler_, stack_context::Push);
    if (node) {
        trap.step([&] { entries().push_back(node); });
        trap.step([&] {
            if (maxElements_ <= 0) return;
            auto& list = entries();
            while (static_cast<long>(list.size()) > maxElements_) {
                clearVariables(list.front());
                list.erase(list.begin());
            }
        });
        trap.step([&] { currentIndex_ = NumElements(); });
    }
    trap.step([&] { raiseUpdateUI(); });
    // A step skipped on "go on" left the node unpushed (or the bound
    // exceeded): that is no successful push.
    return trap.completed();
}

std::shared_ptr<KyrEventNode> KyrStack::Pop() {
    ErrorTrap trap = makeTrap(handler_, stack_context::Pop);
    std::shared_ptr<KyrEventNode> top;
    trap.step([&] {
        auto& list = entries();
        if (list.empty()) raiseError(err::SubscriptOutOfRange);
        top = list.back();
    });
    trap.step([&] {
        auto& list = entries();
        if (!list.empty()) list.pop_back();
    });
    trap.step([&] {
        if (NumElements() < currentIndex_) currentIndex_ = NumElements();
    });
    trap.step([&] { raiseUpdateUI(); });
    return trap.left() ? nullptr : top;
}

void KyrStack::Clear() {
    ErrorTrap trap = makeTrap(handler_, stack_context::Clear);
    trap.step([&] {
        for (const auto& node : entries()) clearVariables(node);
    });
    trap.step([&] { entries().clear(); });
    trap.step([&] { currentIndex_ = 0; });
    trap.step([&] { raiseUpdateUI(); });
}

void KyrStack::tearDown() {
    if (!entries_) return;
    ErrorTrap trap = makeTrap(handler_, stack_context::TearDown);
    trap.step([&] {
        for (const auto& node : entries()) clearVariables(node);
    });
    trap.step([&] { Clear(); });
    if (!trap.left()) entries_.reset();
}

namespace {

std::shared_ptr<KyrStack> NewProgramEventStack() {
    return std::make_shared<KyrStack>(
        [](const RuntimeError& e, const std::string& context) { return HandleError(e, context); });
}

}  // namespace

void StartProgramEventStack() {
    gEventStack = NewProgramEventStack();
    gEventStack->setMaxElements(30);
}

void RenewProgramEventStack() {
    if (gEventStack) gEventStack->tearDown();
    gEventStack = NewProgramEventStack();
}

void EndProgramEventStack() {
    if (gEventStack) gEventStack->tearDown();
    gEventStack.reset();
}

void ResetEventStackGlobals() {
    gEventStack.reset();
    gObjectSerial = 0;
    gLiveObjectTypes.clear();
    gLiveObjectNumbers.clear();
}

}  // namespace fluvanta
