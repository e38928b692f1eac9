/*
 * Runs one tutorial at a time over an ordinary match. startTutorial() checks script and map, puts
 * the match keeper aside and starts the match. From then on the frame, the step query and the
 * heard events go through catchUp(), which turns new entries of the match's record into deeds, and
 * offer(), which moves on when a deed completes the current step. They reach the shared run by
 * activeRun(), which is null unless the tutorial's match is in place. When that match ends, the
 * run is dropped and the keeper put back.
 */
#include "game/ui/tutorial.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "corvane/console.h"
#include "game/actions/action.h"
#include "game/content/map_file.h"
#include "game/content/tutorial_file.h"
#include "game/map/cell.h"
#include "game/map/game_map.h"
#include "game/match/match.h"
#include "game/match/match_keeper.h"
#include "game/objects/building.h"
#include "game/objects/player.h"
#include "game/objects/rule_events.h"
#include "game/objects/seat.h"
#include "game/objects/unit.h"
#include "game/ui/tutorial_box.h"

namespace varnholt {

namespace {

// The player who learns: the one at the keyboard.
constexpr int32_t learnerId = 1;

struct TutorialRun {
    TutorialScript script;
    // Index into the script's steps; equal to their number once all are done.
    size_t step = 0;
    // Set once its match is in place: the match it replaces ends first.
    bool begun = false;
    size_t actionsSeen = 0;  // of the match's record
    // Whatever kept matches before (the autosave), put back when it ends.
    MatchKeeper* keeper = nullptr;
    TutorialBox box;
};

std::unique_ptr<TutorialRun> run;

// A run still being set up, or one with no map in play, counts as none, so callers need only test
// for null.
TutorialRun* activeRun() { return run && run->begun && currentMap() ? run.get() : nullptr; }

void endRun() {
    if (!run) return;
    setMatchKeeper(run->keeper);
    run.reset();
}

void showStep(TutorialRun& r) {
    const size_t count = r.script.steps.size();
    if (r.step >= count) {
        corvane::consolePrint("Tutorial done.");
        return;
    }
    const TutorialStep& step = r.script.steps[r.step];
    r.box.show(step, r.step + 1, count);
    corvane::consolePrint("Tutorial step " + std::to_string(r.step + 1) + " of " + std::to_string(count) + ": " +
                          step.title);
}

void offer(TutorialRun& r, const TutorialDone& done) {
    // With every step done there is nothing left to compare with, and the index must not grow past
    // the number of steps. One deed moves on by one step at most, even if the next step asks for
    // the same.
    if (r.step >= r.script.steps.size() || !completesStep(r.script.steps[r.step], done)) return;
    ++r.step;
    showStep(r);
}

TutorialPlace placeOf(const Cell& cell) { return {cell.x(), cell.y()}; }

// What an applied action did, in the tutorial's words. A card is told by the
// rules once it took effect (an action that plays one may fail).
std::optional<TutorialDone> deedOf(const Action& action) {
    // Moves, attacks and bombardments are told by their target, the other deeds that have a place
    // by the action's own x and y.
    const TutorialPlace at{action.x, action.y}, target{action.targetX, action.targetY};
    switch (action.kind) {
        case ActionKind::move: return TutorialDone{TutorialDeed::move, target};
        case ActionKind::attack: return TutorialDone{TutorialDeed::attack, target};
        case ActionKind::bombard: return TutorialDone{TutorialDeed::bombard, target};
        case ActionKind::ambush: return TutorialDone{TutorialDeed::ambush, at};
        // Only the order to capture; the building having become the learner's is a deed of its
        // own, told by tutorialHeardCapture().
        case ActionKind::capture: return TutorialDone{TutorialDeed::capture, at};
        case ActionKind::endUnit: return TutorialDone{TutorialDeed::endUnit, at};
        case ActionKind::produce: return TutorialDone{TutorialDeed::produce, at};
        case ActionKind::drawCards: return TutorialDone{TutorialDeed::drawCards, std::nullopt};
        case ActionKind::endTurn: return TutorialDone{TutorialDeed::endTurn, std::nullopt};
        case ActionKind::playCard:
        case ActionKind::edit: return std::nullopt;
    }
    return std::nullopt;
}

// The learner's actions applied since the last look, in order: before an
// event of the rules is weighed, the action that raised it is.
void catchUp(TutorialRun& r) {
    const std::vector<Action>& actions = matchRecord().actions;
    // A move taken back has left the record.
    r.actionsSeen = std::min(r.actionsSeen, actions.size());
    // With 5 seen and the record cut back to 4, the look goes on from index 4; steps already
    // gained stay gained.
    for (; r.actionsSeen < actions.size(); ++r.actionsSeen) {
        const Action& action = actions[r.actionsSeen];
        // The other players' actions count as seen but complete nothing.
        if (action.player != learnerId) continue;
        if (const std::optional<TutorialDone> done = deedOf(action)) offer(r, *done);
    }
}

bool ownedByLearner(const PlayerOwned& object) { return object.owner() && object.owner()->id() == learnerId; }

bool inside(const corvane::platform::TextRect& rect, int32_t x, int32_t y) {
    return x >= rect.left && x < rect.right && y >= rect.top && y < rect.bottom;
}

}  // namespace

bool startTutorial(const std::string& fileName) {
    const auto fail = [&fileName](const std::string& reason) {
        corvane::consolePrint("Failed to load " + fileName + ": " + reason + ".");
        return false;
    };
    // Built aside: until the last check has passed, neither the shared run nor the keeper is
    // touched, so a failure leaves a tutorial already on as it was.
    auto made = std::make_unique<TutorialRun>();
    std::string reason;
    if (!readTutorialFile(fileName, made->script, reason)) return fail(reason);
    std::unique_ptr<GameMap> map = loadMap(made->script.map);
    if (!map) return fail("its map " + made->script.map + " does not load");
    if (map->playerCount() < 2) return fail("its map has nobody to play against");
    for (size_t i = 0; i < made->script.steps.size(); ++i)
        if (const auto& place = made->script.steps[i].place; place && !map->cellAt(place->x, place->y))
            return fail("step " + std::to_string(i + 1) + " has a place off its map");
    for (int32_t id = 1; id <= map->playerCount(); ++id)
        map->player(id)->seat = id == learnerId ? Seat{} : Seat{true, ComputerLevel::passive};
    // A tutorial on now goes with its match, which this one replaces.
    endRun();
    // Read only after endRun(): while an earlier tutorial is on the keeper is null, and
    // remembering that would leave later matches without one.
    made->keeper = matchKeeper();
    setMatchKeeper(nullptr);
    run = std::move(made);
    startMatch(std::move(map));
    run->begun = true;
    // Whatever the record holds at the start is passed over; only later actions are weighed.
    run->actionsSeen = matchRecord().actions.size();
    showStep(*run);
    return true;
}

bool tutorialRunning() { return activeRun() != nullptr; }

size_t tutorialStep() {
    TutorialRun* r = activeRun();
    if (!r) return 0;
    catchUp(*r);
    return r->step;
}

size_t tutorialStepCount() {
    const TutorialRun* r = activeRun();
    return r ? r->script.steps.size() : 0;
}

const TutorialBox* tutorialBox() {
    const TutorialRun* r = activeRun();
    return r ? &r->box : nullptr;
}

void skipTutorial() {
    if (activeRun()) returnToTitle();
}

bool tutorialTakesClick(int32_t x, int32_t y) {
    TutorialRun* r = activeRun();
    // Once all steps are done the box is no longer drawn, so a click there is left to the map.
    if (!r || r->step >= r->script.steps.size() || !inside(r->box.bounds(), x, y)) return false;
    // Leaving for the title can free the run, so r must not be used after this.
    if (inside(r->box.skipButton(), x, y)) skipTutorial();
    return true;
}

void tutorialHeardStrike(const Unit& striker, const Strike& strike) {
    TutorialRun* r = activeRun();
    if (!r) return;
    catchUp(*r);
    // The learner must be the one struck, and the place is the cell of the unit striking back.
    if (strike.kind == StrikeKind::counterAttack && strike.struck && ownedByLearner(*strike.struck) && striker.cell())
        offer(*r, {TutorialDeed::counterAttack, placeOf(*striker.cell())});
}

void tutorialHeardCapture(const Building& building) {
    TutorialRun* r = activeRun();
    if (!r) return;
    catchUp(*r);
    if (ownedByLearner(building) && building.cell()) offer(*r, {TutorialDeed::captured, placeOf(*building.cell())});
}

void tutorialHeardCard(const Player& player, const Cell& target) {
    TutorialRun* r = activeRun();
    if (!r) return;
    catchUp(*r);
    if (player.id() == learnerId) offer(*r, {TutorialDeed::playCard, placeOf(target)});
}

void tutorialFrame() {
    TutorialRun* r = activeRun();
    if (!r) return;
    catchUp(*r);
    if (r->step < r->script.steps.size()) r->box.draw();
}

void tutorialMatchEnding() {
    // While startTutorial() replaces a match, the new run is already set but not begun: the match
    // ending then is the old one, and the run must outlive it.
    if (run && run->begun) endRun();
}

}  // namespace varnholt
