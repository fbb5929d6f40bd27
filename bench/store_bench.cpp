// Preference store costs: reads come from the cache, each write is a committed transaction.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/core/log.h"
#include "platform/store/pref_store.h"
#include "platform/store/pref_transaction.h"

namespace {

// Returns a folder path private to one benchmark in one process: scratch("read") in process 4321
// ends in pk_store_bench_read_4321. Leftovers under that path are deleted first, so a run starts
// from nothing. The folder itself is not created here.
std::filesystem::path scratch(const char* name) {
  auto dir = std::filesystem::temp_directory_path() /
             (std::string("pk_store_bench_") + name + "_" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  return dir;
}

// Writes 202 keys outside any transaction, so filling costs 202 commits. Callers therefore do it
// before their timed loop. The caller owns the store and must release it before deleting the
// folder.
std::unique_ptr<pk::PrefStore> filledStore(const std::filesystem::path& dir) {
  pk::Log::setEcho(false);
  auto store = pk::PrefStore::open(dir);
  for (int i = 0; i < 200; ++i) store->setInt("Character" + std::to_string(i) + "Status", i);
  store->setInt("Cash", 500);
  store->setString("SkinPref", "Ninja");
  return store;
}

void BM_CachedIntRead(benchmark::State& state) {
  auto dir = scratch("read");
  auto store = filledStore(dir);
  // The result is otherwise unused; DoNotOptimize keeps the compiler from dropping the read.
  for (auto _ : state) benchmark::DoNotOptimize(store->getInt("Cash"));
  // The store goes first, so its files are not removed while it still has them open.
  store.reset();
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_CachedIntRead);

void BM_CachedStringViewRead(benchmark::State& state) {
  auto dir = scratch("sread");
  auto store = filledStore(dir);
  for (auto _ : state) benchmark::DoNotOptimize(store->getStringView("SkinPref"));
  store.reset();
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_CachedStringViewRead);

void BM_CommittedIntWrite(benchmark::State& state) {
  auto dir = scratch("write");
  auto store = filledStore(dir);
  int i = 0;
  // The counter makes each write differ from the stored value: the first changes 500 to 1, the
  // next 1 to 2.
  for (auto _ : state) benchmark::DoNotOptimize(store->setInt("Cash", ++i));
  store.reset();
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_CommittedIntWrite)->Unit(benchmark::kMicrosecond);

// Baseline for the committed write: one autocommit upsert through raw SQLite, same journal
// mode, durability and table shape, in the same temporary folder (so on the same disk).
void BM_RawSqliteUpsert(benchmark::State& state) {
  auto dir = scratch("raw");
  // SQLite creates a missing database file but not a missing folder.
  std::filesystem::create_directories(dir);
  const std::string file = (dir / "raw.db").string();
  sqlite3* db = nullptr;
  sqlite3_stmt* upsert = nullptr;
  // Captures db by reference, so the message comes from the connection as it is when a step fails.
  // It has to run before sqlite3_close.
  auto fail = [&](const char* what) {
    state.SkipWithError((std::string(what) + ": " + sqlite3_errmsg(db)).c_str());
  };
  if (sqlite3_open(file.c_str(), &db) != SQLITE_OK) {
    fail("open");
  } else if (sqlite3_exec(db,
                          "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL; "
                          "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, "
                          "type INTEGER NOT NULL, value)",
                          nullptr, nullptr, nullptr) != SQLITE_OK) {
    fail("setup");
  } else if (sqlite3_prepare_v2(db,
                                "INSERT INTO prefs(key, type, value) VALUES('Cash', 0, ?1) "
                                "ON CONFLICT(key) DO UPDATE SET type = excluded.type, "
                                "value = excluded.value",
                                -1, &upsert, nullptr) != SQLITE_OK) {
    fail("prepare");
  } else {
    int i = 0;
    for (auto _ : state) {
      // A parameter can be bound again only after the statement is reset, which the end of the
      // previous pass did. The first pass inserts the row and later ones take the conflict branch.
      // In autocommit mode the step also commits, so the sync falls inside the timing.
      sqlite3_bind_int(upsert, 1, ++i);
      if (sqlite3_step(upsert) != SQLITE_DONE) {
        fail("upsert");
        // SkipWithError only marks the run as failed; the loop has to be left by hand.
        break;
      }
      sqlite3_reset(upsert);
    }
  }
  // Finalize precedes close because sqlite3_close refuses a connection with live statements. Both
  // accept null, so the failure branches share this cleanup.
  sqlite3_finalize(upsert);
  sqlite3_close(db);
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_RawSqliteUpsert)->Unit(benchmark::kMicrosecond);

// An outfit purchase (cash, selection, ownership): three commits one after the other, against
// the same three writes in one store transaction (one commit, one sync).
void BM_PurchaseAsThreeCommits(benchmark::State& state) {
  auto dir = scratch("purchase3");
  auto store = filledStore(dir);
  int i = 0;
  for (auto _ : state) {
    ++i;
    store->setInt("Cash", store->getInt("Cash") - 1);
    store->setInt("SelectedNinja", i);
    store->setInt("Ninja2Status", i);
  }
  store.reset();
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_PurchaseAsThreeCommits)->Unit(benchmark::kMicrosecond);

void BM_PurchaseAsOneTransaction(benchmark::State& state) {
  auto dir = scratch("purchase1");
  auto store = filledStore(dir);
  int i = 0;
  for (auto _ : state) {
    ++i;
    // Opened before the three writes so that they join it, and inside the loop so that its start
    // and commit are both timed.
    pk::PrefTransaction purchase(*store);
    store->setInt("Cash", store->getInt("Cash") - 1);
    store->setInt("SelectedNinja", i);
    store->setInt("Ninja2Status", i);
    benchmark::DoNotOptimize(purchase.commit());
  }
  store.reset();
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_PurchaseAsOneTransaction)->Unit(benchmark::kMicrosecond);

void BM_OpenStore(benchmark::State& state) {
  auto dir = scratch("open");
  // Fills the store and closes it at once, so the loop measures opening existing data, not
  // creating it.
  filledStore(dir).reset();
  // The returned pointer is a temporary that dies at the end of the statement, so each pass times
  // an open and a close, and no two stores overlap.
  for (auto _ : state) benchmark::DoNotOptimize(pk::PrefStore::open(dir));
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_OpenStore)->Unit(benchmark::kMicrosecond);

}  // namespace
