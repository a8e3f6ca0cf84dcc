// A store whose writer is killed with SIGKILL keeps every value whose Set had returned.
#include "engine/store/KeyValueStore.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

// In each test a forked child opens the store and writes while the parent blocks on a pipe until
// the child reports, kills it, and reopens the same file itself. SIGKILL runs no destructors or
// exit handlers, so the reopened store finds only what had already left the child process.
class KeyValueStoreCrashTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the six X characters in place, so it needs a writable string, which
        // afterwards holds the real folder name.
        std::string templ = (fs::temp_directory_path() / "kvcrash-XXXXXX").string();
        ASSERT_NE(mkdtemp(templ.data()), nullptr);
        dir_ = templ;
        file_ = dir_ / "save.db";
        // Closed before any fork, because an open SQLite connection must not be carried into a
        // child process.
        KeyValueStore::Close();
    }
    void TearDown() override {
        KeyValueStore::Close();
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    // Runs `body` in a child process that reports through the pipe, and returns the child.
    template <class Body>
    pid_t Spawn(int& readEnd, Body body) {
        int fds[2];
        // A failed pipe returns -1 just as a failed fork does, so the callers' check for a
        // positive pid covers both.
        if (pipe(fds) != 0) return -1;
        const pid_t pid = fork();
        if (pid == 0) {
            close(fds[0]);
            body(fds[1]);
            // _exit keeps the child from returning into the test body, and from running exit
            // handlers or flushing stdio buffers copied from the parent.
            _exit(0);
        }
        // With the parent's write end closed, a child that dies early makes read return 0, failing
        // the test instead of blocking it forever.
        close(fds[1]);
        readEnd = fds[0];
        return pid;
    }

    // Waiting reaps the child, so its file locks are gone before the reopen, and the status tells
    // a death by SIGKILL from an ordinary _exit.
    static void Kill(pid_t pid) {
        ASSERT_EQ(kill(pid, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(status));
        EXPECT_EQ(WTERMSIG(status), SIGKILL);
    }

    bool AnyDamagedCopy() const {
        for (const auto& e : fs::directory_iterator(dir_)) {
            if (e.path().filename().string().find(".damaged-") != std::string::npos) return true;
        }
        return false;
    }

    fs::path dir_;
    fs::path file_;
};

TEST_F(KeyValueStoreCrashTest, ValueSetBeforeSigkillIsThereAfterReopen) {
    int from = -1;
    const pid_t pid = Spawn(from, [&](int to) {
        if (!KeyValueStore::Open(file_)) _exit(2);
        KeyValueStore::SetInt("Current_Timeline", 4242);
        KeyValueStore::SetString("Nick_Name", "Survivor");
        KeyValueStore::SetFloat("Volume", 0.25f);
        const char ready[] = "ready\n";
        if (write(to, ready, sizeof ready - 1) < 0) _exit(3);
        // The child stays alive with the store open, so no orderly Close happens before the kill.
        for (;;) pause();
    });
    ASSERT_GT(pid, 0);
    char buffer[6] = {};
    ASSERT_EQ(read(from, buffer, sizeof buffer), 6);
    EXPECT_EQ(std::string(buffer, 6), "ready\n");
    Kill(pid);
    close(from);

    ASSERT_TRUE(KeyValueStore::Open(file_));
    EXPECT_FALSE(AnyDamagedCopy());
    EXPECT_EQ(KeyValueStore::GetInt("Current_Timeline"), 4242);
    EXPECT_EQ(KeyValueStore::GetString("Nick_Name"), "Survivor");
    EXPECT_EQ(KeyValueStore::GetFloat("Volume"), 0.25f);
}

TEST_F(KeyValueStoreCrashTest, KillDuringSteadyWritesLosesNothingReported) {
    int from = -1;
    const pid_t pid = Spawn(from, [&](int to) {
        if (!KeyValueStore::Open(file_)) _exit(2);
        for (int32_t i = 1;; ++i) {
            KeyValueStore::SetInt("Counter", i);
            KeyValueStore::SetString("Text_" + std::to_string(i % 64), std::string(200, 'a'));
            // Reported only after both Sets have returned.
            if (write(to, &i, sizeof i) != sizeof i) _exit(3);
        }
    });
    ASSERT_GT(pid, 0);
    int32_t last = 0;
    // Values arrive one by one from 1, so the loop ends with last at 400, even if the child has
    // already written further ones into the pipe.
    while (last < 400) {
        int32_t value = 0;
        ASSERT_EQ(read(from, &value, sizeof value), static_cast<ssize_t>(sizeof value));
        last = value;
    }
    Kill(pid);
    close(from);

    ASSERT_TRUE(KeyValueStore::Open(file_));
    EXPECT_FALSE(AnyDamagedCopy());
    // The child keeps writing until the signal lands, so Counter may be past 400 but never below
    // it.
    EXPECT_GE(KeyValueStore::GetInt("Counter"), last);
    // For 400 the key is Text_16, since 400 % 64 is 16. A later round may have overwritten it, but
    // with the same 200 characters.
    EXPECT_EQ(KeyValueStore::GetString("Text_" + std::to_string(last % 64)), std::string(200, 'a'));
}

TEST_F(KeyValueStoreCrashTest, KillInsideReplaceAllLeavesTheOldStore) {
    int from = -1;
    const pid_t pid = Spawn(from, [&](int to) {
        if (!KeyValueStore::Open(file_)) _exit(2);
        KeyValueStore::SetInt("Current_Battle_Index", 7);
        KeyValueStore::SetString("Nick_Name", "Before");
        KeyValueStore::SetString("Number_Of_Signed_In", "3");
        // Killed by the parent once half of the entries are written, before the commit.
        KeyValueStore::SetReplaceAllProbeForTests([to](size_t written) {
            if (written != 50) return;
            const char ready[] = "ready\n";
            if (write(to, ready, sizeof ready - 1) < 0) _exit(3);
            for (;;) pause();
        });
        std::vector<KeyValueEntry> entries;
        for (int i = 0; i < 100; ++i) entries.push_back({"Key_" + std::to_string(i), i});
        KeyValueStore::ReplaceAll(entries, {"Number_Of_Signed_In"});
        // Reached only if the probe did not park the child. The pipe then closes without "ready"
        // and the parent's read fails the test.
        _exit(4);
    });
    ASSERT_GT(pid, 0);
    char buffer[6] = {};
    ASSERT_EQ(read(from, buffer, sizeof buffer), 6);
    Kill(pid);
    close(from);

    ASSERT_TRUE(KeyValueStore::Open(file_));
    EXPECT_FALSE(AnyDamagedCopy());
    // Number_Of_Signed_In would survive a finished replace too. The proof is that the other two
    // old keys are still here and none of Key_0 to Key_49 is.
    EXPECT_EQ(KeyValueStore::Keys(), (std::vector<std::string>{"Current_Battle_Index", "Nick_Name",
                                                               "Number_Of_Signed_In"}));
    EXPECT_EQ(KeyValueStore::GetInt("Current_Battle_Index"), 7);
    EXPECT_EQ(KeyValueStore::GetString("Nick_Name"), "Before");
}

TEST_F(KeyValueStoreCrashTest, KillInsideOneTransactionKeepsNoneOfItsWrites) {
    int from = -1;
    const pid_t pid = Spawn(from, [&](int to) {
        if (!KeyValueStore::Open(file_)) _exit(2);
        // Committed on its own before the transaction, so there is an earlier value for Gems to
        // fall back to.
        KeyValueStore::SetString("Gems", "250");
        KeyValueStore::InOneTransaction([to] {
            KeyValueStore::SetString("Gems", "1250");
            KeyValueStore::SetInt("Key_0", 1);
            // Killed by the parent here, before the commit.
            const char ready[] = "ready\n";
            if (write(to, ready, sizeof ready - 1) < 0) _exit(3);
            for (;;) pause();
        });
        _exit(4);
    });
    ASSERT_GT(pid, 0);
    char buffer[6] = {};
    ASSERT_EQ(read(from, buffer, sizeof buffer), 6);
    Kill(pid);
    close(from);

    ASSERT_TRUE(KeyValueStore::Open(file_));
    EXPECT_EQ(KeyValueStore::GetString("Gems"), "250");
    EXPECT_FALSE(KeyValueStore::HasKey("Key_0"));
}

}  // namespace
