#pragma once
// Project templates: named lists of sub-directories made inside a new
// project's folder, with the template's default observation and coordinate
// directories. They live in kyr.ini:
//   [Project_Templates]              one key per template name, in order
//   [<name>_Defaults]  Def_Obs, Def_Coord
//   [<name>_Template]                one key per directory path ("A\B")
// Six templates are built in and used whenever the file holds nothing for
// them (see BuiltInTemplates). The Edit Template dialog writes trees and
// defaults back to these same sections, so an edit is seen by the dialog and
// the wizard alike.
#include <array>
#include <string>
#include <vector>

namespace fluvanta {

// Default directories by template position: [i][0] observation, [i][1]
// coordinate; "" for none.
using TemplateDefaults = std::vector<std::array<std::string, 2>>;
// The tables the dialogs size: templates 0..200.
inline constexpr int kTemplateRows = 201;

inline constexpr const char* kTemplatesSection = "Project_Templates";
inline constexpr const char* kDefaultsSuffix = "_Defaults";
inline constexpr const char* kTreeSuffix = "_Template";

struct BuiltInTemplate {
    const char* name;
    std::vector<const char*> directories;
    bool hasDefaults;  // "Raw Observations" / "Processed Surveys"
};
// "Topographic Survey" (12 directories), "Setting Out" (10), "Earthworks
// Measure" (21), "Fluvanta" (2), "Deformation Monitoring" (5), "Tunnel" (5).
const std::vector<BuiltInTemplate>& BuiltInTemplates();

// kyr.ini in the settings folder.
std::string TemplatesFile();

// Positions 0, 4 and 5 give "Raw Observations" (kind 0) and "Processed
// Surveys" (kind 1); every other position "".
std::string BuiltInDefaultDirectory(int position, int kind);

// The template names into `list` and their defaults into `table` (grown as
// needed; rows beyond the names left alone); the built-in six when the file
// lists none. LoadTemplateList falls back, by position, on the built-in
// defaults for a value that is absent or empty; LoadTemplateCombo keeps what
// is stored. Return the number of names.
int LoadTemplateList(std::vector<std::string>& list, TemplateDefaults& table);
int LoadTemplateCombo(std::vector<std::string>& list, TemplateDefaults& table);

// A template's directories (file order) and stored defaults; a built-in name
// (exact case) whose section is empty, or any built-in name with
// forceBuiltIn, takes the built-in list (and, for the three that have them,
// the built-in defaults). Returns the number of directories.
int LoadTemplateTree(const std::string& name, std::vector<std::string>& directories, std::string& defaultObs,
                     std::string& defaultCoord, bool forceBuiltIn = false);

// Rewrites [Project_Templates] from the names (trimmed; blank ones skipped with
// their defaults) and each listed template's [<name>_Defaults]. A name listed
// again (in any case) is written once, with the row of its first place; a
// name or value no line of the file can hold is left out, the rest saved.
void SaveTemplateList(const std::vector<std::string>& names, const TemplateDefaults& table);
// Rewrites a template's [<name>_Template] with its directories (empty ones,
// and ones no line can hold, skipped); nothing for a name no section can hold.
void SaveTemplateTree(const std::string& name, const std::vector<std::string>& directories);

}  // namespace fluvanta
