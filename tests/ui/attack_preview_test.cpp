/*
 * Checks the text that foretells a strike against both a written line and what the strike then
 * does. Each table row gets fresh program state and a small map with two units on it; the preview
 * is taken, the strike is applied as an action, and the same sentence is rebuilt from the health
 * left behind. The preview has to come first, because applying the action changes the health it
 * reports.
 */
#include "game/cursors/attack_preview.h"

#include <gtest/gtest.h>

#include <string>

#include "game/actions/action_layer.h"
#include "game/app/headless_game.h"
#include "game/content/definitions_loader.h"
#include "game/objects/object_watch.h"
#include "game/objects/player.h"
#include "tests/ui/match_fixture.h"

namespace varnholt {
namespace {

// The shipped units: 0 Militia, 1 Ranger, 3 Tank, 4 Mortar, 10 Airship.
constexpr int32_t militia = 0, ranger = 1, tank = 3, mortar = 4, airship = 10;

struct PreviewCase {
    const char* what;
    int32_t attacker, target;
    int32_t apart;                // cells between them along a row
    int32_t attackerHealth = -1;  // -1 keeps the definition's
    int32_t targetHealth = -1;
    StrikeAim aim = StrikeAim::attack;
    const char* line = "";
};

class AttackPreviewTest : public testing_ui::MatchTest {
protected:
    // The reference is taken before the unique_ptr is moved into the map, and it is good only
    // while the unit exists.
    Unit& place(int32_t id, int32_t playerId, int32_t x, int32_t health) {
        std::unique_ptr<Unit> unit = createUnit(id);
        EXPECT_TRUE(unit);
        if (health >= 0) unit->health = health;
        Unit& placed = *unit;
        EXPECT_TRUE(map().placeOwned(std::move(unit), playerId, x, 1));
        placed.startTurn();
        return placed;
    }
};

// "<name> <health> -> <after>" from what a strike left of a unit.
std::string outcome(const std::string& name, int32_t before, const ObjectWatch& watch) {
    // A watch whose object is gone gives null here, which reads as "destroyed"; the name and old
    // health are passed in because the unit can no longer supply them.
    const auto* unit = dynamic_cast<const Unit*>(watch.object());
    return name + " " + std::to_string(before) + " -> " + (unit ? std::to_string(unit->health) : "destroyed");
}

TEST_F(AttackPreviewTest, PreviewIsWhatTheStrikeDoes) {
    // The rows with a target health of 9 sit on a boundary: a strike that takes Militia from 10 to
    // 1 takes one with 9 to 0, which must read as destroyed.
    const PreviewCase cases[] = {
        {"counter-attack", tank, militia, 1, -1, -1, StrikeAim::attack, "Militia 10 -> 1, strikes back: Tank 16 -> 15"},
        {"a weak attack, a strong answer", militia, ranger, 1, -1, -1, StrikeAim::attack,
         "Ranger 10 -> 7, strikes back: Militia 10 -> 4"},
        {"out of the target's range", ranger, militia, 2, -1, -1, StrikeAim::attack, "Militia 10 -> 4"},
        {"out of range from inside", mortar, militia, 2, -1, -1, StrikeAim::attack, "Militia 10 -> 1"},
        {"a kill draws no answer", tank, militia, 1, -1, 9, StrikeAim::attack, "Militia 9 -> destroyed"},
        {"the answer kills", militia, tank, 1, 1, -1, StrikeAim::attack,
         "Tank 16 -> 15, strikes back: Militia 1 -> destroyed"},
        {"bombardment draws no answer", airship, tank, 1, -1, -1, StrikeAim::bombard, "Tank 16 -> 9"},
        {"bombarded to exactly 0", mortar, militia, 3, -1, 9, StrikeAim::bombard, "Militia 9 -> destroyed"},
        {"bombarded below 0", mortar, militia, 2, -1, 5, StrikeAim::bombard, "Militia 5 -> destroyed"},
    };
    for (const PreviewCase& c : cases) {
        SCOPED_TRACE(c.what);
        resetProgramState();
        ASSERT_TRUE(loadDefinitions(std::string(VARNHOLT_DATA_DIR) + "/info.xml"));
        makeMap(12, 3);
        Unit& attacker = place(c.attacker, 1, 1, c.attackerHealth);
        // Three cells apart puts the attacker at column 1 and the target at column 4.
        Unit& target = place(c.target, 2, 1 + c.apart, c.targetHealth);
        start();
        Cell& at = *target.cell();
        const std::string preview = attackPreview(attacker, target, c.aim);
        EXPECT_EQ(preview, c.line);

        // Copied before the strike, since either unit may be destroyed by it.
        const std::string attackerName = attacker.name, targetName = target.name;
        const int32_t attackerBefore = attacker.health, targetBefore = target.health;
        const ObjectWatch attackerWatch(attacker), targetWatch(target);
        const Action strike = c.aim == StrikeAim::bombard ? bombardAction(attacker, at) : attackAction(attacker, at);
        ASSERT_TRUE(isLegal(strike));
        applyAction(strike);
        // Below, the attacker's health is read only if its watch still holds it; a Tank still at
        // 16 adds no answer to the text.
        std::string happened = outcome(targetName, targetBefore, targetWatch);
        // A counter-attack always takes at least 1.
        if (!attackerWatch.object() || attacker.health != attackerBefore)
            happened += ", strikes back: " + outcome(attackerName, attackerBefore, attackerWatch);
        EXPECT_EQ(preview, happened);
    }
}

}  // namespace
}  // namespace varnholt
