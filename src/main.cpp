// Fluvanta Editor: starts Qt and opens the main window.
#include <QApplication>
#include <QMainWindow>
#include <QString>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("Fluvanta Editor");
    QMainWindow window;
    window.setWindowTitle("Fluvanta Editor");
    window.resize(1024, 700);
    window.show();
    return app.exec();
}
