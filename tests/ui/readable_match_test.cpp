// What a match tells a newcomer: whose turn it is, what just happened, what
// things cost, and the questions asked before a turn or a match is given up.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "corvane/clock.h"
#include "corvane/console.h"
#include "corvane/input_stack.h"
#include "corvane/text_utils.h"
#include "corvane/user_folders.h"
#include "game/actions/action_layer.h"
#include "game/cards/card.h"
#include "game/cards/card_effect.h"
#include "game/cards/card_kind.h"
#include "game/cursors/map_cursor.h"
#include "game/cursors/targeting_cursors.h"
#include "game/match/match.h"
#include "game/objects/player.h"
#include "game/saves/save_file.h"
#include "game/ui/card_menu.h"
#include "game/ui/combat_flash.h"
#include "game/ui/confirm_dialog.h"
#include "game/ui/event_text.h"
#include "game/ui/in_game_menus.h"
#include "game/ui/info_tab.h"
#include "game/ui/match_view.h"
#include "game/ui/message_line.h"
#include "game/ui/title_menu.h"
#include "game/ui/turn_screens.h"
#include "game/ui/turn_strip.h"
#include "tests/ui/match_fixture.h"

namespace varnholt {
namespace {

namespace vk = corvane::vk;

// Compares the text builders with fixed sentences, without a match. Health is shown as 0 when it
// is negative, both before and after the strike; an ambush line leaves the health out, and an
// empty target name turns into "a square".
TEST(EventText, EachKindOfEventHasItsLine) {
    struct Case {
        std::string line, expected;
    };
    // The lowest int is written as -2147483647 - 1 because 2147483648 does not fit an int before
    // the minus is applied.
    const Case cases[] = {
        {strikeLine(StrikeKind::attack, "Rifle", "Tank", 20, 14), "Rifle attacks Tank: Tank 20 -> 14"},
        {strikeLine(StrikeKind::counterAttack, "Tank", "Rifle", 10, 4), "Tank strikes back: Rifle 10 -> 4"},
        {strikeLine(StrikeKind::ambush, "Mortar", "Rifle", 10, 4), "Ambush! Mortar strikes Rifle"},
        {strikeLine(StrikeKind::bombardment, "Mortar", "Tank", 12, -1), "Mortar bombards Tank: Tank 12 -> 0"},
        {strikeLine(StrikeKind::attack, "Rifle", "Militia", 4, -2147483647 - 1),
         "Rifle attacks Militia: Militia 4 -> 0"},
        {strikeLine(StrikeKind::counterAttack, "Tank", "Rifle", -3, -9), "Tank strikes back: Rifle 0 -> 0"},
        {strikeLine(StrikeKind::bombardment, "Mortar", "", 0, 0), "Mortar bombards a square"},
        {destroyedLine("Rifle"), "Rifle is destroyed"},
        {captureLine(1, "Fort"), "Player 1 captures the Fort"},
        {defeatLine(2), "Player 2 is defeated"},
        {cardLine(1, "Rally"), "Player 1 plays Rally"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.line, c.expected);
}

// Sorts cards into kinds by their effects alone; the cards here have no other field set. A card
// without effects counts as guard, so each card gets some kind.
TEST(CardKinds, TheFirstEffectThatTellsDecides) {
    struct Case {
        std::vector<std::shared_ptr<const CardEffect>> effects;
        CardKind kind;
    };
    auto stat = [](int32_t which, int32_t by) {
        return std::make_shared<StatChanger>(which, by, 2, std::vector<int32_t>{});
    };
    const Case cases[] = {
        {{stat(0, 0), stat(0, 3)}, CardKind::strike},  // a first change of 0 only keeps buildings out
        {{stat(0, 0), stat(2, 1), stat(8, 2)}, CardKind::strike},
        {{stat(5, 2)}, CardKind::guard},
        {{stat(6, 6)}, CardKind::guard},
        {{stat(3, 2)}, CardKind::march},
        {{stat(9, 50)}, CardKind::riches},
        {{std::make_shared<GloryRemover>(250)}, CardKind::sabotage},
        {{std::make_shared<CardDiscarder>(2)}, CardKind::sabotage},
        {{std::make_shared<UnitPromoter>(1, 1, std::vector<int32_t>{0})}, CardKind::promote},
        {{std::make_shared<ObjectProducer>(0, 1)}, CardKind::build},
        {{}, CardKind::guard},
    };
    for (const Case& c : cases) {
        Card card;
        card.effects = c.effects;
        // The difference of the two addresses is the index in the table, which names the failing
        // case.
        EXPECT_EQ(cardKind(card), c.kind) << "case " << (&c - cases);
    }
}

// Plays actions in a real match and reads what the player is told from the message line, the
// console, the strip and the dialogs. Units get names and round numbers so that the expected
// sentences can be worked out by hand: a strike takes attack minus defense, and at least 1.
class ReadableMatchTest : public testing_ui::MatchTest {
protected:
    Unit& named(Unit& unit, const std::string& name, int32_t attack, int32_t defense, int32_t health) {
        unit.name = name;
        unit.attack = attack;
        unit.defense = defense;
        // Current and maximum health are set together, so the unit starts unhurt.
        unit.health = unit.maxHealth = health;
        return unit;
    }
    static std::vector<std::string> messages() { return activeMessageLine()->lines(); }
    // The console keeps wide strings, so the line is widened before comparing. It looks for a
    // whole line, not a part of one, anywhere in the console.
    static bool consoleHas(const std::string& line) {
        for (const std::wstring& held : corvane::consoleLines())
            if (held == corvane::widen(line)) return true;
        return false;
    }
    void endTurnFromTheMenu() {
        // Enter opens the terrain menu here because the tests that use this helper leave cell (0,
        // 0) without pieces.
        cursorTo(0, 0);
        press(vk::Enter);  // the terrain menu: "End Turn" first
        ASSERT_NE(top<TerrainMenu>(), nullptr);
        // Chooses "End Turn". Whether the turn is over afterwards depends on the units: a question
        // may be on top instead, and the caller has to check for it.
        press(vk::Enter);
    }
};

TEST_F(ReadableMatchTest, AnAttackAndItsCounterAreToldAndFlashOnBothCells) {
    makeMap(8, 8);
    Unit& rifle = named(unitAt(1, 3, 3), "Rifle", 9, 2, 10);
    named(unitAt(2, 4, 3), "Tank", 8, 3, 20);
    start();
    // The rifle takes 9 - 3 = 6 from the tank, 20 to 14; the tank answers with 8 - 2 = 6, 10 to 4.
    // The second blow hits the cell the first came from, so two strikes still make two flashing
    // cells.
    ASSERT_TRUE(applyAction(attackAction(rifle, cell(4, 3))).applied);
    EXPECT_EQ(messages(),
              (std::vector<std::string>{"Rifle attacks Tank: Tank 20 -> 14", "Tank strikes back: Rifle 10 -> 4"}));
    EXPECT_TRUE(consoleHas("Tank strikes back: Rifle 10 -> 4"));
    EXPECT_EQ(activeCombatFlash()->flashing(), 2u) << "the attacker's cell and the target's";
    // Draws while the flashes are running, so that path is exercised as well.
    runFrames(2);
    drawFrame();

    // Frames last 100 milliseconds, so this lets the full showing time pass on top of the two
    // frames above. The flashes end with time alone, but the lines wait for the player.
    runFrames(MessageLine::showMillis / 100);
    EXPECT_EQ(messages().size(), 2u) << "until player 1 acts again";
    EXPECT_EQ(activeCombatFlash()->flashing(), 0u);
}

TEST_F(ReadableMatchTest, ADestroyedUnitAnAmbushACaptureAndACardAreTold) {
    // With a third player the match goes on after player 2 is defeated, so the card can still be
    // played.
    makeMap(8, 8, 3);
    Unit& rifle = named(unitAt(1, 1, 1), "Rifle", 30, 2, 10);
    named(unitAt(2, 2, 1), "Scout", 1, 0, 5);
    forestAt(6, 3);
    Unit& mortar = named(unitAt(3, 6, 3), "Mortar", 6, 1, 10);
    Unit& walker = named(unitAt(1, 3, 3), "Walker", 2, 2, 10);
    Building& fort = buildingAt(2, 1, 6);
    fort.name = "Fort";
    // Losing the headquarters is what defeats player 2 when the fort is captured.
    player(2).setHeadquarters(&fort);
    Unit& taker = named(unitAt(1, 1, 6), "Taker", 10, 2, 10);
    taker.canCapture = true;
    start();
    // Cone 1 faces -x, from the mortar at (6, 3) along row 3, where the walker goes from (3, 3) to
    // (5, 3). The ambush is set on the unit directly because it is player 1's turn.
    mortar.setAmbush(mortar.ambushCone(1));  // towards the walker's road

    ASSERT_TRUE(applyAction(attackAction(rifle, cell(2, 1))).applied);
    EXPECT_EQ(messages(), (std::vector<std::string>{"Rifle attacks Scout: Scout 5 -> 0", "Scout is destroyed"}))
        << "health shown is never below nothing";

    ASSERT_TRUE(applyAction(moveAction(walker, cell(5, 3))).applied);
    EXPECT_EQ(messages().back(), "Ambush! Mortar strikes Walker");
    // The mortar's attack 6 less the walker's defense 2 takes 4 of its 10 health.
    EXPECT_EQ(walker.health, 6);

    ASSERT_TRUE(applyAction(captureAction(taker)).applied);
    EXPECT_EQ(messages(), (std::vector<std::string>{"Ambush! Mortar strikes Walker", "Player 1 captures the Fort",
                                                    "Player 2 is defeated"}))
        << "the capture first, then what it did";

    auto rally = std::make_unique<Card>();
    rally->name = "Rally";
    // The player takes over the card, so its name has to be set before this call.
    player(1).takeCard(std::move(rally), Player::PileName::hand);
    ASSERT_TRUE(applyAction(playCardAction(0, cell(0, 0))).applied);
    EXPECT_EQ(messages().back(), "Player 1 plays Rally");
}

TEST_F(ReadableMatchTest, TheLastCaptureIsToldBeforeTheFallAndTheVictory) {
    // Two players this time, so taking the headquarters also ends the match and brings up the win
    // screen.
    makeMap(8, 8);
    Building& fort = buildingAt(2, 1, 6);
    fort.name = "Headquarters";
    player(2).setHeadquarters(&fort);
    Unit& taker = named(unitAt(1, 1, 6), "Taker", 10, 2, 10);
    taker.canCapture = true;
    start();
    // The console may already hold lines from starting the match, so the new ones are found by
    // counting from here.
    const size_t before = corvane::consoleLines().size();
    ASSERT_TRUE(applyAction(captureAction(taker)).applied);
    ASSERT_NE(top<WinScreen>(), nullptr);
    EXPECT_EQ(messages(), (std::vector<std::string>{"Player 1 captures the Headquarters", "Player 2 is defeated"}));
    const std::deque<std::wstring>& console = corvane::consoleLines();
    // Stops the test before the two reads below could go past the end.
    ASSERT_GE(console.size(), before + 2);
    EXPECT_EQ(corvane::narrow(console[before]), "Player 1 captures the Headquarters");
    EXPECT_EQ(corvane::narrow(console[before + 1]), "Player 2 is defeated");
}

TEST_F(ReadableMatchTest, AHiddenUnitBombardedStaysUnnamed) {
    makeMap(10, 3);
    Unit& gun = named(unitAt(1, 0, 1), "Mortar", 6, 1, 10);
    gun.canBombard = true;
    // The target is 5 cells away, inside the range of 4 to 5 but out of sight, so the line must
    // not give away that a tank is there.
    gun.minRange = 4;
    gun.maxRange = 5;
    named(unitAt(2, 5, 1), "Tank", 1, 2, 20);  // beyond the gun's sight of 3
    start();
    ASSERT_TRUE(applyAction(bombardAction(gun, cell(5, 1))).applied);
    EXPECT_EQ(messages(), (std::vector<std::string>{"Mortar bombards a square"}));
}

TEST_F(ReadableMatchTest, AComputersBlowsOutOfTheHumansSightAreNotTold) {
    makeMap(14, 3, 3);
    named(unitAt(1, 0, 1), "Rifle", 3, 2, 10);  // sees to x = 3
    Unit& near = named(unitAt(2, 1, 1), "Tank", 9, 3, 20);
    Unit& far = named(unitAt(2, 11, 1), "Gun", 9, 3, 20);
    Unit& stranger = named(unitAt(3, 12, 1), "Scout", 1, 1, 20);
    // The seat is given to the computer before the match starts, so there is one human whose view
    // decides what is told.
    player(2).seat.computer = true;
    start();
    ASSERT_TRUE(applyAction(endTurnAction()).applied);
    ASSERT_EQ(currentPlayer(), &player(2));
    // The computer is on turn, but the screen still belongs to player 1, and it is player 1's
    // sight that counts.
    ASSERT_EQ(viewingPlayer(), &player(1));

    // The units strike directly instead of through the action layer, so the telling has to hang on
    // the strike itself. This one would take 9 - 1 = 8 from the scout, 20 to 12.
    far.attackUnit(stranger);
    EXPECT_TRUE(messages().empty()) << "out of player 1's sight";
    EXPECT_EQ(activeCombatFlash()->flashing(), 0u);
    EXPECT_FALSE(consoleHas("Gun attacks Scout: Scout 20 -> 12"));

    // The same attacker's side, now beside player 1's rifle. The tank takes 9 - 2 = 7; the answer
    // of 3 against defense 3 comes to 0 but still costs 1, so 20 becomes 19.
    near.attackUnit(*static_cast<Unit*>(cell(0, 1).objectAt(unitLayer)));
    EXPECT_EQ(messages(),
              (std::vector<std::string>{"Tank attacks Rifle: Rifle 10 -> 3", "Rifle strikes back: Tank 20 -> 19"}));
}

// What a computer does stays in the message line while its turn goes on,
// however slowly it plays, and once the turn has ended for the usual time
// and until the human acts.
TEST_F(ReadableMatchTest, AComputersBlowsStayToldUntilItsTurnEnds) {
    makeMap(8, 3);
    Unit& rifle = named(unitAt(1, 0, 1), "Rifle", 3, 2, 10);
    Unit& tank = named(unitAt(2, 1, 1), "Tank", 5, 3, 20);
    start();
    // Time passes with nothing updated: the computer's turn does not act.
    auto pass = [](int32_t millis) {
        // The clock moves 100 milliseconds with each frame, so the showing time can be passed
        // exactly and without waiting.
        corvane::useFixedStep(100);
        for (int32_t frame = 0; frame < millis / 100; ++frame) {
            corvane::frameStart();
            corvane::frameEnd();
        }
    };
    // A line from the human's own turn, to show that it ages as usual while the computer's lines
    // stay.
    activeMessageLine()->post("Said in player 1's turn");
    player(2).seat.computer = true;
    ASSERT_TRUE(applyAction(endTurnAction()).applied);
    ASSERT_EQ(currentPlayer(), &player(2));
    tank.attackUnit(rifle);
    std::vector<std::string> blows = messages();
    ASSERT_EQ(blows.size(), 3u) << "the attack and the strike back after the human's line";
    // Takes out the human's line, the oldest, and leaves the two blows to compare with.
    blows.erase(blows.begin());
    pass(3 * MessageLine::showMillis);
    EXPECT_EQ(messages(), blows) << "only the human's line went";
    ASSERT_TRUE(applyAction(endTurnAction()).applied);
    ASSERT_EQ(currentPlayer(), &player(1));
    // The showing time starts when the computer's turn ends, not when the blows fell; this stops
    // 100 milliseconds short of it.
    pass(MessageLine::showMillis - 100);
    EXPECT_EQ(messages(), blows);
    // Now 100 milliseconds past the showing time. Time alone does not remove the lines.
    pass(200);
    EXPECT_EQ(messages(), blows) << "until the human acts";
    // The move has nothing to tell, so the line is empty once the old messages go. Both conditions
    // are met here: the time is over and the human has acted.
    ASSERT_TRUE(applyAction(moveAction(rifle, cell(0, 0))).applied);
    EXPECT_TRUE(messages().empty());
}

TEST_F(ReadableMatchTest, TheMessageLineCanBeSwitchedOffAndStillWritesTheConsole) {
    makeMap(8, 8);
    Unit& rifle = named(unitAt(1, 3, 3), "Rifle", 9, 2, 10);
    named(unitAt(2, 4, 3), "Tank", 8, 3, 20);
    start();
    setMessageLineShown(false);
    ASSERT_TRUE(applyAction(attackAction(rifle, cell(4, 3))).applied);
    // A frame has to draw without trouble while the line is switched off.
    drawFrame();
    EXPECT_TRUE(consoleHas("Rifle attacks Tank: Tank 20 -> 14"));
    // Switched on again so that later tests find the line shown.
    setMessageLineShown(true);
}

TEST_F(ReadableMatchTest, TheStripNamesThePlayerOnTurnAfterEachChange) {
    makeMap(8, 8);
    unitAt(1, 3, 3);
    unitAt(2, 6, 6);
    player(2).seat.computer = true;
    start();
    // The strip is read after a drawn frame, here and again after the turn changes.
    drawFrame();
    TurnStrip* strip = activeTurnStrip();
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(strip->playerText(), "Player 1");
    EXPECT_EQ(strip->turnText(), "Turn 1");
    // Beside the glory strip, with room for the emblem before the name.
    const corvane::GameSprite& glory = activeInfoTab()->glorySprite();
    // The sprite's scaleX is its width in pixels, so adding it to the left edge gives the right
    // edge.
    const int gloryLeft = static_cast<int>(glory.position.x), gloryRight = gloryLeft + static_cast<int>(glory.scaleX);
    // The strip may stand on either side of the glory strip, so both places are accepted as long
    // as the gap is exact.
    EXPECT_TRUE(strip->bounds().right + TurnStrip::gap == gloryLeft ||
                strip->bounds().left == gloryRight + TurnStrip::gap);
    EXPECT_EQ(strip->bounds().top, 0);
    EXPECT_EQ(strip->emblemSlot().right - strip->emblemSlot().left, TurnStrip::emblemRoom);

    ASSERT_TRUE(applyAction(endTurnAction()).applied);
    drawFrame();
    EXPECT_EQ(strip->playerText(), "Player 2 (computer)");
    // The number goes up with each player's turn, not once a round: player 2's first turn is
    // already turn 2.
    EXPECT_EQ(strip->turnText(), "Turn 2");
}

TEST_F(ReadableMatchTest, EndTurnAsksOnlyWhileAUnitCanStillAct) {
    makeMap(8, 8);
    Unit& rifle = unitAt(1, 3, 3);
    unitAt(2, 7, 7);
    start();
    endTurnFromTheMenu();
    auto* question = top<ConfirmDialog>();
    ASSERT_NE(question, nullptr);
    // Player 2's unit is not counted; the number is for the player on turn.
    EXPECT_EQ(question->question(), "1 unit can still act. End the turn?");
    EXPECT_EQ(question->labels()[static_cast<size_t>(question->selectedIndex())], L"No") << "No is selected";
    drawFrame();
    press(vk::Enter);
    EXPECT_EQ(currentPlayer(), &player(1)) << "No keeps the turn";
    EXPECT_EQ(corvane::topCatcher(), mainMapCursor());

    endTurnFromTheMenu();
    // On the map Control opens the card menu, so a key that slipped through would leave that on
    // top instead of the question.
    press(vk::Control);
    EXPECT_NE(top<ConfirmDialog>(), nullptr) << "nothing reaches the map while it asks";
    press(vk::Backspace);
    EXPECT_EQ(corvane::topCatcher(), mainMapCursor()) << "Backspace is No";

    endTurnFromTheMenu();
    // No is selected at first and Yes is one step down.
    pressAll({vk::Down, vk::Enter});
    EXPECT_EQ(currentPlayer(), &player(2)) << "Yes ends it";

    // Back to player 1, whose unit is done this time.
    press(vk::Space);
    ASSERT_TRUE(applyAction(endTurnAction()).applied);
    press(vk::Space);
    // Marks the one unit of player 1 as done without moving it.
    rifle.stop();
    EXPECT_FALSE(someUnitCanStillAct());
    endTurnFromTheMenu();
    EXPECT_EQ(currentPlayer(), &player(2)) << "nothing left to do: no question";
}

TEST_F(ReadableMatchTest, AUnitThatCanOnlyAmbushOrBombardBlindIsDone) {
    makeMap(8, 8);
    forestAt(3, 4);
    Unit& gun = unitAt(1, 3, 3);
    gun.canBombard = true;
    gun.canAmbush = true;
    unitAt(2, 7, 7);
    start();
    EXPECT_TRUE(unitCanStillAct(gun)) << "it may still move";
    // The move into the forest uses up the walk and gives the cover an ambush needs. The nearest
    // enemy is then 4 columns and 3 rows away.
    ASSERT_TRUE(applyAction(moveAction(gun, cell(3, 4))).applied);
    // Both orders are still allowed, which shows that the result below is not just a unit without
    // orders left.
    ASSERT_TRUE(mayAmbush(gun) && mayBombard(gun));
    EXPECT_FALSE(unitCanStillAct(gun)) << "no enemy in range, no building to take";
}

TEST_F(ReadableMatchTest, QuitAsksAndSaysWhetherContinuePicksTheMatchUp) {
    makeMap(8, 8);
    start();
    // Walks the menus from the map down to the question. It needs the map cursor on top, and takes
    // one step down in each menu to reach the second item.
    auto openQuit = [this] {
        cursorTo(0, 0);
        press(vk::Enter);                 // terrain menu
        pressAll({vk::Down, vk::Enter});  // "Options"
        pressAll({vk::Down, vk::Enter});  // "Quit Game"
    };
    openQuit();
    auto* question = top<ConfirmDialog>();
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->question(), "Leave this match?");
    press(vk::Enter);
    // The match is still there, so the same menus can be opened again below.
    EXPECT_NE(currentMap(), nullptr) << "No stays";

    const std::string folder = testing::TempDir() + "readable_quit_saves";
    // Saves left by an earlier run are removed first, so the only save found is the one made here.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    // Saves go to a folder of the test's own, and this has to be set before the match is saved.
    corvane::setUserFolder(corvane::UserFolder::Saves, folder);
    autosaveMatch();
    openQuit();
    // The first dialog closed with its answer, so the new one is fetched from the stack.
    question = top<ConfirmDialog>();
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->question(), "Leave this match? It is saved; Continue picks it up.");
    pressAll({vk::Down, vk::Enter});
    EXPECT_EQ(currentMap(), nullptr);
    EXPECT_NE(top<TitleMenu>(), nullptr);
    // The folder setting is taken back before the folder itself is removed.
    corvane::setUserFolder(corvane::UserFolder::Saves, {});
    std::filesystem::remove_all(folder);
}

TEST_F(ReadableMatchTest, AnAttackCursorWithNothingToHitSaysSo) {
    makeMap(8, 8);
    Unit& rifle = unitAt(1, 3, 3);
    unitAt(2, 7, 7);
    start();
    // The cursor is opened directly, without the unit's menu. The enemy at (7, 7) is far outside
    // the rifle's range of 1.
    auto& lonely = corvane::openCatcher<AttackCursor>(&rifle);
    EXPECT_TRUE(lonely.noTargetInRange());
    EXPECT_TRUE(consoleHas("No target in range"));
    drawFrame();
    // Closes the cursor, so the reference to it must not be used after this.
    press(vk::Backspace);

    // An enemy on the next cell is enough to change the answer for a newly opened cursor.
    unitAt(2, 4, 3);
    auto& aimed = corvane::openCatcher<AttackCursor>(&rifle);
    EXPECT_FALSE(aimed.noTargetInRange());
    press(vk::Backspace);
    rifle.canBombard = true;
    auto& shells = corvane::openCatcher<BombardCursor>(&rifle);
    EXPECT_FALSE(shells.noTargetInRange()) << "any square in range may be bombarded";
}

TEST_F(ReadableMatchTest, CardsInTheRowShowTheirNamesAndCosts) {
    makeMap(8, 8);
    start();
    for (const char* name : {"Battlefield Commission", "Rally"}) {
        auto card = std::make_unique<Card>();
        card->name = name;
        // The same cost on both cards, so the text on the card and in the info tab can be checked
        // with one number.
        card->playCost = 150;
        player(1).takeCard(std::move(card), Player::PileName::hand);
    }
    // Control opens the hand from the map cursor, with the cards in the order they were taken.
    press(vk::Control);
    auto* menu = top<CardMenu>();
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->cardSpriteCount(), 2u);
    // The long name is broken between its words, while the short one stays on one line.
    EXPECT_EQ(menu->nameLinesOn(0), (std::vector<std::string>{"Battlefield", "Commission"}));
    EXPECT_EQ(menu->nameLinesOn(1), (std::vector<std::string>{"Rally"}));
    EXPECT_EQ(menu->costOn(1), "Cost: 150");
    EXPECT_EQ(menu->effectLinesOn(1), std::vector<std::string>{"no effect"}) << "what it does, from its effects";
    // The info tab describes the front card, which is the first one taken.
    EXPECT_EQ(activeInfoTab()->lines(), (std::vector<std::string>{"Battlefield Commission", "Cost: 150"}));
    drawFrame();

    // Played from the front and drawn again from the discard pile: the row
    // shows the hand as it is afterwards.
    press(vk::Enter);
    press(vk::Enter);
    // The menu is the same object as before the card was played, so it must have rebuilt its row
    // in place.
    ASSERT_EQ(top<CardMenu>(), menu);
    ASSERT_EQ(menu->cardSpriteCount(), 2u);
    EXPECT_EQ(menu->nameLinesOn(0), (std::vector<std::string>{"Rally"}));
    // The first line of the wrapped name is enough to tell which card has moved to the end.
    EXPECT_EQ(menu->nameLinesOn(1).front(), "Battlefield");
}

}  // namespace
}  // namespace varnholt
