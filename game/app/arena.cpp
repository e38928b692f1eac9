/*
 * Plays whole matches between computer players from the command line and prints how each one ends.
 * runArena reads the options, finds the map, moves to the data folder and loads the definitions
 * before the first match. For each match it loads a new map, seats the computer players and hands
 * the map to startMatch, after which ArenaMatch drives the play through the program-wide current
 * match (currentMap, turnNumber). Because that state is shared, one match is ended before the next
 * is started. Results gather in one tally for each kind of player, printed after the last match.
 */
#include "game/app/arena.h"

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "corvane/application.h"
#include "corvane/data_folder.h"
#include "corvane/program_options.h"
#include "corvane/text_utils.h"
#include "game/actions/action_layer.h"
#include "game/ai/computer_seats.h"
#include "game/content/definitions_loader.h"
#include "game/content/map_file.h"
#include "game/map/game_map.h"
#include "game/match/match.h"
#include "game/match/model_invariants.h"
#include "game/objects/player.h"
#include "game/saves/save_file.h"

namespace varnholt {

namespace {

struct ArenaOptions {
    int64_t matches = 0;
    std::string map;
    std::vector<ComputerLevel> kinds;
    // Counted for each player, so play multiplies it by the number of players before comparing it
    // with turnNumber.
    int64_t turnLimit = 100;
    uint64_t seed = 1;
    std::string dataDir;
};

// Takes the whole text or nothing: "12x" stops at the x, so end is short of the text's end and the
// answer is false, although value already holds 12. A number too large for the type fails through
// the error code.
template <class T>
bool parseNumber(std::string_view text, T& value) {
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return !text.empty() && error == std::errc() && end == text.data() + text.size();
}

// The answer is false in every case, so parseOptions can print the problem and fail in a single
// return.
bool usage(const std::string& problem) {
    std::fprintf(stderr,
                 "varnholt: %s\nusage: varnholt --arena N --map FILE --players KIND,KIND[,...] [--turn-limit T] "
                 "[--seed S] [--data DIR]\n(KIND: random, easy or normal)\n",
                 problem.c_str());
    return false;
}

// Reads the options in pairs of name and value. A repeated option replaces the earlier value,
// except --players, which adds its kinds to those already listed. After a failure the options may
// be partly filled.
bool parseOptions(int argc, const char* const* argv, ArenaOptions& options) {
    bool haveMatches = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // This comes before the name is looked at, so an unknown word at the very end is also
        // reported as lacking a value.
        if (i + 1 >= argc) return usage("option \"" + std::string(arg) + "\" needs a value");
        const std::string_view value = argv[++i];
        if (arg == "--arena") {
            if (!parseNumber(value, options.matches) || options.matches < 1)
                return usage("--arena needs a number of matches, not \"" + std::string(value) + "\"");
            haveMatches = true;
        } else if (arg == "--map") {
            options.map = value;
        } else if (arg == "--players") {
            for (const std::string& word : corvane::split(std::string(value), ',')) {
                ComputerLevel level{};
                if (!computerLevelFromName(word, level)) return usage("no computer player \"" + word + "\"");
                options.kinds.push_back(level);
            }
        } else if (arg == "--turn-limit") {
            if (!parseNumber(value, options.turnLimit) || options.turnLimit < 1 || options.turnLimit > 100000)
                return usage("--turn-limit needs a number of turns from 1 to 100000");
        } else if (arg == "--seed") {
            if (!parseNumber(value, options.seed)) return usage("--seed needs a number");
        } else if (arg == "--data") {
            options.dataDir = value;
        } else {
            return usage("unknown option \"" + std::string(arg) + "\"");
        }
    }
    if (!haveMatches) return usage("--arena needs a number of matches");
    if (options.map.empty()) return usage("--map needs a map file");
    // Only the lower limit can be checked here; whether the list fits the map is known once
    // runArena has loaded it.
    if (options.kinds.size() < 2) return usage("--players needs at least two kinds");
    return true;
}

// One for each distinct kind, not for each seat. If random, random and easy play and the first
// seat wins, random gets one win and one loss, and easy one loss.
struct Tally {
    ComputerLevel kind;
    int64_t wins = 0, losses = 0;
};

// One match and its outcome; the computer seats play it, each seeded from
// the match's seed as in the game.
class ArenaMatch {
public:
    ArenaMatch(int64_t number, uint64_t seed) : number_(number), seed_(seed) {}

    // Plays it to the end or the turn limit: the winner's ID, 0 for a draw,
    // -1 after a breach (reported).
    int32_t play(int64_t turnLimit) {
        const int32_t playerCount = currentMap()->playerCount();
        int64_t actions = 0;
        while (playersLeft() > 1) {
            // turnNumber counts the turns of single players. With 2 players and a limit of 100,
            // turn 200 is still played and the match is a draw once turn 201 begins.
            if (turnNumber() > turnLimit * playerCount) return 0;
            const Action action = nextComputerAction();
            // Checked before it is applied, so a refused action never reaches the map.
            const Refusal refusal = checkAction(action);
            ++actions;
            if (refusal != Refusal::legal) {
                report("the computer chose an illegal action (" + describeAction(action) +
                       "): " + refusalText(refusal));
                return -1;
            }
            applyAction(action);
            // Looked at after every single action, so that a breach can be put down to the action
            // just applied. The count in the report starts at 1 and includes that action.
            if (const std::string breach = modelBreach(*currentMap()); !breach.empty()) {
                report(breach + " after action " + std::to_string(actions) + " (" + describeAction(action) + ")");
                return -1;
            }
            // Only the test build reads each turn's save back.
            if (const std::string fault = takeSaveCheckFault(); !fault.empty()) {
                report("save check: " + fault);
                return -1;
            }
        }
        // At most one player is left by now. Player IDs start at 1, which leaves 0 free to mean
        // that nobody won.
        for (int32_t id = 1; id <= playerCount; ++id)
            if (currentMap()->player(id)->alive()) return id;
        return 0;
    }

private:
    void report(const std::string& what) const {
        std::printf("match %lld (seed %llu): %s\n", static_cast<long long>(number_),
                    static_cast<unsigned long long>(seed_), what.c_str());
    }

    int64_t number_;
    uint64_t seed_;
};

// Joined by commas in seat order, the form that --players takes.
std::string seatList(const std::vector<ComputerLevel>& seats) {
    std::string list;
    for (ComputerLevel level : seats)
        list += std::string(list.empty() ? "" : ",") + computerLevelName(level);
    return list;
}

}  // namespace

// The header declares this extern; without that, a constant at namespace level would be private to
// its source file. In the seed rule m starts at 0, while the printed match numbers start at 1, so
// match 1 has the seed S itself.
const char* const arenaHelp =
    "The arena: whole matches between computer players, with no window:\n"
    "  varnholt --arena N --map FILE --players KIND,KIND[,...] [--turn-limit T] [--seed S] [--data DIR]\n"
    "  --arena N          play N matches, the seats turning by one between matches\n"
    "  --map FILE         the map to play on\n"
    "  --players KINDS    a computer player for each seat: random, easy or normal\n"
    "  --turn-limit T     a match is a draw once every player has had T turns (default 100)\n"
    "  --seed S           match m is seeded with S + m (default 1)\n";

// main asks this before it makes the game. The word counts wherever it stands after the program's
// name, and parseOptions does the strict reading later.
bool isArenaCommandLine(int argc, const char* const* argv) {
    for (int i = 1; i < argc; ++i)
        if (std::string_view(argv[i]) == "--arena") return true;
    return false;
}

int runArena(int argc, const char* const* argv) {
    ArenaOptions options;
    if (!parseOptions(argc, argv, options)) return 2;
    // The map is named from where the program was started, or else in the
    // data folder.
    std::error_code error;
    // This has to happen before the working folder changes below, or a relative name would be
    // looked up in the wrong place. A name not found here is kept as given and then tried from the
    // data folder.
    if (std::filesystem::exists(options.map, error)) options.map = std::filesystem::absolute(options.map).string();
    corvane::ProgramOptions programOptions;
    programOptions.dataDir = options.dataDir;
    const corvane::DataFolderSearch search = corvane::programDataFolderSearch(programOptions, "varnholt");
    const corvane::DataFolder data = corvane::findDataFolder(search);
    if (data.folder.empty()) {
        std::fputs(corvane::missingDataFolderMessage("varnholt", search, data).c_str(), stderr);
        return 2;
    }
    // "info.xml" is a relative name, so the folder must be current before the definitions load. A
    // successful change also clears any error left by the search for the map.
    std::filesystem::current_path(data.folder, error);
    if (error || !loadDefinitions("info.xml")) {
        std::fprintf(stderr, "varnholt: cannot read the definitions in \"%s\"\n", data.folder.c_str());
        return 2;
    }

    std::vector<Tally> tallies;
    // Kinds are kept in the order they were first named, which is also the order of the closing
    // lines.
    for (ComputerLevel kind : options.kinds) {
        bool known = false;
        for (const Tally& tally : tallies)
            known = known || tally.kind == kind;
        if (!known) tallies.push_back({kind});
    }
    // Every seated kind comes from options.kinds and so has a tally; the last return only gives
    // the function an answer on every path. The references hold because no tally is added from
    // here on.
    auto tallyOf = [&](ComputerLevel kind) -> Tally& {
        for (Tally& tally : tallies)
            if (tally.kind == kind) return tally;
        return tallies.front();
    };
    int64_t draws = 0;
    for (int64_t m = 0; m < options.matches; ++m) {
        // Loaded again for every match, since startMatch takes the map over and play changes it.
        std::unique_ptr<GameMap> map = loadMap(options.map);
        if (!map) {
            std::fprintf(stderr, "varnholt: cannot load the map \"%s\"\n", options.map.c_str());
            return 2;
        }
        const auto seats = static_cast<size_t>(map->playerCount());
        // The turning below relies on equal sizes: only then does each listed kind get exactly one
        // seat.
        if (seats != options.kinds.size()) {
            std::fprintf(stderr, "varnholt: the map has %zu players, --players names %zu\n", seats,
                         options.kinds.size());
            return 2;
        }
        // The seats turn by one from match to match.
        std::vector<ComputerLevel> kinds(seats);
        for (size_t i = 0; i < seats; ++i) {
            // With random, easy, normal and m = 1, the seats become easy, normal, random.
            kinds[i] = options.kinds[(i + static_cast<size_t>(m)) % seats];
            map->player(static_cast<int32_t>(i + 1))->seat = Seat{true, kinds[i]};
        }
        // To play match 3 of a run with seed 1 again on its own, give seed 3 and also turn the
        // --players list by two, because a run's first match seats the kinds as listed.
        const uint64_t seed = options.seed + static_cast<uint64_t>(m);
        startMatch(std::move(map), seed);
        ArenaMatch match(m + 1, seed);
        const int32_t winner = match.play(options.turnLimit);
        // Turns the count of single turns into rounds: with 3 seats, turn 7 gives (7 - 1) / 3 + 1
        // = 3. It is read before the match is ended, while turnNumber still speaks of it.
        const int64_t round = (turnNumber() - 1) / static_cast<int64_t>(seats) + 1;
        endMatchForShutdown();
        // A breach stops the whole run without tallies; the match has already been ended by then.
        if (winner < 0) return 1;
        std::printf("match %lld (seed %llu, %s): ", static_cast<long long>(m + 1),
                    static_cast<unsigned long long>(seed), seatList(kinds).c_str());
        if (winner == 0) {
            ++draws;
            std::printf("draw after %lld turns each\n", static_cast<long long>(options.turnLimit));
        } else {
            // Player IDs start at 1, places in the list at 0.
            const ComputerLevel kind = kinds[static_cast<size_t>(winner - 1)];
            std::printf("player %d (%s) wins in turn %lld\n", winner, computerLevelName(kind),
                        static_cast<long long>(round));
            ++tallyOf(kind).wins;
            for (size_t i = 0; i < seats; ++i)
                if (static_cast<int32_t>(i + 1) != winner) ++tallyOf(kinds[i]).losses;
        }
        // Shows each result as soon as its match ends, even when the output goes to a file or a
        // pipe and would otherwise wait in the buffer.
        std::fflush(stdout);
    }
    // Wins and draws together make the number of matches. With 3 seats, 10 matches and 1 draw, the
    // tallies hold 9 wins and 18 losses.
    for (const Tally& tally : tallies)
        std::printf("player %s: %lld wins, %lld losses\n", computerLevelName(tally.kind),
                    static_cast<long long>(tally.wins), static_cast<long long>(tally.losses));
    std::printf("draws: %lld\n", static_cast<long long>(draws));
    return 0;
}

}  // namespace varnholt
