// Surveys at the size designers bring: a survey whose triangles number more
// than 3,276,799 opens and is modelled, and a survey that does not fit in
// memory is refused in words, with no model made.
//
// This program replaces the global operator new so that a test can make the
// larger allocations fail from a chosen moment on, as a machine that has run
// out of memory would.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <random>
#include <regex>
#include <string>
#include <utility>

#include "../models/ModelTestSupport.h"
#include "ground/models/ModelArrays.h"
#include "ground/features/FeatureCoding.h"
#include "ground/models/ModelFileReading.h"
#include "ground/models/OpenBackgroundModel.h"

namespace {

// Allocations of this size and more fail while armed.
std::atomic<bool> gFailLargeAllocations{false};
constexpr std::size_t kLargeAllocation = 64 * 1024;

void* allocate(std::size_t size) {
    if (gFailLargeAllocations.load(std::memory_order_relaxed) && size >= kLargeAllocation) throw std::bad_alloc();
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}

}  // namespace

void* operator new(std::size_t size) { return allocate(size); }
void* operator new[](std::size_t size) { return allocate(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
// The non-throwing forms come from the same heap, since the deletes above
// free whatever a library allocated with them.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return std::malloc(size == 0 ? 1 : size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return std::malloc(size == 0 ? 1 : size); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

using namespace fluvanta;
using namespace fluvanta::ground;
using namespace fluvanta::ground::test;

namespace {

// A user interface that lets memory run out at the first progress step whose
// text begins with `armAt` ("" arms at the first step of all).
class MemoryRunsOutUi : public ScriptedUi {
public:
    explicit MemoryRunsOutUi(std::string armAt) : armAt_(std::move(armAt)) {}
    ~MemoryRunsOutUi() override { gFailLargeAllocations = false; }
    bool updateProgress(const std::string& text, int percent) override {
        const bool cancel = ScriptedUi::updateProgress(text, percent);
        if (text.rfind(armAt_, 0) == 0) gFailLargeAllocations = true;
        return cancel;
    }
    void disarm() { gFailLargeAllocations = false; }

private:
    std::string armAt_;
};

// A version-2 survey of `count` points spread over a site 2 km across, its
// ground falling gently to the south-east.
std::string writeSurvey(const ModelProject& project, const std::string& name, std::int32_t count) {
    const std::string path = project.dir.file("Coord/" + name);
    std::FILE* f = std::fopen(path.c_str(), "wb");
    std::fputs(";KYR GROUND PLOT FILE VERSION 2\r\n", f);
    std::mt19937 rng(11);
    std::uniform_int_distribution<int> mm(0, 2000000);
    for (std::int32_t i = 1; i <= count; ++i) {
        const int x = mm(rng), y = mm(rng);
        const int z = 60000 - x / 200 - y / 300;  // levels in mm
        std::fprintf(f, "%d,GS,%d.%03d,%d.%03d,%d.%03d\r\n", i, 400000 + x / 1000, x % 1000, 300000 + y / 1000,
                     y % 1000, z / 1000, z % 1000);
    }
    std::fclose(f);
    return path;
}

}  // namespace

TEST(BigSurvey, MoreTrianglesThanTheOldSplitLimitAreReadAndModelled) {
    // 1,650,000 points make about 3.3 million triangles, beyond the 3,276,799
    // elements split arrays used to stop at.
    constexpr std::int32_t kPoints = 1650000;
    ModelProject project;
    const std::string gpf = writeSurvey(project, "BIG.GPF", kPoints);
    ScriptedUi ui;
    UiOverride guard(ui);
    ui.pushAnswer(vbYes);  // model it
    ASSERT_TRUE(ReadModelFile(gpf));
    ASSERT_EQ(ui.boxes().size(), 1u);  // the question only: no "Overflow"
    EXPECT_EQ(gModelNumPts, kPoints);
    EXPECT_GT(gModelNumTris, 3276799);
    EXPECT_LE(gModelNumTris, 2 * kPoints - 5);
    EXPECT_EQ(gModelX[kPoints], gModelX.data()[kPoints]);
    EXPECT_EQ(gModelPointRecs.pointNumber(kPoints), std::to_string(kPoints));
    EXPECT_EQ(gModelLabels[kPoints], "GS");
    // Every triangle past the old limit names points of the survey, runs
    // anticlockwise and is part of the surface.
    for (std::int32_t t = 3276800; t <= gModelNumTris; ++t) {
        const TriSlots& v = gModelTri[t];
        for (int k = 0; k < 3; ++k) ASSERT_TRUE(v[k] >= 1 && v[k] <= kPoints) << t;
        const double area2 = (gModelX[v[1]] - gModelX[v[0]]) * (gModelY[v[2]] - gModelY[v[0]]) -
                             (gModelX[v[2]] - gModelX[v[0]]) * (gModelY[v[1]] - gModelY[v[0]]);
        ASSERT_GT(area2, 0) << t;
        ASSERT_EQ(gModelTriFlags[t], -1) << t;
        ASSERT_EQ(gModelTriLayers[t], 1) << t;
    }
}

TEST(BigSurvey, MemoryRunningOutIsSaidInWordsAndNoModelIsMade) {
    struct Case {
        const char* armAt;
        const char* message;  // a pattern: the count read depends on how the arrays grow
    } const cases[] = {
        // While the points are read: the arrays cannot grow for point 100.
        {"Reading", "Not enough memory to read the points of SURVEY\\.GPF\\.\r\n[1-9][0-9]?,?[0-9]* points were "
                    "read\\.\r\nNo model was made\\."},
        // When the triangles are made.
        {"Modelling", "Not enough memory to triangulate the 20,000 points of SURVEY\\.GPF \\(about 40,000 "
                      "triangles\\)\\.\r\nNo model was made\\."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.armAt);
        ModelProject project;
        const std::string gpf = writeSurvey(project, "survey.GPF", 20000);
        MemoryRunsOutUi ui(c.armAt);
        UiOverride guard(ui);
        ui.pushAnswer(vbYes);  // model it
        ui.pushAnswer(vbOK);   // the memory message
        const bool read = ReadModelFile(gpf);
        ui.disarm();
        EXPECT_FALSE(read);
        const auto boxes = ui.boxes();
        ASSERT_EQ(boxes.size(), 2u);
        EXPECT_TRUE(std::regex_match(boxes[1].text, std::regex(c.message))) << boxes[1].text;
        EXPECT_EQ(boxes[1].buttons, MsgButtons::OK);
        // Nothing of the survey is kept.
        EXPECT_EQ(gModelNumPts, 0);
        EXPECT_EQ(gModelNumTris, 0);
        EXPECT_EQ(gModelX.size(), 100);
        EXPECT_EQ(gModelTri.size(), 100);
        // The room set aside for the triangles is let go with them.
        EXPECT_LE(gModelTri.storage().capacity(), 100u);
        EXPECT_LE(gModelAdj.storage().capacity(), 100u);
        EXPECT_LE(gModelTriFlags.storage().capacity(), 100u);
        EXPECT_LE(gModelTriLayers.storage().capacity(), 100u);
        EXPECT_EQ(gModelLabels.size(), 100);
    }
}

namespace {

// Memory runs out once the feature definitions are read, as the coding of a
// model just read begins.
struct MemoryRunsOutInTheCoding : FeatureCoding {
    void ReadFeatureData(const std::string&, const std::string&, const std::string&) override {
        gFailLargeAllocations = true;
    }
};

// The Background Models window asking for one file.
struct AskFor : BackgroundModelsWindowLink {
    std::string name;
    std::string takeFileName() override { return std::exchange(name, std::string()); }
    void PopulateRecentMenu() override {}
};

}  // namespace

TEST(BigSurvey, MemoryRunningOutInTheCodingAddsNoModel) {
    ModelProject project;
    AskFor window;
    window.name = writeSurvey(project, "survey.GPF", 40000);
    gModelsWindow = &window;
    MemoryRunsOutInTheCoding coding;
    FeatureCoding* kept = setFeatureCoding(&coding);
    ScriptedUi ui;
    UiOverride guard(ui);
    ui.pushAnswer(vbYes);  // model it
    ui.pushAnswer(vbOK);   // the memory message
    AddBackgroundModel();
    gFailLargeAllocations = false;
    setFeatureCoding(kept);
    gModelsWindow = nullptr;
    const auto boxes = ui.boxes();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[1].text,
              "Not enough memory to examine the features of the 40,000 points of SURVEY.GPF.\r\nNo model was made.");
    EXPECT_EQ(gModelCount, 0);
    EXPECT_EQ(gPrimaryModel, 0);
    EXPECT_EQ(gModelNumPts, 0);
    EXPECT_EQ(gModelX.size(), 100);
}
