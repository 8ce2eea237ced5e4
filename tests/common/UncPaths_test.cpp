#include "common/UncPaths.h"

#include <gtest/gtest.h>

using namespace fluvanta;

namespace {

const char* kMountTable =
    "sysfs /sys sysfs rw,nosuid 0 0\n"
    "/dev/sda1 / ext4 rw,relatime 0 0\n"
    "//Srv/Jobs /mnt/jobs cifs rw,vers=3.0 0 0\n"
    "//srv/Job /mnt/job cifs rw 0 0\n"
    "//srv/jobs/Archive/ /mnt/old\\040files smb3 rw 0 0\n"
    "server:/export /mnt/nfs nfs4 rw 0 0\n";

}  // namespace

TEST(UncPaths, MountTableGivesTheNetworkShares) {
    const auto mounts = ParseShareMounts(kMountTable);
    ASSERT_EQ(mounts.size(), 3u);
    EXPECT_EQ(mounts[0].root, "/mnt/jobs");
    EXPECT_EQ(mounts[0].remoteName, "\\\\Srv\\Jobs");
    EXPECT_EQ(mounts[2].root, "/mnt/old files");
    EXPECT_EQ(mounts[2].remoteName, "\\\\srv\\jobs\\Archive");

    EXPECT_EQ(GetLogicalDriveList(mounts), std::string("/mnt/jobs\0/mnt/job\0/mnt/old files\0", 34));
    EXPECT_EQ(GetDriveConnection("/mnt/job", mounts), "\\\\srv\\Job");
    EXPECT_EQ(GetDriveConnection("/mnt/nfs", mounts), "");
}

// The kernel writes a blank, tab, line feed and backslash of a mount field as
// three octal digits; one at the very end of a field is decoded as well, and a
// backslash with fewer than three digits after it stays as it is.
TEST(UncPaths, MountFieldsDecodeTheirOctalEscapes) {
    const struct {
        const char* line;
        const char* root;
        const char* remote;
    } cases[] = {
        {"//srv/Plans /mnt/site\\040 cifs rw 0 0\n", "/mnt/site ", "\\\\srv\\Plans"},
        {"//srv/Plans /mnt/a\\011b cifs rw 0 0\n", "/mnt/a\tb", "\\\\srv\\Plans"},
        {"//srv/My\\040Jobs /mnt/x\\134y smb3 rw 0 0\n", "/mnt/x\\y", "\\\\srv\\My Jobs"},
        {"//srv/Plans /mnt/b\\04 cifs rw 0 0\n", "/mnt/b\\04", "\\\\srv\\Plans"},
        {"//srv/Plans /mnt/c\\ cifs rw 0 0\n", "/mnt/c\\", "\\\\srv\\Plans"},
        // Digits not after a backslash are plain characters.
        {"//srv/Jobs2019 /mnt/job2019 cifs rw 0 0\n", "/mnt/job2019", "\\\\srv\\Jobs2019"},
    };
    for (const auto& c : cases) {
        const auto mounts = ParseShareMounts(c.line);
        ASSERT_EQ(mounts.size(), 1u) << c.line;
        EXPECT_EQ(mounts[0].root, c.root) << c.line;
        EXPECT_EQ(mounts[0].remoteName, c.remote) << c.line;
    }
}

TEST(UncPaths, FindDriveForShare) {
    const auto mounts = ParseShareMounts(kMountTable);
    std::string share = "before";
    EXPECT_EQ(FindDriveForShare("/home/ann/net.pvx", share, mounts), "/home/ann/net.pvx");
    EXPECT_EQ(share, "");

    // Whole components only: \\srv\Job does not reach \\srv\Jobs.
    EXPECT_EQ(FindDriveForShare("\\\\SRV\\JOBS\\Site1", share, mounts), "/mnt/jobs");
    EXPECT_EQ(share, "\\\\Srv\\Jobs");
    // The longest share that matches wins.
    EXPECT_EQ(FindDriveForShare("//srv/jobs/archive/2019", share, mounts), "/mnt/old files");

    share = "kept";
    EXPECT_EQ(FindDriveForShare("\\\\other\\share\\x", share, mounts), "");
    EXPECT_EQ(share, "kept");
}

TEST(UncPaths, ContvertFromUNC) {
    const auto mounts = ParseShareMounts(kMountTable);
    const struct {
        const char* path;
        const char* expected;
    } cases[] = {
        {"\\\\Srv\\Jobs\\Site1\\net.pvx", "/mnt/jobs/Site1"},
        {"\\\\Srv\\Jobs\\Site1", "/mnt/jobs/Site1"},
        {"\\\\srv\\jobs", "/mnt/jobs"},
        {"//srv/jobs/Archive/Site2/net.pvx", "/mnt/old files/Site2"},
        {"C:\\Data\\net.pvx", "C:\\Data"},
        {"C:\\Data\\photo.jpeg", "C:\\Data\\photo.jpeg"},
        {"/home/ann/Site1/net.pvx", "/home/ann/Site1"},
        {"/home/ann/Site1", "/home/ann/Site1"},
        {"/net.pvx", "/"},
        {"net.pvx", ""},
        {"\\\\other\\share\\Site1\\net.pvx", "\\\\other\\share\\Site1"},
        {"\\\\other\\share\\Site1", "\\\\other\\share\\Site1"},
        {".ab", ".ab"},
        {".pvx", ""},  // a bare file name of four characters has no folder
        {"a", "a"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(ContvertFromUNC(c.path, mounts), c.expected) << c.path;

    // A share mounted at the root folder: no doubled separator.
    const std::vector<ShareMount> atRoot = {{"/", "\\\\srv\\Plans"}};
    EXPECT_EQ(ContvertFromUNC("\\\\srv\\Plans\\Site1\\net.pvx", atRoot), "/Site1");
    EXPECT_EQ(ContvertFromUNC("\\\\srv\\Plans", atRoot), "/");

    // With no shares mounted, ordinary paths are untouched.
    EXPECT_EQ(ContvertFromUNC("/srv/Projects/Job1", {}), "/srv/Projects/Job1");
}

TEST(UncPaths, PathIsUNC) {
    for (const char* yes : {"\\\\srv\\share", "//srv/share", "\\\\srv", "\\\\s"}) EXPECT_TRUE(PathIsUNC(yes)) << yes;
    for (const char* no : {"", "\\\\", "\\\\\\x", "/srv/share", "C:\\x", "\\x", "a/b/net.pvx", "a\\b", "x//srv"})
        EXPECT_FALSE(PathIsUNC(no)) << no;
}
