#include "corvane/input_stack.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "corvane/console.h"

namespace corvane {

namespace {
std::vector<std::unique_ptr<InputCatcher>>& stack() {
    static std::vector<std::unique_ptr<InputCatcher>> catchers;
    return catchers;
}

// Catchers taken off while a key is being dispatched; destroyed when the
// dispatch ends, since one of them may still be inside its handleKey.
std::vector<std::unique_ptr<InputCatcher>>& closed() {
    static std::vector<std::unique_ptr<InputCatcher>> catchers;
    return catchers;
}
int dispatchDepth = 0;

// Bumped on every change, so that a key walk can tell the stack moved under it.
unsigned long long stackGeneration = 0;

auto find(const InputCatcher* catcher) {
    auto& s = stack();
    return std::find_if(s.begin(), s.end(), [catcher](const auto& owned) { return owned.get() == catcher; });
}

void dispose(std::unique_ptr<InputCatcher> catcher) {
    if (dispatchDepth > 0)
        closed().push_back(std::move(catcher));
    else
        catcher.reset();
}
}  // namespace

void pushCatcher(std::unique_ptr<InputCatcher> catcher) {
    if (!catcher) return;
    InputCatcher& pushed = *catcher;
    stack().push_back(std::move(catcher));
    ++stackGeneration;
    pushed.onActivate();
}

bool raiseCatcher(InputCatcher& catcher) {
    auto& s = stack();
    auto it = find(&catcher);
    if (it == s.end()) return false;
    std::unique_ptr<InputCatcher> owned = std::move(*it);
    s.erase(it);
    s.push_back(std::move(owned));
    ++stackGeneration;
    catcher.onActivate();
    return true;
}

void popCatcher() {
    auto& s = stack();
    if (s.empty()) return;
    // Take it off first: its destructor may look at the stack.
    std::unique_ptr<InputCatcher> top = std::move(s.back());
    s.pop_back();
    ++stackGeneration;
    dispose(std::move(top));
    if (!s.empty()) s.back()->onActivate();
}

void popAllCatchers() {
    while (!stack().empty())
        popCatcher();
}

bool removeCatcher(InputCatcher* catcher) {
    auto& s = stack();
    auto it = find(catcher);
    if (it == s.end()) return false;
    const bool wasTop = (it + 1 == s.end());
    std::unique_ptr<InputCatcher> owned = std::move(*it);
    s.erase(it);
    ++stackGeneration;
    dispose(std::move(owned));
    if (wasTop && !s.empty()) s.back()->onActivate();
    return true;
}

namespace {
// While it lives, catchers taken off the stack are kept: a dispatch may close
// the catcher whose handler is running (the console's commands too).
class DispatchScope {
public:
    DispatchScope() { ++dispatchDepth; }
    ~DispatchScope() {
        if (--dispatchDepth == 0) std::exchange(closed(), {}).clear();
    }
    DispatchScope(const DispatchScope&) = delete;
    DispatchScope& operator=(const DispatchScope&) = delete;
};

// Offers something to the catchers from the top down until one consumes it.
template <class Offer>
void offerDownTheStack(Offer offer) {
    auto& s = stack();
    const unsigned long long generation = stackGeneration;
    for (size_t i = s.size(); i-- > 0;) {
        const bool consumed = offer(*s[i]);
        // A catcher may push or pop (even itself); the walk ends there.
        if (consumed || generation != stackGeneration) return;
    }
}
}  // namespace

void dispatchKey(KeyEvent e) {
    const DispatchScope scope;
    if (consoleHandleKey(e)) return;
    offerDownTheStack([e](InputCatcher& c) { return c.handleKey(e); });
}

void dispatchMouse(const MouseEvent& e) {
    if (consoleCatching()) return;
    const DispatchScope scope;
    offerDownTheStack([&e](InputCatcher& c) { return c.handleMouse(e); });
}

void drawTopCatcher() {
    // A catcher may close itself while it draws (a computer's or a replay's
    // turn ending): it is destroyed once its draw has returned.
    const DispatchScope scope;
    if (!stack().empty()) stack().back()->draw();
}

InputCatcher* topCatcher() { return stack().empty() ? nullptr : stack().back().get(); }
size_t catcherCount() { return stack().size(); }
InputCatcher* catcherAt(size_t indexFromBottom) {
    return indexFromBottom < stack().size() ? stack()[indexFromBottom].get() : nullptr;
}
bool isOnStack(const InputCatcher* catcher) { return find(catcher) != stack().end(); }

}  // namespace corvane
