/*
 * Shows the settings as a list of labelled lines and changes them one step at a time. A key or a
 * choice ends in step(), which takes shownSettings(), lets steppedSetting() work out the new
 * values, hands them to changeSettings() and builds the lines again. The menu holds no copy of the
 * settings; it remembers only what its full-screen line says, so that update() can notice a change
 * made elsewhere.
 */
#include "game/ui/settings_menu.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <string>

#include "corvane/application.h"
#include "corvane/draw_state.h"
#include "corvane/renderer.h"
#include "game/settings/game_settings.h"
#include "game/ui/overlay_sprites.h"

namespace varnholt {

using namespace corvane;
using platform::PictureScaling;

namespace {
constexpr std::array<int32_t, 5> volumes = {0, 25, 50, 75, 100};
// 0 is shown as "off" and comes last: Right goes from 120 to off, then round to 30.
constexpr std::array<int32_t, 4> caps = {30, 60, 120, 0};
constexpr std::array<int32_t, 4> speeds = {
    static_cast<int32_t>(ComputerSpeed::slow), static_cast<int32_t>(ComputerSpeed::normal),
    static_cast<int32_t>(ComputerSpeed::fast), static_cast<int32_t>(ComputerSpeed::instant)};

// The next (or previous) of `choices` after `value`, wrapping; the first
// for a value that is none of them.
template <size_t n>
int32_t stepped(const std::array<int32_t, n>& choices, int32_t value, int32_t by) {
    const auto at = std::find(choices.begin(), choices.end(), value);
    // A volume of 30, for instance, goes to 0 whichever way it is stepped.
    if (at == choices.end()) return choices.front();
    const auto index = static_cast<int32_t>(std::distance(choices.begin(), at));
    const int32_t count = static_cast<int32_t>(n);
    // Adding count keeps the index from going negative: in caps, stepping back from 30 gives (-1 %
    // 4 + 4) % 4 = 3, the last choice.
    return choices[static_cast<size_t>(((index + by) % count + count) % count)];
}

std::wstring onOff(bool on) { return on ? L"on" : L"off"; }
std::wstring orOff(int32_t value) { return value == 0 ? L"off" : std::to_wstring(value); }

const wchar_t* speedWord(ComputerSpeed speed) {
    switch (speed) {
        case ComputerSpeed::slow: return L"slow";
        case ComputerSpeed::normal: return L"normal";
        case ComputerSpeed::fast: return L"fast";
        case ComputerSpeed::instant: return L"instant";
    }
    // Reached only by a value outside the enum, which a cast from a number can produce.
    return L"normal";
}
}  // namespace

bool fullScreenShown() {
    const Renderer* renderer = activeRenderer();
    return renderer ? renderer->fullScreen() : currentSettings().fullScreen;
}

Settings shownSettings() {
    Settings shown = currentSettings();
    // The stored value may differ from the window after F5. Toggling from the stored one could
    // then ask for the state the window already has, and the line would contradict the screen.
    shown.fullScreen = fullScreenShown();
    return shown;
}

// Works on its own copy and applies nothing; an id that names no setting gives the settings back
// unchanged. Settings with two values flip whichever way `by` points.
Settings steppedSetting(Settings s, int32_t id, int32_t by) {
    switch (id) {
        case SettingsMenu::music: s.musicVolume = stepped(volumes, s.musicVolume, by); break;
        case SettingsMenu::effects: s.effectsVolume = stepped(volumes, s.effectsVolume, by); break;
        case SettingsMenu::fullScreen: s.fullScreen = !s.fullScreen; break;
        case SettingsMenu::frameCap: s.frameCap = stepped(caps, s.frameCap, by); break;
        case SettingsMenu::scaling:
            s.scaling = s.scaling == PictureScaling::Fit ? PictureScaling::WholeMultiples : PictureScaling::Fit;
            break;
        case SettingsMenu::markers: s.emblems = !s.emblems; break;
        case SettingsMenu::messageLine: s.messageLine = !s.messageLine; break;
        case SettingsMenu::computerSpeed:
            s.computerSpeed = static_cast<ComputerSpeed>(stepped(speeds, static_cast<int32_t>(s.computerSpeed), by));
            break;
        default: break;
    }
    return s;
}

SettingsMenu::SettingsMenu() : FullScreenMenu(L"Settings") {}

void SettingsMenu::addItems() {
    const Settings s = shownSettings();
    addItem(L"Music volume: " + orOff(s.musicVolume), music);
    addItem(L"Effects volume: " + orOff(s.effectsVolume), effects);
    addItem(L"Full screen: " + onOff(s.fullScreen), fullScreen);
    // Taken from the same `s` as the label above, so update() compares the window with what the
    // line really says.
    labelledFullScreen_ = s.fullScreen;
    addItem(L"Frame cap: " + orOff(s.frameCap), frameCap);
    addItem(std::wstring(L"Window scaling: ") + (s.scaling == PictureScaling::Fit ? L"fit" : L"whole multiples"),
            scaling);
    addItem(std::wstring(L"Player markers: ") + (s.emblems ? L"colour and emblem" : L"colour only"), markers);
    addItem(L"Message line: " + onOff(s.messageLine), messageLine);
    addItem(std::wstring(L"Computer speed: ") + speedWord(s.computerSpeed), computerSpeed);
    addItem(L"Back", exitId);
}

bool SettingsMenu::handleKey(KeyEvent e) {
    const MenuItem* selected = selectedItem();
    // With nothing selected, Left and Right act as they do on "Back", where step() does nothing.
    const int32_t id = selected ? selected->id : exitId;
    switch (e.key) {
        case vk::Left: step(id, -1); return true;
        case vk::Right: step(id, 1); return true;
        // Unlike the title menu beneath, this one closes.
        default: return UIMenu::handleKey(e);
    }
}

// F5 may change the window while the menu is open: the item that names it
// follows before it is drawn.
void SettingsMenu::update() {
    // Building the lines again also refreshes labelledFullScreen_, so this happens once per change
    // and not in each frame.
    if (fullScreenShown() != labelledFullScreen_) {
        clearItems();
        addItems();
    }
}

KeyHelp SettingsMenu::keyHelp() const {
    return {{{L"Up, Down, wheel", L"move the selection"},
             {L"Enter, left click, Right", L"the setting's next value"},
             {L"Left", L"the setting's value before"},
             {L"Backspace, right click", L"back"}}};
}

void SettingsMenu::choose(int32_t id) {
    if (id == exitId) {
        UIMenu::choose(id);
        return;
    }
    step(id, 1);
}

void SettingsMenu::step(int32_t id, int32_t by) {
    // "Back" has no value: without this, Left or Right on it would send unchanged settings through
    // changeSettings().
    if (id == exitId) return;
    // The change has to come before the lines are rebuilt, because addItems() reads the settings
    // afresh.
    changeSettings(steppedSetting(shownSettings(), id, by));
    // The labels show the new values; the selection stays on its line.
    clearItems();
    addItems();
}

Font& SettingsMenu::itemFont() const { return mediumFont(); }

void SettingsMenu::showPicture(const GameSprite& sprite) { drawOverlaySprite(sprite); }

}  // namespace varnholt
