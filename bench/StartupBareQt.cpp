// The anchor of bench/startup_bench: a bare Qt main window with a menu bar
// and a status bar, as a program written without any of the editor's code
// would open one (StartupProbeHook.cpp reports its first showing).
#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QStatusBar>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle("Bare window");
    for (const char* menu : {"&File", "&Edit", "&Show", "&Draw", "&Tools", "&Report", "&Help"})
        window.menuBar()->addMenu(menu)->addAction("Item");
    window.statusBar()->showMessage("Ready");
    window.resize(1024, 768);
    window.show();
    return app.exec();
}
