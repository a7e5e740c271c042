// Reply handling against its floors:
// - the "t001" squad reply of 150 and of 1500 players dispatched as the link does it, against the
//   work it cannot leave out: jsoncpp parsing the same body (the tree built and destroyed) and the
//   same rows inserted with one prepared statement inside one transaction on the same database file
//   with the same journal settings; and once more with the cache in the rollback journal
//   (synchronous=FULL) instead of the write-ahead log the game uses, to show what that choice buys;
// - a "g001" match result turned into its playback script, against parsing the reply and writing
//   the finished script alone;
// - 1 MiB of reply lines cut by the line accumulator and dispatched, against jsoncpp parsing the same
//   bodies alone (the hub's start-up replies, and replies whose handlers write no database row).
#include <benchmark/benchmark.h>
#include <json/json.h>
#include <sqlite3.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/Global.h"
#include "app/JsonUtil.h"
#include "bench/BenchSupport.h"
#include "bench/FloorTable.h"
#include "data/Card.h"
#include "data/CardDao.h"
#include "data/Dao.h"
#include "data/MatchScript.h"
#include "net/Message.h"
#include "net/PlayerObject.h"
#include "net/SocketHandler.h"
#include "tools/replies/GameData.h"
#include "tools/replies/Lines.h"

namespace {

// squadBody() compares against this number to choose its text, so it selects the body as well as
// sizing the squad.
constexpr int kSquadPlayers = 150;
constexpr int kLargeSquadPlayers = 1500;
// A lower bound, not an exact size: streamOf() goes past it to finish its last round of lines.
constexpr size_t kStreamBytes = 1024 * 1024;
constexpr size_t kReadBytes = 4096;  // one socket read

// ---- "t001" ----

// Players of every position and colour, each with a preset template (the name rule looks it up).
std::vector<standin::Player> bigSquad(int players) {
    // Values follow from the index alone, so both sizes are the same in every run. The moduli
    // differ, so the fields do not repeat in step with one another.
    std::vector<standin::Player> squad;
    for (int i = 0; i < players; ++i) {
        standin::Player p;
        // Starting at 100000 keeps ids distinct and twelve characters long at both sizes, from
        // "bench-100000" to "bench-101499".
        p.pid = "bench-" + std::to_string(100000 + i);
        // The + 1 makes the range inclusive: the index walks from the first template to the last
        // and then starts again, however many players are asked for.
        p.prid = standin::kFirstTemplate + i % (standin::kLastTemplate - standin::kFirstTemplate + 1);
        p.level = 1 + i % 60;
        p.offense = 30 + i % 70;
        // As 7 divides 70, this repeats every ten players: 25, 32, 39 and so on up to 88, then 25
        // again. The offense above instead steps by one from 30 to 99.
        p.defense = 25 + (i * 7) % 70;
        p.offenseQuality = i % 9;
        p.defenseQuality = (i * 3) % 9;
        p.playerClass = 1 + i % 5;
        p.position = 1 + i % 4;
        p.experience = 100 * i;
        p.avatar = 1 + i % 40;
        // Dividing by 100.0 keeps the fraction: values run from 0.5 to 0.99 in steps of 0.01.
        p.sportLife = 0.5 + (i % 50) / 100.0;
        p.playerType = 1 + i % 4;
        p.abroadTimes = i % 3;
        p.goals = i % 11;
        p.played = i % 37;
        squad.push_back(p);
    }
    return squad;
}

// Both texts are built on the first call and kept for the whole program, so callers may hold the
// reference. A count other than kSquadPlayers gets the 1500-player text. The benchmarks call this
// before their timed loop, which keeps building and writing the JSON out of the measurement.
const std::string& squadBody(int players) {
    static const std::string small = json::writeCompact(standin::squadReply(bigSquad(kSquadPlayers)));
    static const std::string large = json::writeCompact(standin::squadReply(bigSquad(kLargeSquadPlayers)));
    return players == kSquadPlayers ? small : large;
}

// The cache's journal for a run: the game's own (the write-ahead log with synchronous=NORMAL), or
// the rollback journal with synchronous=FULL, set on the game's connection by this program only.
enum class Journal { AsShipped, Rollback };

// Acts on the game's connection, so it has to follow bench::freshGameData(). Leaving the
// write-ahead log is recorded in the database file and holds for later connections too;
// synchronous belongs to one connection, which is why squadRows() sets it again on its own.
void useRollbackJournal() {
    db::write("bench: journal mode", "PRAGMA journal_mode=DELETE");
    db::write("bench: synchronous", "PRAGMA synchronous=FULL");
}

// Times the whole path from a reply's text to stored rows. The same reply is dispatched in every
// pass, so passes after the first replace a squad that is already there.
void squadReply(benchmark::State& state, int players, Journal journal) {
    bench::quietLog();
    bench::freshGameData();
    if (journal == Journal::Rollback) useRollbackJournal();
    const std::string& body = squadBody(players);
    for (auto _ : state) {
        // Built anew in every pass, inside the timed part, because the link also makes one message
        // per line.
        Message message("t001", body);
        SocketHandler::messageReceived(&message);
    }
    // An exact count also shows that a repeated reply replaces the squad: if rows piled up, two
    // passes of 150 would leave 300 and the run would be reported as an error instead of a time.
    if (CardDao::getCardCount() != players) state.SkipWithError("the squad was not stored");
    state.SetLabel(std::to_string(body.size()) + " B body");
}

void BM_SquadReplyThroughDispatch(benchmark::State& state) {
    squadReply(state, kSquadPlayers, Journal::AsShipped);
}
void BM_LargeSquadReplyThroughDispatch(benchmark::State& state) {
    squadReply(state, kLargeSquadPlayers, Journal::AsShipped);
}
void BM_SquadReplyRollbackJournal(benchmark::State& state) {
    squadReply(state, kSquadPlayers, Journal::Rollback);
}

// A second connection to the game's database file, closed when the object goes. It lets the floor
// issue plain SQLite calls without passing through the game's own database layer.
class Sqlite {
public:
    explicit Sqlite(const std::string& path) {
        // Without SQLITE_OPEN_CREATE a missing file is an error rather than a new empty database,
        // so the game data must exist before this runs.
        if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
            throw std::runtime_error("cannot open " + path);
    }
    ~Sqlite() { sqlite3_close_v2(db_); }
    void exec(const char* sql) {
        if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
            throw std::runtime_error(std::string("failed: ") + sql + ": " + sqlite3_errmsg(db_));
    }
    sqlite3* get() const { return db_; }

private:
    sqlite3* db_ = nullptr;
};

// The same rows: the squad reply's cards as the handler fills them, read before the clock starts.
std::vector<Card> squadCards(int players) {
    Json::Value reply;
    if (!json::parse(squadBody(players), reply)) throw std::runtime_error("squad body does not parse");
    // Sized up front so that each card is filled in place, in the order of the reply; the floor
    // then inserts the rows in that order.
    std::vector<Card> cards(reply.size());
    for (Json::ArrayIndex i = 0; i < reply.size(); ++i) playerobject::fillCard(reply[i], cards[i]);
    return cards;
}

// Whether the floor parses the body too.
enum class Body { Parsed, Skipped };

// Each timed pass optionally parses the body, then empties and refills the card table in one
// transaction. The rows come from `cards`, prepared beforehand, and not from the tree just parsed,
// so the cost of turning JSON into cards stays outside the floor.
void squadRows(benchmark::State& state, int players, Journal journal, Body body = Body::Parsed) {
    bench::quietLog();
    const std::string dir = bench::freshGameData();
    // This has to come before the second connection opens: SQLite can leave the write-ahead log
    // only while no other connection is using the database.
    if (journal == Journal::Rollback) useRollbackJournal();
    const std::vector<Card> cards = squadCards(players);
    Sqlite db(dir + "db.sqlite");
    // The settings of the game's connection (the journal mode is the file's own).
    db.exec(journal == Journal::Rollback ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=NORMAL");
    // The numbered placeholders match the bind indexes below: avtaorID is the twelfth column and
    // takes ?12. Adding or moving a column means changing the list, the placeholders and the bind
    // calls together.
    static const char kInsert[] =
        "INSERT INTO card (playerID, playerRealID, playerName, playerLevel, offense, defense, "
        "offenseQuality, "
        "defenseQuality, playerClass, position, experience, avtaorID, sportLife, playerType, playerComment, "
        "abordTimesCount, goalTimes, playedTimes) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, "
        "?13, ?14, ?15, ?16, ?17, ?18)";
    const std::string& text = squadBody(players);
    Json::CharReaderBuilder builder;
    // One reader serves all passes, so setting it up is not counted in the parse time.
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    for (auto _ : state) {
        if (body == Body::Parsed) {
            // Declared inside the block so that destroying the tree is timed along with building
            // it.
            Json::Value value;
            std::string errors;
            if (!reader->parse(text.data(), text.data() + text.size(), &value, &errors))
                state.SkipWithError("the squad body does not parse");
            benchmark::DoNotOptimize(value);
        }
        db.exec("BEGIN");
        // Sharing the transaction with the inserts means one commit per pass, and it keeps the
        // table at `players` rows however many passes are run.
        db.exec("DELETE FROM card");
        sqlite3_stmt* st = nullptr;
        // Compiled once per pass and reused for every row, so the floor pays for one preparation
        // whether it stores 150 or 1500 players.
        if (sqlite3_prepare_v2(db.get(), kInsert, -1, &st, nullptr) != SQLITE_OK) {
            state.SkipWithError("prepare failed");
            break;
        }
        for (const Card& c : cards) {
            // SQLITE_STATIC tells SQLite to use the string where it lies without copying it. That
            // holds because `cards` is const and outlives the statement. The length of -1 means up
            // to the terminating zero.
            sqlite3_bind_text(st, 1, c.playerID.c_str(), -1, SQLITE_STATIC);
            sqlite3_bind_int(st, 2, c.playerRealID);
            sqlite3_bind_text(st, 3, c.playerName.c_str(), -1, SQLITE_STATIC);
            sqlite3_bind_int(st, 4, c.playerLevel);
            sqlite3_bind_int(st, 5, c.offense);
            sqlite3_bind_int(st, 6, c.defense);
            sqlite3_bind_int(st, 7, c.offenseQuality);
            sqlite3_bind_int(st, 8, c.defenseQuality);
            sqlite3_bind_int(st, 9, c.playerClass);
            sqlite3_bind_int(st, 10, c.position);
            sqlite3_bind_int(st, 11, c.experience);
            sqlite3_bind_int(st, 12, c.avtaorID);
            sqlite3_bind_double(st, 13, c.sportLife);
            sqlite3_bind_int(st, 14, c.playerType);
            sqlite3_bind_text(st, 15, c.playerComment.c_str(), -1, SQLITE_STATIC);
            sqlite3_bind_int(st, 16, c.abordTimesCount);
            sqlite3_bind_int(st, 17, c.goalTimes);
            sqlite3_bind_int(st, 18, c.playedTimes);
            // An INSERT returns no rows, so SQLITE_DONE is the one result that means success.
            if (sqlite3_step(st) != SQLITE_DONE) state.SkipWithError("insert failed");
            // Makes the statement ready to run again. A reset keeps the old bindings, but all
            // eighteen are overwritten for the next card.
            sqlite3_reset(st);
        }
        // The next pass prepares a new statement, so this one is released here.
        sqlite3_finalize(st);
        db.exec("COMMIT");
    }
    // Asks the game's CardDao rather than the connection that did the inserts, so the rows must
    // have been committed to the file the game uses.
    if (CardDao::getCardCount() != players) state.SkipWithError("the rows were not stored");
}

void BM_SquadRowsOneTransaction(benchmark::State& state) {
    squadRows(state, kSquadPlayers, Journal::AsShipped);
}
// Differs from the benchmark above only in leaving out the parse, so the two together show how the
// floor divides between JSON and SQLite.
void BM_SquadRowsOnlyOneTransaction(benchmark::State& state) {
    squadRows(state, kSquadPlayers, Journal::AsShipped, Body::Skipped);
}

// jsoncpp parsing the 150-player body alone, which the dispatcher does once.
void BM_SquadBodyJsoncppOnly(benchmark::State& state) {
    const std::string& body = squadBody(kSquadPlayers);
    Json::CharReaderBuilder builder;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    for (auto _ : state) {
        Json::Value value;
        std::string errors;
        if (!reader->parse(body.data(), body.data() + body.size(), &value, &errors)) {
            state.SkipWithError("the squad body does not parse");
        }
        benchmark::DoNotOptimize(value);
    }
}
void BM_LargeSquadRowsOneTransaction(benchmark::State& state) {
    squadRows(state, kLargeSquadPlayers, Journal::AsShipped);
}
// The floor for BM_SquadReplyRollbackJournal: both sides pay for the same synced commits, which
// leaves the handler's own work as the difference.
void BM_SquadRowsRollbackJournal(benchmark::State& state) {
    squadRows(state, kSquadPlayers, Journal::Rollback);
}

// ---- "g001" ----

std::string minuteLog(int minutes) {
    std::string text;
    // The comma goes before each number but the first. The values start 60, 77, 94, 111, 128, 65
    // and stay between 60 and 139; as 17 and 80 share no factor, 80 different values come before
    // the first repeat.
    for (int i = 0; i < minutes; ++i) text += (i ? "," : "") + std::to_string(60 + (i * 17) % 80);
    return text;
}

// A league win 3:1 over 95 minutes with the opponent's names and every starter's gain.
const std::string& matchBody() {
    // The lambda runs once, on the first call. Later calls return the same string, so calling this
    // inside a timed loop adds next to nothing.
    static const std::string body = [] {
        Json::Value r(Json::objectValue);
        r["t"] = 1;
        r["hs"] = 3;
        r["gs"] = 1;
        r["gate"] = 100;
        r["bonus"] = 20;
        r["sbm"] = 0;
        r["sbc"] = 0;
        r["b"] = 120;
        // A member that does not exist yet starts as null, and the first append turns it into an
        // array. There are eleven gains, as many as eleven() makes starters.
        for (int gain : {5, 24, 5, 5, 10, 5, 5, 5, 5, 5, 5}) r["xpList"].append(gain);
        for (int slot : {1, 3, 9}) r["gps"].append(slot);
        for (const char* n : {"敌锋一", "敌锋二"}) r["gn1"].append(n);
        for (const char* n : {"敌中一", "敌中二", "敌中三", "敌中四"}) r["gn2"].append(n);
        for (const char* n : {"敌卫一", "敌卫二", "敌卫三", "敌卫四"}) r["gn3"].append(n);
        // A single string where the three lists above are arrays. Together they name a full side:
        // 2 + 4 + 4 + 1 = 11.
        r["gn4"] = "敌门将";
        r["glog"] = minuteLog(95);
        // Kept in step with the 3:1 score: three entries begin with 0 and one with 1. The second
        // numbers all stay below the 95 entries of glog.
        r["golog"] = "0,10;1,44;0,70;0,88";
        r["gtn"] = "对手俱乐部";
        r["flag"] = 3;
        r["f"] = "u99";
        return json::writeCompact(r);
    }();
    return body;
}

std::vector<MatchStarter> eleven() {
    std::vector<MatchStarter> s;
    // Counts from 1, so the first starter is p1 with 301 and the last is p11 with 311.
    for (int i = 1; i <= 11; ++i)
        s.push_back({"p" + std::to_string(i), "球员" + std::to_string(i), 5, 300 + i});
    return s;
}

// Parsing is inside the loop because the floor parses too. The starters are made once outside it,
// as they do not come from the reply. lineUp() must run first, since build() takes its result.
void BM_MatchScriptFromReply(benchmark::State& state) {
    const std::vector<MatchStarter> starters = eleven();
    for (auto _ : state) {
        Json::Value reply;
        json::parse(matchBody(), reply);
        MatchLineUp lineUp = MatchScript::lineUp(reply, starters, 0);
        MatchScriptResult script = MatchScript::build(reply, lineUp);
        // Handing the text's address to the library keeps the compiler from dropping the work as
        // unused.
        benchmark::DoNotOptimize(script.text.data());
    }
}

// The script is built once before the clock starts. Each pass then parses the reply and writes
// that finished tree, so what the other benchmark takes beyond this is the cost of working out the
// script.
void BM_MatchReplyParseAndWrite(benchmark::State& state) {
    Json::Value reply;
    json::parse(matchBody(), reply);
    const Json::Value script = MatchScript::build(reply, MatchScript::lineUp(reply, eleven(), 0)).script;
    for (auto _ : state) {
        Json::Value parsed;
        json::parse(matchBody(), parsed);
        std::string text = json::writeCompact(script);
        benchmark::DoNotOptimize(text.data());
        benchmark::DoNotOptimize(parsed);
    }
}

// ---- 1 MiB of lines ----

// The replies a new club's start-up and hub receive, in the stand-in server's forms.
std::vector<std::string> hubReplies() {
    // A fixed time instead of the clock, so time fields do not change the bodies from run to run.
    const int64_t now = 1800000000;
    std::vector<int> templates;
    for (int t = standin::kFirstTemplate; t <= standin::kLastTemplate; ++t) templates.push_back(t);
    const std::vector<standin::Player> squad = standin::makeSquad(templates, 7, "bench");
    standin::Club club;
    club.clubName = "基准俱乐部";
    club.nickName = "经理";
    club.nextUpdateTime = now + 300;
    const std::vector<standin::Opponent> rivals = standin::leagueOpponents(7, 7);
    std::vector<standin::GameServerEntry> servers = {{2001, "公测1服 电信", "127.0.0.1", 7001, 0},
                                                     {2002, "公测2服 联通", "127.0.0.1", 7002, 1}};
    // One round is these twelve lines in this order, and streamOf() repeats it. The t001 and t005
    // lines are made from the same squad, so they agree with each other.
    return {
        standin::line("s001", standin::clubRecord(club, now)),
        standin::line("a001", standin::actionPointReply(club, now)),
        standin::line("x001", standin::sponsorListReply({101, 102}, 0, 0)),
        standin::line("t001", standin::squadReply(squad)),
        standin::line("t005", standin::crewReply(squad)),
        standin::line("t007", standin::itemCardsReply(club)),
        standin::line("g002", standin::scheduleReply(rivals)),
        standin::line("g003", standin::challengeReply(0, 0, now)),
        standin::line("g004", standin::groupReply(club, rivals)),
        standin::line("g006", standin::roadReply(1, 1, 1, 1)),
        standin::line("a015", standin::milestoneReply(0, "")),
        standin::line("i007", standin::serverListReply(servers)),
    };
}

// Replies whose handlers only write the shared state in memory.
std::vector<std::string> memoryReplies() {
    const int64_t now = 1800000000;
    standin::Club club;
    club.nextUpdateTime = now + 300;
    return {standin::line("a001", standin::actionPointReply(club, now)),
            standin::line("g003", standin::challengeReply(1, 2, now))};
}

// The lines repeated in order up to 1 MiB (whole lines).
std::string streamOf(const std::vector<std::string>& lines) {
    std::string stream;
    // The size is checked between rounds only, so the stream ends with a complete round and may
    // exceed the target by less than one. `lines` must contain some text, because growth is what
    // ends the loop.
    while (stream.size() < kStreamBytes) {
        for (const std::string& line : lines) stream += line;
    }
    return stream;
}

// The bodies of a stream's lines.
std::vector<std::string> bodiesOf(const std::string& stream) {
    std::vector<std::string> bodies;
    size_t at = 0;
    while (at < stream.size()) {
        // Every line must end with a newline, the last one included, and be at least kCodeLength
        // long. With `at` 0 and the newline at 20, the body is the 20 - kCodeLength bytes after
        // the code, and the next line starts at 21.
        size_t end = stream.find('\n', at);
        bodies.push_back(stream.substr(at + Message::kCodeLength, end - at - Message::kCodeLength));
        at = end + 1;
    }
    return bodies;
}

// Plays the link's part: the stream arrives in socket-sized pieces, the accumulator joins them
// into lines, and each line goes to the handler before the next is cut.
void dispatchStream(benchmark::State& state, const std::string& stream,
                    Journal journal = Journal::AsShipped) {
    bench::quietLog();
    // The library may call a benchmark several times while it looks for an iteration count; each
    // call starts from new data, not from what the last one stored.
    bench::freshGameData();
    if (journal == Journal::Rollback) useRollbackJournal();
    size_t lines = 0;
    for (auto _ : state) {
        // A new one for each pass, as at the start of a connection. The stream ends on a whole
        // line, so no unfinished text is left behind.
        ReceiveAccumulator accumulator;
        // Steps of 4096 ignore line ends, so lines are split across reads and have to be joined
        // again. A stream of exactly 1 MiB would take 256 reads; std::min below shortens the last
        // one.
        for (size_t at = 0; at < stream.size(); at += kReadBytes) {
            accumulator.feed(stream.data() + at, std::min(kReadBytes, stream.size() - at),
                             [&lines](Message& m) {
                                 // Counts complete lines over all passes; the division after the
                                 // loop turns the sum into lines per pass, so 30000 lines in 3
                                 // passes are shown as 10000.
                                 ++lines;
                                 SocketHandler::messageReceived(&m);
                             });
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * stream.size()));
    state.counters["lines"] = static_cast<double>(lines) / static_cast<double>(state.iterations());
}

void parseBodies(benchmark::State& state, const std::string& stream) {
    // Cut before the clock starts, so this floor holds parsing alone, without the search for line
    // ends.
    const std::vector<std::string> bodies = bodiesOf(stream);
    Json::CharReaderBuilder builder;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    for (auto _ : state) {
        for (const std::string& body : bodies) {
            Json::Value value;
            std::string errors;
            if (!reader->parse(body.data(), body.data() + body.size(), &value, &errors)) {
                state.SkipWithError("a body does not parse");
            }
            benchmark::DoNotOptimize(value);
        }
    }
    // Counts the whole stream, codes and newlines included, although only bodies are parsed.
    // dispatchStream() counts the same bytes, so their rates can be compared directly.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * stream.size()));
}

// The game's own reader (app/JsonUtil) alone.
void parseBodiesWithGameReader(benchmark::State& state, const std::string& stream) {
    const std::vector<std::string> bodies = bodiesOf(stream);
    for (auto _ : state) {
        for (const std::string& body : bodies) {
            Json::Value value;
            // Same bodies and same loop as parseBodies(), so the gap between the two is what
            // json::parse costs beyond a reused jsoncpp reader.
            if (!json::parse(body, value)) state.SkipWithError("a body does not parse");
            benchmark::DoNotOptimize(value);
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * stream.size()));
}

// The dispatcher's log text of every line (parse, credentials masked, compact write), which the
// dispatcher builds only when the log keeps reply lines.
void logTexts(benchmark::State& state, const std::string& stream) {
    const std::vector<std::string> bodies = bodiesOf(stream);
    for (auto _ : state) {
        for (const std::string& body : bodies) {
            // bodiesOf() has dropped the codes, so every body is passed under a001, those of g003
            // lines included.
            std::string text = SocketHandler::logText("a001", body);
            benchmark::DoNotOptimize(text.data());
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * stream.size()));
}

// Built on first use and shared by the hub benchmarks, so dispatch and floor read identical bytes.
// The callers pass it as an argument, so it is ready before any timing begins.
const std::string& hubStream() {
    static const std::string stream = streamOf(hubReplies());
    return stream;
}
const std::string& memoryStream() {
    static const std::string stream = streamOf(memoryReplies());
    return stream;
}

void BM_HubLinesDispatch(benchmark::State& state) { dispatchStream(state, hubStream()); }
void BM_HubLinesDispatchRollbackJournal(benchmark::State& state) {
    dispatchStream(state, hubStream(), Journal::Rollback);
}
// Touches no database, so it serves as the floor for the hub dispatch under either journal.
void BM_HubLinesJsoncppOnly(benchmark::State& state) { parseBodies(state, hubStream()); }
void BM_MemoryLinesDispatch(benchmark::State& state) { dispatchStream(state, memoryStream()); }
void BM_MemoryLinesJsoncppOnly(benchmark::State& state) { parseBodies(state, memoryStream()); }
void BM_MemoryLinesGameReaderOnly(benchmark::State& state) {
    parseBodiesWithGameReader(state, memoryStream());
}
void BM_MemoryLinesLogText(benchmark::State& state) { logTexts(state, memoryStream()); }

}  // namespace

// The function's name becomes the benchmark's name, and UseRealTime() appends "/real_time" to it.
// main() looks results up by these strings, so renaming a function or dropping the call means
// changing the pairs there as well.
BENCHMARK(BM_SquadReplyThroughDispatch)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SquadRowsOneTransaction)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SquadRowsOnlyOneTransaction)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SquadBodyJsoncppOnly)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_LargeSquadReplyThroughDispatch)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_LargeSquadRowsOneTransaction)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SquadReplyRollbackJournal)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SquadRowsRollbackJournal)->Unit(benchmark::kMillisecond)->UseRealTime();
// No UseRealTime() here, so main() names these two without the suffix.
BENCHMARK(BM_MatchScriptFromReply)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MatchReplyParseAndWrite)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HubLinesDispatch)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_HubLinesDispatchRollbackJournal)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_HubLinesJsoncppOnly)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_MemoryLinesDispatch)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_MemoryLinesJsoncppOnly)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_MemoryLinesGameReaderOnly)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_MemoryLinesLogText)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv) {
    bench::RowOptions cpu;
    cpu.basis = bench::Basis::Cpu;
    // Copied from `cpu`, so it keeps the CPU basis and adds a goal; the rows for 150 and for 1500
    // players both use it.
    bench::RowOptions store = cpu;
    store.goal = 1.3;
    bench::pairWithFloor("t001 squad of 150 stored (floor: jsoncpp + 1 prepared insert)",
                         "BM_SquadReplyThroughDispatch/real_time", "BM_SquadRowsOneTransaction/real_time",
                         store);
    // In this row and the next the first benchmark is itself a part of the floor, so they show how
    // the floor divides and not how the game performs.
    bench::pairWithFloor("  of which: jsoncpp parsing its body once", "BM_SquadBodyJsoncppOnly/real_time",
                         "BM_SquadRowsOneTransaction/real_time", cpu);
    bench::pairWithFloor("  of which: the prepared insert alone", "BM_SquadRowsOnlyOneTransaction/real_time",
                         "BM_SquadRowsOneTransaction/real_time", cpu);
    bench::pairWithFloor("t001 squad of 1500 stored (floor: the same for 1500)",
                         "BM_LargeSquadReplyThroughDispatch/real_time",
                         "BM_LargeSquadRowsOneTransaction/real_time", store);
    // The journal the game does not use, for comparison (its floor runs with the same journal); its
    // synced commits wait for the disk, so wall time.
    bench::pairWithFloor("  150, rollback journal + synchronous=FULL instead",
                         "BM_SquadReplyRollbackJournal/real_time", "BM_SquadRowsRollbackJournal/real_time");
    bench::pairWithFloor("g001 reply to playback script (floor: parse + write)", "BM_MatchScriptFromReply",
                         "BM_MatchReplyParseAndWrite", cpu);
    // The hub stream gets a looser goal than the squad rows, as its floor is parsing alone and
    // includes no database work.
    bench::RowOptions stream = cpu;
    stream.goal = 4;
    bench::pairWithFloor("1 MiB hub start-up lines dispatched (floor: jsoncpp)",
                         "BM_HubLinesDispatch/real_time", "BM_HubLinesJsoncppOnly/real_time", stream);
    bench::pairWithFloor("  same, rollback journal + synchronous=FULL instead",
                         "BM_HubLinesDispatchRollbackJournal/real_time", "BM_HubLinesJsoncppOnly/real_time");
    bench::pairWithFloor("1 MiB a001/g003 lines dispatched (floor: jsoncpp)",
                         "BM_MemoryLinesDispatch/real_time", "BM_MemoryLinesJsoncppOnly/real_time", cpu);
    // The floor stays the same as in the row above, so this row can be read as a share of the
    // dispatch time.
    bench::pairWithFloor("  of which: json::parse once per body", "BM_MemoryLinesGameReaderOnly/real_time",
                         "BM_MemoryLinesJsoncppOnly/real_time", cpu);
    bench::pairWithFloor("  not in it: reply log text per body (parse + mask + write)",
                         "BM_MemoryLinesLogText/real_time", "BM_MemoryLinesJsoncppOnly/real_time", cpu);
    // Comes last because the pairs have to be known before the measurements run; its result is the
    // program's exit status.
    return bench::run(argc, argv);
}
