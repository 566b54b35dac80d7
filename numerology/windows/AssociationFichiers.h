#pragma once

#include "platform/Registre.h"

#include <string>

namespace num {

// Registration of the chart file type: in the suite's registry store (never overwriting what is there)
// and on the desktop, so that a double click on a chart starts the application with it.
class AssociationFichiers {
public:
    explicit AssociationFichiers(plat::Registre& registre) : m_registre(registre) {}

    // The registry part: ".num" -> classe, classe -> description and open command.
    // programme: the program file name without folder ("Num2").
    void AssocieExtension(const std::string& extension, const std::string& classe,
                          const std::string& dossierAppli, const std::string& programme);

    // The desktop part for chart files, written in the user's folders on the user's command (a built copy;
    // an installed package provides it for the whole system); miseAJourBases runs the desktop's cache
    // tools when present.
    static bool associeBureau(const std::string& cheminProgramme, bool miseAJourBases);
    // At start: nothing written in the user's folders; copies of earlier versions removed once the system
    // provides the association.
    static void retireCopiesBureau(const std::string& cheminProgramme);

    static constexpr const char* TypeMime = "application/x-numerolar";
    // The menu entry's words, as the package's entry has them.
    static constexpr const char* NomGenerique = "Logiciel de numérologie";
    static constexpr const char* MotsCles = "numérologie;thème;chemin de vie;prénom;nombre;cours;";
    static constexpr const char* Categories = "Education;Humanities;";

private:
    plat::Registre& m_registre;
};

} // namespace num
