#pragma once
// A scratch project with the small site model of tests/fixtures/ground, and
// a reset of every module the models touch.
#include <filesystem>
#include <string>

#include "common/recent/RecentFiles.h"
#include "common/ProjectSettings.h"
#include "ground/features/FeatureRecords.h"
#include "ground/features/PointStyles.h"
#include "ground/models/ModelArrays.h"
#include "ground/models/ModelLayers.h"
#include "ground/models/OpenBackgroundModel.h"
#include "ground/models/PresentationFile.h"
#include "platform/ui/RecordingUi.h"
#include "support/TestSupport.h"

namespace fluvanta::ground::test {

inline void ResetGroundState() {
    ResetModelReadingBuffers();
    ResetFeatureDefinitions();
    ResetModelLayers();
    ResetBackgroundModels();
    ResetPointStyles();
    ResetRecentModelFiles();
    gSurfaces = SurfaceTable{};
}

struct ModelProject {
    fluvanta::test::TempDir dir;
    ModelProject() {
        ResetProjectSettings();
        ResetGroundState();
        gProjectFolder = dir.path().string();
        gCoordFolder = "Coord";
        gSysPath = dir.path().string() + "/";
        std::filesystem::create_directories(dir.file("Coord"));
        // The suite's feature definitions, so that opening a model finds them.
        fluvanta::test::writeFileBytes(dir.file("FEATDATA.DAT"), "");
    }
    ~ModelProject() {
        ResetGroundState();
        ResetProjectSettings();
    }
    // Copies the site model's files (those named) into the coordinate folder;
    // returns the path of its coordinate file.
    std::string site(bool tri = true, bool prs = true) const {
        namespace fs = std::filesystem;
        const std::string to = dir.file("Coord/site.GPF");
        fs::copy_file(fluvanta::test::fixturePath("ground/site.GPF"), to, fs::copy_options::overwrite_existing);
        if (tri)
            fs::copy_file(fluvanta::test::fixturePath("ground/site.TRI"), dir.file("Coord/site.TRI"),
                          fs::copy_options::overwrite_existing);
        if (prs)
            fs::copy_file(fluvanta::test::fixturePath("ground/site.prs"), dir.file("Coord/site.prs"),
                          fs::copy_options::overwrite_existing);
        return to;
    }
    std::string write(const std::string& name, const std::string& text) const {
        fluvanta::test::writeFileBytes(dir.file(name), text);
        return dir.file(name);
    }
};

// The site's plane: the level of (x, y) relative to its south-west corner.
inline double SiteLevel(double x, double y) { return 25.0 + 0.02 * (x - 400100.0) - 0.01 * (y - 300200.0); }

}  // namespace fluvanta::ground::test
