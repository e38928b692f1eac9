// How to Play: pages made from the definitions, shown from the title and
// as the second page of the help.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "corvane/input_stack.h"
#include "corvane/mouse_event.h"
#include "game/content/definitions_loader.h"
#include "game/match/match.h"
#include "game/ui/help_overlay.h"
#include "game/ui/how_to_play_pages.h"
#include "game/ui/how_to_play_screen.h"
#include "game/ui/title_menu.h"
#include "tests/ui/match_fixture.h"

namespace varnholt {
namespace {

namespace vk = corvane::vk;

// The pages are made from the definitions loaded at the time, so each test loads a file before it
// looks at them.
class HowToPlayTest : public testing_ui::MatchTest {
protected:
    // Reads the shipped definitions as raw text, because the cases below edit the text and not the
    // loaded tables. A file that cannot be opened gives an empty string, which the first ASSERT of
    // the test catches.
    static std::string shippedDefinitions() {
        std::ifstream in(std::string(VARNHOLT_DATA_DIR) + "/info.xml");
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // The lines of the page with that title, as one text.
    static std::string pageText(const std::string& title) {
        // A title that no page has gives an empty text, so the search for the old value fails
        // instead of passing unnoticed. The line ends keep a search from matching across two
        // lines.
        std::string text;
        for (const HowToPlayPage& page : howToPlayPages())
            if (page.title == title)
                for (const std::string& line : page.lines)
                    text += line + "\n";
        return text;
    }
    static void click(int x, int y) {
        corvane::dispatchMouse(corvane::MouseEvent{corvane::MouseEvent::Kind::LeftClick, x, y, 0});
    }
};

// Each number is read from the definitions: a copy of the shipped file with
// one value changed gives a page with the new number in place of the old.
TEST_F(HowToPlayTest, ThePagesNumbersFollowTheDefinitions) {
    const std::string shipped = shippedDefinitions();
    ASSERT_FALSE(shipped.empty());
    // In each case "from" is a piece of the file long enough to occur once, and "to" is the same
    // piece with one number changed. The steps agree with a capture that takes five times the
    // attack: attack 5 takes 25, so 100 health needs 4 steps, and attack 10 needs 2. They round
    // up: 40 health at 25 a step needs 2, and 80 needs 4. In the example blow one more point of
    // defense turns 3 damage into 2.
    const struct {
        const char* what;
        std::string from, to;
        std::string page, before, after;
    } cases[] = {
        {"the headquarters' income", "<GloryMod>100</GloryMod>\n      <Health>100</Health>",
         "<GloryMod>150</GloryMod>\n      <Health>100</Health>", "The goal", "pays 100 glory", "pays 150 glory"},
        {"a capturer's attack gives its steps",
         "<CombatStats attack=\"5\" defense=\"1\" minrange=\"1\" maxrange=\"1\" health=\"10\" movement=\"3\"",
         "<CombatStats attack=\"10\" defense=\"1\" minrange=\"1\" maxrange=\"1\" health=\"10\" movement=\"3\"",
         "Capturing and income", "Headquarters: income 100, health 100 (Militia 4 steps,",
         "Headquarters: income 100, health 100 (Militia 2 steps,"},
        {"a building's health gives the steps", "<GloryMod>50</GloryMod>\n      <Health>40</Health>",
         "<GloryMod>50</GloryMod>\n      <Health>80</Health>", "Capturing and income",
         "Village: income 50, health 40 (Militia 2 steps, Ranger 2 steps and Sapper 2 steps)",
         "Village: income 50, health 80 (Militia 4 steps, Ranger 3 steps and Sapper 3 steps)"},
        {"a price", "cost=\"250\" sight=\"4\" ambushes=\"1\"", "cost=\"275\" sight=\"4\" ambushes=\"1\"", "Producing",
         "Ranger 250", "Ranger 275"},
        {"a range", "minrange=\"2\" maxrange=\"3\"", "minrange=\"2\" maxrange=\"4\"", "Ranges and bombarding",
         "Mortar 2-3", "Mortar 2-4"},
        {"a card's effect", "<StatChanger stat=\"0\" modifier=\"3\" layer=\"2\" />",
         "<StatChanger stat=\"0\" modifier=\"4\" layer=\"2\" />", "Cards", "Rally, 150: +3 attack",
         "Rally, 150: +4 attack"},
        {"a card's price", "<Card purchasecost=\"200\" playcost=\"150\">\n      <ID>0</ID>",
         "<Card purchasecost=\"200\" playcost=\"175\">\n      <ID>0</ID>", "Cards", "Rally, 150:", "Rally, 175:"},
        {"the example blow", "<CombatStats attack=\"7\" defense=\"2\" minrange=\"1\" maxrange=\"2\"",
         "<CombatStats attack=\"7\" defense=\"3\" minrange=\"1\" maxrange=\"2\"", "Attacking and striking back",
         "3 damage, Ranger 10 -> 7", "2 damage, Ranger 10 -> 8"},
    };
    const std::string edited = testing::TempDir() + "how_to_play_info.xml";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The pass before left its edited definitions loaded, so the shipped ones come back first.
        // Otherwise the old text could be missing for the wrong reason.
        ASSERT_TRUE(loadDefinitions("info.xml"));
        EXPECT_NE(pageText(c.page).find(c.before), std::string::npos) << pageText(c.page);
        const size_t at = shipped.find(c.from);
        ASSERT_NE(at, std::string::npos);
        // A second match would mean that the piece does not say which entry is changed, so the
        // case stops here.
        ASSERT_EQ(shipped.find(c.from, at + 1), std::string::npos) << "one place changes";
        // The replacement works on a copy, which leaves the shipped text whole for the next case.
        // The stream is a temporary: it truncates the file, and it is closed at the end of this
        // statement, before loadDefinitions reads the file.
        std::ofstream(edited) << std::string(shipped).replace(at, c.from.size(), c.to);
        ASSERT_TRUE(loadDefinitions(edited));
        const std::string after = pageText(c.page);
        EXPECT_NE(after.find(c.after), std::string::npos) << after;
        // The old text has to be gone as well, or a page that showed both numbers would pass.
        EXPECT_EQ(after.find(c.before), std::string::npos) << after;
    }
    // The definitions of the last case stay loaded after this; the tests below load info.xml again
    // themselves.
    std::filesystem::remove(edited);
}

TEST_F(HowToPlayTest, EveryPageHasATitleLinesAndTheShippedPagesPictures) {
    ASSERT_TRUE(loadDefinitions("info.xml"));
    const std::vector<HowToPlayPage> pages = howToPlayPages();
    ASSERT_EQ(pages.size(), 11u);
    EXPECT_EQ(pages.front().title, "The goal");
    EXPECT_EQ(pages.back().title, "Fog");
    for (const HowToPlayPage& page : pages) {
        SCOPED_TRACE(page.title);
        EXPECT_FALSE(page.lines.empty());
        EXPECT_FALSE(page.pictures.empty());
    }
    EXPECT_EQ(pages.front().pictures.front(), (PagePicture{PagePicture::Sheet::building, 0})) << "the headquarters";
    // Effects of other kinds than the change of a stat above: a promotion, a new unit and a loss
    // of glory.
    EXPECT_EQ(cardEffectText(10), "a Militia with 1 kill becomes a Ranger");
    EXPECT_EQ(cardEffectText(12), "a new Militia here");
    EXPECT_EQ(cardEffectText(8), "the building's owner loses 250 glory");
}

// "How to Play" on the title opens the pages; keys and clicks on either half
// turn them, and Backspace goes back to the title.
TEST_F(HowToPlayTest, TheTitleOpensThePagesWhichTurnAndClose) {
    ASSERT_TRUE(loadDefinitions("info.xml"));
    returnToTitle();
    auto* title = top<TitleMenu>();
    ASSERT_NE(title, nullptr);
    // The four steps down below count on "How to Play" being item 4, so a changed menu fails here
    // and not later on a wrong screen.
    ASSERT_EQ(title->labels()[4], L"How to Play");
    ASSERT_EQ(title->labels()[5], L"Settings");
    pressAll({vk::Down, vk::Down, vk::Down, vk::Down, vk::Enter});
    auto* screen = top<HowToPlayScreen>();
    ASSERT_NE(screen, nullptr);
    // The view belongs to the screen, so this reference must not be read once Backspace has closed
    // it.
    const HowToPlayView& view = screen->view();
    // Sheets are what the keys turn, and there may be more of them than the 11 pages, so the test
    // asks for a lower bound and takes the last index from sheetCount.
    EXPECT_GE(view.sheetCount(), 11u);
    EXPECT_EQ(view.title(), "The goal");
    drawFrame();
    press(vk::Left);
    EXPECT_EQ(view.sheetIndex(), 0u) << "nothing before the first";
    pressAll({vk::Right, vk::Tab});
    EXPECT_EQ(view.sheetIndex(), 2u);
    press(vk::Left);
    EXPECT_EQ(view.sheetIndex(), 1u);
    click(600, 240);
    EXPECT_EQ(view.sheetIndex(), 2u) << "the right half";
    click(40, 240);
    EXPECT_EQ(view.sheetIndex(), 1u) << "the left half";
    // More presses than there are sheets: with 11 sheets, starting at index 1, nine presses reach
    // the last one at index 10 and the other four must change nothing.
    for (size_t i = 0; i < view.sheetCount() + 2; ++i)
        press(vk::Right);
    EXPECT_EQ(view.sheetIndex(), view.sheetCount() - 1) << "nothing after the last";
    EXPECT_EQ(view.title(), "Fog");
    drawFrame();
    press(vk::Backspace);
    EXPECT_EQ(top<TitleMenu>(), title);
}

// F1 shows the keys; Right, Tab or the "How to Play" mark go on to the rules,
// Left from the first rules page comes back to the keys, and F1 or
// Backspace close the help from either.
TEST_F(HowToPlayTest, TheHelpGoesOnToTheRulesAndBack) {
    ASSERT_TRUE(loadDefinitions("info.xml"));
    returnToTitle();
    auto* title = top<TitleMenu>();
    toggleHelp();
    auto* help = top<HelpOverlay>();
    ASSERT_NE(help, nullptr);
    // rules() is null while the keys are shown. It is asked again after each step instead of being
    // kept, because going back to the keys makes it null again.
    EXPECT_EQ(help->rules(), nullptr);
    drawFrame();
    press(vk::Right);
    ASSERT_NE(help->rules(), nullptr);
    EXPECT_EQ(help->rules()->title(), "The goal");
    drawFrame();
    // Tab goes to the second sheet, the first Left back to the first, and the second Left leaves
    // the rules for the keys.
    pressAll({vk::Tab, vk::Left, vk::Left});
    EXPECT_EQ(help->rules(), nullptr) << "back on the keys";
    EXPECT_EQ(top<HelpOverlay>(), help);
    // The same column is clicked twice at different heights: at 455 it hits the mark on the keys
    // page, and at 240 it turns the rules by one sheet.
    click(600, 455);
    ASSERT_NE(help->rules(), nullptr) << "the mark, bottom right";
    click(600, 240);
    EXPECT_EQ(help->rules()->sheetIndex(), 1u);
    toggleHelp();
    EXPECT_EQ(top<TitleMenu>(), title) << "F1 closes it from the rules";
    toggleHelp();
    // Tab is on the rules when Backspace comes, so this checks that the help closes as a whole and
    // does not stop at the keys.
    press(vk::Tab);
    press(vk::Backspace);
    EXPECT_EQ(top<TitleMenu>(), title) << "Backspace too";
}

}  // namespace
}  // namespace varnholt
