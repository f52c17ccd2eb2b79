// The service history in temporary SQLite files: the schema and its versions, the records and
// their values, the filters, two writers at once, and a database that cannot be written, whose
// records wait in the local file.

#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QThread>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <sstream>
#include <latch>
#include <thread>

#include "history/history_store.h"
#include "history_test_support.h"
#include "support/held_lock.h"
#include "support/sim_process.h"

namespace doxa {
namespace {

using std::chrono::sys_days;
using namespace std::chrono_literals;

std::string bytesOf(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

using test::compensation;
using test::TestClock;

int runSql(const std::filesystem::path& file, const std::vector<std::string>& statements) {
    return test::runSql(file.string(), statements);
}

std::vector<int> serialsOf(const std::vector<StoredRecord>& records) {
    std::vector<int> serials;
    for (const StoredRecord& r : records) serials.push_back(r.record.serial);
    return serials;
}

class HistoryStoreTest : public ::testing::Test {
protected:
    std::filesystem::path file() const { return folder_.path() / "doxa-win" / "history.sqlite"; }

    test::TempFolder folder_;
    TestClock time_;
};

TEST_F(HistoryStoreTest, FirstRecordMakesAPrivateFileWithTheCurrentSchema) {
    {
        HistoryStore store(file().string(), time_.clock());
        EXPECT_TRUE(store.records({}).empty());
        EXPECT_FALSE(std::filesystem::exists(file())) << "a look-up made the file";
        store.record(compensation(4242));
        EXPECT_EQ(store.waiting(), 0u) << store.problem();
    }
    struct stat info {};
    ASSERT_EQ(::stat(file().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_EQ(runSql(file(), {"SELECT version FROM schema_version"}), 5);
    // Opened again, the file keeps its record and takes more.
    HistoryStore again(file().string(), time_.clock());
    again.record(compensation(4243));
    EXPECT_EQ(again.records({}).size(), 2u);
    EXPECT_EQ(runSql(file(), {"SELECT count(*) FROM schema_version"}), 1);
}

TEST_F(HistoryStoreTest, RecordsComeBackWithTheirValuesTimeAndUser) {
    ServiceRecord programming;
    programming.kind = RecordKind::Programming;
    programming.outcome = RecordOutcome::NotConfirmed;
    programming.model = "RIVO-22";
    programming.serial = 31337;
    programming.address = 5;
    programming.rs485 = true;
    programming.line = "COM3:9600,n,8,1";
    programming.backupFile = "/home/technik/kopie/RIVO-22 31337.prg";
    programming.device = "/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A1B2C3-if00-port0";
    programming.asFound = {{"sensor", "Pt 100"}, {"range_max", 150.0}};
    programming.asLeft = {{"sensor", "Ni 100 „ąę”"}, {"range_max", 200.0}};
    programming.reference = {};
    {
        HistoryStore store(file().string(), time_.clock());
        store.record(programming);
    }
    HistoryStore reader(file().string());
    const auto found = reader.records({});
    ASSERT_EQ(found.size(), 1u) << reader.problem();
    const StoredRecord& stored = found[0];
    EXPECT_EQ(stored.time, "2025-03-01T09:00:00Z");
    EXPECT_EQ(stored.user, computerUser());
    EXPECT_FALSE(stored.user.empty());
    const ServiceRecord& r = stored.record;
    EXPECT_EQ(r.kind, RecordKind::Programming);
    EXPECT_EQ(r.outcome, RecordOutcome::NotConfirmed);
    EXPECT_EQ(r.model, "RIVO-22");
    EXPECT_EQ(r.serial, 31337);
    EXPECT_EQ(r.address, 5);
    EXPECT_TRUE(r.rs485);
    EXPECT_EQ(r.line, "COM3:9600,n,8,1");
    EXPECT_EQ(r.backupFile, "/home/technik/kopie/RIVO-22 31337.prg");
    EXPECT_EQ(r.device, "/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A1B2C3-if00-port0");
    // Values come back by name.
    const RecordValues found0{{"range_max", 150.0}, {"sensor", "Pt 100"}};
    const RecordValues left{{"range_max", 200.0}, {"sensor", "Ni 100 „ąę”"}};
    EXPECT_EQ(r.asFound, found0);
    EXPECT_EQ(r.asLeft, left);
    EXPECT_TRUE(r.reference.empty());
}

TEST_F(HistoryStoreTest, FiltersBySerialModelAndDateNewestFirst) {
    HistoryStore store(file().string(), time_.clock());
    store.record(compensation(100, "DOXA-22"));  // 1 March 09:00
    time_.now += 24h;
    store.record(compensation(200, "RIVO-22"));  // 2 March
    time_.now += 24h;
    store.record(compensation(100, "DOXA-22"));  // 3 March
    store.record(compensation(300, "DOXA-22"));  // the same second, written later

    const auto serialsOf = [&](const HistoryFilter& filter) {
        std::vector<int> serials;
        for (const StoredRecord& s : store.records(filter)) serials.push_back(s.record.serial);
        return serials;
    };
    EXPECT_EQ(serialsOf({}), (std::vector<int>{300, 100, 200, 100}));
    EXPECT_EQ(serialsOf({.serial = 100}), (std::vector<int>{100, 100}));
    EXPECT_EQ(serialsOf({.model = "RIVO-22"}), (std::vector<int>{200}));
    EXPECT_EQ(serialsOf({.since = sys_days(std::chrono::year(2025) / 3 / 2)}), (std::vector<int>{300, 100, 200}));
    // A record made at the very moment named is listed.
    EXPECT_EQ(serialsOf({.since = sys_days(std::chrono::year(2025) / 3 / 2) + 9h}), (std::vector<int>{300, 100, 200}));
    EXPECT_EQ(serialsOf({.since = sys_days(std::chrono::year(2025) / 3 / 2) + 9h + 1s}), (std::vector<int>{300, 100}));
    EXPECT_EQ(serialsOf({.serial = 100, .model = "DOXA-22", .since = sys_days(std::chrono::year(2025) / 3 / 2)}),
              (std::vector<int>{100}));
    EXPECT_TRUE(serialsOf({.serial = 999}).empty());
    const auto newest = store.records({.serial = 100});
    EXPECT_EQ(newest.front().time, "2025-03-03T09:00:00Z");
}

TEST_F(HistoryStoreTest, AFileOfTheFirstVersionIsBroughtUpToDateWithItsRecords) {
    std::filesystem::create_directories(file().parent_path());
    runSql(file(), test::firstSchema(false));
    HistoryStore store(file().string(), time_.clock());
    store.record(compensation(4242));
    EXPECT_EQ(store.waiting(), 0u) << store.problem();
    EXPECT_EQ(runSql(file(), {"SELECT version FROM schema_version"}), 5);
    EXPECT_EQ(runSql(file(), {"SELECT count(*) FROM schema_version"}), 1);
    EXPECT_EQ(store.records({}).size(), 2u);
    test::expectFirstVersionRecordKept(store);
}

TEST_F(HistoryStoreTest, AFileOfANewerVersionIsRefusedAndLeftAsItIs) {
    std::filesystem::create_directories(file().parent_path());
    runSql(file(), test::NewerSchema);
    const std::string before = bytesOf(file());

    HistoryStore store(file().string(), time_.clock());
    store.record(compensation(4242));
    EXPECT_EQ(store.waiting(), 1u);
    EXPECT_NE(store.problem().find("ma schemat w wersji 6, nowszej"), std::string::npos) << store.problem();
    EXPECT_NE(store.problem().find(file().string()), std::string::npos) << store.problem();
    // Only the record held in memory is listed, and the file's refusal is told.
    EXPECT_EQ(serialsOf(store.records({})), (std::vector<int>{4242}));
    EXPECT_NE(store.problem().find("ma schemat w wersji 6, nowszej"), std::string::npos) << store.problem();
    EXPECT_EQ(bytesOf(file()), before);
}

TEST_F(HistoryStoreTest, AFileThatIsNoDatabaseIsToldAndLeftAsItIs) {
    std::filesystem::create_directories(file().parent_path());
    std::ofstream(file()) << "[Porty]\nCOM1=/dev/ttyS0\n";
    const std::string before = bytesOf(file());
    HistoryStore store(file().string(), time_.clock());
    store.record(compensation(4242));
    EXPECT_EQ(store.waiting(), 1u);
    EXPECT_FALSE(store.problem().empty());
    EXPECT_EQ(bytesOf(file()), before);
}

TEST_F(HistoryStoreTest, ARecordThatCannotBeWrittenWaitsForTheNextOne) {
    // The folder the file belongs in is taken by a plain file (a permission would not stop root).
    std::ofstream(file().parent_path()) << "in the way";
    HistoryStore store(file().string(), time_.clock());
    store.record(compensation(1));
    EXPECT_EQ(store.waiting(), 1u);
    EXPECT_NE(store.problem().find(file().string()), std::string::npos) << store.problem();
    // Held in memory only, it is listed all the same.
    const auto held = store.records({.serial = 1});
    ASSERT_EQ(held.size(), 1u);
    EXPECT_EQ(held[0].waitingFor, "");
    EXPECT_TRUE(store.records({.serial = 2}).empty());

    std::filesystem::remove(file().parent_path());
    time_.now += 1h;
    store.record(compensation(2));
    EXPECT_EQ(store.waiting(), 0u) << store.problem();
    EXPECT_EQ(store.problem(), "");
    const auto found = store.records({});
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].record.serial, 2);
    EXPECT_EQ(found[1].record.serial, 1);
    // The waiting record keeps the time it was made, not the time it was written.
    EXPECT_EQ(found[1].time, "2025-03-01T09:00:00Z");
    EXPECT_FALSE(found[1].waitingFor);
}

// Another program holds the file's write lock: the record is given up on within the busy
// time-out, which is told, and goes in with the next record once the file is free.
TEST_F(HistoryStoreTest, AFileAnotherProgramHoldsLockedIsWaitedForFiveSeconds) {
    HistoryStore store(file().string(), time_.clock());
    store.record(compensation(1));
    ASSERT_EQ(store.waiting(), 0u) << store.problem();
    {
        const test::HeldLock writeLock(file().string(), {});
        ASSERT_EQ(writeLock.problem(), "");
        const auto start = std::chrono::steady_clock::now();
        store.record(compensation(2));
        const double waited = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        EXPECT_GT(waited, 4.0);
        EXPECT_LT(waited, 8.0);
        EXPECT_EQ(store.waitingInMemory(), 1u);
        EXPECT_NE(store.problem().find("gave up waiting after 5 s for another program to let the file go"),
                  std::string::npos) << store.problem();
    }
    store.record(compensation(3));
    EXPECT_EQ(store.waiting(), 0u) << store.problem();
    EXPECT_EQ(store.records({}).size(), 3u);
}

// Two programs that make the file at the same moment and write into it at once: every record
// of both arrives, once.
TEST_F(HistoryStoreTest, TwoWritersAtOnceLoseNothing) {
    constexpr int Each = 50;
    std::latch bothReady(2);
    const auto writer = [this, &bothReady](int firstSerial) {
        HistoryStore store(file().string());
        bothReady.arrive_and_wait();
        // Not one record may have to wait: neither the making of the schema nor the other
        // writer gets in the way.
        for (int i = 0; i < Each; ++i) {
            store.record(compensation(firstSerial + i));
            ASSERT_EQ(store.waiting(), 0u) << "record " << i << ": " << store.problem();
        }
    };
    // Qt takes the thread that first asks for its thread data as the main one: this one, not a
    // writer that ends before the test does.
    QThread::currentThread();
    std::thread first(writer, 1000);
    std::thread second(writer, 2000);
    first.join();
    second.join();
    EXPECT_EQ(runSql(file(), {"SELECT count(DISTINCT serial) FROM records"}), 2 * Each);
    EXPECT_EQ(runSql(file(), {"SELECT count(*) FROM records"}), 2 * Each);
    EXPECT_EQ(runSql(file(), {"SELECT count(*) FROM schema_version"}), 1);
}

// A database in another file, whose folder is now taken by a plain file (a permission would not
// stop root): the records wait in the local file, across a restart of the program, and go in once
// when the database can be written again.
TEST_F(HistoryStoreTest, RecordsWaitInTheLocalFileUntilTheDatabaseTakesThem) {
    const std::filesystem::path shared = folder_.path() / "shared" / "history.sqlite";
    {
        HistoryStore store(shared.string(), file().string(), time_.clock());
        store.record(compensation(1));
        ASSERT_EQ(store.waiting(), 0u) << store.problem();
    }
    std::filesystem::rename(shared.parent_path(), folder_.path() / "away");
    std::ofstream(shared.parent_path()) << "in the way";
    {
        HistoryStore store(shared.string(), file().string(), time_.clock());
        store.record(compensation(2));
        store.record(compensation(3));
        EXPECT_EQ(store.waiting(), 2u);
        EXPECT_EQ(store.waitingInMemory(), 0u);
        EXPECT_NE(store.problem().find(shared.string()), std::string::npos) << store.problem();
        // What waits is listed (and so can be certified) while the database cannot be read.
        EXPECT_EQ(serialsOf(store.records({})), (std::vector<int>{3, 2}));
        EXPECT_EQ(serialsOf(store.records({.serial = 2})), (std::vector<int>{2}));
    }
    EXPECT_EQ(runSql(file(), {"SELECT count(*) FROM waiting"}), 2);

    std::filesystem::remove(shared.parent_path());
    std::filesystem::rename(folder_.path() / "away", shared.parent_path());
    HistoryStore store(shared.string(), file().string(), time_.clock());
    EXPECT_EQ(store.waiting(), 2u);
    store.retry();
    EXPECT_EQ(store.waiting(), 0u) << store.problem();
    EXPECT_EQ(store.problem(), "");
    EXPECT_EQ(runSql(file(), {"SELECT count(*) FROM waiting"}), 0);
    EXPECT_EQ(runSql(shared, {"SELECT count(*) FROM records"}), 3);
    // A record delivered before but still in the local file (its removal failed) is kept once.
    runSql(file(), {"ATTACH DATABASE '" + shared.string() + "' AS shared",
                    "INSERT INTO waiting (uid, time, \"user\", kind, outcome, model, serial, address, mode, "
                    "line, backup_file, as_found, as_left, reference, destination) SELECT uid, time, \"user\", "
                    "kind, outcome, model, serial, address, mode, line, backup_file, as_found, as_left, reference, '" +
                        destinationOf(shared.string()) + "' FROM shared.records WHERE serial = 2"});
    HistoryStore again(shared.string(), file().string(), time_.clock());
    EXPECT_EQ(again.waiting(), 1u);
    EXPECT_EQ(serialsOf(again.records({})), (std::vector<int>{3, 2, 1}));
    again.retry();
    EXPECT_EQ(again.waiting(), 0u) << again.problem();
    EXPECT_EQ(runSql(shared, {"SELECT count(*) FROM records"}), 3);
}

// Neither the database nor the local file can be written: the records wait in memory and go in
// with the next record that finds the database usable.
TEST_F(HistoryStoreTest, WhenTheLocalFileCannotBeWrittenEitherRecordsWaitInMemory) {
    const std::filesystem::path shared = folder_.path() / "shared" / "history.sqlite";
    for (const auto& blocked : {shared.parent_path(), file().parent_path()}) std::ofstream(blocked) << "in the way";
    HistoryStore store(shared.string(), file().string(), time_.clock());
    store.record(compensation(1));
    EXPECT_EQ(store.waitingInMemory(), 1u);
    EXPECT_EQ(store.waiting(), 1u);
    EXPECT_NE(store.problem().find(shared.string()), std::string::npos) << store.problem();
    EXPECT_NE(store.problem().find(file().string()), std::string::npos) << store.problem();

    std::filesystem::remove(shared.parent_path());
    store.record(compensation(2));
    EXPECT_EQ(store.waiting(), 0u) << store.problem();
    EXPECT_EQ(runSql(shared, {"SELECT count(*) FROM records"}), 2);
}

// Writes a record meant for `database` into the local file, as a run that could not reach it.
void leaveWaiting(const std::string& database, const std::filesystem::path& localFile, int serial,
                  std::chrono::sys_seconds at) {
    const std::filesystem::path folder = std::filesystem::path(database).lexically_normal().parent_path();
    std::ofstream(folder) << "in the way";
    {
        HistoryStore store(database, localFile.string(), [at] { return at; });
        store.record(compensation(serial));
        ASSERT_EQ(store.waitingInMemory(), 0u) << store.problem();
        ASSERT_EQ(store.waitingOfThisRun(), 1u);
    }
    std::filesystem::remove(folder);
}

// A record waits for the database it was made for, and no other: a run naming another database
// lists it (with where it waits for) but delivers only its own; --hand-over moves it on purpose.
TEST_F(HistoryStoreTest, AWaitingRecordIsDeliveredOnlyToItsOwnDatabase) {
    const std::filesystem::path training = folder_.path() / "training" / "history.sqlite";
    const std::filesystem::path production = folder_.path() / "production" / "history.sqlite";
    leaveWaiting(training.string(), file(), 1, time_.now);
    // Named another way, it is the same database.
    leaveWaiting((folder_.path() / "." / "training" / ".." / "training" / "history.sqlite").string(), file(), 2,
                 time_.now + 1h);

    HistoryStore store(production.string(), file().string(), time_.clock());
    EXPECT_EQ(store.waiting(), 0u) << "another database's records are not this one's to deliver";
    store.record(compensation(3));
    store.retry();
    EXPECT_EQ(runSql(production, {"SELECT count(*) FROM records"}), 1);
    EXPECT_EQ(runSql(file(), {"SELECT count(*) FROM waiting"}), 2);
    const auto listed = store.records({});
    ASSERT_EQ(serialsOf(listed), (std::vector<int>{2, 1, 3})) << store.problem();
    EXPECT_EQ(listed[0].waitingFor, training.string());
    EXPECT_EQ(listed[1].waitingFor, training.string());
    EXPECT_FALSE(listed[2].waitingFor);

    // The training file comes back: its own run delivers them there.
    HistoryStore own(training.string(), file().string(), time_.clock());
    EXPECT_EQ(own.waiting(), 2u);
    own.retry();
    EXPECT_EQ(own.waiting(), 0u) << own.problem();
    EXPECT_EQ(runSql(training, {"SELECT count(*) FROM records"}), 2);
    EXPECT_EQ(runSql(production, {"SELECT count(*) FROM records"}), 1);
}

TEST_F(HistoryStoreTest, HandOverDeliversAnotherDatabasesRecordsOnPurpose) {
    const std::filesystem::path mistyped = folder_.path() / "mistyped" / "history.sqlite";
    const std::filesystem::path production = folder_.path() / "production" / "history.sqlite";
    leaveWaiting(mistyped.string(), file(), 1, time_.now);
    leaveWaiting(production.string(), file(), 2, time_.now);
    // Left by a program that kept no destination.
    runSql(file(), {"UPDATE waiting SET destination = NULL WHERE serial = 2"});

    HistoryStore store(production.string(), file().string(), time_.clock());
    EXPECT_EQ(store.waiting(), 0u) << "a record of unknown destination is never delivered by itself";
    EXPECT_EQ(store.handOver(mistyped.string()), 1u) << store.problem();
    EXPECT_EQ(store.handOver(mistyped.string()), 0u) << store.problem();
    EXPECT_EQ(runSql(production, {"SELECT count(*) FROM records"}), 1);
    EXPECT_EQ(serialsOf(store.records({})), (std::vector<int>{2, 1}));
    EXPECT_EQ(store.records({.serial = 2})[0].waitingFor, "");
    EXPECT_EQ(store.handOver(""), 1u) << store.problem();
    EXPECT_EQ(runSql(production, {"SELECT count(*) FROM records"}), 2);
    EXPECT_EQ(runSql(file(), {"SELECT count(*) FROM waiting"}), 0);

    // With the local file alone, the records go into its own history.
    leaveWaiting(mistyped.string(), file(), 3, time_.now);
    HistoryStore alone(file().string(), time_.clock());
    EXPECT_EQ(alone.records({.serial = 3})[0].waitingFor, mistyped.string());
    EXPECT_EQ(alone.handOver(mistyped.string()), 1u) << alone.problem();
    EXPECT_FALSE(alone.records({.serial = 3})[0].waitingFor);

    // A database that cannot take them leaves them where they are.
    leaveWaiting(mistyped.string(), file(), 4, time_.now);
    std::ofstream(production.parent_path() / "blocked") << "";
    HistoryStore unusable((production.parent_path() / "blocked" / "history.sqlite").string(), file().string());
    EXPECT_FALSE(unusable.handOver(mistyped.string()));
    EXPECT_NE(unusable.problem().find("blocked"), std::string::npos) << unusable.problem();
    EXPECT_EQ(runSql(file(), {"SELECT count(*) FROM waiting"}), 1);
}

// Whatever the local file holds is listed, or the listing is refused with the reason: never a
// history that looks complete without it.
TEST_F(HistoryStoreTest, AListingShowsEveryWaitingRecordOrSaysWhyItCannot) {
    const std::filesystem::path server = folder_.path() / "server" / "history.sqlite";
    leaveWaiting((folder_.path() / "elsewhere" / "history.sqlite").string(), file(), 1, time_.now);
    HistoryStore alone(file().string(), time_.clock());
    EXPECT_EQ(serialsOf(alone.records({})), (std::vector<int>{1})) << alone.problem();
    EXPECT_EQ(alone.waiting(), 0u);

    HistoryStore(server.string(), file().string(), time_.clock()).record(compensation(2));
    const std::string whole = bytesOf(file());
    for (const auto& [name, damage] : std::vector<std::pair<std::string, std::function<void()>>>{
             {"damaged", [&] { std::ofstream(file(), std::ios::binary) << "SQLite format 3" << std::string(4000, 'x'); }},
             {"not a database", [&] { std::ofstream(file()) << "[Porty]\nCOM1=/dev/ttyS0\n"; }},
         }) {
        damage();
        HistoryStore store(server.string(), file().string(), time_.clock());
        EXPECT_EQ(serialsOf(store.records({})), (std::vector<int>{2})) << name;
        EXPECT_NE(store.problem().find(file().string()), std::string::npos) << name << ": " << store.problem();
        std::ofstream(file(), std::ios::binary) << whole;
    }
}

TEST_F(HistoryStoreTest, ALockedLocalFileIsToldWhenListing) {
    const std::filesystem::path server = folder_.path() / "server" / "history.sqlite";
    leaveWaiting(server.string(), file(), 1, time_.now);
    QSqlDatabase holder = QSqlDatabase::addDatabase("QSQLITE", "lock-holder");
    holder.setDatabaseName(QString::fromStdString(file().string()));
    ASSERT_TRUE(holder.open());
    {
        QSqlQuery lock(holder);
        ASSERT_TRUE(lock.exec("BEGIN EXCLUSIVE"));
        HistoryStore store(server.string(), file().string(), time_.clock());
        store.records({});
        EXPECT_NE(store.problem().find(file().string()), std::string::npos) << store.problem();
        lock.exec("ROLLBACK");
    }
    holder.close();
    holder = QSqlDatabase();
    QSqlDatabase::removeDatabase("lock-holder");
}

// Delivered by the thread, while the program goes on writing the same local file: each record
// arrives once, and neither connection fails on the other's lock.
TEST_F(HistoryStoreTest, InTheBackgroundTheProgramAndItsThreadShareTheLocalFile) {
    const std::filesystem::path shared = folder_.path() / "shared" / "history.sqlite";
    constexpr int Records = 200;
    {
        HistoryStore store(shared.string(), file().string(), time_.clock(), Delivery::InBackground);
        for (int serial = 1; serial <= Records; ++serial) {
            store.record(compensation(serial));
            ASSERT_EQ(store.waitingInMemory(), 0u) << store.problem();
            store.retry();
        }
        ASSERT_TRUE(test::eventually([&] { return store.waiting() == 0; })) << store.problem();
        EXPECT_EQ(store.problem(), "");
    }
    EXPECT_EQ(runSql(shared, {"SELECT count(*) FROM records"}), Records);
    EXPECT_EQ(runSql(shared, {"SELECT count(DISTINCT serial) FROM records"}), Records);
    EXPECT_EQ(runSql(file(), {"SELECT count(*) FROM waiting"}), 0);
}

// doxa-win's start: a history delivering in the background opens nothing (nor loads a database
// driver) before it is first asked to; the records an earlier run left waiting are counted by its
// thread at the first retry().
TEST_F(HistoryStoreTest, InTheBackgroundNothingIsOpenedNorCountedBeforeTheFirstRetry) {
    // The database's folder is taken by a plain file: it cannot be made.
    const std::filesystem::path blocked = folder_.path() / "shared";
    std::ofstream(blocked) << "in the way";
    const std::string shared = (blocked / "history.sqlite").string();
    {
        HistoryStore earlier(shared, file().string(), time_.clock());
        earlier.record(compensation(1));
        earlier.record(compensation(2));
        ASSERT_EQ(earlier.waiting(), 2u) << earlier.problem();
    }
    const qsizetype connections = QSqlDatabase::connectionNames().size();
    HistoryStore store(shared, file().string(), time_.clock(), Delivery::InBackground);
    EXPECT_EQ(QSqlDatabase::connectionNames().size(), connections);
    EXPECT_EQ(store.waiting(), 0u);
    store.retry();
    EXPECT_TRUE(test::eventually([&] { return store.waiting() == 2; })) << store.problem();
    EXPECT_EQ(store.waitingOfThisRun(), 0u);
}

// A server that takes the connection and never answers (as a host whose packets vanish): the
// record is kept in the local file at once, and quitting does not wait the connection out.
TEST_F(HistoryStoreTest, QuittingDoesNotWaitForAServerThatNeverAnswers) {
    test::SilentServer silent;
    const std::string url = silent.url();

    auto store = std::make_unique<HistoryStore>(url, file().string(), time_.clock(), Delivery::InBackground);
    store->record(compensation(1));
    EXPECT_EQ(store->waiting(), 1u);
    // The thread is now held up by the silent server, for up to 5 s.
    std::this_thread::sleep_for(200ms);
    const auto quitting = std::chrono::steady_clock::now();
    store.reset();
    EXPECT_LT(std::chrono::steady_clock::now() - quitting, 4s);
    EXPECT_EQ(runSql(file(), {"SELECT count(*) FROM waiting"}), 1);
    // The thread left behind ends once the connection is refused, before the test program does.
    silent.close();
    EXPECT_TRUE(test::eventually([] { return BackgroundDelivery::running() == 0; }));
}

// Rows another program (or a damaged disk) left in the table: what cannot be read is kept as
// stored and marked, never read as a plausible value, and the rest of the row is read as usual.
TEST_F(HistoryStoreTest, AFieldThatCannotBeReadIsKeptAsStoredAndMarked) {
    {
        HistoryStore store(file().string(), time_.clock());
        store.record(compensation(4242));
    }
    struct Case {
        const char* column;
        std::string stored;  // as SQL
        std::string text;    // as read back
    };
    const std::vector<Case> cases = {
        {"kind", "'calibration_pressure'", "calibration_pressure"},
        {"outcome", "'maybe'", "maybe"},
        {"serial", "'42a'", "42a"},
        {"serial", "-5", "-5"},
        {"serial", "12.5", "12.5"},
        {"serial", "99999999999", "99999999999"},
        {"address", "4294967297", "4294967297"},
        {"address", "-1", "-1"},
        {"mode", "'RS232'", "RS232"},
        {"as_found", "'{\"ambient\": 24.'", "{\"ambient\": 24."},
        {"as_left", "'[25.5]'", "[25.5]"},
        {"reference", "'{\"ambient\": [1]}'", "{\"ambient\": [1]}"},
        {"refusal_code", "'x'", "x"},
        {"time", "'wczoraj'", "wczoraj"},
        {"time", "'2025-03-01 09:00:00'", "2025-03-01 09:00:00"},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        runSql(file(), {"INSERT INTO records (uid, time, \"user\", kind, outcome, model, serial, address, mode, line, "
                        "backup_file, as_found, as_left, reference, device, refusal_code) SELECT 'obcy-" +
                            std::to_string(i) + "', time, \"user\", kind, outcome, model, 7000 + " + std::to_string(i) +
                            ", address, mode, line, backup_file, as_found, as_left, reference, device, refusal_code "
                            "FROM records WHERE serial = 4242",
                        "UPDATE records SET " + std::string(c.column) + " = " + c.stored + " WHERE uid = 'obcy-" +
                            std::to_string(i) + "'"});
    }
    HistoryStore store(file().string(), time_.clock());
    const auto found = store.records({});
    ASSERT_EQ(found.size(), cases.size() + 1) << store.problem();
    EXPECT_EQ(store.problem(), "");
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.column) + " = " + c.stored);
        const auto row = std::ranges::find_if(found, [&c](const StoredRecord& s) {
            const auto kept = s.unreadable.find(c.column);
            return kept != s.unreadable.end() && kept->second == c.text;
        });
        ASSERT_NE(row, found.end());
        EXPECT_EQ(row->unreadable.size(), 1u);
        // The rest of the row is read as it was stored.
        EXPECT_EQ(row->record.model, "DOXA-22");
        EXPECT_EQ(row->record.line, "COM2:1200,o,8,1");
        if (std::string(c.column) != "as_found") {
            EXPECT_EQ(row->record.asFound, (RecordValues{{"ambient", 24.5}}));
        }
        // An outcome that cannot be read claims no confirmation.
        if (std::string(c.column) == "outcome") {
            EXPECT_NE(row->record.outcome, RecordOutcome::Confirmed);
        }
    }
    const auto own = std::ranges::find_if(found, [](const StoredRecord& s) { return s.record.serial == 4242; });
    ASSERT_NE(own, found.end());
    EXPECT_TRUE(own->unreadable.empty());
}

// A waiting record the local file holds in part (a damaged page, a newer program's kind) goes to
// the database as it was stored, never as a plausible record.
TEST_F(HistoryStoreTest, AWaitingRecordThatCannotBeReadIsDeliveredAsStored) {
    const std::filesystem::path shared = folder_.path() / "shared" / "history.sqlite";
    std::ofstream(shared.parent_path()) << "in the way";
    {
        HistoryStore store(shared.string(), file().string(), time_.clock());
        store.record(compensation(1));
        ASSERT_EQ(store.waiting(), 1u);
    }
    runSql(file(), {"UPDATE waiting SET kind = 'calibration_pressure', as_found = '{bad'"});
    std::filesystem::remove(shared.parent_path());
    HistoryStore store(shared.string(), file().string(), time_.clock());
    store.retry();
    EXPECT_EQ(store.waiting(), 0u) << store.problem();
    EXPECT_EQ(runSql(shared, {"SELECT count(*) FROM records WHERE kind = 'calibration_pressure' AND "
                              "as_found = '{bad' AND serial = 1"}),
              1);
}

// A file whose pages were overwritten may still answer a listing, with whatever the damaged pages
// hold: it is refused, with what was found, and nothing is listed from it.
TEST_F(HistoryStoreTest, ADamagedFileIsRefusedForListing) {
    {
        HistoryStore store(file().string(), time_.clock());
        for (int serial = 1; serial <= 20; ++serial) store.record(compensation(serial));
        ASSERT_EQ(store.waiting(), 0u) << store.problem();
    }
    const int pageSize = runSql(file(), {"PRAGMA page_size"});
    const int indexPage = runSql(file(), {"SELECT rootpage FROM sqlite_master WHERE name = 'records_by_uid'"});
    ASSERT_GT(indexPage, 1);
    {
        std::fstream bytes(file(), std::ios::in | std::ios::out | std::ios::binary);
        bytes.seekp(std::streamoff(indexPage - 1) * pageSize);
        const std::string garbage(std::size_t(pageSize), '\x5a');
        bytes.write(garbage.data(), std::streamsize(garbage.size()));
    }
    HistoryStore store(file().string(), time_.clock());
    EXPECT_TRUE(store.records({}).empty());
    EXPECT_NE(store.problem().find("Baza historii serwisowej " + file().string() + " jest uszkodzona: "),
              std::string::npos)
        << store.problem();
}

TEST(HistoryTexts, SinceTakesADayOrATime) {
    const auto utcNine = parseSince("2025-03-01T09:00:00Z");
    ASSERT_TRUE(utcNine);
    EXPECT_EQ(*utcNine, sys_days(std::chrono::year(2025) / 3 / 1) + 9h);
    // A day starts at local midnight.
    ::setenv("TZ", "Europe/Warsaw", 1);
    ::tzset();
    const auto day = parseSince("2025-03-01");
    ASSERT_TRUE(day);
    EXPECT_EQ(*day, sys_days(std::chrono::year(2025) / 2 / 28) + 23h);
    EXPECT_EQ(localTimeText("2025-03-01T09:00:00Z"), "2025-03-01 10:00:00");
    for (const char* bad : {"", "yesterday", "2025-13-01", "01.03.2025"}) EXPECT_FALSE(parseSince(bad)) << bad;
}

TEST(HistoryTexts, ADatabaseHasOneDestinationHoweverItIsNamed) {
    for (const auto& [named, destination] : std::vector<std::pair<std::string, std::string>>{
             {"postgresql://serwis@Baza.Zaklad/historia", "postgresql://serwis@baza.zaklad:5432/historia"},
             {"postgresql://serwis@baza.zaklad:5432/historia", "postgresql://serwis@baza.zaklad:5432/historia"},
             {"postgresql://serwis@baza.zaklad:5433/historia", "postgresql://serwis@baza.zaklad:5433/historia"},
             {"postgresql://serwis:tajne@baza.zaklad/historia", "postgresql://serwis@baza.zaklad:5432/historia"},
             {"postgresql://serwis@[::1]/historia", "postgresql://serwis@[::1]:5432/historia"},
             {"postgresql://baza.zaklad/historia", "postgresql://baza.zaklad:5432/historia"},
             {"postgresql://serwis@/historia?host=/var/run/postgresql/",
              "postgresql://serwis@/historia?host=/var/run/postgresql&port=5432"},
             {"postgresql://serwis@/historia?host=/run/pg&port=5433", "postgresql://serwis@/historia?host=/run/pg&port=5433"},
             {"/srv/../srv/historia.sqlite", "/srv/historia.sqlite"},
             {"", ""},
         })
        EXPECT_EQ(destinationOf(named), destination) << named;
    EXPECT_EQ(destinationOf("historia.sqlite"), (std::filesystem::current_path() / "historia.sqlite").string());
    EXPECT_EQ(destinationOf("postgresql://serwis:tajne@baza").find("tajne"), std::string::npos);
}

TEST(HistoryTexts, EveryKindAndOutcomeNameReadsBack) {
    for (const char* name : {"identification", "programming", "calibration_input", "calibration_output",
                             "calibration_compensation", "trim", "factory_data", "forced_output"}) {
        const auto kind = kindFromName(name);
        ASSERT_TRUE(kind) << name;
        EXPECT_EQ(kindName(*kind), name);
    }
    for (const char* name : {"confirmed", "not_confirmed", "no_answer"}) {
        const auto outcome = outcomeFromName(name);
        ASSERT_TRUE(outcome) << name;
        EXPECT_EQ(outcomeName(*outcome), name);
    }
    EXPECT_FALSE(kindFromName("calibration"));
}

// The history dialog reads a page at a time and the transmitters as the database counts them; the
// records waiting in the local file go among the pages by their time, before the database's
// records of the same second, as they do in the whole listing.
TEST_F(HistoryStoreTest, PagesAndTransmittersListTheWaitingRecordsAmongTheDatabases) {
    const std::string shared = (folder_.path() / "shared" / "history.sqlite").string();
    const std::filesystem::path blocked = folder_.path() / "blocked";
    std::ofstream(blocked) << "in the way";
    const auto at = [this](int hour, int minute = 0) {
        time_.now = sys_days(std::chrono::year(2025) / 3 / 1) + std::chrono::hours(hour) + std::chrono::minutes(minute);
    };
    {
        HistoryStore delivered(shared, file().string(), time_.clock());
        for (const int hour : {9, 10, 11, 12, 13}) {
            at(hour);
            delivered.record(compensation(100));
        }
        at(12, 30);
        delivered.record(compensation(200));
        ASSERT_EQ(delivered.waiting(), 0u) << delivered.problem();
    }
    {
        HistoryStore unreachable((blocked / "history.sqlite").string(), file().string(), time_.clock());
        for (const auto& [hour, serial] : {std::pair{14, 300}, std::pair{11, 100}, std::pair{8, 200}}) {
            at(hour);
            unreachable.record(compensation(serial));
        }
        ASSERT_EQ(unreachable.waiting(), 3u);
        EXPECT_EQ(serialsOf(unreachable.madeHere({})), (std::vector<int>{200, 100, 300}));
        EXPECT_EQ(serialsOf(unreachable.madeHere({.serial = 100})), (std::vector<int>{100}));
    }
    HistoryStore reader(shared, file().string(), time_.clock());
    EXPECT_TRUE(reader.madeHere({}).empty()) << "it made none";
    const auto listed = [](const std::vector<StoredRecord>& records) {
        std::vector<std::string> shown;
        for (const StoredRecord& s : records) shown.push_back(s.time.substr(11, 5) + " " + std::to_string(s.record.serial));
        return shown;
    };
    const std::vector<std::string> everything{"14:00 300", "13:00 100", "12:30 200", "12:00 100", "11:00 100",
                                              "11:00 100", "10:00 100", "09:00 100", "08:00 200"};
    EXPECT_EQ(listed(reader.records({})), everything);
    for (const std::size_t size : {1u, 2u, 4u, 6u, 100u}) {
        std::vector<StoredRecord> paged;
        std::optional<PageStart> start = PageStart{};
        int pages = 0;
        for (; start && pages < 20; ++pages) {
            RecordPage page = reader.recordPage({}, Reach::Everywhere, *start, size);
            std::ranges::move(page.records, std::back_inserter(paged));
            start = page.next;
        }
        EXPECT_EQ(listed(paged), everything) << "pages of " << size;
        EXPECT_EQ(pages, int((6 + size - 1) / size)) << "pages of " << size << ": 6 records on the database";
    }
    const RecordPage local = reader.recordPage({}, Reach::LocalFile, {}, 2);
    EXPECT_EQ(listed(local.records), (std::vector<std::string>{"14:00 300", "11:00 100", "08:00 200"}));
    EXPECT_FALSE(local.next);
    EXPECT_EQ(listed(reader.recordPage({.serial = 200}, Reach::Everywhere, {}, 1).records),
              (std::vector<std::string>{"12:30 200", "08:00 200"}));

    const auto transmitters = [&reader](const HistoryFilter& filter, Reach reach) {
        std::vector<std::string> shown;
        for (const KnownTransmitter& t : reader.transmitters(filter, reach))
            shown.push_back(t.model + " " + std::to_string(t.serial) + " " + t.lastSeen);
        return shown;
    };
    EXPECT_EQ(transmitters({}, Reach::Everywhere),
              (std::vector<std::string>{"DOXA-22 300 2025-03-01T14:00:00Z", "DOXA-22 100 2025-03-01T13:00:00Z",
                                        "DOXA-22 200 2025-03-01T12:30:00Z"}));
    EXPECT_EQ(transmitters({}, Reach::LocalFile),
              (std::vector<std::string>{"DOXA-22 300 2025-03-01T14:00:00Z", "DOXA-22 100 2025-03-01T11:00:00Z",
                                        "DOXA-22 200 2025-03-01T08:00:00Z"}));
    EXPECT_EQ(transmitters({.serial = 200, .since = sys_days(std::chrono::year(2025) / 3 / 1) + 9h}, Reach::Everywhere),
              (std::vector<std::string>{"DOXA-22 200 2025-03-01T12:30:00Z"}));
    EXPECT_TRUE(reader.beyondLocalFile());
    EXPECT_FALSE(HistoryStore(file().string()).beyondLocalFile());
}

}  // namespace
}  // namespace doxa
