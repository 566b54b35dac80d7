// dessinfiches: draws the fiche pictures of the course from their description (images.txt).
//   dessinfiches DESCRIPTION DOSSIER
// Each "@@ NN" block becomes DOSSIER/"FICHE NN.png". Lines of a block:
//   titre TEXTE        the heading of the picture
//   texte TEXTE        a centred line
//   chaine = 74 = 11 = 2   a reduction chain: 11 and 22 bold and underlined, the last value bold
//   grille / grille2   a table, one row per following line, cells separated by " | ", up to a
//                      blank line or the next element; the first row is a header (grille2: the first column
//                      too). A cell starting with "*" is highlighted.
//   frise              a timeline: the next line holds the boundaries, the one after the periods
//   note TEXTE         a small italic line
#include "Dessin.h"

#include <QGuiApplication>

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage : dessinfiches DESCRIPTION DOSSIER\n");
        return 2;
    }
    QGuiApplication app(argc, argv);
    QString erreur;
    const auto images = dessin::lireDescription(QString::fromLocal8Bit(argv[1]), erreur);
    if (!erreur.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(erreur));
        return 1;
    }
    for (const auto& image : images) {
        if (!dessin::enregistrer(image, QString::fromLocal8Bit(argv[2]), erreur)) {
            std::fprintf(stderr, "%s\n", qPrintable(erreur));
            return 1;
        }
    }
    return 0;
}
