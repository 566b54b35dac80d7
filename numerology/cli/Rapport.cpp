/*
 * Runs the report command: it parses the arguments and checks the chosen studies against --second
 * and the output format, then loads one or two charts into an EtatAppli. Interpret is built on
 * that state and picks the sections; RapportClient then lays those sections out as PDF or ODT. The
 * steps run in a fixed order: charts and date overrides are put in the state before the engine is
 * built on it, sections are picked after InitListes, and the report takes its sections from the
 * engine. The document is composed in a temporary folder and read back as bytes. Only then does
 * EcritSortie write it, so no output is written before the whole report exists. Unusable input
 * returns SortieEntree and a failed write returns SortieEchec.
 */
#include "calc/NomComplet.h"
#include "cli/Commandes.h"
#include "files/EtatAppli.h"
#include "platform/composants/LectureFichier.h"
#include "platform/DialoguesSilencieux.h"
#include "platform/Dossiers.h"
#include "texts/Interpret.h"
#include "texts/LecteurSections.h"
#include "texts/Praticien.h"
#include "texts/RapportClient.h"

#include <QGuiApplication>
#include <QTemporaryDir>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace num {
namespace {

constexpr const char* Usage =
    "Usage : numerologie rapport FICHIER.num --etudes 0,1,... [--second FICHIER2.num] [--courte]\n"
    "                    [--annee A] [--mois M] [--de A --a B] [--dossier DIR] -o SORTIE.pdf|odt\n"
    "                    [--format pdf|odt]\n"
    "  études : 0 personnalité, 1 nombres cycliques (thème natal) ; 2 année, 3 mois, 4 jour (prévisions) ;\n"
    "  5 entente entre deux personnes (avec --second) ; les études choisies sont d'un même groupe ;\n"
    "  --de et --a : les années de la ligne de vie (de la naissance à 90 ans sans elles)\n"
    "  -o - --format F : le rapport sur la sortie standard, au format F\n";

// The report as it would be written to a file. The document is laid out into a private temporary folder,
// then handed to the tool's one writer, which says why the output cannot be written. False when it
// could not be made at all.
bool composeRapport(RapportClient& rapport, bool odt, std::string& octets) {
    // QTemporaryDir removes the folder and what it holds when it goes out of scope, so the written
    // file is gone once its bytes are read.
    QTemporaryDir dossier;
    if (!dossier.isValid()) return false;
    const std::string chemin = dossier.filePath(QStringLiteral("rapport")).toStdString();
    if (!(odt ? rapport.EcritOdt(chemin) : rapport.EcritPdf(chemin))) return false;
    // An empty file also counts as a failure, so a writer that reports success but writes nothing
    // still gives false.
    return comp::LitFichierRegulier(chemin, octets) == comp::Lecture::Lue && !octets.empty();
}

} // namespace

// numerologie rapport: exit 2 for a malformed command or an input that cannot be used (chart, text base),
// 1 when the document cannot be written.
int commandeRapport(int argc, char** argv) {
    if (const auto aide = Aide(argc, argv, Usage)) return *aide;
    std::string fichier, second, dossier, sortie, etudes, format;
    std::optional<int> anneeRef, moisRef, de, jusqua;
    bool courte = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        // An option that needs a value only matches when a value follows. When such an option
        // comes last, it falls through to the final else, because it starts with '-', and the
        // usage is printed.
        if (a == "-o" && i + 1 < argc) {
            sortie = argv[++i];
        } else if (a == "--format" && i + 1 < argc) {
            format = argv[++i];
        } else if (a == "--etudes" && i + 1 < argc) {
            etudes = argv[++i];
        } else if (a == "--second" && i + 1 < argc) {
            second = argv[++i];
        } else if (a == "--dossier" && i + 1 < argc) {
            dossier = argv[++i];
        } else if ((a == "--annee" || a == "--mois") && i + 1 < argc) {
            // ValeurDate fills the optional that belongs to the option named. A rejected value
            // ends the command at once, and the value is skipped only after it was accepted.
            if (!ValeurDate(a, argv[i + 1], a == "--annee" ? anneeRef : moisRef)) return SortieEntree;
            ++i;
        } else if ((a == "--de" || a == "--a") && i + 1 < argc) {
            if (!ValeurDate(a, argv[i + 1], a == "--de" ? de : jusqua)) return SortieEntree;
            ++i;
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
    // An empty result means the list was rejected. Otherwise the code below reads '1' at index 5
    // as study 5 being chosen.
    const std::string choix = ChoixEtudes(etudes);
    if (choix.empty()) {
        std::fprintf(stderr,
                     "Études invalides : %s (de 0 à 5, séparées par des virgules, d'un même groupe)\n",
                     etudes.c_str());
        return SortieEntree;
    }
    // Study 5 and --second must come together. The inequality is true both when study 5 has no
    // second chart and when a second chart is given without study 5, and the message says which
    // case it is.
    if ((choix[5] == '1') != !second.empty()) {
        std::fputs(choix[5] == '1'
                       ? "L'entente entre deux personnes demande le second thème (--second FICHIER2.num)\n"
                       : "--second ne sert qu'à l'entente entre deux personnes (étude 5)\n",
                   stderr);
        return SortieEntree;
    }
    // --format takes precedence over the output name, which is how "-o -" gets a format. With "-o
    // rapport.odt" alone, ExtensionSortie gives "odt".
    const std::string ext = format.empty() ? ExtensionSortie(sortie) : format;
    if (ext != "pdf" && ext != "odt") {
        std::fprintf(stderr, "Format de sortie inconnu : %s (pdf ou odt ; --format avec -o -)\n",
                     (format.empty() ? sortie : format).c_str());
        return SortieEntree;
    }

    EtatAppli etat;
    etat.DossierAppli = dossier.empty() ? plat::Dossiers::dossierProgramme() : dossier;
    // For example, "/opt/num" becomes "/opt/num/", and an empty result is left as it is.
    if (!etat.DossierAppli.empty() && etat.DossierAppli.back() != '/') etat.DossierAppli += '/';
    etat.EtudeCourte = courte ? 1 : 0;
    if (!LitThemeValide(fichier, etat.ThemeCourant)) return SortieEntree;
    // The second chart is only read when one was named. A read failure has already printed its own
    // message.
    if (!second.empty() && !LitThemeValide(second, etat.ThemeSecond)) return SortieEntree;
    // An empty NomComplet(0, ...) is taken as a chart without a name. The second chart is only
    // tested when study 5 uses it.
    if (NomComplet(0, etat.ThemeCourant).empty() ||
        (choix[5] == '1' && NomComplet(0, etat.ThemeSecond).empty())) {
        std::fputs("Introduire un Nouveau nom ou Ouvrir un thème numérologique\n", stderr);
        return SortieEntree;
    }
    // Companies are refused for the first chart, and for the second one when study 5 uses it.
    if (etat.ThemeCourant.Genre == GenreSociete ||
        (choix[5] == '1' && etat.ThemeSecond.Genre == GenreSociete)) {
        std::fputs(
            "L'Interprétation n'existe que pour la saisie simplifiée. Elle n'existe pas pour les sociétés "
            "ou les personnes morales.\n",
            stderr);
        return SortieEntree;
    }
    // Both charts get the --annee and --mois overrides. When an option is missing, each chart
    // keeps the reference date read from its file.
    for (FicheTheme* theme : {&etat.ThemeCourant, &etat.ThemeSecond}) {
        if (anneeRef) theme->AnneeRef = int16_t(*anneeRef);
        if (moisRef) theme->MoisRef = int16_t(*moisRef);
    }
    // The life line of the first chart, as the page command draws it.
    if (!plageVie(etat.ThemeCourant, de, jusqua, etat.PlageVieChoisie)) return SortieEntree;

    LecteurSections lecteur;

    // The application object is held in a local until return, so the base checks, the layout and
    // the composing all run while it exists.
    const auto application = ApplicationSansEcran();

    // The messages that the engine would show in dialogs are printed on the error output instead,
    // one per line.
    plat::DialoguesSilencieux dialogues(
        [](const std::string& texte) { std::fprintf(stderr, "%s\n", texte.c_str()); });
    Interpret moteur(etat, dialogues, lecteur);
    // The base is checked as the interpretation checks it: a report is never made of stray control words.
    if (const std::string erreur = moteur.ErreurBase(); !erreur.empty()) {
        std::fprintf(stderr, "%s\n", erreur.c_str());
        return SortieEntree;
    }
    // The lists are set up before the sections for the chosen studies are picked, the same order
    // the texte command follows before CreeTexte.
    moteur.InitListes();
    moteur.ChoisitSections(choix);
    // As for the text: a base that lacks sections still gives its document, and says how many.
    if (const std::string manquantes = Interpret::TexteSectionsManquantes(moteur.CompteSectionsManquantes());
        !manquantes.empty())
        std::fprintf(stderr, "%s\n", manquantes.c_str());

    RapportClient rapport(etat, lecteur);
    // The report takes the sections that ChoisitSections picked, so this call must follow it.
    rapport.setSections(moteur);
    // A practitioner's file cut or ignored is said; the report is made all the same.
    std::vector<std::string> avertissements;
    const std::string cheminPraticien = Praticien::Chemin();
    // Warnings about the practitioner's file are collected and printed. The logo is looked up from
    // the same path.
    const Praticien praticien = Praticien::Lit(cheminPraticien, avertissements);
    for (const std::string& a : avertissements)
        std::fprintf(stderr, "%s\n", a.c_str());
    rapport.setPraticien(praticien, praticien.ImageLogo(cheminPraticien));
    std::string octets;
    // When the output is "-", the message names the standard output instead of a file.
    if (!composeRapport(rapport, ext == "odt", octets)) {
        std::fprintf(stderr, "Écriture impossible : %s (le rapport n'a pas pu être composé)\n",
                     sortie == SortieStandard ? "sortie standard" : sortie.c_str());
        return SortieEchec;
    }
    // EcritSortie prints its own message when it fails.
    if (!EcritSortie(sortie, octets)) return SortieEchec;
    return SortieReussite;
}

} // namespace num
