#pragma once

#include <string>

namespace num {

// Where the word processor's copy of a text is written, and whether that name was taken instead of the
// usual one because a file the user changed holds it.
struct CopieTexte {
    std::string chemin;
    bool autreNom = false;
    std::string nomPris; // the usual path, when autreNom
};

// The copies the program wrote, remembered (size and time of each) in a small file of its own, so that a
// copy the user has edited since is never written over: its next free "-2", "-3"... name is used instead.
class ExportsTexte {
public:
    explicit ExportsTexte(std::string registre) : m_registre(std::move(registre)) {}

    // dossier with or without its trailing "/"; nom a plain file name ("MartinJ.Rtf").
    CopieTexte choisit(const std::string& dossier, const std::string& nom) const;
    // Writes the copy whole or not at all and remembers it; false with the system's reason otherwise.
    bool ecrit(const CopieTexte& copie, const std::string& contenu, std::string& erreur) const;

    // The register's name in the program's data folder.
    static constexpr const char* NomRegistre = "Exports.Dat";

private:
    // The size and time recorded for a path; false when the program did not write it.
    bool enregistre(const std::string& chemin, long long& taille, long long& modification) const;

    std::string m_registre;
};

} // namespace num
