#include "corvane/input_stack.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "corvane/console.h"

namespace corvane {

namespace {
std::vector<std::unique_ptr<InputCatcher>>& stack() {
    static std::vector<std::unique_ptr<InputCatcher>> catchers;
    return catchers;
}

// Bumped on every change, so that a key walk can tell the stack moved under it.
unsigned long long stackGeneration = 0;

auto find(const InputCatcher* catcher) {
    auto& s = stack();
    return std::find_if(s.begin(), s.end(), [catcher](const auto& owned) { return owned.get() == catcher; });
}
}  // namespace

void pushCatcher(InputCatcher* catcher) {
    if (!catcher) return;
    auto& s = stack();
    std::unique_ptr<InputCatcher> owned;
    if (auto it = find(catcher); it != s.end()) {
        owned = std::move(*it);
        s.erase(it);
    } else {
        owned.reset(catcher);
    }
    s.push_back(std::move(owned));
    ++stackGeneration;
    catcher->onActivate();
}

void popCatcher() {
    auto& s = stack();
    if (s.empty()) return;
    // Take it off first: its destructor may look at the stack.
    std::unique_ptr<InputCatcher> top = std::move(s.back());
    s.pop_back();
    ++stackGeneration;
    top.reset();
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
    owned.reset();
    if (wasTop && !s.empty()) s.back()->onActivate();
    return true;
}

namespace {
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
    if (consoleHandleKey(e)) return;
    offerDownTheStack([e](InputCatcher& c) { return c.handleKey(e); });
}

void dispatchMouse(const MouseEvent& e) {
    if (consoleCatching()) return;
    offerDownTheStack([&e](InputCatcher& c) { return c.handleMouse(e); });
}

void drawTopCatcher() {
    if (!stack().empty()) stack().back()->draw();
}

InputCatcher* topCatcher() { return stack().empty() ? nullptr : stack().back().get(); }
size_t catcherCount() { return stack().size(); }
InputCatcher* catcherAt(size_t indexFromBottom) {
    return indexFromBottom < stack().size() ? stack()[indexFromBottom].get() : nullptr;
}
bool isOnStack(const InputCatcher* catcher) { return find(catcher) != stack().end(); }

}  // namespace corvane
