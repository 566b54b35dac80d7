#include "Outils.h"

std::string Outils::setDossiers(std::string_view dossierDuProgramme) {
    std::string dossier(dossierDuProgramme);
    constexpr std::string_view Suffixe = "Outils";
    if (dossier.size() >= Suffixe.size() && dossier.ends_with(Suffixe))
        dossier.resize(dossier.size() - Suffixe.size());
    if (dossier.empty() || dossier.back() != '/') dossier += '/';
    return dossier;
}

void Outils::chargement(std::string_view dossierDuProgramme) {
    m_bas.setDossierAppli(setDossiers(dossierDuProgramme));
    m_bas.setFichiers(false);
    m_bas.choixLangue();
}
