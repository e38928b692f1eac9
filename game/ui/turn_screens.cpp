#include "game/ui/turn_screens.h"

#include "corvane/clock.h"
#include "corvane/input_stack.h"
#include "corvane/screen_state.h"
#include "corvane/text_utils.h"
#include "game/actions/match_summary.h"
#include "game/match/match.h"
#include "game/objects/player.h"

namespace varnholt {

using namespace corvane;

namespace {
const Color white{1, 1, 1, 1};
const Color headerColour{0.7f, 0.7f, 0.7f, 1};
// The summary table of the victory screen, in picture pixels.
constexpr int tableMargin = 20, nameColumn = 100, tableGap = 40, rowHeight = 22;

// "Player <id of the player on turn><rest>"
std::string playerLine(const char* rest) {
    std::string line = "Player ";
    appendInt(line, currentPlayer() ? currentPlayer()->id() : 0);
    return line + rest;
}

// A black sprite over the whole window.
void coverWindow(GameSprite& sprite) {
    loadSprite(sprite, L"blackpixel.bmp");
    const Size client = clientSize();
    sprite.scaleX = static_cast<float>(client.width);
    sprite.scaleY = static_cast<float>(client.height);
}

// Every victory screen shows these; a new one overwrites them.
GameSprite victorySprite;
std::string victoryText;
}  // namespace

AdvanceScreen::AdvanceScreen() {
    coverWindow(blackSprite_);
    text_ = playerLine(" please press space.");
    font_ = createFont(20, L"Consolas");
    const Size screen = screenSize();
    textRect_ = {0, 0, screen.width, screen.height};
    setMapDrawing(false);
}

void AdvanceScreen::draw() {
    queueScreenSprite(blackSprite_);
    font_->draw(std::string_view(text_), textRect_, platform::TextCenter | platform::TextVCenter, white);
}

bool AdvanceScreen::handleKey(KeyEvent e) {
    if (e.key == vk::Space) close();
    return true;
}

bool AdvanceScreen::handleMouse(const MouseEvent& e) {
    if (e.kind == MouseEvent::Kind::LeftClick) return handleKey(KeyEvent{vk::Space, 1, true});
    return true;
}

void AdvanceScreen::close() {
    setMapDrawing(true);
    // By identity: a catcher opened above the screen (from the console) may
    // pass Space down to it, and must not be the one that goes.
    removeCatcher(this);
}

WinScreen::WinScreen() {
    coverWindow(victorySprite);
    victorySprite.position = {0, 0, victorySprite.position.z};
    victoryText = playerLine(" wins!");
    openedAt_ = clockMillis();
    setMapDrawing(false);
}

const std::string& WinScreen::text() { return victoryText; }

void WinScreen::summarize() {
    summarized_ = true;
    // Objects made from other definitions than the record's would replay
    // differently: no table then.
    if (definitionsReplacedDuringMatch()) return;
    const std::vector<PlayerSummary> players = summarizeMatch(matchRecord());
    if (players.empty()) return;
    rows_.push_back({"", "", "Units", "Units", "Buildings", "Glory"});
    rows_.push_back({"", "Turns", "made", "lost", "captured", "earned"});
    rowColours_.assign(2, headerColour);
    for (const PlayerSummary& player : players) {
        std::string name = "Player ";
        appendInt(name, player.player);
        std::vector<std::string> row{name};
        for (const int64_t value : {int64_t{player.turns}, int64_t{player.unitsMade}, int64_t{player.unitsLost},
                                    int64_t{player.buildingsCaptured}, player.gloryEarned}) {
            row.emplace_back();
            appendInt(row.back(), value);
        }
        rows_.push_back(std::move(row));
        rowColours_.push_back(playerColour(player.player));
    }
}

void WinScreen::draw() {
    if (!summarized_) summarize();
    queueScreenSprite(victorySprite);
    const int width = static_cast<int>(victorySprite.scaleX), height = static_cast<int>(victorySprite.scaleY);
    const platform::TextRect rect{0, 0, width, height};
    largeFont().draw(std::string_view(victoryText), rect, platform::TextCenter | platform::TextVCenter, white);
    // The table under the winner's line, its first column wider for the names.
    Font& font = mediumFont();
    const int columnWidth = (width - 2 * tableMargin - nameColumn) / 5;
    int top = height / 2 + tableGap;
    for (size_t row = 0; row < rows_.size(); ++row) {
        int left = tableMargin;
        for (size_t column = 0; column < rows_[row].size(); ++column) {
            const int cellWidth = column == 0 ? nameColumn : columnWidth;
            font.draw(std::string_view(rows_[row][column]),
                      platform::TextRect{left, top, left + cellWidth, top + rowHeight},
                      column == 0 ? 0u : platform::TextCenter, rowColours_[row]);
            left += cellWidth;
        }
        top += rowHeight;
    }
}

bool WinScreen::handleKey(KeyEvent e) {
    const bool leaves = e.key == vk::Space || e.key == vk::Enter;
    if (leaves && clockMillis() - openedAt_ >= readingMillis) returnToTitle();
    return true;
}

bool WinScreen::handleMouse(const MouseEvent& e) {
    if (e.kind == MouseEvent::Kind::LeftClick) return handleKey(KeyEvent{vk::Enter, 1, true});
    return true;
}

}  // namespace varnholt
