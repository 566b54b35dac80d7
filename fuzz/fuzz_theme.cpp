// A chart file of any bytes: decoded, then every number of it and its natal page on the recording
// surface, as the application and the headless tool would do.
#include "Commun.h"

#include "calc/AnneesDeVie.h"
#include "calc/EtudeAnnee.h"
#include "calc/EtudeMois.h"
#include "calc/EtudeNatale.h"
#include "calc/Transits.h"
#include "files/CodecTheme.h"
#include "pages/EtudeNaissance.h"
#include "pages/Page.h"
#include "pages/SurfaceEnregistree.h"
#include "platform/DialoguesSilencieux.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* donnees, size_t taille) {
    const std::string_view octets(reinterpret_cast<const char*>(donnees), taille);
    num::FicheTheme fiche;
    num::DecodeTheme(octets, fiche);
    // The record written again must decode to the same record.
    num::FicheTheme relue;
    num::DecodeTheme(num::EncodeTheme(fiche), relue);
    fuzz::Exige(num::EncodeTheme(relue) == num::EncodeTheme(fiche), "fiche réécrite identique");

    num::CompletePlages(fiche);
    const num::Transits transits = num::CalculeTransits(fiche);
    (void)num::CalculeNatal(fiche);
    (void)num::CalculeAnnee(fiche, fiche.AnneeRef);
    (void)num::CalculeMois(fiche, fiche.MoisRef, fiche.AnneeRef);
    for (int n = 1; n <= 120; ++n)
        (void)transits(n).str();
    const auto [debut, fin] = num::AnneesDeVieDeLaPlage(fiche, fiche.Plage[0], fiche.Plage[1]);
    for (int32_t n = debut; n <= fin && n - debut < 200; ++n)
        (void)num::LigneDeLettres(fiche, transits, num::CalculeAnneeDeVie(fiche, transits, n));

    num::EtatAppli etat;
    etat.ThemeCourant = fiche;
    etat.Sortie = 1;
    num::SurfaceEnregistree surface(1280 * 15, 800 * 15, 15, false);
    num::Reperes reperes;
    plat::DialoguesSilencieux dialogues;
    num::Page page(etat, surface, reperes, dialogues);
    num::EtudeNaissance(page);
    return 0;
}
