#pragma once
// The "Edit Template" dialog: adds, deletes and resets project templates,
// edits a template's directory tree through the tree's context menu, and
// picks its default observation and coordinate directories. OK writes the
// template list and defaults to kyr.ini and, when the user confirms, every
// template's tree - to the same sections the templates are read from, so the
// wizard and this dialog see the edits (ProjectTemplates.h).
//
// The class is the dialog's logic: members are the controls' state (named as
// the form names them), methods the controls' events.
#include <array>
#include <string>
#include <vector>

#include "users/projects/DirectoryTree.h"
#include "users/projects/ProjectTemplates.h"

namespace fluvanta {

class TemplateDialogModel {
public:
    // ---- controls ------------------------------------------------------------
    std::vector<std::string> TemplateCombo;
    int TemplateComboIndex = -1;   // the selected entry, -1 none
    std::string TemplateComboText;
    DirectoryTree TreeCtrl;
    std::array<std::string, 2> cboDefDirsImage{"x", "x"};  // "tick" or "x"
    std::array<bool, 2> cboDefDirsSelected{false, false};
    std::array<std::vector<std::string>, 2> defText;
    std::array<int, 2> defTextIndex{-1, -1};
    bool hidden = false;

    static constexpr const char* kCaption = "Edit Template";
    static constexpr const char* kObsItem = "Default Observation Directory";
    static constexpr const char* kCoordItem = "Default Coordinate Directory";

    // ---- dialog state ----------------------------------------------------------
    std::vector<std::vector<std::string>> templateDirs;
    std::vector<int> templateDirCount;
    TemplateDefaults templateDefaults;
    int shownTemplate = 0;
    bool treeModified = false;
    bool obsDefaultShown = false;
    bool coordDefaultShown = false;
    bool listsReady = false;

    // ---- public operations -----------------------------------------------------
    bool OK_Pressed() const { return ok_; }
    std::string selectedTemplate();
    void setSelectedTemplate(const std::string& name);

    // ---- events ----------------------------------------------------------------
    void load();
    // The user picks an entry of TemplateCombo.
    void clickTemplateCombo(int index);
    // Toolbar buttons: "new", "delete", "reset".
    void clickToolbar(const std::string& key);
    // A right click on the tree: selects the first node when none is, and
    // answers the menu entries ("" is a separator); empty when no menu opens.
    std::vector<std::string> treeMenu();
    // The command chosen from that menu (its 1-based position; 0 none).
    void treeCommand(int position);
    void clickCboDefDirs(int k);
    // The user picks an entry of defText(k).
    void clickDefText(int k, int index);
    // Saves and hides; a save that fails is reported and, unless the user
    // ignores the error, leaves the dialog open with its edits.
    void clickOK();
    void clickCancel();

    // ---- operations --------------------------------------------------------------
    void StoreShownTree();
    void ShowTemplateTree();
    void FillDefaultDirLists();
    void SaveTemplateTrees();
    void FillTreeForTemplate(DirectoryTree& tree, const std::string& name, bool markDefaults, bool& obsFound,
                             bool& coordFound);

private:
    void templateSwitch();
    void setDefault(int kind, const std::string& path);
    bool ok_ = false;
};

}  // namespace fluvanta
