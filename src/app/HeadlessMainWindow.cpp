#include "app/HeadlessMainWindow.h"

#include "network/library/DefinitionEditor.h"
#include "network/library/StartupLibrary.h"
#include "platform/canvas/RecordingCanvas.h"

namespace fluvanta {

HeadlessMainWindow::HeadlessMainWindow() : plan_(std::make_unique<RecordingCanvas>()) {
    // A window of 15000 x 10000 twips with toolbars 390 twips high.
    metrics.scaleWidth = 14880;
    metrics.scaleHeight = 9400;
    metrics.toolbarWidth = {0, 2000, 2800, 2800, 800};
    metrics.toolbarHeight = {0, 390, 390, 390, 390};
    metrics.frameGroundWidth = 4000;
    metrics.frameCadWidth = 2500;
    metrics.statusBarHeight = 330;
    metrics.resizebarHeight = 60;
}

HeadlessMainWindow::~HeadlessMainWindow() = default;

double HeadlessMainWindow::captionTextWidth(const std::string& text) const {
    return static_cast<double>(text.size()) * captionCharWidth;
}

void HeadlessMainWindow::moveTo(double left, double top) {
    window.left = left;
    window.top = top;
}

void HeadlessMainWindow::resize(double width, double height) {
    if (window.state == kWindowMaximised) return;
    window.width = width;
    window.height = height;
}

bool HeadlessMainWindow::setWindowState(int state) {
    if (state < kWindowNormal || state > kWindowMaximised) return false;
    window.state = state;
    return true;
}

void HeadlessMainWindow::applyLayout(const MainLayout& layout) {
    lastLayout = layout;
    ++layoutsApplied;
}

void HeadlessMainWindow::setPanelText(std::string_view panel, const std::string& text) {
    panels[std::string(panel)] = text;
}

std::string HeadlessMainWindow::panelText(std::string_view panel) const {
    auto it = panels.find(panel);
    return it == panels.end() ? std::string() : it->second;
}

void HeadlessMainWindow::setPanelPicture(std::string_view panel, bool shown) {
    panelPictures[std::string(panel)] = shown;
}

Canvas& HeadlessMainWindow::planCanvas() { return *plan_; }

LibraryEditorOutcome HeadlessMainWindow::showLibraryEditor(const std::string& libraryFile,
                                                           const std::string& projectFolder) {
    ++libraryEditorsShown;
    DefinitionEditor editor;
    editor.projectFolder = projectFolder;
    editor.setLibraryFile(libraryFile);
    editor.Form_Load();
    if (onLibraryEditor) onLibraryEditor(editor);
    return {editor.ok(), editor.libraryFile(), editor.depthBox, editor.savedFiles()};
}

void HeadlessMainWindow::showSetStartupLibrary(const std::string& projectFolder, const std::string& projectName,
                                               const std::string& startupLibrary) {
    ++setLibraryDialogsShown;
    SetLibraryDialog dialog;
    dialog.projectFolder = projectFolder;
    dialog.projectName = projectName;
    dialog.startupLibrary = startupLibrary;
    dialog.Form_Load();
    if (onSetStartupLibrary) onSetStartupLibrary(dialog);
}

int HeadlessMainWindow::closeOtherWindows() {
    otherWindows = refusingWindows;
    return otherWindows;
}

}  // namespace fluvanta
