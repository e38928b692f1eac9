// Tutorial files: what a good one gives, every way a bad one is refused, and
// which deeds complete a step.

#include <gtest/gtest.h>

#include <string>

#include "game/content/tutorial_file.h"
#include "tests/support/run_program.h"

namespace varnholt {
namespace {

// Writes the text to a temporary file and reads it back through the real reader. The file is named
// after the running test, so the tests here use different names, while calls within one test pass
// the same name again.
bool readText(const std::string& text, TutorialScript& script, std::string& reason) {
    const std::string name = testing::UnitTest::GetInstance()->current_test_info()->name();
    return readTutorialFile(testing_support::writeTempFile(name + "_tutorial.xml", text), script, reason);
}

// The default body is one valid paragraph, so a case can spoil the attributes and leave the rest
// good. Pass "" for a step with no text at all.
std::string step(const std::string& attributes, const std::string& body = "<Text>Do it.</Text>") {
    return "<Step " + attributes + ">" + body + "</Step>";
}

// Wraps the steps in a valid root that names a map. A refusal can then come from the steps alone;
// cases about the root or the map spell out their own text.
std::string tutorial(const std::string& steps) { return "<Tutorial map=\"t.xml\">" + steps + "</Tutorial>"; }

TEST(TutorialFileTest, AGoodFileGivesItsMapAndStepsInOrder) {
    TutorialScript script;
    std::string reason;
    // The XML comment between the two steps must not count as a step: exactly two are expected,
    // and the second must still be "Take it".
    ASSERT_TRUE(readText(tutorial(step(R"(title="Walk" done="move")", "<Text>One.</Text><Text>Two.</Text>") +
                                  "<!-- a note -->" + step(R"(title="Take it" done="captured" x="9" y="6")")),
                         script, reason))
        << reason;
    EXPECT_EQ(script.map, "t.xml");
    ASSERT_EQ(script.steps.size(), 2u);
    EXPECT_EQ(script.steps[0].title, "Walk");
    EXPECT_EQ(script.steps[0].deed, TutorialDeed::move);
    EXPECT_EQ(script.steps[0].paragraphs, (std::vector<std::string>{"One.", "Two."}));
    // With neither x nor y given, the place stays empty, which differs from a place at cell 0, 0.
    EXPECT_FALSE(script.steps[0].place);
    EXPECT_EQ(script.steps[1].deed, TutorialDeed::captured);
    EXPECT_EQ(script.steps[1].place, (TutorialPlace{9, 6}));
}

TEST(TutorialFileTest, EveryDeedHasAWordThatReadsBack) {
    // The loop relies on the deeds being numbered from 0 without gaps and on endTurn being the
    // last. A deed added after endTurn would not be covered until this bound is moved.
    for (int i = 0; i <= static_cast<int>(TutorialDeed::endTurn); ++i) {
        const auto deed = static_cast<TutorialDeed>(i);
        // Starts as the last deed, so for the earlier ones the equality below holds only if the
        // call wrote its result.
        TutorialDeed read = TutorialDeed::endTurn;
        EXPECT_TRUE(tutorialDeedFromName(tutorialDeedName(deed), read)) << i;
        EXPECT_EQ(read, deed) << tutorialDeedName(deed);
    }
    // Set to a deed beforehand, so the check after the refused word shows that a failed lookup
    // leaves its output alone.
    TutorialDeed unchanged = TutorialDeed::attack;
    EXPECT_FALSE(tutorialDeedFromName("Move", unchanged)) << "the words are case-sensitive";
    EXPECT_EQ(unchanged, TutorialDeed::attack);
}

// Every bad file is refused whole, with its reason, and leaves no steps.
TEST(TutorialFileTest, BadFilesAreRefusedWithTheirReason) {
    // One byte over the limit of 400. The 65 steps and seven paragraphs built next are likewise
    // one over their limits of 64 and 6, so a limit that is off by one shows up here.
    const std::string longText(401, 'a');
    std::string sixtyFive;
    for (int i = 0; i < 65; ++i)
        sixtyFive += step(R"(title="S" done="move")");
    std::string sevenParagraphs;
    for (int i = 0; i < 7; ++i)
        sevenParagraphs += "<Text>p</Text>";
    // Pairs a whole file with the exact reason expected. Steps are counted from 1: when the first
    // step is good and the second lacks its deed, the reason names step 2. A place needs both x
    // and y as plain numbers in range, so a missing y, -1, 2a, 10000 and a number too big for 32
    // bits share one reason.
    const struct {
        std::string text;
        std::string reason;
    } cases[] = {
        {"", "it cannot be read"},
        {"<Tutorial map=\"t.xml\"><Step>", "it cannot be read"},
        {"<Lesson map=\"t.xml\">" + step(R"(title="S" done="move")") + "</Lesson>", "its root is no Tutorial"},
        {"<Tutorial>" + step(R"(title="S" done="move")") + "</Tutorial>", "it names no map"},
        {"<Tutorial map=\"\">" + step(R"(title="S" done="move")") + "</Tutorial>", "it names no map"},
        {"<Tutorial map=\"" + std::string(201, 'm') + "\">" + step(R"(title="S" done="move")") + "</Tutorial>",
         "its map's name is longer than 200 bytes"},
        {tutorial(""), "it has no steps"},
        {tutorial("<Stage title=\"S\" done=\"move\"><Text>x</Text></Stage>"), "it has no steps"},
        {tutorial(sixtyFive), "it has more than 64 steps"},
        {tutorial(step(R"(done="move")")), "step 1 has no title"},
        {tutorial(step(R"(title="" done="move")")), "step 1 has no title"},
        {tutorial(step("title=\"" + std::string(61, 't') + "\" done=\"move\"")),
         "step 1 has a title longer than 60 bytes"},
        {tutorial(step(R"(title="S" done="move")") + step(R"(title="S")")), "step 2 names no deed"},
        {tutorial(step(R"(title="S" done="jump")")), "step 1 has no deed \"jump\""},
        {tutorial(step(R"(title="S" done="move" x="3")")), "step 1 has a place that is no cell"},
        {tutorial(step(R"(title="S" done="move" x="3" y="-1")")), "step 1 has a place that is no cell"},
        {tutorial(step(R"(title="S" done="move" x="3" y="2a")")), "step 1 has a place that is no cell"},
        {tutorial(step(R"(title="S" done="move" x="10000" y="0")")), "step 1 has a place that is no cell"},
        {tutorial(step(R"(title="S" done="move" x="99999999999" y="0")")), "step 1 has a place that is no cell"},
        {tutorial(step(R"(title="S" done="move")", "")), "step 1 has no text"},
        {tutorial(step(R"(title="S" done="move")", "<Text></Text>")), "step 1 has an empty paragraph"},
        {tutorial(step(R"(title="S" done="move")", sevenParagraphs)), "step 1 has more than 6 paragraphs"},
        {tutorial(step(R"(title="S" done="move")", "<Text>" + longText + "</Text>")),
         "step 1 has a paragraph longer than 400 bytes"},
        {std::string(40, '<') + "Tutorial", "it cannot be read"},
    };
    for (const auto& bad : cases) {
        // Cut to 120 characters because some texts, such as the one with 65 steps, would flood a
        // failure message.
        SCOPED_TRACE(bad.text.substr(0, 120));
        TutorialScript script;
        // A stale value, so the check for an empty map below proves that a refused read clears the
        // script.
        script.map = "left over";
        std::string reason;
        EXPECT_FALSE(readText(bad.text, script, reason));
        EXPECT_EQ(reason, bad.reason);
        EXPECT_TRUE(script.map.empty());
        EXPECT_TRUE(script.steps.empty());
    }
}

// Both failures give the same reason as broken XML does, so the reason alone does not tell them
// apart.
TEST(TutorialFileTest, AFileThatIsMissingOrNestsTooDeepCannotBeRead) {
    TutorialScript script;
    std::string reason;
    EXPECT_FALSE(readTutorialFile(testing::TempDir() + "no_such_tutorial.xml", script, reason));
    EXPECT_EQ(reason, "it cannot be read");
    std::string deep;
    for (int i = 0; i < 40; ++i)
        deep += "<a>";
    EXPECT_FALSE(readText("<Tutorial map=\"t.xml\">" + deep + "</Tutorial>", script, reason));
    EXPECT_EQ(reason, "it cannot be read");
}

// The same deed completes a step, at its place when it names one; another
// deed, or the right one elsewhere, does not.
TEST(TutorialFileTest, AStepIsCompletedByItsDeedAtItsPlace) {
    TutorialStep anywhere;
    anywhere.deed = TutorialDeed::move;
    TutorialStep there;
    there.deed = TutorialDeed::capture;
    there.place = TutorialPlace{7, 8};
    // The swapped place {8, 7} would catch a comparison that mixes up x and y. A step that names a
    // place is not completed by a deed that has none, and capture and captured are separate deeds,
    // so one does not stand for the other. The table refers to the two steps above, which must
    // outlive it.
    const struct {
        const TutorialStep& step;
        TutorialDone done;
        bool completes;
    } cases[] = {
        {anywhere, {TutorialDeed::move, TutorialPlace{1, 2}}, true},
        {anywhere, {TutorialDeed::move, std::nullopt}, true},
        {anywhere, {TutorialDeed::attack, TutorialPlace{1, 2}}, false},
        {there, {TutorialDeed::capture, TutorialPlace{7, 8}}, true},
        {there, {TutorialDeed::capture, TutorialPlace{8, 7}}, false},
        {there, {TutorialDeed::capture, std::nullopt}, false},
        {there, {TutorialDeed::captured, TutorialPlace{7, 8}}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(tutorialDeedName(c.done.deed));
        EXPECT_EQ(completesStep(c.step, c.done), c.completes);
    }
}

}  // namespace
}  // namespace varnholt
