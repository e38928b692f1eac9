// The victory screen's summary: what each player did, replayed from the
// match's record.

#include "game/actions/match_summary.h"

#include <gtest/gtest.h>

#include "game/content/definitions_loader.h"
#include "game/match/match_state.h"
#include "tests/rules/battlefield.h"

namespace varnholt::testing_rules {
namespace {

class MatchSummaryTest : public Battlefield {};

Action act(ActionKind kind, int32_t player, int32_t x, int32_t y, int32_t targetX = 0, int32_t targetY = 0,
           int32_t value = 0) {
    Action action;
    action.kind = kind;
    action.player = player;
    action.x = x;
    action.y = y;
    action.targetX = targetX;
    action.targetY = targetY;
    action.value = value;
    return action;
}

// An airship kills a militia, both sides build, and a ranger takes the
// enemy headquarters (made weak enough for one step), which ends the match
// and takes the loser's last militia with it. After each action the summary
// counts exactly what has happened so far.
TEST_F(MatchSummaryTest, TheSummaryCountsWhatTheRecordDidSoFar) {
    ASSERT_TRUE(loadDefinitions(std::string(VARNHOLT_DATA_DIR) + "/info.xml"));
    buildingDefinitions()[0].health = 30;  // the ranger (attack 7) takes 35 a step
    makeMap(8, 3);
    map_->placeNewBuilding(0, 1, 0, 1);  // headquarters: income 100
    map_->placeNewBuilding(0, 2, 7, 1);
    map_->placeNewBuilding(4, 2, 7, 2);  // barracks: income 25
    map_->placeNewUnit(10, 1, 3, 1);     // airship, attack 13
    map_->placeNewUnit(1, 1, 6, 1);      // ranger
    map_->placeNewUnit(0, 2, 4, 1);      // militia, health 10, defense 1
    playMatch();

    //                        player, turns, made, lost, captured, glory earned
    const PlayerSummary none1{1, 1, 0, 0, 0, 100}, none2{2, 0, 0, 0, 0, 0};
    const struct {
        const char* what;
        Action action;
        PlayerSummary one, two;
    } steps[] = {
        {"the airship kills the militia", act(ActionKind::attack, 1, 3, 1, 4, 1), none1, {2, 0, 0, 1, 0, 0}},
        {"a militia from the headquarters",
         act(ActionKind::produce, 1, 0, 1, 0, 0, 0),
         {1, 1, 1, 0, 0, 100},
         {2, 0, 0, 1, 0, 0}},
        {"player 2's first turn", act(ActionKind::endTurn, 1, 0, 0), {1, 1, 1, 0, 0, 100}, {2, 1, 0, 1, 0, 125}},
        {"a militia from the barracks",
         act(ActionKind::produce, 2, 7, 2, 0, 0, 0),
         {1, 1, 1, 0, 0, 100},
         {2, 1, 1, 1, 0, 125}},
        {"player 1's second turn", act(ActionKind::endTurn, 2, 0, 0), {1, 2, 1, 0, 0, 200}, {2, 1, 1, 1, 0, 125}},
        {"the ranger onto the headquarters",
         act(ActionKind::move, 1, 6, 1, 7, 1),
         {1, 2, 1, 0, 0, 200},
         {2, 1, 1, 1, 0, 125}},
        {"the capture that wins", act(ActionKind::capture, 1, 7, 1), {1, 2, 1, 0, 1, 200}, {2, 1, 1, 2, 0, 125}},
    };
    EXPECT_EQ(summarizeMatch(matchRecord()), (std::vector<PlayerSummary>{none1, none2})) << "the first turn";
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        ASSERT_TRUE(applyAction(step.action).applied);
        GameMap* const shown = currentMap();
        const uint64_t hash = matchStateHash();
        const size_t actions = matchRecord().actions.size();
        EXPECT_EQ(summarizeMatch(matchRecord()), (std::vector<PlayerSummary>{step.one, step.two}));
        EXPECT_EQ(currentMap(), shown) << "the match in place is back";
        EXPECT_EQ(matchStateHash(), hash);
        EXPECT_EQ(matchRecord().actions.size(), actions);
    }
    EXPECT_FALSE(player(2).alive());
}

TEST_F(MatchSummaryTest, ARecordWithoutAStartSumsUpNothing) {
    MatchRecord record;
    record.start = "<NotAMatch/>";
    EXPECT_TRUE(summarizeMatch(record).empty());
}

}  // namespace
}  // namespace varnholt::testing_rules
