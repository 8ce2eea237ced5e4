#pragma once
// A project folder of its own for each history test, with the store, the
// project globals and the user interface reset around it.
#include <filesystem>
#include <gtest/gtest.h>
#include <string>

#include "common/ProjectSettings.h"
#include "platform/profile/Profile.h"
#include "platform/ui/RecordingUi.h"
#include "support/TestSupport.h"
#include "users/history/HistoryStore.h"

namespace fluvanta::test {

struct HistoryProject : testing::Test {
    TempDir dir;
    ScriptedUi ui;
    UiOverride uiGuard{ui};

    void SetUp() override {
        ResetProfileState();
        ResetProjectSettings();
        ResetHistoryStore();
        std::filesystem::create_directories(dir.path() / "Jobs" / "Depot");
        gSysPath = dir.path().string() + "/";
        gProjectFolder = (dir.path() / "Jobs" / "Depot").string();
        gProjectName = "Depot";
        gOperator = "Ann";
    }
    void TearDown() override {
        ResetHistoryStore();
        ResetProjectSettings();
        ResetProfileState();
    }
    std::string historyPath() const { return gProjectFolder + "/History.bin"; }
    std::string iniPath() const { return gProjectFolder + "/Depot.ini"; }
};

// A record as the tests write them.
inline HistoryRecord Rec(std::int16_t file, std::int16_t user, std::int16_t group, std::int16_t event, double when,
                         std::string detail) {
    HistoryRecord r;
    r.fileIndex = file;
    r.userIndex = user;
    r.eventGroup = group;
    r.eventNumber = event;
    r.when = when;
    r.detail = std::move(detail);
    return r;
}

}  // namespace fluvanta::test
