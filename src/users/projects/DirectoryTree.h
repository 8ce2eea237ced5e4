#pragma once
// The tree controls of the project wizard and the Edit Template dialog, as
// data: nodes in the order they were added (index from 1), each with a key
// (unique, compared without regard to case), a shown text, an image key and a
// parent (0 for a root). A form draws it; logic edits it.
//
// The full path of a node is the texts from its root down joined by "\": the
// directory path, below the project folder, that the node stands for.
#include <string>
#include <vector>

namespace fluvanta {

struct TreeNode {
    std::string key;
    std::string text;
    std::string image;
    int parent = 0;  // index of the parent node, 0 for a root
};

class DirectoryTree {
public:
    int count() const { return static_cast<int>(nodes_.size()); }
    // Node by index, 1..count(); raises error 35600 outside.
    const TreeNode& node(int index) const;
    void setText(int index, const std::string& text);
    void setImage(int index, const std::string& image);
    // The index of the node with that key (without regard to case), 0 when none.
    int findKey(const std::string& key) const;
    // Adds a node at the end of its parent's children; raises error 35602
    // when the key is taken. Returns its index.
    int add(int parent, const std::string& key, const std::string& text, const std::string& image);
    // Removes a node with all its sub-nodes.
    void remove(int index);
    void clear();
    // "\"-joined texts from the root down.
    std::string fullPath(int index) const;
    // The children of a node (0: the roots), in order.
    std::vector<int> children(int parent) const;
    bool isRoot(int index) const { return node(index).parent == 0; }

    // The selected node, 0 for none.
    int selected() const { return selected_; }
    void select(int index) { selected_ = index >= 0 && index <= count() ? index : 0; }

private:
    std::vector<TreeNode> nodes_;
    int selected_ = 0;
};

inline constexpr int kErrTreeIndex = 35600;     // index out of bounds
inline constexpr int kErrTreeKeyTaken = 35602;  // key is not unique in collection

// Adds a directory path ("Raw Observations\GPS"), one node per level, each
// under the one before; a level already in the tree is walked through, not
// added again. A level's shown text is the part after its last "/"; its key
// is "\" and the whole path up to it. Returns the last level's key ("" for an
// empty path).
std::string AddPathToTree(DirectoryTree& tree, const std::string& path, const std::string& imageKey);

// The first node whose full path (trimmed, in lower case) equals the path
// trimmed and in lower case; 0 when none.
int FindNodeByPath(const DirectoryTree& tree, const std::string& path);

// The first node whose text, trimmed, equals the text trimmed, without regard
// to case; 0 when none.
int FindTreeNodeByText(const DirectoryTree& tree, const std::string& text);

}  // namespace fluvanta
