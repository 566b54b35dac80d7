// The yardstick: the least a Qt Widgets program does to show a maximized main window.

#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv) {
    QApplication appli(argc, argv);
    QMainWindow fenetre;
    fenetre.setWindowTitle(QStringLiteral("Fenêtre nue"));
    fenetre.showMaximized();
    return QApplication::exec();
}
