#include "users/projects/DirectoryTree.h"

#include "common/files/PathHelpers.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/runtime/Text.h"

namespace fluvanta {

const TreeNode& DirectoryTree::node(int index) const {
    if (index < 1 || index > count()) raiseError(kErrTreeIndex);
    return nodes_[static_cast<std::size_t>(index - 1)];
}

void DirectoryTree::setText(int index, const std::string& text) {
    node(index);
    nodes_[static_cast<std::size_t>(index - 1)].text = text;
}

void DirectoryTree::setImage(int index, const std::string& image) {
    node(index);
    nodes_[static_cast<std::size_t>(index - 1)].image = image;
}

int DirectoryTree::findKey(const std::string& key) const {
    for (int i = 1; i <= count(); ++i)
        if (EqualsNoCase(nodes_[static_cast<std::size_t>(i - 1)].key, key)) return i;
    return 0;
}

int DirectoryTree::add(int parent, const std::string& key, const std::string& text, const std::string& image) {
    if (parent < 0 || parent > count()) raiseError(kErrTreeIndex);
    if (findKey(key)) raiseError(kErrTreeKeyTaken);
    nodes_.push_back(TreeNode{key, text, image, parent});
    return count();
}

void DirectoryTree::remove(int index) {
    node(index);
    std::vector<bool> gone(nodes_.size() + 1, false);
    gone[static_cast<std::size_t>(index)] = true;
    // Parents come before their children, so one pass finds every descendant.
    for (int i = index + 1; i <= count(); ++i)
        if (gone[static_cast<std::size_t>(nodes_[static_cast<std::size_t>(i - 1)].parent)]) gone[static_cast<std::size_t>(i)] = true;
    std::vector<int> newIndex(nodes_.size() + 1, 0);
    std::vector<TreeNode> kept;
    for (int i = 1; i <= count(); ++i) {
        if (gone[static_cast<std::size_t>(i)]) continue;
        kept.push_back(nodes_[static_cast<std::size_t>(i - 1)]);
        newIndex[static_cast<std::size_t>(i)] = static_cast<int>(kept.size());
    }
    for (TreeNode& n : kept) n.parent = newIndex[static_cast<std::size_t>(n.parent)];
    selected_ = selected_ > 0 ? newIndex[static_cast<std::size_t>(selected_)] : 0;
    nodes_ = std::move(kept);
}

void DirectoryTree::clear() {
    nodes_.clear();
    selected_ = 0;
}

std::string DirectoryTree::fullPath(int index) const {
    std::string path = node(index).text;
    for (int p = node(index).parent; p != 0; p = node(p).parent) path = node(p).text + "\\" + path;
    return path;
}

std::vector<int> DirectoryTree::children(int parent) const {
    std::vector<int> out;
    for (int i = 1; i <= count(); ++i)
        if (nodes_[static_cast<std::size_t>(i - 1)].parent == parent) out.push_back(i);
    return out;
}

std::string AddPathToTree(DirectoryTree& tree, const std::string& path, const std::string& imageKey) {
    if (path.empty()) return {};
    std::string p = path;
    if (p.back() != '\\') p += '\\';
    std::string key, level;
    int previous = 0;
    for (char c : p) {
        if (c != '\\') {
            level += c;
            continue;
        }
        const auto slash = level.rfind('/');
        const std::string text = slash == std::string::npos ? level : level.substr(slash + 1);
        const std::string nodeKey = (previous == 0 && key.empty() ? std::string() : key) + "\\" + level;
        int at = tree.findKey(nodeKey);
        if (!at) at = tree.add(previous, nodeKey, text, imageKey);
        previous = at;
        key = nodeKey;
        level.clear();
    }
    return key;
}

int FindNodeByPath(const DirectoryTree& tree, const std::string& path) {
    const std::string want = LCase(Trim(path));
    for (int i = 1; i <= tree.count(); ++i)
        if (LCase(Trim(tree.fullPath(i))) == want) return i;
    return 0;
}

int FindTreeNodeByText(const DirectoryTree& tree, const std::string& text) {
    const std::string want = Trim(text);
    for (int i = 1; i <= tree.count(); ++i)
        if (EqualsNoCase(Trim(tree.node(i).text), want)) return i;
    return 0;
}

}  // namespace fluvanta
