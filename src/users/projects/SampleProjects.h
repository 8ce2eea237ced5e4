#pragma once
// The sample projects installed with the suite: every sub-folder of the
// settings folder's "Sample" folder registered as a project.
#include <string>
#include <vector>

namespace fluvanta {

// The names of the Sample folder's immediate sub-folders, in name order;
// returns their number. Raises the error of a folder that cannot be listed.
int ListSampleFolders(std::vector<std::string>& names);

// Writes kyr.ini [Jobs] <name> = <settings folder>Sample/<name> for each
// sample, in one write. A missing Sample folder, or one that cannot be
// listed, writes nothing; every error is ignored.
void RegisterSampleProjects();

}  // namespace fluvanta
