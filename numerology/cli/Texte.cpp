/*
 * Runs the texte command, which builds the RTF interpretation of one chart, or of two for the
 * study of a couple, and writes it to a file or to the standard output. The arguments are checked
 * first, then the charts are loaded into an EtatAppli on which Interpret is built. The engine's
 * writer is replaced by a lambda that keeps the document in memory, so CreeTexte writes nothing
 * itself. EcritSortie makes the single write at the end. Unusable input returns SortieEntree and a
 * failed write returns SortieEchec.
 */
#include "calc/NomComplet.h"
#include "cli/Commandes.h"
#include "files/CodecTheme.h"
#include "files/EtatAppli.h"
#include "platform/DialoguesSilencieux.h"
#include "platform/Dossiers.h"
#include "texts/Interpret.h"
#include "texts/LecteurSections.h"

#include <cstdio>
#include <string>
#include <string_view>

namespace num {
namespace {

constexpr const char* Usage =
    "Usage : numerologie texte FICHIER.num --etudes 0,1,... [--second FICHIER2.num] [--courte] [--dossier "
    "DIR]"
    " -o SORTIE.rtf|-\n"
    "  études : 0 personnalité, 1 nombres cycliques (thème natal) ; 2 année, 3 mois, 4 jour (prévisions) ;\n"
    "  5 entente entre deux personnes (avec --second) ; les études choisies sont d'un même groupe\n"
    "  -o - : le document sur la sortie standard\n";

} // namespace

// numerologie texte: exit 2 for a malformed command or an input that cannot be used (chart, text base),
// 1 when the document cannot be written. Writes the interpretation document the window writes to Temp.RTF,
// for the chart's own study date.
int commandeTexte(int argc, char** argv) {
    if (const auto aide = Aide(argc, argv, Usage)) return *aide;
    std::string fichier, second, dossier, sortie, etudes;
    bool courte = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        if (a == "-o" && i + 1 < argc) {
            sortie = argv[++i];
        } else if (a == "--etudes" && i + 1 < argc) {
            etudes = argv[++i];
        } else if (a == "--second" && i + 1 < argc) {
            second = argv[++i];
        } else if (a == "--dossier" && i + 1 < argc) {
            dossier = argv[++i];
        } else if (a == "--courte") {
            courte = true;
        } else if (fichier.empty() && !a.starts_with("-")) {
            fichier = a;
        } else {
            std::fputs(Usage, stderr);
            return SortieEntree;
        }
    }
    if (fichier.empty() || sortie.empty() || etudes.empty()) {
        std::fputs(Usage, stderr);
        return SortieEntree;
    }
    const std::string choix = ChoixEtudes(etudes);
    if (choix.empty()) {
        std::fprintf(stderr,
                     "Études invalides : %s (de 0 à 5, séparées par des virgules, d'un même groupe)\n",
                     etudes.c_str());
        return SortieEntree;
    }
    // Here, unlike in the report command, a --second given without study 5 is accepted, and that
    // chart is still read and checked.
    if (choix[5] == '1' && second.empty()) {
        std::fputs("L'entente entre deux personnes demande le second thème (--second FICHIER2.num)\n",
                   stderr);
        return SortieEntree;
    }

    EtatAppli etat;
    etat.DossierAppli = dossier.empty() ? plat::Dossiers::dossierProgramme() : dossier;
    if (!etat.DossierAppli.empty() && etat.DossierAppli.back() != '/') etat.DossierAppli += '/';
    etat.EtudeCourte = courte ? 1 : 0;
    if (!LitThemeValide(fichier, etat.ThemeCourant)) return SortieEntree;
    if (!second.empty() && !LitThemeValide(second, etat.ThemeSecond)) return SortieEntree;
    if (NomComplet(0, etat.ThemeCourant).empty() ||
        (choix[5] == '1' && NomComplet(0, etat.ThemeSecond).empty())) {
        std::fputs("Introduire un Nouveau nom ou Ouvrir un thème numérologique\n", stderr);
        return SortieEntree;
    }
    // Only the first chart is tested for a company here.
    if (etat.ThemeCourant.Genre == GenreSociete) {
        std::fputs(
            "L'Interprétation n'existe que pour la saisie simplifiée. Elle n'existe pas pour les sociétés "
            "ou les personnes morales.\n",
            stderr);
        return SortieEntree;
    }

    LecteurSections lecteur;
    plat::DialoguesSilencieux dialogues(
        [](const std::string& texte) { std::fprintf(stderr, "%s\n", texte.c_str()); });
    Interpret moteur(etat, dialogues, lecteur);
    moteur.setSortie(sortie);
    // The document is kept, then written by the tool's one writer.
    std::string document;
    // The lambda copies the document and returns true, so this writer never reports an error of
    // its own.
    moteur.setEcrivain([&document](const std::string& doc, std::string&) {
        document = doc;
        return true;
    });
    moteur.InitListes();
    const Interpret::Resultat r = moteur.CreeTexte(choix);
    // An unreadable text base counts as bad input. Any other result that is not Ecrit counts as a
    // failed write.
    if (r == Interpret::Resultat::BaseIllisible) {
        std::fprintf(stderr, "%s\n", moteur.Erreur().c_str());
        return SortieEntree;
    }
    if (r != Interpret::Resultat::Ecrit) {
        std::fprintf(stderr, "Écriture impossible : %s\n", sortie.c_str());
        return SortieEchec;
    }
    // Missing sections are reported only after the text was made, and they do not change the exit
    // code.
    if (const std::string manquantes = Interpret::TexteSectionsManquantes(moteur.SectionsManquantes());
        !manquantes.empty())
        std::fprintf(stderr, "%s\n", manquantes.c_str());
    return EcritSortie(sortie, document) ? SortieReussite : SortieEchec;
}

} // namespace num
