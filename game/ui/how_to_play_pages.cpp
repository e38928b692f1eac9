/*
 * Writes the rules pages of the help out of the game's definition tables, so that names, prices
 * and stats in the text follow the data. howToPlayPages calls one function per topic, and each
 * returns a title, lines of text and pictures given as a sheet and an id. The helpers at the top
 * filter the unit table and turn ids, ranges and lists into words. The attack example asks
 * computeDamage about sample units instead of repeating the formula. cardEffectText puts a card's
 * effects into words, both for the cards page and for callers elsewhere. An id that a table lacks
 * gives a substitute name or is left out.
 */
#include "game/ui/how_to_play_pages.h"

#include <cstdlib>
#include <functional>
#include <set>

#include "game/cards/card.h"
#include "game/cards/card_effect.h"
#include "game/cards/card_kind.h"
#include "game/definitions/definition_tables.h"
#include "game/objects/combat.h"
#include "game/objects/player.h"
#include "game/objects/unit.h"

namespace varnholt {

namespace {

using Sheet = PagePicture::Sheet;

// The building whose loss defeats its owner: maps make a player's building
// of this definition its headquarters.
constexpr int32_t headquartersId = 0;

std::string number(int64_t value) { return std::to_string(value); }

// "a Militia", "an Outrider"
std::string aName(const std::string& name) {
    // Only the first letter decides, not the sound. An empty name is allowed and gives "a " with
    // nothing after it.
    const bool vowel = !name.empty() && std::string("AEIOUaeiou").find(name[0]) != std::string::npos;
    return (vowel ? "an " : "a ") + name;
}

// A negative number brings its own minus sign, so only the plus has to be added; zero comes out as
// "+0".
std::string signedNumber(int64_t value) { return (value < 0 ? "" : "+") + number(value); }

// "A", "A and B", "A, B and C"
std::string listed(const std::vector<std::string>& names) {
    // With three names, i = 1 puts ", " before B, and i = 2, the last, puts " and " before C. One
    // name stands alone, and an empty list gives an empty text, which is why callers often test
    // for that before building a sentence around it.
    std::string text;
    for (size_t i = 0; i < names.size(); ++i) {
        if (i > 0) text += i + 1 == names.size() ? " and " : ", ";
        text += names[i];
    }
    return text;
}

// The pointers lead into the definition table itself, so they hold only as long as its entries
// stay in place. The units come in the table's order, which decides what "the first unit" means on
// the pages.
std::vector<const UnitInfo*> unitsWhere(const std::function<bool(const UnitInfo&)>& keep) {
    std::vector<const UnitInfo*> units;
    for (const auto& [id, info] : unitDefinitions())
        if (keep(info)) units.push_back(&info);
    return units;
}

std::vector<std::string> namesOf(const std::vector<const UnitInfo*>& units) {
    std::vector<std::string> names;
    for (const UnitInfo* unit : units)
        names.push_back(unit->name);
    return names;
}

// An id without a definition still gives readable text, such as "unit 7", instead of failing.
// buildingName and terrainName do the same for their tables.
std::string unitName(int32_t id) {
    const auto found = unitDefinitions().find(id);
    return found == unitDefinitions().end() ? "unit " + number(id) : found->second.name;
}

std::string buildingName(int32_t id) {
    const auto found = buildingDefinitions().find(id);
    return found == buildingDefinitions().end() ? "building " + number(id) : found->second.name;
}

std::string terrainName(int32_t id) {
    const auto found = terrainDefinitions().find(id);
    return found == terrainDefinitions().end() ? "terrain " + number(id) : found->second.name;
}

// "3" or "2-3"
std::string rangeText(const UnitInfo& unit) {
    if (unit.minRange == unit.maxRange) return number(unit.maxRange);
    return number(unit.minRange) + "-" + number(unit.maxRange);
}

const char* movementName(int32_t type) {
    static const char* const names[movementTypeCount] = {"on foot",  "on wheels",  "on treads",
                                                         "on water", "in the air", "underground"};
    // The range check keeps an unknown type from reading past the array. The names stand in the
    // order of the movement type numbers, so a new type needs its words at the matching place.
    return type >= 0 && type < movementTypeCount ? names[type] : "in its own way";
}

// The pictures of up to `most` units.
std::vector<PagePicture> unitPictures(const std::vector<const UnitInfo*>& units, size_t most) {
    std::vector<PagePicture> pictures;
    for (const UnitInfo* unit : units)
        if (pictures.size() < most) pictures.push_back({Sheet::unit, unit->id});
    return pictures;
}

// A unit of the definition with its full stats, as the rules make it: the
// examples reckon with the rules' own damage.
std::unique_ptr<Unit> sample(const UnitInfo& info) { return createUnit(info.id); }

// Capture steps a unit of that attack needs for a building of that health.
std::string stepsText(int32_t attack, int32_t health) {
    // Widened to 64 bits before multiplying, so that a large attack cannot overflow.
    const int64_t strength = int64_t{captureStrengthPerAttack} * attack;
    // Without strength the building never falls; returning here also keeps the division below from
    // dividing by zero.
    if (strength <= 0) return "never";
    // Rounds up, because a last step that takes less than its full strength is still a step.
    // Strength 6 against health 20 gives (20 + 5) / 6 = 4, as three steps take only 18. A building
    // without health still takes one step.
    const int64_t steps = health <= 0 ? 1 : (int64_t{health} + strength - 1) / strength;
    return number(steps) + (steps == 1 ? " step" : " steps");
}

HowToPlayPage goalPage() {
    HowToPlayPage page{"The goal", {}, {}};
    // Without a definition for the headquarters the page falls back on a plain name and leaves out
    // the income, the production and the pictures.
    const auto hq = buildingDefinitions().find(headquartersId);
    const std::string name = hq == buildingDefinitions().end() ? "Headquarters" : hq->second.name;
    page.lines.push_back("Take the enemy " + name + ": a player whose " + name +
                         " is captured is out of the match, with all its units.");
    page.lines.push_back("The last player left wins.");
    if (hq != buildingDefinitions().end()) {
        page.pictures.push_back({Sheet::building, headquartersId});
        std::string pays = "Your " + name + " pays " + number(hq->second.gloryMod) + " glory each turn";
        std::vector<std::string> makes;
        // An undefined unit is still named here, as "unit 7" or the like, but the loop further
        // down gives it no picture, since there would be no definition behind it.
        for (int32_t id : hq->second.production)
            makes.push_back(unitName(id));
        page.lines.push_back(makes.empty() ? pays + "." : pays + " and makes " + listed(makes) + ".");
        for (int32_t id : hq->second.production)
            if (unitDefinitions().count(id)) page.pictures.push_back({Sheet::unit, id});
    }
    page.lines.push_back("Glory buys units and cards; it comes from the buildings you hold.");
    return page;
}

HowToPlayPage turnPage() {
    HowToPlayPage page{"A turn", {}, {}};
    page.lines = {
        "The players take turns. At the start of yours, each of your buildings pays its income.",
        "Each of your units may move once and then act once: attack, bombard, lie in ambush or capture.",
        "Enter or a click on a unit opens its orders; on one of your buildings, what it builds.",
        "Control opens your cards. \"End Turn\" is in the menu of any cell without your unit.",
        "A move that revealed nothing can be taken back with U.",
    };
    const auto units = unitsWhere([](const UnitInfo&) { return true; });
    page.pictures = unitPictures(units, 3);
    return page;
}

HowToPlayPage movingPage() {
    HowToPlayPage page{"Moving", {}, {}};
    page.lines.push_back("A unit has movement points each turn; entering a cell costs points by its terrain.");
    const auto units = unitsWhere([](const UnitInfo&) { return true; });
    // The highest movement of all units. The terrain costs below are measured against it, so the
    // loop over the units has to finish first.
    int32_t most = 0;
    std::set<int32_t> types;
    std::string points;
    for (const UnitInfo* unit : units) {
        most = std::max(most, unit->movement);
        types.insert(unit->movementType);
        if (!points.empty()) points += ", ";
        points += unit->name + " " + number(unit->movement);
    }
    if (!points.empty()) page.lines.push_back("Points: " + points + ".");
    // One line per way of moving that some unit has: the cost of each kind of
    // ground by name (kinds drawn differently share a name and costs).
    for (int32_t type : types) {
        // The type comes straight from a unit's definition and is used as an index into
        // movementCosts below, so one outside the known range is passed over.
        if (type < 0 || type >= movementTypeCount) continue;
        // Made anew for each type, so that every way of moving lists the terrain names again.
        // Within one type, the first terrain of a name speaks for all that share it.
        std::set<std::string> named;
        std::vector<std::string> costs, closed;
        for (const auto& [id, terrain] : terrainDefinitions()) {
            if (!named.insert(terrain.name).second) continue;
            const int32_t cost = terrain.movementCosts[static_cast<size_t>(type)];
            // A cost above the highest movement is more than a unit has in a whole turn, so that
            // ground is listed as closed. With most at 6, a cost of 6 is still shown as a number
            // and a cost of 7 goes under "never".
            if (cost > most)
                closed.push_back(terrain.name);
            else
                costs.push_back(terrain.name + " " + number(cost));
        }
        std::string line = std::string("Moving ") + movementName(type) + ": " + listed(costs);
        if (!closed.empty()) line += "; never " + listed(closed);
        page.lines.push_back(line + ".");
    }
    page.lines.push_back("A unit stops where an enemy it could not see blocks its way.");
    page.pictures = unitPictures(units, 4);
    return page;
}

HowToPlayPage attackPage() {
    HowToPlayPage page{"Attacking and striking back", {}, {}};
    page.lines.push_back(
        "Damage is the attacker's attack less the target's defense, and at least 1. "
        "There is no chance: every blow does exactly that.");
    page.lines.push_back("A unit that survives strikes back when the attacker is within its range.");
    // An example: the first kind of unit that fights at close range attacks
    // the first other such kind that survives the blow and strikes back.
    const auto units = unitsWhere([](const UnitInfo& u) { return u.minRange <= 1 && u.maxRange >= 1; });
    // The attacker is units.front(), so an example needs at least two such units and the search
    // for a target starts at index 1. chosen and target are set together, and a sample that could
    // not be made leaves its pointer null, which drops the example.
    const UnitInfo* chosen = nullptr;
    std::unique_ptr<Unit> attacker, target;
    if (units.size() >= 2) {
        attacker = sample(*units.front());
        for (size_t i = 1; attacker && i < units.size() && !chosen; ++i)
            if (auto candidate = sample(*units[i]);
                candidate && computeDamage(*attacker, *candidate) < units[i]->health) {
                // The blow leaves this unit at least 1 health, because the test asks for damage
                // strictly below its health. Setting chosen also ends the loop, so the earliest
                // fitting unit in table order is taken.
                chosen = units[i];
                target = std::move(candidate);
            }
        // No candidate survived the blow, so the second unit serves as the target, and the text
        // below ends with "destroyed" and no strike back. units[1] exists because an attacker is
        // made only when there are two or more units.
        if (attacker && !chosen) {
            chosen = units[1];
            target = sample(*chosen);
        }
    }
    if (attacker && target) {
        const UnitInfo& a = *units.front();
        const UnitInfo& b = *chosen;
        {
            const int32_t damage = computeDamage(*attacker, *target);
            // The samples are never hurt: the health left is worked out from the definition. By
            // the rule stated on this page, attack 5 against defense 2 does 3 damage, and a health
            // of 10 is shown as "10 -> 7".
            const int32_t left = b.health - damage;
            // Capitalises the article: "an Outrider" loses its first letter and gets "A" in front,
            // which makes "An Outrider".
            std::string example = "A" + aName(a.name).substr(1) + " (attack " + number(a.attack) + ") attacks " +
                                  aName(b.name) + " (defense " + number(b.defense) + ", health " + number(b.health) +
                                  "): " + number(damage) + " damage, ";
            if (left <= 0) {
                page.lines.push_back(example + "destroyed.");
            } else {
                // The same function with the roles swapped, so the blow back is reckoned with the
                // target's attack and the attacker's defense. The target sample still has full
                // health here.
                const int32_t back = computeDamage(*target, *attacker);
                page.lines.push_back(example + b.name + " " + number(b.health) + " -> " + number(left) + ".");
                page.lines.push_back("The " + b.name + " strikes back: " + number(back) + " damage, " + a.name + " " +
                                     number(a.health) + " -> " + number(a.health - back) + ".");
            }
            page.pictures = {{Sheet::unit, a.id}, {Sheet::unit, b.id}};
        }
    }
    page.lines.push_back("The cursor over a target shows the result before you strike.");
    std::string stats;
    for (const auto& [id, unit] : unitDefinitions()) {
        if (!stats.empty()) stats += ", ";
        stats += unit.name + " " + number(unit.attack) + "/" + number(unit.defense);
    }
    if (!stats.empty()) page.lines.push_back("Attack/defense: " + stats + ".");
    return page;
}

HowToPlayPage rangesPage() {
    HowToPlayPage page{"Ranges and bombarding", {}, {}};
    page.lines.push_back(
        "Distance is counted in cells along rows and columns. A unit hits targets from its "
        "smallest to its largest range, never nearer.");
    std::string ranges;
    for (const auto& [id, unit] : unitDefinitions()) {
        if (!ranges.empty()) ranges += ", ";
        ranges += unit.name + " " + rangeText(unit);
    }
    if (!ranges.empty()) page.lines.push_back("Ranges: " + ranges + ".");
    page.lines.push_back("A gun attacked from nearer than its smallest range cannot strike back.");
    // With no such unit in the table, both sentences on bombarding are left out and the page has
    // no pictures.
    const auto bombarders = unitsWhere([](const UnitInfo& u) { return u.bombards != 0; });
    if (!bombarders.empty()) {
        page.lines.push_back(listed(namesOf(bombarders)) +
                             " can bombard a cell in range, seen or not: "
                             "the enemy unit there takes the damage and never strikes back.");
        page.lines.push_back("A bombardment counts as no kill.");
    }
    page.pictures = unitPictures(bombarders, 4);
    return page;
}

HowToPlayPage coverPage() {
    HowToPlayPage page{"Cover and ambushes", {}, {}};
    std::set<std::string> named;
    std::vector<std::string> cover;
    // A name enters the set only when its terrain grants cover, because the cover test comes
    // first. A terrain without cover therefore does not keep a later one of the same name off the
    // list.
    for (const auto& [id, terrain] : terrainDefinitions())
        if (terrain.grantsCover && named.insert(terrain.name).second) {
            cover.push_back(terrain.name);
            if (page.pictures.size() < 3) page.pictures.push_back({Sheet::terrain, id});
        }
    const auto ambushers = unitsWhere([](const UnitInfo& u) { return u.ambushes != 0; });
    if (!cover.empty()) page.lines.push_back(listed(cover) + " give cover.");
    if (!ambushers.empty())
        page.lines.push_back(listed(namesOf(ambushers)) +
                             " can lie in ambush in cover, facing one way: they are hidden from the enemy.");
    page.lines.push_back("The first enemy unit to enter the cone in front is struck at once and stops.");
    page.lines.push_back("An ambush lasts until it strikes or its owner's next turn begins.");
    page.lines.push_back("A unit that walks into a hidden enemy stops there, and sees it.");
    // Added after the terrain pictures, of which there are at most three, so the page shows no
    // more than five.
    for (const auto& picture : unitPictures(ambushers, 2))
        page.pictures.push_back(picture);
    return page;
}

HowToPlayPage capturePage() {
    HowToPlayPage page{"Capturing and income", {}, {}};
    const auto capturers = unitsWhere([](const UnitInfo& u) { return u.captures != 0; });
    if (!capturers.empty())
        page.lines.push_back(listed(namesOf(capturers)) + " capture: standing on a building, each step takes " +
                             number(captureStrengthPerAttack) + " x its attack from the building's health.");
    page.lines.push_back("At 0 the building changes hands and is back at full health.");
    for (const auto& [id, building] : buildingDefinitions()) {
        std::string line =
            building.name + ": income " + number(building.gloryMod) + ", health " + number(building.health);
        // One entry for each capturing unit, worked out from the building's full health and the
        // unit's defined attack, for example "Militia 4 steps and Outrider 2 steps".
        std::vector<std::string> steps;
        for (const UnitInfo* unit : capturers)
            steps.push_back(unit->name + " " + stepsText(unit->attack, building.health));
        if (!steps.empty()) line += " (" + listed(steps) + ")";
        page.lines.push_back(line + ".");
        // Only the pictures are limited; the lines go on for every building.
        if (page.pictures.size() < 4) page.pictures.push_back({Sheet::building, id});
    }
    page.lines.push_back("Income is paid to the owner at the start of each of its turns.");
    return page;
}

HowToPlayPage producingPage() {
    HowToPlayPage page{"Producing", {}, {}};
    page.lines.push_back(
        "A building makes a unit on its own cell when the cell is free; the new unit acts "
        "next turn. A unit is bought only when some glory is left over.");
    for (const auto& [id, building] : buildingDefinitions()) {
        if (building.production.empty()) continue;
        std::vector<std::string> prices;
        // Units without a definition are left out here, unlike on the goal page, because there is
        // no price to show for them.
        for (int32_t unit : building.production) {
            const auto found = unitDefinitions().find(unit);
            if (found != unitDefinitions().end())
                prices.push_back(found->second.name + " " + number(found->second.cost));
        }
        page.lines.push_back(building.name + ": " + listed(prices) + ".");
        if (page.pictures.size() < 4) page.pictures.push_back({Sheet::building, id});
    }
    return page;
}

HowToPlayPage unitsPage() {
    HowToPlayPage page{"The units", {}, {}};
    page.lines.push_back("Price, attack, defense, health, move, range, sight:");
    for (const auto& [id, unit] : unitDefinitions()) {
        // The values must stay in the order of the heading line above: price, attack, defense,
        // health, move, range, sight. The numbers carry no labels of their own, so a change to one
        // has to be made in the other too.
        std::string line = unit.name + ": " + number(unit.cost) + ", " + number(unit.attack) + ", " +
                           number(unit.defense) + ", " + number(unit.health) + ", " + number(unit.movement) + ", " +
                           rangeText(unit) + ", " + number(unit.sight);
        // These fields are flags, and nonzero means the unit can do it. A unit with none of them
        // ends its line after the sight.
        std::vector<std::string> can;
        if (unit.captures) can.push_back("captures");
        if (unit.ambushes) can.push_back("ambushes");
        if (unit.bombards) can.push_back("bombards");
        if (!can.empty()) line += "; " + listed(can);
        page.lines.push_back(line);
    }
    const auto units = unitsWhere([](const UnitInfo&) { return true; });
    page.pictures = unitPictures(units, 6);
    return page;
}

HowToPlayPage cardsPage() {
    HowToPlayPage page{"Cards", {}, {}};
    page.lines.push_back("Control opens your hand, filled up to " + number(Player::handLimit) +
                         " cards. Play one on a cell: it costs its price in glory only when it takes effect.");
    // Kinds already met, so that cards of the same kind share one picture.
    std::set<int32_t> kinds;
    for (const auto& [id, info] : cardDefinitions()) {
        std::string line = info.name + ", " + number(info.playCost);
        const std::string does = cardEffectText(id);
        // A card whose effects have no words is listed with its name and price alone, without a
        // colon.
        page.lines.push_back(does.empty() ? line : line + ": " + does);
        // The picture is chosen by the card's kind, not by its id, so a card has to be created to
        // ask for it. If createCard returns null the card keeps its line and only the picture is
        // missing.
        if (auto card = createCard(id); card && kinds.insert(static_cast<int32_t>(cardKind(*card))).second)
            if (page.pictures.size() < 5) page.pictures.push_back({Sheet::card, static_cast<int32_t>(cardKind(*card))});
    }
    return page;
}

HowToPlayPage fogPage() {
    HowToPlayPage page{"Fog", {}, {}};
    page.lines.push_back(
        "You see the cells within sight of your units, and your buildings' own cells; "
        "enemy units elsewhere are hidden under the fog.");
    std::string sight;
    for (const auto& [id, unit] : unitDefinitions()) {
        if (!sight.empty()) sight += ", ";
        sight += unit.name + " " + number(unit.sight);
    }
    if (!sight.empty()) page.lines.push_back("Sight: " + sight + ".");
    page.lines.push_back("Units in ambush stay hidden from the enemy even in sight.");
    page.lines.push_back("Between turns of people sharing the screen, a black screen hides the map.");
    const auto far = unitsWhere([](const UnitInfo&) { return true; });
    page.pictures = unitPictures(far, 2);
    return page;
}

// Names the stat numbers that a StatChanger carries. 4 has no case, so it ends in the default like
// any unknown number; the null tells effectText to say nothing about that change.
const char* statName(int32_t stat) {
    switch (stat) {
        case 0: return "attack";
        case 1: return "smallest range";
        case 2: return "largest range";
        case 3: return "movement";
        case 5: return "defense";
        case 6: return "health";
        case 7: return "most health";
        case 8: return "sight";
        case 9: return "income";
        default: return nullptr;
    }
}

// Puts one effect into words by trying each known effect type in turn. An empty text means there
// is nothing to tell, and cardEffectText leaves it out, so a new effect type stays unmentioned
// until it gets a branch here.
std::string effectText(const CardEffect& effect) {
    if (const auto* change = dynamic_cast<const StatChanger*>(&effect)) {
        const char* stat = statName(change->stat);
        // Tested before the text is put together, as a null stat must not be appended to a string.
        // A change of 0 is dropped too, so "+0 attack" does not appear; a modifier of 2 on stat 0
        // reads "+2 attack".
        if (!stat || change->modifier == 0) return {};
        return signedNumber(change->modifier) + " " + stat;
    }
    if (const auto* promote = dynamic_cast<const UnitPromoter*>(&effect)) {
        std::vector<std::string> from;
        for (int32_t id : promote->legal)
            from.push_back(unitName(id));
        // The article goes before the whole list and follows its first name: Militia and Outrider
        // with 3 kills give "a Militia and Outrider with 3 kills becomes ...". An empty list of
        // legal units reads "a unit".
        return aName(from.empty() ? std::string("unit") : listed(from)) + " with " + number(promote->requiredKills) +
               (promote->requiredKills == 1 ? " kill" : " kills") + " becomes " + aName(unitName(promote->newId));
    }
    if (const auto* remove = dynamic_cast<const GloryRemover*>(&effect))
        return "the building's owner loses " + number(remove->amount) + " glory";
    if (const auto* discard = dynamic_cast<const CardDiscarder*>(&effect))
        return "the building's owner discards " + number(discard->cards) + (discard->cards == 1 ? " card" : " cards");
    if (const auto* produce = dynamic_cast<const ObjectProducer*>(&effect)) {
        // The layer decides which table the id belongs to: 0 terrain, 1 buildings, 2 units. The
        // same id means different things on different layers, so the name cannot be looked up
        // without it.
        switch (produce->layer) {
            case 0: return "the ground becomes " + terrainName(produce->id);
            case 1: return "a new " + buildingName(produce->id) + " here";
            case 2: return "a new " + unitName(produce->id) + " here";
            default: return {};
        }
    }
    return {};
}

}  // namespace

// Returns an empty text both for an unknown card and for one whose effects have no words, so
// callers cannot tell the two apart. The parts keep the order of the effects in the definition, as
// in "+2 attack, -1 movement".
std::string cardEffectText(int32_t cardId) {
    const auto found = cardDefinitions().find(cardId);
    if (found == cardDefinitions().end()) return {};
    std::vector<std::string> parts;
    // An entry may be null, and it is passed over before being dereferenced.
    for (const auto& effect : found->second.effects)
        if (effect)
            if (std::string text = effectText(*effect); !text.empty()) parts.push_back(std::move(text));
    std::string text;
    for (const std::string& part : parts)
        text += (text.empty() ? "" : ", ") + part;
    return text;
}

// The order here is the order of the returned pages. Nothing is cached: each call builds the pages
// again from what the definition tables hold at that moment, so a caller that shows them for long
// should keep the result.
std::vector<HowToPlayPage> howToPlayPages() {
    return {goalPage(),    turnPage(),      movingPage(), attackPage(), rangesPage(), coverPage(),
            capturePage(), producingPage(), unitsPage(),  cardsPage(),  fogPage()};
}

}  // namespace varnholt
