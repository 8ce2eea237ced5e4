#include "users/history/HistoryStore.h"

#include <csignal>
#include <filesystem>
#include <cstring>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include "HistoryTestSupport.h"
#include "platform/profile/ProfileLock.h"
#include "users/history/ProjectHistory.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/runtime/Text.h"
#include "platform/runtime/TextFile.h"
#include "platform/runtime/DateTime.h"
#include "users/history/ComputerName.h"

using namespace fluvanta;
using fluvanta::test::readFileBytes;
using fluvanta::test::Rec;
using fluvanta::test::writeFileBytes;

namespace {

struct HistoryStore : test::HistoryProject {
    std::int32_t countField() const {
        const std::string b = readFileBytes(historyPath());
        std::size_t pos = 22;
        std::int32_t n = 0;
        GetInt32(b, pos, n);
        return n;
    }
    std::vector<HistoryRecord> recordsOnDisc() const {
        std::vector<HistoryRecord> out;
        const std::string b = readFileBytes(historyPath());
        std::size_t pos = 26;
        HistoryRecord r;
        while (DecodeHistoryRecord(b, pos, r)) out.push_back(r);
        return out;
    }
    void writeHistory(const std::vector<HistoryRecord>& records) {
        std::string b = EncodeHistoryHead(static_cast<std::int32_t>(records.size()) - 1);
        for (const auto& r : records) EncodeHistoryRecord(b, r);
        writeFileBytes(historyPath(), b);
    }
    std::string me() const { return LCase(gOperator + " on " + ComputerName()); }
};

}  // namespace

TEST_F(HistoryStore, FirstAndSecondEventsCreateThenAppend) {
    WriteTrackingToHistoryFile("Net1.pvx", "Ann", 14, "first note", 0);
    EXPECT_EQ(gHistoryCount, 1);
    EXPECT_EQ(countField(), 0);
    WriteTrackingToHistoryFile("net1.PVX", "Ann", 14, "second", 0);
    EXPECT_EQ(gHistoryCount, 2);
    EXPECT_EQ(countField(), 1);
    const auto onDisc = recordsOnDisc();
    ASSERT_EQ(onDisc.size(), 2u);
    EXPECT_EQ(onDisc[0].detail, "first note");
    EXPECT_EQ(onDisc[1].detail, "second");
    EXPECT_EQ(onDisc[1].fileIndex, 0);  // the same name in other capitals
    EXPECT_EQ(onDisc[1].eventGroup, 14);
    EXPECT_EQ(onDisc[1].eventNumber, 0);
    EXPECT_EQ(onDisc[1].fileKind, 0);
    EXPECT_EQ(gHistoryRecords[1], onDisc[1]);
    EXPECT_EQ(HistoryFileName(0), "net1.pvx");
    EXPECT_EQ(HistoryUserName(onDisc[0].userIndex), me());
    // The lists are in the project settings file, in lower case.
    EXPECT_EQ(ProfileKeyNames(iniPath(), "History Files"), std::vector<std::string>{"net1.pvx"});
    EXPECT_EQ(ProfileString(iniPath(), "History Users", me(), "?"), "0");
    EXPECT_NEAR(onDisc[0].when, Now(), 2.0 / 86400);
}

TEST_F(HistoryStore, AnAppendWritesOnlyTheCountAndTheNewRecord) {
    WriteTrackingToHistoryFile("a.pvx", "Ann", 14, "one", 0);
    const std::string before = readFileBytes(historyPath());
    WriteTrackingToHistoryFile("a.pvx", "Ann", 14, "two", 0);
    const std::string after = readFileBytes(historyPath());
    ASSERT_GT(after.size(), before.size());
    EXPECT_EQ(after.substr(0, 22), before.substr(0, 22));
    EXPECT_EQ(after.substr(26, before.size() - 26), before.substr(26));
}

// A save killed between writing its record and raising the count leaves the
// record beyond the counted ones. The file must stay readable as before the
// save, and the next append must land where the count reaches, so the file
// and the store agree again. The writer is cut in a child process, which ends
// at once between the two writes as a killed program would.
TEST_F(HistoryStore, AnAppendAfterASaveCutBetweenItsWritesIsTheOneRead) {
    for (int cuts = 1; cuts <= 2; ++cuts) {
        SCOPED_TRACE(cuts);
        const std::vector<HistoryRecord> before = {Rec(0, 0, 14, 0, 46000.25, "Levels checked"),
                                                   Rec(1, 0, 14, 0, 46000.5, "Outfall moved 2 m east")};
        writeHistory(before);
        LoadProjectHistory();
        ASSERT_EQ(gHistoryCount, 2);
        for (int i = 0; i < cuts; ++i) {
            const pid_t child = ::fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                gHistoryAppendBetweenWrites = [] { ::_exit(0); };
                UpdateHistoryFile(historyPath(), Rec(2, 0, 14, 0, 46001, "cut short " + std::to_string(i)));
                ::_exit(3);  // the writer never reached the cut
            }
            int status = 0;
            ASSERT_EQ(::waitpid(child, &status, 0), child);
            ASSERT_TRUE(WIFEXITED(status));
            ASSERT_EQ(WEXITSTATUS(status), 0);
        }
        // The cut save left the file as it was before it.
        EXPECT_EQ(countField(), 1);
        std::vector<HistoryRecord> read;
        EXPECT_EQ(ReadHistoryFile(historyPath(), read), 2);
        EXPECT_EQ(read[1], before[1]);

        const HistoryRecord next = Rec(0, 0, 14, 1, 46002, "Pipe 3 regraded");
        EXPECT_EQ(UpdateHistoryFile(historyPath(), next), 3);
        EXPECT_EQ(gHistoryRecords[2], next);
        ASSERT_EQ(ReadHistoryFile(historyPath(), read), 3);
        EXPECT_EQ(read[0], before[0]);
        EXPECT_EQ(read[1], before[1]);
        EXPECT_EQ(read[2], next);
        // Nothing of the cut saves is left beyond the records.
        EXPECT_EQ(recordsOnDisc().size(), 3u);

        const HistoryRecord last = Rec(1, 0, 14, 2, 46003, "Manhole 4 cover level");
        EXPECT_EQ(UpdateHistoryFile(historyPath(), last), 4);
        ASSERT_EQ(ReadHistoryFile(historyPath(), read), 4);
        EXPECT_EQ(read[3], last);
        EXPECT_EQ(read[2], next);
    }
}

// Two copies of the program saving notes on one project at the same moment:
// each copy's record is kept. The other copy is a child process that stops
// between writing its record and raising the count, and tells this one so;
// this copy then appends its own record. The child goes on when told, or by
// itself after a while when this copy is kept waiting.
TEST_F(HistoryStore, TwoCopiesAppendingAtOnceKeepBothRecords) {
    const std::vector<HistoryRecord> before = {Rec(0, 0, 14, 0, 46000.25, "Levels checked"),
                                               Rec(1, 0, 14, 0, 46000.5, "Outfall moved 2 m east")};
    writeHistory(before);
    LoadProjectHistory();
    ASSERT_EQ(gHistoryCount, 2);
    const mode_t mask = ::umask(0);  // the lock file is made open to everyone who shares the project
    int link[2];
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, link), 0);
    static int childEnd = -1;
    childEnd = link[1];
    const HistoryRecord theirs = Rec(1, 1, 14, 0, 46001.25, "Bob: manhole 7 cover raised");
    const HistoryRecord mine = Rec(0, 0, 14, 0, 46001.5, "Ann: pipe 3 regraded");
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(link[0]);
        gHistoryAppendBetweenWrites = [] {
            char c = 'w';
            if (::write(childEnd, &c, 1) != 1) ::_exit(4);
            pollfd p{childEnd, POLLIN, 0};
            ::poll(&p, 1, 500);
        };
        ::_exit(UpdateHistoryFile(historyPath(), theirs) == 3 ? 0 : 3);
    }
    ::close(link[1]);
    char c = 0;
    ASSERT_EQ(::read(link[0], &c, 1), 1);  // the child is between its two writes
    const std::int32_t count = UpdateHistoryFile(historyPath(), mine);
    ::send(link[0], "g", 1, MSG_NOSIGNAL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ::close(link[0]);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(count, 4);
    std::vector<HistoryRecord> read;
    ASSERT_EQ(ReadHistoryFile(historyPath(), read), 4);
    EXPECT_EQ(read[0], before[0]);
    EXPECT_EQ(read[1], before[1]);
    EXPECT_EQ(read[2], theirs);
    EXPECT_EQ(read[3], mine);
    EXPECT_EQ(recordsOnDisc().size(), 4u);
    ::umask(mask);
    // The lock is a hidden file beside the history that any colleague's copy
    // can open.
    struct stat lock {};
    ASSERT_EQ(::stat((gProjectFolder + "/.History.bin.lock").c_str(), &lock), 0);
    EXPECT_EQ(lock.st_mode & 07777, 0666u);
}

// The store lists what the file holds after an append, also when the file
// changed since it was loaded: another copy appended a colleague's note (and
// listed the colleague) meanwhile, or the store was emptied, as a new
// project's wizard does before recording the registration of a folder that
// already has a history. No blank record stands in for one this copy did not
// read.
TEST_F(HistoryStore, AnAppendAfterTheFileChangedListsEveryRecordOfIt) {
    const std::vector<HistoryRecord> ours = {Rec(0, 0, 14, 0, 46000.25, "Levels checked"),
                                             Rec(1, 0, 14, 0, 46000.5, "Outfall moved 2 m east")};
    const HistoryRecord colleague = Rec(1, 1, 14, 0, 46000.75, "Bob: manhole 7 cover raised");
    const HistoryRecord mine = Rec(0, 0, 14, 1, 46001.5, "Ann: pipe 3 regraded");
    for (const bool emptied : {false, true}) {
        SCOPED_TRACE(emptied);
        std::filesystem::remove(iniPath());
        SetProfileValue(iniPath(), kHistoryFilesSection, "estate.pvx", "0");
        SetProfileValue(iniPath(), kHistoryFilesSection, "outfall.pvx", "1");
        SetProfileValue(iniPath(), kHistoryUsersSection, "ann on pc1", "0");
        writeHistory(ours);
        LoadProjectHistory();
        ASSERT_EQ(gHistoryCount, 2);
        // The other copy's note and its user.
        writeHistory({ours[0], ours[1], colleague});
        SetProfileValue(iniPath(), kHistoryUsersSection, "bob on pc2", "1");
        if (emptied) ClearHistory();
        EXPECT_EQ(UpdateHistoryFile(historyPath(), mine), 4);
        ASSERT_EQ(gHistoryCount, 4);
        EXPECT_EQ(gHistoryRecords[0], ours[0]);
        EXPECT_EQ(gHistoryRecords[1], ours[1]);
        EXPECT_EQ(gHistoryRecords[2], colleague);
        EXPECT_EQ(gHistoryRecords[3], mine);
        EXPECT_EQ(HistoryUserName(1), "bob on pc2");
        EXPECT_EQ(HistoryFileName(1), "outfall.pvx");
    }
}

TEST_F(HistoryStore, EventsWithoutAFileNameWaitForTheNextNamedFile) {
    WriteTrackingToHistoryFile("", "Ann", 14, "held", 0);
    EXPECT_EQ(gTrackingCount, 1);
    EXPECT_FALSE(FileExists(historyPath()));
    WriteTrackingToHistoryFile("b.pvx", "Ann", 14, "own", 0);
    const auto onDisc = recordsOnDisc();
    ASSERT_EQ(onDisc.size(), 2u);
    EXPECT_EQ(onDisc[0].detail, "held");
    EXPECT_EQ(onDisc[0].fileIndex, 0);
    EXPECT_EQ(onDisc[1].detail, "own");
    EXPECT_EQ(gTrackingCount, 0);
}

TEST_F(HistoryStore, SeveralWaitingEventsAreWrittenInTheOrderTheyHappened) {
    const std::vector<std::string> held = {"first unnamed", "second unnamed", "third unnamed", "fourth unnamed"};
    for (const std::string& d : held) WriteTrackingToHistoryFile("", "Ann", 14, d, 0);
    EXPECT_EQ(gTrackingCount, 4);
    WriteTrackingToHistoryFile("drains.pvx", "Ann", 14, "named", 0);
    const auto onDisc = recordsOnDisc();
    ASSERT_EQ(onDisc.size(), 5u);
    for (std::size_t i = 0; i < held.size(); ++i) {
        EXPECT_EQ(onDisc[i].detail, held[i]);
        EXPECT_EQ(onDisc[i].fileIndex, 0);
    }
    EXPECT_EQ(onDisc[4].detail, "named");
}

TEST_F(HistoryStore, AnUntrackedEventNamingTheFirstFileFlushesWaitingRecords) {
    HistoryEventSettings(14, 5).tracked = false;
    // With nothing waiting, an untracked event lists no name and writes nothing.
    WriteTrackingToHistoryFile("early.pvx", "Ann", 14, "not recorded", 5);
    EXPECT_TRUE(ProfileKeyNames(iniPath(), "History Files").empty());
    EXPECT_FALSE(FileExists(historyPath()));
    WriteTrackingToHistoryFile("", "Ann", 14, "held", 0);
    WriteTrackingToHistoryFile("first.pvx", "Ann", 14, "not recorded", 5);
    const auto onDisc = recordsOnDisc();
    ASSERT_EQ(onDisc.size(), 1u);
    EXPECT_EQ(onDisc[0].detail, "held");
    EXPECT_EQ(onDisc[0].fileIndex, 0);
}

TEST_F(HistoryStore, FileNewDropsTheWaitingRecords) {
    WriteTrackingToHistoryFile("", "Ann", 14, "held", 0);
    ClearTrackingRecords();
    WriteTrackingToHistoryFile("c.pvx", "Ann", 14, "own", 0);
    ASSERT_EQ(recordsOnDisc().size(), 1u);
    EXPECT_EQ(recordsOnDisc()[0].detail, "own");
}

TEST_F(HistoryStore, AnEventOutsideTheTableGoesToTheErrorHandler) {
    ui.pushAnswer(vbOK);
    WriteTrackingToHistoryFile("c.pvx", "Ann", 23, "x", 0);
    ASSERT_EQ(ui.boxes().size(), 1u);
    EXPECT_EQ(ui.boxes()[0].title, "Error in Write Tracking to History File");
    EXPECT_FALSE(FileExists(historyPath()));
}

TEST_F(HistoryStore, NothingIsRecordedWithoutAProject) {
    gProjectFolder.clear();
    WriteTrackingToHistoryFile("c.pvx", "Ann", 14, "x", 0);
    EXPECT_EQ(gHistoryCount, 0);
}

// Two copies of the program on one project: a name the other copy listed
// since this one read the list keeps its place, and this copy's new name
// takes the place after it, as the settings file lists them.
TEST_F(HistoryStore, NamesAnotherCopyListedMeanwhileKeepTheirPlaces) {
    std::string first = "site\\estate.pvx";
    EXPECT_EQ(GetHistoryFileIndex(first, iniPath()), 0);
    EXPECT_EQ(GetHistoryUserIndex("Ann on PC1", iniPath()), 0);
    SetProfileValue(iniPath(), kHistoryFilesSection, "site\\colleague.pvx", "1");
    SetProfileValue(iniPath(), kHistoryUsersSection, "bob on pc2", "1");
    std::string mine = "site\\outfall.pvx";
    EXPECT_EQ(GetHistoryFileIndex(mine, iniPath()), 2);
    EXPECT_EQ(HistoryFileName(1), "site\\colleague.pvx");
    EXPECT_EQ(HistoryFileName(2), "site\\outfall.pvx");
    EXPECT_EQ(ProfileKeyNames(iniPath(), kHistoryFilesSection),
              (std::vector<std::string>{"site\\estate.pvx", "site\\colleague.pvx", "site\\outfall.pvx"}));
    EXPECT_EQ(GetHistoryUserIndex("Cath on PC3", iniPath()), 2);
    EXPECT_EQ(HistoryUserName(1), "bob on pc2");
    std::string theirs = "SITE\\Colleague.pvx";
    EXPECT_EQ(GetHistoryFileIndex(theirs, iniPath()), 1);
}

// Two copies list a new user each at the same moment: the other copy (a
// child process) has read the list and the settings file and stops before it
// writes its name, and tells this copy so; this copy then lists its own. The
// second name takes the place after the first, in memory as in the file, so
// that neither copy's records show the other's user. The child goes on when
// told, or by itself after a while when this copy is kept waiting.
TEST_F(HistoryStore, TwoCopiesListingNewNamesAtOnceGiveEachItsOwnPlace) {
    EXPECT_EQ(GetHistoryUserIndex("Ann on PC1", iniPath()), 0);
    int link[2];
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, link), 0);
    static int childEnd = -1;
    childEnd = link[1];
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(link[0]);
        gProfileChangeBeforeWrite = [](const std::string&) {
            char c = 'w';
            if (::write(childEnd, &c, 1) != 1) ::_exit(4);
            pollfd p{childEnd, POLLIN, 0};
            ::poll(&p, 1, 500);
        };
        const std::int32_t at = GetHistoryUserIndex("Bob on PC2", iniPath());
        ::_exit(at == 1 && HistoryUserName(1) == "bob on pc2" ? 0 : 3);
    }
    ::close(link[1]);
    char c = 0;
    ASSERT_EQ(::read(link[0], &c, 1), 1);  // the child is about to write its name
    const std::int32_t mine = GetHistoryUserIndex("Cath on PC3", iniPath());
    ::send(link[0], "g", 1, MSG_NOSIGNAL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ::close(link[0]);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(mine, 2);
    EXPECT_EQ(HistoryUserName(1), "bob on pc2");
    EXPECT_EQ(HistoryUserName(2), "cath on pc3");
    EXPECT_EQ(ProfileKeyNames(iniPath(), kHistoryUsersSection),
              (std::vector<std::string>{"ann on pc1", "bob on pc2", "cath on pc3"}));
}

// A batch of names (a history conversion) and another copy listing a name
// while the batch is open: the other copy (a child process, told to go once
// the batch has listed its name) waits for the batch to be written and takes
// the place after its names, so that no two names claim one place.
TEST_F(HistoryStore, ANameListedByAnotherCopyDuringABatchTakesThePlaceAfterIt) {
    EXPECT_EQ(GetHistoryUserIndex("Ann on PC1", iniPath()), 0);
    int link[2];
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, link), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(link[0]);
        char c = 0;
        if (::read(link[1], &c, 1) != 1) ::_exit(4);
        const std::int32_t at = GetHistoryUserIndex("Bob on PC2", iniPath());
        ::_exit(at == 2 && HistoryUserName(1) == "cath on pc3" ? 0 : 3);
    }
    ::close(link[1]);
    {
        HistoryListBatch batch(iniPath());
        EXPECT_EQ(GetHistoryUserIndex("Cath on PC3", iniPath()), 1);
        ::send(link[0], "g", 1, MSG_NOSIGNAL);
        ::poll(nullptr, 0, 300);  // the other copy meanwhile
        batch.commit();
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ::close(link[0]);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    ResetProfileState();
    EXPECT_EQ(ProfileString(iniPath(), kHistoryUsersSection, "cath on pc3", ""), "1");
    EXPECT_EQ(ProfileString(iniPath(), kHistoryUsersSection, "bob on pc2", ""), "2");
}

TEST_F(HistoryStore, FileIndexIsCaseBlindAndLowersTheCallersName) {
    std::string name = "Site\\NET.pvx";
    EXPECT_EQ(GetHistoryFileIndex(name, iniPath()), 0);
    EXPECT_EQ(name, "site\\net.pvx");
    std::string other = "SITE\\net.PVX";
    EXPECT_EQ(GetHistoryFileIndex(other, iniPath()), 0);
    std::string second = "b.gpf";
    EXPECT_EQ(GetHistoryFileIndex(second, iniPath()), 1);
    std::string empty;
    EXPECT_EQ(GetHistoryFileIndex(empty, iniPath()), -1);
    EXPECT_EQ(gHistoryFileCount, 2);
    const std::string user = "Ann on PC1";
    EXPECT_EQ(GetHistoryUserIndex(user, iniPath()), 0);
    EXPECT_EQ(user, "Ann on PC1");
    EXPECT_EQ(HistoryUserName(0), "ann on pc1");
}

// Names added while a batch lives reach the settings file when it ends,
// whether or not it was committed first.
TEST_F(HistoryStore, ABatchWritesItsNamesWhenItEnds) {
    {
        HistoryListBatch batch(iniPath());
        std::string name = "Outfall.pvx";
        EXPECT_EQ(GetHistoryFileIndex(name, iniPath()), 0);
        EXPECT_EQ(GetHistoryUserIndex("Ann on PC1", iniPath()), 0);
        EXPECT_TRUE(ProfileKeyNames(iniPath(), "History Files").empty());  // not yet
    }
    EXPECT_EQ(ProfileKeyNames(iniPath(), "History Files"), std::vector<std::string>{"outfall.pvx"});
    EXPECT_EQ(ProfileString(iniPath(), "History Users", "ann on pc1", "?"), "0");
}

TEST_F(HistoryStore, NamesOutsideTheListAreEmpty) {
    std::string name = "a.pvx";
    GetHistoryFileIndex(name, iniPath());
    for (std::int32_t i : {-1, 1, 2, 1000}) EXPECT_EQ(HistoryFileName(i), "") << i;
    EXPECT_EQ(HistoryUserName(-1), "");
}

TEST_F(HistoryStore, ANameTheSettingsFileRefusesIsNotAddedSoPositionsStayInStep) {
    std::string bad = "a=b.pvx";
    EXPECT_THROW(GetHistoryFileIndex(bad, iniPath()), RuntimeError);
    EXPECT_EQ(gHistoryFileCount, 0);
    std::string good = "c.pvx";
    EXPECT_EQ(GetHistoryFileIndex(good, iniPath()), 0);
}

// Mended: the settings file keeps no blanks around a key and reads a key
// that starts with ";" as a comment, so names listed that way moved every
// later position when the project was opened again, and old records showed
// other files and users.
TEST_F(HistoryStore, NamesAreListedAsTheSettingsFileReadsThemBack) {
    WriteTrackingToHistoryFile(" Drains.pvx", "Ann", 14, "one", 0);
    ui.pushAnswer(vbOK);
    WriteTrackingToHistoryFile(";old.pvx", "Ann", 14, "not recorded", 0);
    ASSERT_EQ(ui.boxes().size(), 1u);
    EXPECT_NE(ui.boxes()[0].text.find("the file name ;old.pvx"), std::string::npos) << ui.boxes()[0].text;
    ui.clearEvents();
    ui.pushAnswer(vbOK);
    WriteTrackingToHistoryFile("site.gpf", "; Bob", 14, "not recorded", 0);
    ASSERT_EQ(ui.boxes().size(), 1u);
    EXPECT_NE(ui.boxes()[0].text.find("the user ; Bob on "), std::string::npos) << ui.boxes()[0].text;
    ui.clearEvents();
    LoadProjectHistory();
    WriteTrackingToHistoryFile("drains.pvx  ", "Ann", 14, "two", 0);
    WriteTrackingToHistoryFile("site.gpf", "Ann", 14, "three", 0);
    LoadProjectHistory();
    ASSERT_EQ(gHistoryCount, 3);
    EXPECT_EQ(HistoryFileName(gHistoryRecords[0].fileIndex), "drains.pvx");
    EXPECT_EQ(HistoryFileName(gHistoryRecords[1].fileIndex), "drains.pvx");
    EXPECT_EQ(HistoryFileName(gHistoryRecords[2].fileIndex), "site.gpf");
    EXPECT_EQ(ProfileKeyNames(iniPath(), "History Files"), (std::vector<std::string>{"drains.pvx", "site.gpf"}));
    EXPECT_EQ(ProfileKeyNames(iniPath(), "History Users"), std::vector<std::string>{me()});
}

TEST_F(HistoryStore, AFileNameNoListCanHoldIsToldAndNotRecorded) {
    ui.pushAnswer(vbOK);
    WriteTrackingToHistoryFile("a=b.pvx", "Ann", 14, "note", 0);
    ASSERT_EQ(ui.boxes().size(), 1u);
    EXPECT_NE(ui.boxes()[0].text.find("a=b.pvx"), std::string::npos);
    EXPECT_FALSE(FileExists(historyPath()));
    WriteTrackingToHistoryFile("ab.pvx", "Ann", 14, "note", 0);
    EXPECT_EQ(recordsOnDisc().size(), 1u);
    // A name of blanks alone would be listed under no key at all.
    ui.pushAnswer(vbOK);
    WriteTrackingToHistoryFile("   ", "Ann", 14, "note", 0);
    EXPECT_EQ(ui.boxes().size(), 2u);
    EXPECT_EQ(recordsOnDisc().size(), 1u);
    EXPECT_EQ(gHistoryFileCount, 1);
}

// A damaged history written out whole is sound again and appended to.
TEST_F(HistoryStore, AHistoryWrittenWholeOverADamagedOneIsAppendedTo) {
    std::string b = EncodeHistoryHead(2);  // three records counted, one there
    EncodeHistoryRecord(b, Rec(0, 0, 14, 0, 46000.25, "Levels checked"));
    writeFileBytes(historyPath(), b);
    ui.pushAnswer(vbOK);
    std::vector<HistoryRecord> records;
    ASSERT_EQ(ReadHistoryFile(historyPath(), records), 1);
    ASSERT_TRUE(HistoryFileDamaged(historyPath()));
    ui.clearEvents();
    ASSERT_TRUE(WriteOut_HistoryFile(historyPath(), records, 0));
    EXPECT_FALSE(HistoryFileDamaged(historyPath()));
    gHistoryCount = 1;
    EXPECT_EQ(UpdateHistoryFile(historyPath(), Rec(0, 0, 14, 0, 46000.5, "Outfall moved")), 2);
    EXPECT_TRUE(ui.boxes().empty());
    ASSERT_EQ(recordsOnDisc().size(), 2u);
    EXPECT_EQ(recordsOnDisc()[1].detail, "Outfall moved");
}

TEST_F(HistoryStore, ReadingAMissingFileLeavesTheListsEmpty) {
    SetProfileValue(iniPath(), "History Files", "x.pvx", "0");
    // Names listed in memory before the read go too.
    std::string name = "Drains.pvx";
    GetHistoryFileIndex(name, iniPath());
    GetHistoryUserIndex("Ann on PC1", iniPath());
    ASSERT_EQ(gHistoryFileCount, 2);
    std::vector<HistoryRecord> records;
    EXPECT_EQ(ReadHistoryFile(historyPath(), records), 0);
    EXPECT_EQ(gHistoryFileCount, 0);
    EXPECT_EQ(gHistoryUserCount, 0);
    EXPECT_EQ(HistoryFileName(0), "");
    EXPECT_EQ(HistoryUserName(0), "");
    EXPECT_EQ(records.size(), 1u);
}

TEST_F(HistoryStore, AWrongHeaderIsRefusedButTheListsAreRead) {
    SetProfileValue(iniPath(), "History Files", "x.pvx", "0");
    writeFileBytes(historyPath(), "Kyr Binary File 2011" + std::string(6, '\0'));
    ui.pushAnswer(vbOK);
    std::vector<HistoryRecord> records;
    EXPECT_EQ(ReadHistoryFile(historyPath(), records), 0);
    ASSERT_EQ(ui.boxes().size(), 1u);
    EXPECT_EQ(ui.boxes()[0].text, "Invalid History File");
    EXPECT_EQ(gHistoryFileCount, 1);
    EXPECT_EQ(HistoryFileName(0), "x.pvx");
}

// Any negative count, not only -1, is a history without records.
TEST_F(HistoryStore, A26ByteFileWithCountMinusOneIsAnEmptyHistory) {
    for (const std::int32_t count : {-1, -7}) {
        SCOPED_TRACE(count);
        writeFileBytes(historyPath(), EncodeHistoryHead(count));
        ui.clearEvents();
        std::vector<HistoryRecord> records;
        EXPECT_EQ(ReadHistoryFile(historyPath(), records), 0);
        EXPECT_EQ(records.size(), 1u);
        EXPECT_TRUE(ui.boxes().empty());
        // and the next event starts it anew
        WriteTrackingToHistoryFile("a.pvx", "Ann", 14, "x", 0);
        EXPECT_EQ(countField(), 0);
        EXPECT_EQ(recordsOnDisc().size(), 1u);
    }
}

TEST_F(HistoryStore, LoadReadsTheRecordsAndTheLists) {
    writeHistory({Rec(0, 0, 14, 0, 1.5, "abc"), Rec(1, 0, 16, 1, 2, "made")});
    SetProfileValue(iniPath(), "History Files", "a.pvx", "0");
    SetProfileValue(iniPath(), "History Files", "depot", "1");
    SetProfileValue(iniPath(), "History Users", "ann on pc1", "0");
    LoadProjectHistory();
    EXPECT_EQ(gHistoryCount, 2);
    EXPECT_EQ(gHistoryRecords[0].detail, "abc");
    EXPECT_EQ(HistoryFileName(1), "depot");
    EXPECT_EQ(HistoryUserName(0), "ann on pc1");
    // Appending goes on after the two.
    WriteTrackingToHistoryFile("A.PVX", "Ann", 14, "third", 0);
    EXPECT_EQ(gHistoryCount, 3);
    EXPECT_EQ(gHistoryRecords[2].fileIndex, 0);
    EXPECT_EQ(countField(), 2);
    // A name new to the loaded list takes the next position, and keeps it.
    WriteTrackingToHistoryFile("Pipes.ndf", "Ann", 14, "fourth", 0);
    WriteTrackingToHistoryFile("PIPES.NDF", "Ann", 14, "fifth", 0);
    EXPECT_EQ(gHistoryRecords[3].fileIndex, 2);
    EXPECT_EQ(gHistoryRecords[4].fileIndex, 2);
    EXPECT_EQ(ProfileKeyNames(iniPath(), "History Files"), (std::vector<std::string>{"a.pvx", "depot", "pipes.ndf"}));
}

// The history of the project opened before is never shown as another's:
// neither for a project that has no history yet nor when no project is open.
TEST_F(HistoryStore, LoadingAProjectWithoutAHistoryForgetsTheLastOne) {
    writeHistory({Rec(0, 0, 14, 0, 46000.25, "Outfall moved")});
    SetProfileValue(iniPath(), "History Files", "depot.pvx", "0");
    SetProfileValue(iniPath(), "History Users", "ann on pc1", "0");
    LoadProjectHistory();
    ASSERT_EQ(gHistoryCount, 1);
    const std::string harbour = gProjectFolder + "/../Harbour";
    std::filesystem::create_directories(harbour);
    for (const std::string& folder : {harbour, std::string()}) {
        gProjectFolder = folder;
        LoadProjectHistory();
        EXPECT_EQ(gHistoryCount, 0) << folder;
        EXPECT_EQ(gHistoryRecords, std::vector<HistoryRecord>(1)) << folder;
        EXPECT_EQ(gHistoryFileCount, 0) << folder;
        EXPECT_EQ(HistoryFileName(0), "") << folder;
        EXPECT_EQ(HistoryUserName(0), "") << folder;
    }
}

// Mended: a file the append cannot count is reported and kept, never
// replaced by a new history.
TEST_F(HistoryStore, AnAppendNeverReplacesAFileItCannotCount) {
    struct Case {
        const char* what;
        std::string bytes;
        const char* told;  // part of the one message shown
    } cases[] = {
        {"wrong header", "Some Other File Type" + std::string(6, '\0') + "precious records", "Invalid History File"},
        {"short head", "Kyr Binary File 2010\x01\x00", "ends inside its head"},
        {"negative count with records", EncodeHistoryHead(-5) + "precious records", "negative record count"},
    };
    for (const Case& c : cases) {
        writeFileBytes(historyPath(), c.bytes);
        ui.pushAnswer(vbOK);
        gHistoryCount = 7;
        EXPECT_EQ(UpdateHistoryFile(historyPath(), Rec(0, 0, 14, 0, 3, "new")), 7) << c.what;
        EXPECT_EQ(readFileBytes(historyPath()), c.bytes) << c.what;
        ASSERT_EQ(ui.boxes().size(), 1u) << c.what;
        EXPECT_NE(ui.boxes()[0].text.find(c.told), std::string::npos) << c.what << ": " << ui.boxes()[0].text;
        ui.clearEvents();
    }
}

TEST_F(HistoryStore, AnAppendToAFileThatCannotBeOpenedLeavesIt) {
    if (::geteuid() == 0) GTEST_SKIP() << "root may open any file";
    writeHistory({Rec(0, 0, 14, 0, 1, "keep")});
    ::chmod(historyPath().c_str(), 0);
    ui.pushAnswer(vbOK);
    gHistoryCount = 1;
    EXPECT_EQ(UpdateHistoryFile(historyPath(), Rec(0, 0, 14, 0, 3, "new")), 1);
    ::chmod(historyPath().c_str(), 0644);
    EXPECT_EQ(recordsOnDisc().size(), 1u);
}

// The same for any user, root included: something stands at the history's
// path that no one can open for reading (here a socket), and it is neither
// counted as empty nor replaced by a new history.
TEST_F(HistoryStore, AnAppendToWhatNobodyCanOpenLeavesIt) {
    const int s = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(s, 0);
    sockaddr_un at{};
    at.sun_family = AF_UNIX;
    const std::string path = historyPath();
    ASSERT_LT(path.size(), sizeof at.sun_path) << "the test folder's path is too long for a socket";
    std::memcpy(at.sun_path, path.c_str(), path.size() + 1);
    ASSERT_EQ(::bind(s, reinterpret_cast<const sockaddr*>(&at), sizeof at), 0);
    ui.pushAnswer(vbOK);
    gHistoryCount = 1;
    EXPECT_EQ(UpdateHistoryFile(path, Rec(0, 0, 14, 0, 3, "new")), 1);
    ::close(s);
    ASSERT_EQ(ui.boxes().size(), 1u);
    EXPECT_NE(ui.boxes()[0].text.find("cannot be opened for reading"), std::string::npos) << ui.boxes()[0].text;
    struct stat st {};
    ASSERT_EQ(::lstat(path.c_str(), &st), 0);
    EXPECT_TRUE(S_ISSOCK(st.st_mode)) << "replaced by a new history";
}

TEST_F(HistoryStore, ADamagedFileKeepsItsGoodRecordsAndIsNotAppendedTo) {
    std::string b = EncodeHistoryHead(2);
    EncodeHistoryRecord(b, Rec(0, 0, 14, 0, 1, "one"));
    EncodeHistoryRecord(b, Rec(0, 0, 14, 0, 2, "two"));
    b += std::string("\x00\x00\x00", 3);  // the third ends inside its fields
    writeFileBytes(historyPath(), b);
    ui.pushAnswer(vbOK);
    LoadProjectHistory();
    EXPECT_EQ(gHistoryCount, 2);
    EXPECT_EQ(gHistoryRecords[1].detail, "two");
    ASSERT_EQ(ui.boxes().size(), 1u);
    EXPECT_NE(ui.boxes()[0].text.find("damaged"), std::string::npos);
    EXPECT_TRUE(HistoryFileDamaged(historyPath()));
    ui.pushAnswer(vbOK);
    WriteTrackingToHistoryFile("a.pvx", "Ann", 14, "new", 0);
    EXPECT_EQ(readFileBytes(historyPath()), b);
    EXPECT_EQ(gHistoryCount, 2);
}

// A file cut short inside its head or inside its records is told as what it
// is, with the counts as the file gives them.
TEST_F(HistoryStore, ADamagedFileIsToldWhereItEnds) {
    std::string oneRecord;
    EncodeHistoryRecord(oneRecord, Rec(0, 0, 14, 0, 46000.5, "Outfall moved"));
    // What the user is told of the records: listed when any could be read.
    const char* const listed = "could be read. The records read are listed;";
    const char* const none = ". No record can be read from it;";
    const struct Case {
        const char* what;
        std::string bytes;
        std::int32_t records;
        const char* told;
        const char* read;
    } cases[] = {
        {"head cut inside its count", "Kyr Binary File 2010\x01\x00\x02\x00", 0, "ends inside its head", none},
        {"head cut after its version", "Kyr Binary File 2010\x01\x00", 0, "ends inside its head", none},
        {"three records counted, one there", EncodeHistoryHead(2) + oneRecord, 1,
         "its count gives 3 records but only 1 could be read", listed},
        {"the largest count", EncodeHistoryHead(INT32_MAX) + oneRecord, 1,
         "its count gives 2147483648 records but only 1 could be read", listed},
        {"two records counted, none there", EncodeHistoryHead(1), 0,
         "its count gives 2 records but only 0 could be read", none},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeFileBytes(historyPath(), c.bytes);
        ui.clearEvents();
        ui.pushAnswer(vbOK);
        std::vector<HistoryRecord> records;
        EXPECT_EQ(ReadHistoryFile(historyPath(), records), c.records);
        EXPECT_EQ(records.size(), static_cast<std::size_t>(std::max(c.records, 1)));  // never an empty array
        EXPECT_TRUE(HistoryFileDamaged(historyPath()));
        ASSERT_EQ(ui.boxes().size(), 1u);
        EXPECT_NE(ui.boxes()[0].text.find(c.told), std::string::npos) << ui.boxes()[0].text;
        EXPECT_NE(ui.boxes()[0].text.find(c.read), std::string::npos) << ui.boxes()[0].text;
        EXPECT_EQ(readFileBytes(historyPath()), c.bytes);
    }
}

// A sound history cut short at any byte is never taken as whole: reading it
// tells the user (a cut inside the header text reads as another kind of
// file), lists no more records than stand whole before the cut, and an
// append leaves the cut file as it is.
TEST_F(HistoryStore, AHistoryCutAtAnyByteIsNeverTakenAsWhole) {
    const std::vector<HistoryRecord> sound = {Rec(0, 0, 14, 0, 46000.25, "Levels checked"),
                                              Rec(1, 0, 14, 0, 46000.5, ""),
                                              Rec(1, 1, 14, 1, 46001.75, "Outfall moved 2 m east")};
    writeHistory(sound);
    const std::string whole = readFileBytes(historyPath());
    // Head 26 bytes; the records take 20 + 14, 20 + 0 and 20 + 22 bytes, so
    // they end at 60, 80 and 122.
    ASSERT_EQ(whole.size(), 122u);
    for (std::size_t cut = 1; cut < whole.size(); ++cut) {
        SCOPED_TRACE(cut);
        const std::string part = whole.substr(0, cut);
        writeFileBytes(historyPath(), part);
        ui.clearEvents();
        ui.pushAnswer(vbOK);
        std::vector<HistoryRecord> read;
        const std::int32_t n = ReadHistoryFile(historyPath(), read);
        const std::int32_t wholeBefore = cut >= 80 ? 2 : cut >= 60 ? 1 : 0;
        EXPECT_EQ(n, wholeBefore);
        for (std::int32_t i = 0; i < n; ++i) EXPECT_EQ(read[static_cast<std::size_t>(i)], sound[static_cast<std::size_t>(i)]);
        ASSERT_EQ(ui.boxes().size(), 1u);
        if (cut < 20)
            EXPECT_EQ(ui.boxes()[0].text, "Invalid History File");
        else
            EXPECT_NE(ui.boxes()[0].text.find("is damaged"), std::string::npos) << ui.boxes()[0].text;
        ui.pushAnswer(vbOK);
        gHistoryCount = n;
        EXPECT_EQ(UpdateHistoryFile(historyPath(), Rec(0, 0, 14, 0, 46002, "Pipe 3 regraded")), n);
        EXPECT_EQ(readFileBytes(historyPath()), part);
    }
}

// An empty history file (a copy that stopped before its first byte) holds
// nothing to lose: the first event starts the history in it.
TEST_F(HistoryStore, AnAppendToAnEmptyFileStartsTheHistory) {
    writeFileBytes(historyPath(), "");
    const HistoryRecord first = Rec(0, 0, 16, 1, 46000.5, "Project created");
    EXPECT_EQ(UpdateHistoryFile(historyPath(), first), 1);
    std::string want = EncodeHistoryHead(0);
    EncodeHistoryRecord(want, first);
    EXPECT_EQ(readFileBytes(historyPath()), want);
    EXPECT_TRUE(ui.boxes().empty());
}

// Bytes a cut save left beyond the counted records, longer than the record
// appended next, do not stay after it: the file ends with the new record.
TEST_F(HistoryStore, AnAppendDropsALongerRecordACutSaveLeftBeyondTheCount) {
    const std::vector<HistoryRecord> counted = {Rec(0, 0, 14, 0, 46000.25, "Levels checked"),
                                                Rec(0, 0, 14, 0, 46000.5, "Outfall moved 2 m east")};
    writeHistory(counted);
    std::string bytes = readFileBytes(historyPath());
    EncodeHistoryRecord(bytes, Rec(0, 0, 14, 0, 46001, "A long note that a killed save left behind the count"));
    writeFileBytes(historyPath(), bytes);
    LoadProjectHistory();
    ASSERT_EQ(gHistoryCount, 2);
    const HistoryRecord next = Rec(0, 0, 14, 1, 46002, "Pipe 3");
    EXPECT_EQ(UpdateHistoryFile(historyPath(), next), 3);
    std::string want = EncodeHistoryHead(2);
    for (const auto& r : counted) EncodeHistoryRecord(want, r);
    EncodeHistoryRecord(want, next);
    EXPECT_EQ(readFileBytes(historyPath()), want);
}

// An append the disc refuses part way (here a file-size limit that lets 5
// bytes of the new record through) is reported, leaves the file as it was
// and answers 0 when the user leaves; it does not end the program. Run in a
// child process that takes the system's default for the limit's signal, as a
// program that has saved nothing yet does.
TEST_F(HistoryStore, AnAppendTheDiscRefusesIsToldAndLeavesTheFileAsItWas) {
    // 26 + (20 + 14) + (20 + 22) = 102 bytes.
    writeHistory({Rec(0, 0, 14, 0, 46000.25, "Levels checked"), Rec(1, 0, 14, 0, 46000.5, "Outfall moved 2 m east")});
    const std::string before = readFileBytes(historyPath());
    ASSERT_EQ(before.size(), 102u);
    LoadProjectHistory();
    ASSERT_EQ(gHistoryCount, 2);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_DFL);
        rlimit limit{};
        ::getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = 107;
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(5);
        ui.pushAnswer(vbCancel);  // leave the append when it fails
        const std::int32_t n = UpdateHistoryFile(historyPath(), Rec(0, 0, 14, 1, 46001, "Pipe 3 regraded"));
        const bool told = ui.boxes().size() == 1 && ui.boxes()[0].title == "Error in Update History File";
        ::_exit(n != 0 ? 3 : gHistoryCount != 2 ? 4 : !told ? 6 : 0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(readFileBytes(historyPath()), before);
    const HistoryRecord next = Rec(0, 0, 14, 1, 46001, "Pipe 3 regraded");
    EXPECT_EQ(UpdateHistoryFile(historyPath(), next), 3);
    std::vector<HistoryRecord> read;
    ASSERT_EQ(ReadHistoryFile(historyPath(), read), 3);
    EXPECT_EQ(read[2], next);
}

// A count the store cannot go beyond is an overflow; left there, the append
// answers 0 and the file stays as it was.
TEST_F(HistoryStore, AnAppendBeyondTheLargestCountIsLeftAndChangesNothing) {
    std::string b = EncodeHistoryHead(INT32_MAX);
    EncodeHistoryRecord(b, Rec(0, 0, 14, 0, 1, "only"));
    writeFileBytes(historyPath(), b);
    ui.pushAnswer(vbCancel);
    EXPECT_EQ(UpdateHistoryFile(historyPath(), Rec(0, 0, 14, 0, 3, "new")), 0);
    EXPECT_EQ(readFileBytes(historyPath()), b);
    ASSERT_EQ(ui.boxes().size(), 1u);
    EXPECT_EQ(ui.boxes()[0].title, "Error in Update History File");
}

// A damaged file mended outside the program (put back from a copy) is read
// as sound again, and appended to.
TEST_F(HistoryStore, AMendedFileIsNoLongerTakenAsDamaged) {
    const std::vector<HistoryRecord> records = {Rec(0, 0, 14, 0, 46000.25, "Levels checked"),
                                                Rec(0, 0, 14, 0, 46000.5, "Outfall moved")};
    writeHistory(records);
    const std::string sound = readFileBytes(historyPath());
    writeFileBytes(historyPath(), sound.substr(0, sound.size() - 3));
    ui.pushAnswer(vbOK);
    LoadProjectHistory();
    ASSERT_TRUE(HistoryFileDamaged(historyPath()));
    writeFileBytes(historyPath(), sound);
    LoadProjectHistory();
    EXPECT_FALSE(HistoryFileDamaged(historyPath()));
    EXPECT_EQ(gHistoryCount, 2);
    EXPECT_EQ(UpdateHistoryFile(historyPath(), Rec(0, 0, 14, 1, 46001, "Pipe 3")), 3);
    EXPECT_EQ(recordsOnDisc().size(), 3u);
}

TEST_F(HistoryStore, AHugeCountOnAShortFileReadsWhatIsThere) {
    std::string b = EncodeHistoryHead(2000000000);
    EncodeHistoryRecord(b, Rec(0, 0, 14, 0, 1, "only"));
    writeFileBytes(historyPath(), b);
    ui.pushAnswer(vbOK);
    std::vector<HistoryRecord> records;
    EXPECT_EQ(ReadHistoryFile(historyPath(), records), 1);
    EXPECT_EQ(records[0].detail, "only");
}

TEST_F(HistoryStore, WriteOutKeepsABackupBesideTheFileWithItsCase) {
    writeHistory({Rec(0, 0, 14, 0, 1, "old")});
    const std::string old = readFileBytes(historyPath());
    ASSERT_TRUE(WriteOut_HistoryFile(historyPath(), {Rec(0, 0, 14, 0, 1, "a"), Rec(0, 0, 14, 0, 2, "b")}, 1));
    EXPECT_EQ(readFileBytes(gProjectFolder + "/Historybin.bak"), old);
    EXPECT_EQ(countField(), 1);
    EXPECT_EQ(recordsOnDisc().size(), 2u);
}

// The copy beside the file is of the last sound file: a damaged one written
// out whole leaves a copy already there, and is copied only where none is.
TEST_F(HistoryStore, WriteOutOverADamagedFileKeepsTheBackupOfASoundOne) {
    const std::string backup = gProjectFolder + "/Historybin.bak";
    std::string damaged = EncodeHistoryHead(2);  // three records counted, one there
    EncodeHistoryRecord(damaged, Rec(0, 0, 14, 0, 46000.25, "Levels checked"));
    for (const bool soundCopyThere : {true, false}) {
        SCOPED_TRACE(soundCopyThere ? "a sound copy stands" : "no copy");
        std::string sound = EncodeHistoryHead(1);
        EncodeHistoryRecord(sound, Rec(0, 0, 14, 0, 46000.25, "Levels checked"));
        EncodeHistoryRecord(sound, Rec(0, 0, 14, 0, 46000.5, "Outfall moved"));
        if (soundCopyThere) writeFileBytes(backup, sound);
        else std::remove(backup.c_str());
        writeFileBytes(historyPath(), damaged);
        ui.pushAnswer(vbOK);
        std::vector<HistoryRecord> records;
        ASSERT_EQ(ReadHistoryFile(historyPath(), records), 1);
        ASSERT_TRUE(HistoryFileDamaged(historyPath()));
        ASSERT_TRUE(WriteOut_HistoryFile(historyPath(), records, 0));
        EXPECT_EQ(readFileBytes(backup), soundCopyThere ? sound : damaged);
        EXPECT_EQ(recordsOnDisc().size(), 1u);
        // Sound again: the next write-out copies it as usual.
        const std::string written = readFileBytes(historyPath());
        ASSERT_TRUE(WriteOut_HistoryFile(historyPath(), records, 0));
        EXPECT_EQ(readFileBytes(backup), written);
    }
}

TEST_F(HistoryStore, BackupPathsKeepTheirCase) {
    EXPECT_EQ(HistoryBackupPath("/Jobs/Site.BIN/History.bin"), "/Jobs/Site.BIN/Historybin.bak");
    EXPECT_EQ(HistoryBackupPath("/Jobs/X/TRACK.BIN"), "/Jobs/X/TRACKBIN.bak");
    EXPECT_EQ(HistoryBackupPath("/Jobs/X/log"), "/Jobs/X/log.bak");
}

TEST_F(HistoryStore, WriteOutMakesAMissingProjectFolder) {
    const std::string path = dir.file("New/Deep/History.bin");
    ASSERT_TRUE(WriteOut_HistoryFile(path, {Rec(0, 0, 14, 0, 1, "a")}, 0));
    EXPECT_TRUE(FileExists(path));
}

TEST_F(HistoryStore, CreatFilePathMakesEachMissingLevel) {
    CreatFilePath(dir.file("a/b/c/file.bin"));
    EXPECT_TRUE(DirExists(dir.file("a/b/c")));
    EXPECT_FALSE(FileExists(dir.file("a/b/c/file.bin")));
    CreatFilePath(dir.file("a/b/c/file.bin"));  // again: nothing to do
    CreatFilePath("//server/share/x/y.bin");   // a share root is never made
    EXPECT_FALSE(DirExists("//server"));
}

TEST_F(HistoryStore, ClearHistoryLeavesOneEmptyRecordAndEmptyLists) {
    WriteTrackingToHistoryFile("a.pvx", "Ann", 14, "x", 0);
    ClearHistory();
    EXPECT_EQ(gHistoryCount, 0);
    ASSERT_EQ(gHistoryRecords.size(), 1u);
    EXPECT_EQ(gHistoryRecords[0], HistoryRecord{});
    EXPECT_EQ(gHistoryFileCount, 0);
    EXPECT_EQ(gHistoryUserCount, 0);
    // Mended: a name added after the lists were emptied takes the position its
    // key gets in the settings file, after the names already listed there.
    std::string name = "zzz.pvx";
    EXPECT_EQ(GetHistoryFileIndex(name, iniPath()), 1);
    EXPECT_EQ(ProfileKeyNames(iniPath(), "History Files"), (std::vector<std::string>{"a.pvx", "zzz.pvx"}));
    std::string first = "A.pvx";
    EXPECT_EQ(GetHistoryFileIndex(first, iniPath()), 0);
}

TEST_F(HistoryStore, ErasedArraysStillHoldOneEmptyRecordEach) {
    WriteTrackingToHistoryFile("a.pvx", "Ann", 14, "x", 0);
    WriteTrackingToHistoryFile("", "Ann", 14, "waiting", 0);
    EraseHistoryArrays();
    EXPECT_EQ(gHistoryCount, 0);
    EXPECT_EQ(gHistoryRecords, std::vector<HistoryRecord>{HistoryRecord{}});
    EXPECT_EQ(gTrackingCount, 0);
    EXPECT_EQ(gTrackingRecords, std::vector<HistoryRecord>{HistoryRecord{}});
    EXPECT_EQ(gHistoryFileCount, 0);
    EXPECT_EQ(gHistoryFiles, std::vector<std::string>{std::string()});
    EXPECT_EQ(gHistoryUserCount, 0);
    EXPECT_EQ(HistoryFileName(0), "");
}

TEST_F(HistoryStore, TheTableTracksAndShowsEveryEventOnWhiteAndRefusesOthers) {
    EXPECT_TRUE(HistoryEventSettings(0, 0).tracked);
    EXPECT_TRUE(HistoryEventSettings(22, 35).shown);
    EXPECT_EQ(HistoryEventSettings(14, 0).colour, 0xFFFFFF);
    EXPECT_THROW(HistoryEventSettings(23, 0), RuntimeError);
    EXPECT_THROW(HistoryEventSettings(0, 36), RuntimeError);
    EXPECT_THROW(HistoryEventSettings(-1, 0), RuntimeError);
}

TEST(ComputerName, IsTheHostNameTrimmed) {
    char host[256] = {};
    ::gethostname(host, sizeof host - 1);
    EXPECT_EQ(ComputerName(), Trim(host));
    EXPECT_FALSE(ComputerName().empty());
}
