#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace dessin {

struct Element {
    QString genre; // titre, texte, chaine, grille, grille2, frise, note
    QString texte;
    std::vector<QStringList> lignes; // grille: rows of cells; frise: boundaries, then periods
};

struct Image {
    QString numero; // "01".."51"
    std::vector<Element> elements;
    int ligneSource = 0;
};

// Reads the description file; on a fault returns nothing and sets erreur to "file:line: why".
std::vector<Image> lireDescription(const QString& chemin, QString& erreur);

// Draws one picture and writes it as dossier/"FICHE NN.png".
bool enregistrer(const Image& image, const QString& dossier, QString& erreur);

} // namespace dessin
