#include "users/projects/TemplateDialog.h"

#include "common/ControlHelpers.h"
#include "common/ErrorHandler.h"
#include "platform/profile/IniDocument.h"
#include "platform/runtime/Text.h"
#include "platform/ui/UiService.h"

namespace fluvanta {
namespace {

// Templates are kept in the settings file: a template's name in section and
// key names, a directory's path as a key. A name no such line can hold would
// be left out when the templates are saved, so it is refused when typed.
bool refusedTemplateName(const std::string& name) {
    if (IsListableKeyName(name) && IsWritableSectionName(name + kTreeSuffix)) return false;
    ui().msgBox("The template \"" + name + "\" cannot be kept: a template's name cannot begin with \"[\" or \";\", "
                "nor hold \"=\" or \"]\".",
                vbOKOnly + vbExclamation, "Can Not Add Template");
    return true;
}

bool refusedDirectory(const std::string& path, const std::string& name) {
    if (IsListableKeyName(path)) return false;
    ui().msgBox("The directory \"" + name + "\" cannot be kept in the template: a directory's name cannot hold "
                "\"=\", nor a top directory's name begin with \"[\" or \";\".",
                vbOKOnly + vbExclamation, TemplateDialogModel::kCaption);
    return true;
}

}  // namespace

std::string TemplateDialogModel::selectedTemplate() {
    if (TemplateComboIndex < 0) {
        TemplateComboText.clear();
        return {};
    }
    return TemplateCombo[static_cast<std::size_t>(TemplateComboIndex)];
}

void TemplateDialogModel::setSelectedTemplate(const std::string& name) {
    if (TemplateComboIndex < 0) return;
    int at = SelectListItemByText(TemplateCombo, name);
    if (at < 0) at = 0;
    if (at != TemplateComboIndex) clickTemplateCombo(at);
}

void TemplateDialogModel::load() {
    ok_ = false;
    listsReady = false;
    treeModified = false;
    shownTemplate = 0;
    hidden = false;
    templateDefaults.assign(kTemplateRows, {});
    LoadTemplateCombo(TemplateCombo, templateDefaults);
    templateDirs.assign(TemplateCombo.size(), {});
    templateDirCount.assign(TemplateCombo.size(), 0);
    if (templateDefaults.size() < TemplateCombo.size()) templateDefaults.resize(TemplateCombo.size());
    for (std::size_t i = 0; i < TemplateCombo.size(); ++i) {
        std::string obs, coord;
        templateDirCount[i] = LoadTemplateTree(TemplateCombo[i], templateDirs[i], obs, coord, false);
        templateDefaults[i] = {obs, coord};
    }
    cboDefDirsSelected = {true, true};
    listsReady = true;
    if (!TemplateCombo.empty()) {
        TemplateComboIndex = 0;
        TemplateComboText = TemplateCombo[0];
        templateSwitch();
    }
}

void TemplateDialogModel::clickTemplateCombo(int index) {
    if (index < -1 || index >= static_cast<int>(TemplateCombo.size())) return;
    TemplateComboIndex = index;
    TemplateComboText = index >= 0 ? TemplateCombo[static_cast<std::size_t>(index)] : std::string();
    if (!listsReady) return;
    templateSwitch();
}

void TemplateDialogModel::templateSwitch() {
    StoreShownTree();
    ShowTemplateTree();
    listsReady = false;
    FillDefaultDirLists();
    listsReady = true;
}

void TemplateDialogModel::StoreShownTree() {
    if (treeModified && shownTemplate >= 0 && shownTemplate < static_cast<int>(templateDirs.size())) {
        std::vector<std::string>& dirs = templateDirs[static_cast<std::size_t>(shownTemplate)];
        dirs.clear();
        for (int n = 1; n <= TreeCtrl.count(); ++n) dirs.push_back(TreeCtrl.fullPath(n));
        templateDirCount[static_cast<std::size_t>(shownTemplate)] = TreeCtrl.count();
        treeModified = false;
    }
    shownTemplate = TemplateComboIndex;
}

void TemplateDialogModel::ShowTemplateTree() {
    obsDefaultShown = coordDefaultShown = false;
    TreeCtrl.clear();
    if (TemplateComboIndex < 0) return;
    const std::size_t t = static_cast<std::size_t>(TemplateComboIndex);
    const auto& defaults = templateDefaults[t];
    for (const std::string& d : templateDirs[t]) {
        const std::string dir = Trim(d);
        if (dir.empty()) continue;
        std::string image = "norm";
        if (dir == defaults[0]) {
            image = "black";
            obsDefaultShown = true;
            if (dir == defaults[1]) coordDefaultShown = true;
        } else if (dir == defaults[1]) {
            image = "red";
            coordDefaultShown = true;
        }
        AddPathToTree(TreeCtrl, dir, image);
    }
    cboDefDirsImage[0] = obsDefaultShown ? "tick" : "x";
    cboDefDirsImage[1] = coordDefaultShown ? "tick" : "x";
    clickCboDefDirs(0);
    clickCboDefDirs(1);
}

void TemplateDialogModel::FillDefaultDirLists() {
    for (int k = 0; k < 2; ++k) {
        defText[static_cast<std::size_t>(k)].clear();
        defTextIndex[static_cast<std::size_t>(k)] = -1;
        for (int n = 1; n <= TreeCtrl.count(); ++n) defText[static_cast<std::size_t>(k)].push_back(TreeCtrl.fullPath(n));
    }
    clickCboDefDirs(0);
    clickCboDefDirs(1);
}

void TemplateDialogModel::clickCboDefDirs(int k) {
    if (k < 0 || k > 1) return;
    cboDefDirsSelected[static_cast<std::size_t>(k)] = true;
    if (TemplateComboIndex < 0) return;
    const std::string& def = templateDefaults[static_cast<std::size_t>(TemplateComboIndex)][static_cast<std::size_t>(k)];
    if (const int node = FindNodeByPath(TreeCtrl, def)) TreeCtrl.select(node);
    defTextIndex[static_cast<std::size_t>(k)] = SelectListItemByText(defText[static_cast<std::size_t>(k)], def);
}

void TemplateDialogModel::setDefault(int kind, const std::string& path) {
    if (TemplateComboIndex < 0) return;  // no template selected: nothing to set
    templateDefaults[static_cast<std::size_t>(TemplateComboIndex)][static_cast<std::size_t>(kind)] = path;
    cboDefDirsSelected[static_cast<std::size_t>(kind)] = true;
    templateSwitch();
}

void TemplateDialogModel::clickDefText(int k, int index) {
    if (!listsReady || k < 0 || k > 1) return;
    const auto& list = defText[static_cast<std::size_t>(k)];
    if (index < 0 || index >= static_cast<int>(list.size())) return;
    defTextIndex[static_cast<std::size_t>(k)] = index;
    setDefault(k, list[static_cast<std::size_t>(index)]);
}

void TemplateDialogModel::clickToolbar(const std::string& key) {
    if (key == "new") {
        const std::string name = Trim(ui().inputBox("New Template", "Add Template", ""));
        if (name.empty()) return;
        if (SelectListItemByText(TemplateCombo, name) >= 0) {
            ui().msgBox(name + " already exists", vbOKOnly + vbCritical, "Can Not Add Template");
            return;
        }
        if (refusedTemplateName(name)) return;
        TemplateCombo.push_back(name);
        templateDirs.emplace_back();
        templateDirCount.push_back(0);
        if (templateDefaults.size() < TemplateCombo.size()) templateDefaults.resize(TemplateCombo.size());
        templateDefaults[TemplateCombo.size() - 1] = {};
        clickTemplateCombo(static_cast<int>(TemplateCombo.size()) - 1);
    } else if (key == "delete") {
        if (TemplateComboIndex < 0) return;
        const std::size_t t = static_cast<std::size_t>(TemplateComboIndex);
        if (ui().msgBox("Delete Template - " + Trim(TemplateCombo[t]) + " ?", vbYesNo + vbCritical, "Delete Template") !=
            vbYes)
            return;
        TemplateCombo.erase(TemplateCombo.begin() + static_cast<std::ptrdiff_t>(t));
        templateDirs.erase(templateDirs.begin() + static_cast<std::ptrdiff_t>(t));
        templateDirCount.erase(templateDirCount.begin() + static_cast<std::ptrdiff_t>(t));
        templateDefaults.erase(templateDefaults.begin() + static_cast<std::ptrdiff_t>(t));
        TemplateComboIndex = -1;
        TemplateComboText.clear();
        // The tree still shows the deleted template until another is picked;
        // its edits are stored for no template.
        shownTemplate = -1;
    } else if (key == "reset") {
        if (TemplateComboIndex < 0) return;
        const std::size_t t = static_cast<std::size_t>(TemplateComboIndex);
        std::string obs, coord;
        templateDirCount[t] = LoadTemplateTree(TemplateCombo[t], templateDirs[t], obs, coord, false);
        templateDefaults[t] = {obs, coord};
        treeModified = false;
        templateSwitch();
    }
}

std::vector<std::string> TemplateDialogModel::treeMenu() {
    if (TreeCtrl.selected() == 0 && TreeCtrl.count() > 0) TreeCtrl.select(1);
    if (TreeCtrl.selected() == 0) return {"Add Directory"};
    const std::string name = TreeCtrl.node(TreeCtrl.selected()).text;
    return {"Edit " + name, "", "Delete " + name, "", "Add Directory", "Add Sub Directory", "",
            "Set Default Observation Directory to " + name, "Set Default Coordinate Directory to " + name};
}

void TemplateDialogModel::treeCommand(int position) {
    if (position <= 0) return;
    ErrorTrap trap(HandlerFor("TreeCtrl Mousedown"));
    trap.step([&] {
        const int sel = TreeCtrl.selected();
        // The commands by their place in the menu; an empty tree offers only
        // "Add Directory".
        const int command = sel == 0 ? 5 : position;
        auto taken = [&](const std::string& text) { return FindTreeNodeByText(TreeCtrl, text) != 0; };
        switch (command) {
        case 1: {
            const std::string answer = Trim(ui().inputBox("Edit Directory Name", "Edit", TreeCtrl.node(sel).text));
            if (answer.empty() || taken(answer)) return;
            const int parent = TreeCtrl.node(sel).parent;
            if (refusedDirectory(parent == 0 ? answer : TreeCtrl.fullPath(parent) + "\\" + answer, answer)) return;
            TreeCtrl.setText(sel, answer);
            treeModified = true;
            break;
        }
        case 3:
            if (ui().msgBox("Delete " + TreeCtrl.node(sel).text + " ?", vbYesNo + vbExclamation, "Delete") != vbYes)
                return;
            TreeCtrl.remove(sel);
            treeModified = true;
            break;
        case 5: {
            const std::string answer = Trim(ui().inputBox("Add Directory", "Add", ""));
            if (answer.empty() || taken(answer)) return;
            const bool root = sel == 0 || TreeCtrl.isRoot(sel);
            if (refusedDirectory(root ? answer : TreeCtrl.fullPath(TreeCtrl.node(sel).parent) + "\\" + answer, answer))
                return;
            if (root) {
                TreeCtrl.add(0, answer, answer, "norm");
            } else {
                const int parent = TreeCtrl.node(sel).parent;
                TreeCtrl.add(parent, TreeCtrl.node(parent).key + "_" + answer, answer, "norm");
            }
            treeModified = true;
            break;
        }
        case 6: {
            const std::string answer = Trim(ui().inputBox("Add Sub Directory", "Add", ""));
            if (answer.empty() || taken(answer)) return;
            if (refusedDirectory(TreeCtrl.fullPath(sel) + "\\" + answer, answer)) return;
            const int keyNode = TreeCtrl.isRoot(sel) ? sel : TreeCtrl.node(sel).parent;
            TreeCtrl.add(sel, TreeCtrl.node(keyNode).key + "__" + answer, answer, "norm");
            treeModified = true;
            break;
        }
        case 8:
            setDefault(0, TreeCtrl.fullPath(sel));
            break;
        case 9:
            setDefault(1, TreeCtrl.fullPath(sel));
            break;
        default:
            break;
        }
    });
}

void TemplateDialogModel::SaveTemplateTrees() {
    for (std::size_t t = 0; t < TemplateCombo.size(); ++t) SaveTemplateTree(Trim(TemplateCombo[t]), templateDirs[t]);
}

void TemplateDialogModel::clickOK() {
    StoreShownTree();
    // Templates that cannot be written are reported; unless the user ignores
    // it, the dialog stays open with its edits, for OK once the cause is put
    // right, or Cancel.
    ErrorTrap trap(HandlerFor("Save Templates"));
    trap.step([&] { SaveTemplateList(TemplateCombo, templateDefaults); });
    if (trap.left()) return;
    if (ui().msgBox("Save Templates ?", vbYesNo + vbExclamation, "Save") == vbYes) trap.step([&] { SaveTemplateTrees(); });
    if (trap.left()) return;
    ok_ = true;
    hidden = true;
}

void TemplateDialogModel::clickCancel() {
    ok_ = false;
    hidden = true;
}

void TemplateDialogModel::FillTreeForTemplate(DirectoryTree& tree, const std::string& name, bool markDefaults,
                                              bool& obsFound, bool& coordFound) {
    const int t = SelectListItemByText(TemplateCombo, name);
    if (t < 0) return;
    const auto& defaults = templateDefaults[static_cast<std::size_t>(t)];
    for (const std::string& d : templateDirs[static_cast<std::size_t>(t)]) {
        if (d.empty() || FindTreeNodeByText(tree, d)) continue;
        std::string image = "norm";
        if (markDefaults && d == defaults[0]) {
            image = "black";
            obsFound = true;
        } else if (markDefaults && d == defaults[1]) {
            image = "red";
            coordFound = true;
        }
        AddPathToTree(tree, d, image);
    }
}

}  // namespace fluvanta
