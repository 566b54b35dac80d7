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
    // A settings file that is there but cannot be read is left as it is, and no language is bound:
    // going on would write the detected language over its other entries.
    if (!m_bas.setFichiers(false)) return;
    m_bas.choixLangue();
}
