/*
 * Reads a tutorial script from XML, all or nothing, and decides whether a deed of the player
 * completes a step. readTutorialFile loads the document, readScript checks the root and walks its
 * steps, and a StepReader fills each one. The first thing found wrong ends the reading: false
 * travels back up with its reason, and the script is emptied again.
 */
#include "game/content/tutorial_file.h"

#include <array>
#include <utility>

#include <tinyxml.h>

#include "corvane/text_utils.h"
#include "corvane/xml_file.h"

namespace varnholt {

namespace {

// Both directions of the word lookup use this table. The 12 must match the number of rows: a
// larger size would leave pairs with a null name, which the string comparison in
// tutorialDeedFromName cannot take.
constexpr std::array<std::pair<TutorialDeed, const char*>, 12> deedNames{{
    {TutorialDeed::move, "move"},
    {TutorialDeed::attack, "attack"},
    {TutorialDeed::counterAttack, "counterAttack"},
    {TutorialDeed::bombard, "bombard"},
    {TutorialDeed::ambush, "ambush"},
    {TutorialDeed::capture, "capture"},
    {TutorialDeed::captured, "captured"},
    {TutorialDeed::endUnit, "endUnit"},
    {TutorialDeed::produce, "produce"},
    {TutorialDeed::drawCards, "drawCards"},
    {TutorialDeed::playCard, "playCard"},
    {TutorialDeed::endTurn, "endTurn"},
}};

// A whole number in the attribute's text and nothing else; false when it is
// not one or lies outside [0, limit).
bool readCoordinate(const char* text, int32_t& value) {
    if (!text) return false;
    const std::string word(text);
    // At most five digits keep std::stoi from overflowing: "99999" still converts and is then
    // refused by the limit of 10000, while "00012" gives 12.
    if (word.empty() || word.size() > 5) return false;
    for (const char c : word)
        if (c < '0' || c > '9') return false;
    value = std::stoi(word);
    return value < tutorialLimits::coordinate;
}

// Reads one "Step". It keeps a reference to the element, so it must not outlive the document; the
// number counts from 1 and appears in each reason.
class StepReader {
public:
    StepReader(const TiXmlElement& element, size_t number) : element_(element), number_(std::to_string(number)) {}

    bool read(TutorialStep& step, std::string& reason) {
        const char* title = element_.Attribute("title");
        if (!title || !*title) return fail(reason, "has no title");
        step.title = title;
        if (step.title.size() > tutorialLimits::titleBytes) return fail(reason, "has a title longer than 60 bytes");
        const char* done = element_.Attribute("done");
        if (!done) return fail(reason, "names no deed");
        if (!tutorialDeedFromName(done, step.deed)) return fail(reason, "has no deed \"" + std::string(done) + "\"");
        if (!readPlace(step, reason)) return false;
        for (const TiXmlElement* text = element_.FirstChildElement("Text"); text;
             text = text->NextSiblingElement("Text")) {
            const char* paragraph = text->GetText();
            if (!paragraph || !*paragraph) return fail(reason, "has an empty paragraph");
            // Checked before the paragraph is added, so a sixth is accepted and a seventh refused.
            if (step.paragraphs.size() == tutorialLimits::paragraphs) return fail(reason, "has more than 6 paragraphs");
            step.paragraphs.emplace_back(paragraph);
            if (step.paragraphs.back().size() > tutorialLimits::paragraphBytes)
                return fail(reason, "has a paragraph longer than 400 bytes");
        }
        if (step.paragraphs.empty()) return fail(reason, "has no text");
        return true;
    }

private:
    bool readPlace(TutorialStep& step, std::string& reason) {
        const char* x = element_.Attribute("x");
        const char* y = element_.Attribute("y");
        if (!x && !y) return true;
        TutorialPlace place;
        // With only one of the two attributes the other is null, which readCoordinate refuses:
        // half a place is an error, not "anywhere".
        if (!readCoordinate(x, place.x) || !readCoordinate(y, place.y))
            return fail(reason, "has a place that is no cell");
        step.place = place;
        return true;
    }
    // Returns false in every case, so that a check can set the reason and leave in one statement.
    bool fail(std::string& reason, const std::string& what) const {
        reason = "step " + number_ + " " + what;
        return false;
    }

    const TiXmlElement& element_;
    std::string number_;
};

bool readScript(const TiXmlElement& root, TutorialScript& script, std::string& reason) {
    if (std::string(root.Value()) != "Tutorial") {
        reason = "its root is no Tutorial";
        return false;
    }
    const char* map = root.Attribute("map");
    if (!map || !*map) {
        reason = "it names no map";
        return false;
    }
    script.map = map;
    if (script.map.size() > tutorialLimits::mapNameBytes) {
        reason = "its map's name is longer than 200 bytes";
        return false;
    }
    for (const TiXmlElement* element = root.FirstChildElement("Step"); element;
         element = element->NextSiblingElement("Step")) {
        // A 65th step is refused before it is parsed, whatever it holds.
        if (script.steps.size() == tutorialLimits::steps) {
            reason = "it has more than 64 steps";
            return false;
        }
        TutorialStep step;
        if (!StepReader(*element, script.steps.size() + 1).read(step, reason)) return false;
        script.steps.push_back(std::move(step));
    }
    if (script.steps.empty()) {
        reason = "it has no steps";
        return false;
    }
    return true;
}

}  // namespace

const char* tutorialDeedName(TutorialDeed deed) {
    for (const auto& [known, name] : deedNames)
        if (known == deed) return name;
    // Reached only for a value without a row in deedNames.
    return "move";
}

bool tutorialDeedFromName(const std::string& name, TutorialDeed& deed) {
    for (const auto& [known, word] : deedNames)
        if (name == word) {
            deed = known;
            return true;
        }
    return false;
}

// A deed reported without a place cannot complete a step that names one: a step at 3, 4 needs its
// deed at exactly 3, 4.
bool completesStep(const TutorialStep& step, const TutorialDone& done) {
    if (done.deed != step.deed) return false;
    return !step.place || (done.place && *done.place == *step.place);
}

bool readTutorialFile(const std::string& fileName, TutorialScript& script, std::string& reason) {
    script = TutorialScript();
    TiXmlDocument document;
    if (!corvane::loadXmlFile(fileName, document)) {
        reason = "it cannot be read";
        return false;
    }
    // The script is filled in place, so a failure at step 3 leaves two finished steps behind; they
    // are cleared here.
    if (!readScript(*document.RootElement(), script, reason)) {
        script = TutorialScript();
        return false;
    }
    return true;
}

}  // namespace varnholt
