#include "corvane/input_stack.h"

#include <algorithm>
#include <cwctype>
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

void updateTopCatcher() {
    // A catcher may close itself while it updates (a computer's or a replay's
    // turn ending): it is destroyed once its update has returned.
    const DispatchScope scope;
    if (!stack().empty()) stack().back()->update();
}

void drawTopCatcher() {
    const DispatchScope scope;
    if (!stack().empty()) stack().back()->draw();
}

namespace {
// The keys a help line names, each in lower case: "Arrows, left click" is
// up, down, left, right and left click.
std::vector<std::wstring> keysNamed(const std::wstring& keys) {
    std::vector<std::wstring> named;
    size_t start = 0;
    while (start <= keys.size()) {
        size_t end = keys.find(L", ", start);
        if (end == std::wstring::npos) end = keys.size();
        std::wstring key = keys.substr(start, end - start);
        for (wchar_t& c : key)
            c = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c)));
        if (key == L"arrows")
            named.insert(named.end(), {L"up", L"down", L"left", L"right"});
        else
            named.push_back(key);
        start = end + 2;
    }
    return named;
}
}  // namespace

std::vector<KeyHelp::Line> keyHelpOfStack() {
    std::vector<KeyHelp::Line> lines;
    std::vector<std::wstring> taken;  // by the catchers above
    auto& s = stack();
    for (size_t i = s.size(); i-- > 0;) {
        const KeyHelp help = s[i]->keyHelp();
        std::vector<std::wstring> takenHere;
        for (const KeyHelp::Line& line : help.lines) {
            const std::vector<std::wstring> named = keysNamed(line.keys);
            takenHere.insert(takenHere.end(), named.begin(), named.end());
            const bool shadowed = std::any_of(named.begin(), named.end(), [&taken](const std::wstring& key) {
                return std::find(taken.begin(), taken.end(), key) != taken.end();
            });
            if (!shadowed) lines.push_back(line);
        }
        taken.insert(taken.end(), takenHere.begin(), takenHere.end());
        if (!help.passesOtherKeys) break;
    }
    return lines;
}

InputCatcher* topCatcher() { return stack().empty() ? nullptr : stack().back().get(); }
size_t catcherCount() { return stack().size(); }
InputCatcher* catcherAt(size_t indexFromBottom) {
    return indexFromBottom < stack().size() ? stack()[indexFromBottom].get() : nullptr;
}
bool isOnStack(const InputCatcher* catcher) { return find(catcher) != stack().end(); }

}  // namespace corvane
