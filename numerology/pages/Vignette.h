#pragma once

#include <QImage>
#include <string>

namespace num {

// What a chart's thumbnail shows.
struct ContenuVignette {
    std::string nom;    // surname (UTF-8)
    std::string prenom; // first given name; empty for a company
    int cv = 0;         // Chemin de Vie
    int expression = 0;
    int intime = 0;
};

// A chart's thumbnail for a file manager, drawn for its size rather than a page scaled down: the name and
// the Chemin de Vie large; from 192 pixels, Expression and Intime too. Square, taille pixels a side.
QImage DessineVignette(const ContenuVignette& contenu, int taille);

} // namespace num
