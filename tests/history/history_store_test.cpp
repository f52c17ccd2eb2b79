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

#include <fstream>
#include <sstream>
#include <latch>
#include <thread>

#include "history/history_store.h"
#include "history_test_support.h"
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
    EXPECT_EQ(runSql(file(), {"SELECT version FROM schema_version"}), 4);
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
    EXPECT_EQ(runSql(file(), {"SELECT version FROM schema_version"}), 4);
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
    EXPECT_NE(store.problem().find("ma schemat w wersji 5, nowszej"), std::string::npos) << store.problem();
    EXPECT_NE(store.problem().find(file().string()), std::string::npos) << store.problem();
    // Only the record held in memory is listed, and the file's refusal is told.
    EXPECT_EQ(serialsOf(store.records({})), (std::vector<int>{4242}));
    EXPECT_NE(store.problem().find("ma schemat w wersji 5, nowszej"), std::string::npos) << store.problem();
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

// A server that takes the connection and never answers (as a host whose packets vanish): the
// record is kept in the local file at once, and quitting does not wait the connection out.
TEST_F(HistoryStoreTest, QuittingDoesNotWaitForAServerThatNeverAnswers) {
    const int silent = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ASSERT_EQ(::bind(silent, reinterpret_cast<sockaddr*>(&address), length), 0);
    ASSERT_EQ(::listen(silent, 4), 0);
    ASSERT_EQ(::getsockname(silent, reinterpret_cast<sockaddr*>(&address), &length), 0);
    const std::string url = "postgresql://doxa@127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/history";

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
    ::close(silent);
    EXPECT_TRUE(test::eventually([] { return BackgroundDelivery::running() == 0; }));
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

}  // namespace
}  // namespace doxa
