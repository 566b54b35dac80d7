// The second yardstick: the bare window with a menu bar holding the numerology application's menu titles,
// written as plainly as the bare window. Whatever shows text pays for the fonts before it can appear;
// this shows how much.

#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

int main(int argc, char** argv) {
    QApplication appli(argc, argv);
    QMainWindow fenetre;
    fenetre.setWindowTitle(QStringLiteral("Fenêtre à menus"));
    for (const char* titre : {"&Fichier", "Cours && &Interprétation", "&Calculs", "&?"})
        fenetre.menuBar()->addMenu(QString::fromUtf8(titre))->addAction(QStringLiteral("Élément"));
    fenetre.showMaximized();
    return QApplication::exec();
}
