// The reference for the start-up benchmark: the least a Qt program with a
// main window does before its title is shown.
#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle("Bare window");
    window.resize(800, 600);
    window.show();
    return QApplication::exec();
}
