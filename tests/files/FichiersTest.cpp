/*
 * Tests the chart file layer: proposed file names, saving a chart through scripted dialogs,
 * choosing and loading charts, reading records, and the settings file with its companions
 * Dernier.Num and Sauvegarde.Dat. Each test builds a fresh state whose folders are new temporary
 * directories, so every save really lands on disk and is checked by listing folders and reading
 * bytes back. DoubleDialogues must be given its answers before the call under test; it then
 * records each question, so a test checks both the outcome and exactly what would have been asked.
 * Settings are written with ParamPerso(e, -1) and read back with ParamPerso(other, 0) into a
 * second state that shares DossierAppli.
 */
#include "DoubleDialogues.h"
#include "files/Chemins.h"
#include "files/CodecTheme.h"
#include "files/DossiersSysteme.h"
#include "files/EtatAppli.h"
#include "files/NomDeFichier.h"
#include "files/ParamPerso.h"
#include "files/Themes.h"
#include "tests/support/TempHome.h"

#include <array>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <sys/stat.h>

namespace fs = std::filesystem;
using numtest::DoubleDialogues;

namespace {

// Reads the whole file as raw bytes; a missing file gives an empty string, because the stream
// fails and the iterator range is empty.
std::string contenu(const std::string& chemin) {
    std::ifstream f(chemin, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), {}};
}

// Binary mode, so "\r\n" and NUL bytes reach the file exactly as given; the temporary stream
// closes at the end of the statement, before the code under test reads it.
void ecritFichier(const std::string& chemin, const std::string& texte) {
    std::ofstream(chemin, std::ios::binary) << texte;
}

// Birth and reference dates are fixed, so only the names differ between tests; a test that needs
// another kind of chart sets Genre itself.
num::FicheTheme personne(const std::string& nom, const std::string& p1, const std::string& p2) {
    num::FicheTheme f;
    f.Noms[0] = nom;
    f.Noms[1] = p1;
    f.Noms[2] = p2;
    f.JourNaiss = 17;
    f.MoisNaiss = 8;
    f.AnneeNaiss = 1975;
    f.JourRef = 1;
    f.MoisRef = 1;
    f.AnneeRef = 2024;
    return f;
}

// Each construction makes three new directories, so every loop iteration starts from empty folders
// and no test sees another's files.
struct Etat : num::EtatAppli {
    Etat() {
        DossierAppli = numtest::makeTempDir("appli");
        DossierTheme = numtest::makeTempDir("themes");
        DossierTheme2 = numtest::makeTempDir("themes2");
    }
};

// Sorted, so comparisons do not depend on directory order; an exact list also proves that no
// temporary file was left behind.
std::vector<std::string> fichiersDe(const std::string& dossier) {
    std::vector<std::string> noms;
    for (const auto& e : fs::directory_iterator(dossier))
        noms.push_back(e.path().filename().string());
    std::sort(noms.begin(), noms.end());
    return noms;
}

} // namespace

// Worked from the table: n = 1 takes both initials ("AM"), n = 99 the first given name whole plus
// the second's initial ("AnneM"); surnames are trimmed and title-cased word by word, while
// initials keep their typed case ("pl"); a company keeps its name as typed and ignores given
// names; a long name stops at 30 characters; cp1252 input comes out as UTF-8; separators and
// reserved characters become '_', and so do the leading dots, so "../../etc/passwd" gives
// "___.._etc_passwd".
TEST(NomDeFichier, ProposalsFromTypedNames) {
    struct Cas {
        int16_t genre;
        std::string nom, p1, p2;
        int n;
        std::string attendu;
    } cas[] = {
        {num::GenrePersonne, "dupont de la tour", "Anne", "Marie", 1, "Dupont De La TourAM.num"},
        {num::GenrePersonne, "dupont de la tour", "Anne", "Marie", 99, "Dupont De La TourAnneM.num"},
        {num::GenrePersonne, "  MARTIN ", "paul", "louis", 1, "Martinpl.num"},
        {num::GenrePersonne, "\xE9LO\xCFSE", "\xC9ric", "", 99, "ÉloïseÉric.num"},
        {num::GenreSociete, "SARL x", "ignored", "", 1, "SARL x.num"},
        {num::GenreSimplifie, "abcdefghijklmnopqrstuvwxyz0123456789", "", "", 1,
         "Abcdefghijklmnopqrstuvwxyz0123.num"},
        {num::GenrePersonne, "", "", "", 1, "Sans_Nom.num"},
        {num::GenrePersonne, std::string(50, '\0'), "", "", 1, "Sans_Nom.num"},
        {num::GenreSociete, "../../etc/passwd", "", "", 1, "___.._etc_passwd.num"},
        {num::GenrePersonne, "..", "", "", 1, "__.num"},
        {num::GenreSociete, "A\\B:C*D?E\"F<G>H|I", "", "", 1, "A_B_C_D_E_F_G_H_I.num"},
    };
    for (const auto& c : cas) {
        // The kind of chart decides which of the rules above applies.
        num::FicheTheme f = personne(c.nom, c.p1, c.p2);
        f.Genre = c.genre;
        EXPECT_EQ(num::NomDeFichier(f, c.n, ".num"), c.attendu) << c.nom;
    }
}

// Proposing a name trims only the first three names of the record itself, as a side effect; the
// fourth keeps its spaces.
TEST(NomDeFichier, TrimsTheFirstThreeNamesInPlace) {
    num::FicheTheme f = personne("  Roy ", " Luc ", " Jean  ");
    f.Noms[3] = " Marc ";
    num::NomDeFichier(f, 1, ".num");
    EXPECT_EQ(f.Noms[0], "Roy");
    EXPECT_EQ(f.Noms[1], "Luc");
    EXPECT_EQ(f.Noms[2], "Jean");
    EXPECT_EQ(f.Noms[3], " Marc ");
}

TEST(Chemins, AvecBarreAndSepareChemin) {
    // An empty folder stays empty instead of turning into "/"; a slash is added only when it is
    // missing.
    EXPECT_EQ(num::AvecBarre(""), "");
    EXPECT_EQ(num::AvecBarre("/a"), "/a/");
    EXPECT_EQ(num::AvecBarre("/a/"), "/a/");

    num::EtatAppli e;
    num::SepareChemin(e, "/home/u/thèmes/Roy.num");
    EXPECT_EQ(e.DossierTheme, "/home/u/thèmes/");
    EXPECT_EQ(e.FichierTheme, "Roy.num");
    e.EtudeCourante = 5; // the union study works on the second slot
    // With EtudeCourante at 5 the split path fills the second slot only; the first slot keeps
    // "Roy.num".
    num::SepareChemin(e, "/x/Autre.num");
    EXPECT_EQ(e.DossierTheme2, "/x/");
    EXPECT_EQ(e.FichierTheme2, "Autre.num");
    EXPECT_EQ(e.FichierTheme, "Roy.num");
}

// With dialogue at 0 and no file already under the proposed name, the save asks nothing at all.
TEST(EnregistreTheme, SavesUnderProposedNameAndReadsBackTheSameRecord) {
    Etat e;
    DoubleDialogues d;
    num::FicheTheme f = personne("M\xE9lanie-\xC9lo\xEFse d'Or", "Fran\xE7ois", "No\xEBl");
    f.Noms[3] = std::string(60, 'x'); // beyond the 50 characters of the file
    f.Plage = {1975, 2073, 2022, 2027};
    e.ThemeCourant = f;
    int16_t dialogue = 0, ok = 0;
    // ok ends at -1 on success and 0 otherwise; dialogue at 0 asks for a name only if one is
    // needed.
    num::EnregistreTheme(e, e.ThemeCourant, dialogue, ok, d);

    EXPECT_EQ(ok, -1);
    EXPECT_TRUE(d.questions.empty());
    // Title-casing splits on spaces only: "Mélanie-Éloïse" becomes "Mélanie-éloïse" and "d'Or"
    // becomes "D'or", then the initials F and N follow.
    const std::string nom = "Mélanie-éloïse D'orFN.num";
    EXPECT_EQ(e.FichierTheme, nom);
    EXPECT_EQ(fichiersDe(e.DossierTheme), std::vector<std::string>{nom}); // no temporary file left
    // A chart file is always a 374-byte record, whatever the length of the names.
    EXPECT_EQ(fs::file_size(e.DossierTheme + nom), 374u);
    EXPECT_EQ(e.ThemeCourant.Enregistre, -1);

    num::FicheTheme lu;
    ASSERT_TRUE(num::LitTheme(e.DossierTheme + nom, lu));
    // Names are stored padded with spaces to 50 bytes: "Fran\xE7ois" is 8 cp1252 bytes, so 42
    // spaces follow.
    EXPECT_EQ(lu.Noms[0], f.Noms[0] + std::string(50 - f.Noms[0].size(), ' '));
    EXPECT_EQ(lu.Noms[1], "Fran\xE7ois" + std::string(42, ' '));
    EXPECT_EQ(lu.Noms[3], std::string(50, 'x'));
    EXPECT_EQ(lu.AnneeNaiss, 1975);
    EXPECT_EQ(lu.Plage, f.Plage);
    EXPECT_EQ(lu.Enregistre, -1);

    // The settings and the copy of the chart as it was before this save.
    EXPECT_TRUE(num::FichierExiste(e.DossierAppli + "Perso1.Dat"));
    num::FicheTheme dernier;
    ASSERT_TRUE(num::LitTheme(e.DossierAppli + "Dernier.Num", dernier));
    EXPECT_EQ(dernier.Enregistre, 0);
}

// Oui replaces the file, Non opens Save As with the longer proposal, and Annuler stops with ok at
// 0.
TEST(EnregistreTheme, ReplaceQuestionAnswers) {
    struct Cas {
        int reponse;
        int16_t okAttendu;
        bool dialogueAttendu;
    } cas[] = {{plat::RepOui, -1, false}, {plat::RepNon, -1, true}, {plat::RepAnnuler, 0, false}};
    for (const auto& c : cas) {
        Etat e;
        DoubleDialogues d;
        e.ThemeCourant = personne("dupont de la tour", "Anne", "Marie");
        const std::string existant = e.DossierTheme + "Dupont De La TourAM.num";
        // 1000 bytes, so the size afterwards tells whether the file was replaced (374) or left
        // alone (1000).
        ecritFichier(existant, std::string(1000, 'z'));
        d.repond(c.reponse);
        if (c.dialogueAttendu) d.choisit(e.DossierTheme + "Choisi.num");
        // ok starts at 5 to show that every path sets it.
        int16_t dialogue = 0, ok = 5;
        num::EnregistreTheme(e, e.ThemeCourant, dialogue, ok, d);

        ASSERT_GE(d.questions.size(), 1u);
        EXPECT_EQ(d.questions[0].texte,
                  "Le fichier " + existant + " existe déjà.\nVoulez-vous le remplacer ?");
        EXPECT_EQ(d.questions[0].style, plat::BtnOuiNonAnnuler);
        EXPECT_EQ(ok, c.okAttendu);
        // 374 rather than 1000 shows the old file was replaced, not written over in place with its
        // tail kept.
        EXPECT_EQ(fs::file_size(existant), c.reponse == plat::RepOui ? 374u : 1000u); // replaced whole
        if (c.dialogueAttendu) {
            ASSERT_EQ(d.questions.size(), 2u);
            const auto& q = d.questions[1];
            EXPECT_EQ(q.genre, "enregistrer");
            EXPECT_EQ(q.demande.titre, "Enregistrer Sous..");
            EXPECT_EQ(q.demande.filtre, "Fichier Numérologie (*.num)|*.num");
            EXPECT_EQ(q.demande.drapeaux, 0x200806);
            EXPECT_EQ(q.demande.dossier, e.DossierTheme);
            // Save As proposes the n = 99 form, not the short name already taken.
            EXPECT_EQ(q.demande.fichier, "Dupont De La TourAnneM.num");
            EXPECT_EQ(dialogue, -1);
            EXPECT_EQ(e.FichierTheme, "Choisi.num");
        }
        if (c.reponse == plat::RepAnnuler) {
            EXPECT_EQ(e.ThemeCourant.Enregistre, 0);
        }
    }
}

// dialogue at -1 means Save As: the dialog comes first; a typed name with no extension gets
// ".num", another extension is kept.
TEST(EnregistreTheme, SaveAsNamesAndCancel) {
    struct Cas {
        std::string tape; // "" : the dialog is cancelled
        std::string fichierAttendu;
    } cas[] = {{"theme", "theme.num"}, {"theme.txt", "theme.txt"}, {"", ""}};
    for (const auto& c : cas) {
        Etat e;
        DoubleDialogues d;
        e.ThemeCourant = personne("Roy", "Luc", "");
        if (c.tape.empty())
            d.annule();
        else
            d.choisit(e.DossierTheme2 + c.tape);
        int16_t dialogue = -1, ok = 0;
        num::EnregistreTheme(e, e.ThemeCourant, dialogue, ok, d);
        if (c.tape.empty()) {
            EXPECT_EQ(ok, 0);
            EXPECT_TRUE(fichiersDe(e.DossierTheme).empty());
            EXPECT_TRUE(fichiersDe(e.DossierAppli).empty()); // cancelled before the settings too
            EXPECT_EQ(d.messages().size(), 0u);
        } else {
            EXPECT_EQ(ok, -1);
            EXPECT_EQ(fichiersDe(e.DossierTheme2), std::vector<std::string>{c.fichierAttendu});
            EXPECT_EQ(e.FichierTheme, c.fichierAttendu);
            // The chosen folder becomes the current chart folder.
            EXPECT_EQ(e.DossierTheme, e.DossierTheme2);
        }
    }
}

// In the union study the record is saved to the second slot's folder and name; the first slot is
// not touched.
TEST(EnregistreTheme, UnionStudyUsesTheSecondSlot) {
    Etat e;
    DoubleDialogues d;
    e.EtudeCourante = 5;
    const std::string premier = e.DossierTheme;
    num::FicheTheme second = personne("Roy", "Luc", "");
    int16_t dialogue = 0, ok = 0;
    num::EnregistreTheme(e, second, dialogue, ok, d);
    EXPECT_EQ(ok, -1);
    EXPECT_TRUE(num::FichierExiste(e.DossierTheme2 + "RoyL.num"));
    EXPECT_EQ(e.FichierTheme2, "RoyL.num");
    EXPECT_EQ(e.DossierTheme, premier);
    EXPECT_TRUE(e.FichierTheme.empty());
}

// A chart folder that does not exist is replaced by the program folder, without a question.
TEST(EnregistreTheme, MissingFolderFallsBackToProgramFolder) {
    Etat e;
    DoubleDialogues d;
    e.DossierTheme = "/nonexistent-folder-xyz/";
    e.ThemeCourant = personne("Roy", "Luc", "");
    int16_t dialogue = 0, ok = 0;
    num::EnregistreTheme(e, e.ThemeCourant, dialogue, ok, d);
    EXPECT_EQ(ok, -1);
    EXPECT_TRUE(num::FichierExiste(e.DossierAppli + "RoyL.num"));
    EXPECT_EQ(e.DossierTheme, e.DossierAppli);
}

// A chart opened from a folder that cannot be written (the sample of the installed program folder): both
// saves ask where to put it, starting from the charts folder, which is made then; cancelling writes nothing.
TEST(EnregistreTheme, AFolderThatCannotBeWrittenGoesThroughTheDialogInTheChartsFolder) {
    // Run for both kinds of save, the plain save and Save As; each must reach the same dialog.
    for (const int16_t sous : {0, -1}) {
        Etat e;
        e.DossierDonnees = numtest::makeTempDir("donnees"); // as installed: settings go there
        e.DossierThemes = numtest::makeTempDir("documents") + "Numérologie/";
        ecritFichier(e.DossierAppli + "Exemple.num", std::string(374, ' '));
        e.DossierTheme = e.DossierAppli;
        e.FichierTheme = "Exemple.num";
        e.ThemeCourant = personne("Roy", "Luc", "");
        // Only the program folder counts as closed to writing, as when the program is installed.
        const auto inscriptible = [&](const std::string& f) { return f != e.DossierAppli; };
        DoubleDialogues d;
        // Script: the first save picks Roy.num in the charts folder, and the second save cancels.
        d.choisit(e.DossierThemes + "Roy.num");
        d.annule();
        int16_t dialogue = sous, ok = 0;
        num::EnregistreTheme(e, e.ThemeCourant, dialogue, ok, d, inscriptible);
        EXPECT_EQ(ok, -1);
        ASSERT_EQ(d.questions.size(), 1u);
        EXPECT_EQ(d.questions[0].genre, "enregistrer");
        EXPECT_EQ(d.questions[0].demande.dossier, e.DossierThemes);
        EXPECT_EQ(d.questions[0].demande.fichier, "RoyL.num");
        // The charts folder is created on demand and gets a copy of the sample chart next to the
        // new chart.
        EXPECT_EQ(fichiersDe(e.DossierThemes), (std::vector<std::string>{"Exemple.num", "Roy.num"}));
        EXPECT_EQ(e.DossierTheme, e.DossierThemes);
        EXPECT_EQ(e.FichierTheme, "Roy.num");

        // Pointing back at the read-only folder shows that a cancelled dialog writes nothing there
        // and gives ok 0.
        e.DossierTheme = e.DossierAppli;
        dialogue = 0;
        num::EnregistreTheme(e, e.ThemeCourant, dialogue, ok, d, inscriptible);
        EXPECT_EQ(ok, 0);
        EXPECT_EQ(fichiersDe(e.DossierAppli), std::vector<std::string>{"Exemple.num"});
    }
}

TEST(EnregistreTheme, FailedWriteIsReportedAndNotASuccess) {
    // /proc refuses new files even to root; a folder in place of the file refuses the rename.
    for (int cas = 0; cas < 2; ++cas) {
        Etat e;
        DoubleDialogues d;
        e.ThemeCourant = personne("Roy", "Luc", "");
        if (cas == 0) {
            // Case 0: the folder exists but no new file can be made in it.
            e.DossierTheme = "/proc/";
        } else {
            // Case 1: a directory under the proposed name makes the file look existing; the
            // replace question is answered Oui, then the rename fails.
            fs::create_directory(e.DossierTheme + "RoyL.num");
            d.repond(plat::RepOui);
        }
        // Answers the error message that the failed write brings up.
        d.repond(plat::RepOk);
        const std::string dossierAvant = e.DossierTheme;
        // ok starts at -1 so that a failure must set it back to 0 explicitly.
        int16_t dialogue = 0, ok = -1;
        // The folder passes for writable, as it does for root: only the write itself fails.
        num::EnregistreTheme(e, e.ThemeCourant, dialogue, ok, d, [](const std::string&) { return true; });
        EXPECT_EQ(ok, 0);
        EXPECT_EQ(e.ThemeCourant.Enregistre, 0);
        // Nothing about the failed target is remembered: no file name, and the folder stays as it
        // was.
        EXPECT_TRUE(e.FichierTheme.empty());
        EXPECT_EQ(e.DossierTheme, dossierAvant);
        ASSERT_FALSE(d.questions.empty());
        const auto& q = d.questions.back();
        // rfind at position 0 checks only the start of the message; the reason that follows
        // depends on the system.
        EXPECT_EQ(q.texte.rfind("Le fichier " + e.DossierTheme + "RoyL.num n'a pas pu être enregistré.\n", 0),
                  0u)
            << q.texte;
        EXPECT_EQ(q.style, plat::BtnOk | plat::IconeExclamation);
        if (cas == 1) {
            // The blocking directory is left as it was, and no temporary file remains beside it.
            EXPECT_EQ(fichiersDe(e.DossierTheme), std::vector<std::string>{"RoyL.num"});
        }
    }
}

// A company name is kept as typed, so a path in the surname is the case most likely to escape; it
// is turned into a plain name inside the folder.
TEST(EnregistreTheme, HostileSurnameStaysInsideTheFolder) {
    Etat e;
    DoubleDialogues d;
    e.ThemeCourant = personne("../../x", "", "");
    e.ThemeCourant.Genre = num::GenreSociete;
    int16_t dialogue = 0, ok = 0;
    num::EnregistreTheme(e, e.ThemeCourant, dialogue, ok, d);
    EXPECT_EQ(ok, -1);
    EXPECT_EQ(fichiersDe(e.DossierTheme), std::vector<std::string>{"___.._x.num"});
}

// The second speaker's slot gets the picked file and folder; the first slot keeps its value, which
// in the first case is also the proposed name.
TEST(ChoisitTheme, DialogRequestAndSlot) {
    struct Cas {
        int16_t second;
        const char* titre;
    } cas[] = {{0, "Sélectionner un fichier"}, {-1, "Nom fichier du 2me intervenant (Annuler si Nouveau)"}};
    for (const auto& c : cas) {
        Etat e;
        DoubleDialogues d;
        e.SecondIntervenant = c.second;
        e.EtudeCourante = c.second ? 5 : 0;
        e.FichierTheme2 = "Deux.num";
        d.choisit("/data/charts/Pris.num");
        int16_t ok = 0;
        num::ChoisitTheme(e, ok, d);
        EXPECT_EQ(ok, -1);
        ASSERT_EQ(d.questions.size(), 1u);
        const auto& q = d.questions[0].demande;
        EXPECT_EQ(d.questions[0].genre, "ouvrir");
        EXPECT_EQ(q.titre, c.titre);
        // The flags differ from the Save As ones checked above.
        EXPECT_EQ(q.drapeaux, 0x201804);
        EXPECT_EQ(q.filtre, "Fichier Numérologie (*.num)|*.num");
        EXPECT_EQ(e.FichierTheme, c.second ? "*.num" : "Pris.num");
        if (c.second) {
            EXPECT_EQ(q.fichier, "Deux.num");
            EXPECT_EQ(e.FichierTheme2, "Pris.num");
            EXPECT_EQ(e.DossierTheme2, "/data/charts/");
        } else {
            EXPECT_EQ(q.fichier, "*.num");
            EXPECT_EQ(e.DossierTheme, "/data/charts/");
        }
    }
    // Cancelling gives ok 0 and leaves the remembered file name unchanged.
    Etat e;
    DoubleDialogues d;
    e.FichierTheme = "Garde.num";
    d.annule();
    int16_t ok = -1;
    num::ChoisitTheme(e, ok, d);
    EXPECT_EQ(ok, 0);
    EXPECT_EQ(e.FichierTheme, "Garde.num");
}

TEST(ChargeTheme, ReadsTheRememberedChartAfterSavingSettings) {
    Etat e;
    DoubleDialogues d;
    num::FicheTheme f = personne("Roy", "Luc", "");
    int16_t dialogue = 0, ok = 0;
    num::EnregistreTheme(e, f, dialogue, ok, d);
    const std::string dossier = e.DossierTheme;
    // Removing the settings file shows that ChargeTheme writes the settings again as well as
    // reading the chart.
    fs::remove(e.DossierAppli + "Perso1.Dat");

    e.ThemeCourant = num::FicheTheme{};
    EXPECT_TRUE(num::ChargeTheme(e));
    EXPECT_EQ(e.ThemeCourant.Noms[0].substr(0, 3), "Roy");
    EXPECT_EQ(e.DossierTheme, dossier);
    EXPECT_TRUE(num::FichierExiste(e.DossierAppli + "Perso1.Dat"));

    // A missing file and an empty name both fail without raising anything.
    e.FichierTheme = "Absent.num";
    EXPECT_FALSE(num::ChargeTheme(e));
    e.FichierTheme.clear();
    EXPECT_FALSE(num::ChargeTheme(e));
}

// Every failed read leaves the record as it was before, compared field by field.
TEST(LitTheme, EmptyMissingAndShortFilesNeverDamageTheRecord) {
    const std::string dossier = numtest::makeTempDir("lit");
    const num::FicheTheme avant = personne("Roy", "Luc", "");
    num::FicheTheme f = avant;
    ecritFichier(dossier + "vide.num", "");
    EXPECT_FALSE(num::LitTheme(dossier + "vide.num", f));
    EXPECT_FALSE(num::LitTheme(dossier + "absent.num", f));
    EXPECT_FALSE(num::LitTheme(dossier, f));
    EXPECT_EQ(f, avant);
    // A short file is no chart: refused with the reason, as every way into a chart refuses it.
    ecritFichier(dossier + "court.num", std::string("\x02\x00", 2) + "AB");
    std::string raison;
    EXPECT_FALSE(num::LitTheme(dossier + "court.num", f, &raison));
    EXPECT_EQ(raison, "4 octets au lieu de 374");
    EXPECT_EQ(f, avant);
}

// Eleven CRLF lines: folder and names as cp1252 text, numbers with a leading space; 0x123456 is
// written as 1193046, and the other colours keep the defaults 0, 255 and 16711680.
TEST(ParamPerso, WritesElevenLinesAndReadsThemBack) {
    Etat e;
    e.DossierTheme = "/home/u/Thèmes, 2024/";
    e.FichierTheme = "RoyL.num";
    e.Police = "Times New Roman";
    e.Couleur[0] = 0x123456;
    e.DossierTheme2 = "/b/";
    e.FichierTheme2 = "B.num";
    e.LeconCourante = 7;
    e.EtudeCourte = 1;
    num::ParamPerso(e, -1);
    EXPECT_EQ(contenu(e.DossierAppli + "Perso1.Dat"),
              "/home/u/Th\xE8mes, 2024/\r\nRoyL.num\r\nTimes New Roman\r\n"
              " 1193046\r\n 0\r\n 255\r\n 16711680\r\n/b/\r\nB.num\r\n 7\r\n 1\r\n");
    // The write also stores the current chart as Dernier.Num.
    EXPECT_EQ(fs::file_size(e.DossierAppli + "Dernier.Num"), 374u);

    num::EtatAppli lu;
    lu.DossierAppli = e.DossierAppli;
    // Reading into a fresh state shows every value comes from the file and not from the writer's
    // memory.
    num::ParamPerso(lu, 0);
    EXPECT_EQ(lu.DossierTheme, e.DossierTheme);
    EXPECT_EQ(lu.FichierTheme, "RoyL.num");
    EXPECT_EQ(lu.Police, "Times New Roman");
    EXPECT_EQ(lu.Couleur[0], 0x123456);
    EXPECT_EQ(lu.FichierTheme2, "B.num");
    EXPECT_EQ(lu.LeconCourante, 7);
    EXPECT_EQ(lu.EtudeCourte, 1);
}

TEST(ParamPerso, ShortBrokenOrMissingFilesKeepTheDefaults) {
    struct Cas {
        std::string texte; // nullopt-like: "-" means no file
        std::string police;
        std::array<int32_t, 4> couleurs;
        int16_t lecon, etudeCourte;
    } cas[] = {
        // Cut after line 5: lines 6 to 11 keep their defaults.
        {"/d/\r\nA.num\r\nArial\r\n 1\r\n 2\r\n", "Arial", {1, 2, 0xFF, 0xABCDEF}, 3, 0},
        // Empty font name; a fourth colour of 0 resets the last two.
        {"/d/\r\nA.num\r\n\r\n 1\r\n 2\r\n 3\r\n 0\r\n", "Courier", {1, 2, 0xFF, 0xFF0000}, 3, 0},
        // Garbage numbers and an impossible lesson are ignored, Unix line ends are fine.
        {"/d/\nA.num\nArial\nzz\n-5\n99999999999\n 4\n\n\n 42\n 1\n", "Arial", {0, 0, 0xFF, 4}, 3, 1},
        {std::string("\0\xff\xfe garbage \x01", 14), "Init", {0x808080, 0, 0xFF, 0xABCDEF}, 3, 0},
        {"-", "Init", {9, 9, 0xFF, 0xFF0000}, 3, 5},
    };
    // Every field starts from a known value, so each case shows which lines replaced it and which
    // kept a default.
    for (const auto& c : cas) {
        num::EtatAppli e;
        e.DossierAppli = numtest::makeTempDir("perso");
        e.Police = "Init";
        e.Couleur[0] = e.Couleur[1] = e.Couleur[2] = 9;
        // Without a file, a fourth colour of 0 is still reset with the third, giving {9, 9, 0xFF,
        // 0xFF0000}.
        e.Couleur[3] = c.texte == "-" ? 0 : 0xABCDEF;
        e.LeconCourante = 3;
        e.EtudeCourte = 5;
        e.DossierTheme = "/ailleurs/";
        if (c.texte != "-") ecritFichier(e.DossierAppli + "Perso1.Dat", c.texte);
        num::ParamPerso(e, 0);
        EXPECT_EQ(e.Police, c.police) << c.texte;
        EXPECT_EQ((std::array<int32_t, 4>{e.Couleur[0], e.Couleur[1], e.Couleur[2], e.Couleur[3]}),
                  c.couleurs)
            << c.texte;
        EXPECT_EQ(e.LeconCourante, c.lecon);
        EXPECT_EQ(e.EtudeCourte, c.etudeCourte);
        // With no settings file, the chart folder falls back to the program folder.
        if (c.texte == "-") {
            EXPECT_EQ(e.DossierTheme, e.DossierAppli);
        }
    }
}

// Found by fuzzing: a folder whose cp1252 bytes are valid UTF-8 ("Ã©" is C3 A9) came back as another
// folder ("é") after one save and restart. Whatever a remembered path holds, it reads back unchanged.
TEST(ParamPerso, EveryPathReadsBackAsWritten) {
    const std::string chemins[] = {
        "/home/u/\xC3\x83\xC2\xA9tudes/",     // "Ã©tudes": its cp1252 form is valid UTF-8
        "/home/u/\xC3\xA9tudes/",             // "études": cp1252, one byte per letter
        "/home/u/\xE2\x82\xAC \xC5\x93uvre/", // "€ œuvre": cp1252 holds both
        "/home/u/\xE6\x97\xA5\xE6\x9C\xAC/",  // beyond cp1252: kept in UTF-8
        "/home/u/\xC2\x81/",                  // a C1 control that stands for an undefined cp1252 byte
        "/plain/ascii/",
    };
    // Each path is written to all three remembered folders, then read into a separate state.
    for (const std::string& chemin : chemins) {
        Etat e;
        e.DossierTheme = chemin;
        e.DossierTheme2 = chemin;
        e.DossierDisquette = chemin;
        num::ParamPerso(e, -1);
        num::EtatAppli lu;
        lu.DossierAppli = e.DossierAppli;
        num::ParamPerso(lu, 0);
        EXPECT_EQ(lu.DossierTheme, chemin);
        EXPECT_EQ(lu.DossierTheme2, chemin);
        EXPECT_EQ(lu.DossierDisquette, chemin);
    }
}

// An installed program folder is read-only: the settings, Dernier.Num and the backup's source go to the
// user's data folder, new charts to a visible folder of the user's documents, made with a copy of the
// sample chart when first needed; a writable program folder keeps them all as before.
TEST(DossierDonnees, ReadOnlyProgramFolderWritesToTheUserFolders) {
    // The same steps run for a writable and a read-only program folder; only the folders they end
    // in differ.
    const std::string donnees = numtest::tempHome() + "donnees/numerologie/";
    const std::string documents = numtest::makeTempDir("Documents");
    const std::string themes = documents + "Numérologie/";
    for (const bool inscriptible : {true, false}) {
        num::EtatAppli e;
        num::SourcesSysteme s;
        const std::string programme = numtest::makeTempDir("programme");
        ecritFichier(programme + "Exemple.num", std::string(374, ' '));
        // The system sources are lambdas, so the test decides the program folder, its writability
        // and the user folders.
        s.dossierProgramme = [programme] { return programme; };
        s.inscriptible = [inscriptible](const std::string&) { return inscriptible; };
        s.dossierDonnees = [donnees] { return donnees; };
        s.dossierDocuments = [documents] { return documents; };
        num::DossiersSysteme(e, s);
        const std::string ecriture = inscriptible ? e.DossierAppli : donnees;
        const std::string dossierThemes = inscriptible ? e.DossierAppli : themes;
        EXPECT_EQ(e.DossierDonnees, inscriptible ? "" : donnees);
        EXPECT_EQ(num::DossierEcriture(e), ecriture);
        EXPECT_TRUE(fs::is_directory(ecriture));
        // The documents charts folder must not exist after start-up alone.
        EXPECT_FALSE(fs::exists(themes)) << "made only when needed";

        // With no settings file yet, the default chart folder is DossierAppli or the documents
        // charts folder.
        num::ParamPerso(e, 0);
        EXPECT_EQ(e.DossierTheme, dossierThemes) << "new charts' default folder";
        DoubleDialogues ouvre;
        ouvre.annule();
        int16_t ouvert = 0;
        // Opening the chooser is what creates the charts folder and copies the sample into it,
        // even though the dialog is cancelled.
        num::ChoisitTheme(e, ouvert, ouvre);
        ASSERT_EQ(ouvre.questions.size(), 1u);
        EXPECT_EQ(ouvre.questions[0].demande.dossier, dossierThemes);
        EXPECT_TRUE(num::FichierExiste(dossierThemes + "Exemple.num")) << "the sample, to open at once";
        e.ThemeCourant = personne("Roy", "Luc", "");
        e.LeconCourante = 9;
        DoubleDialogues d;
        int16_t dialogue = 0, ok = 0;
        num::EnregistreTheme(e, e.ThemeCourant, dialogue, ok, d,
                             [&](const std::string& f) { return f != programme || inscriptible; });
        EXPECT_EQ(ok, -1);
        EXPECT_TRUE(d.questions.empty());
        num::ParamPerso(e, -1);
        // The backup file is written with the settings, in the same writing folder.
        for (const char* f : {"Perso1.Dat", "Sauvegarde.Dat", "Dernier.Num"})
            EXPECT_TRUE(num::FichierExiste(ecriture + f)) << f;
        EXPECT_TRUE(num::FichierExiste(dossierThemes + "RoyL.num"));
        if (!inscriptible) {
            EXPECT_EQ(fichiersDe(e.DossierAppli), std::vector<std::string>{"Exemple.num"});
            EXPECT_EQ(fichiersDe(themes), (std::vector<std::string>{"Exemple.num", "RoyL.num"}));
        }

        num::EtatAppli relu;
        relu.DossierAppli = e.DossierAppli;
        // The reader needs DossierDonnees to find the settings in the user's data folder.
        relu.DossierDonnees = e.DossierDonnees;
        num::ParamPerso(relu, 0);
        EXPECT_EQ(relu.LeconCourante, 9);
        EXPECT_EQ(relu.FichierTheme, "RoyL.num");
    }
}

// A folder or file name holding a line end cannot be one line of the settings: the entry keeps what the
// file held, and no later setting moves.
TEST(ParamPerso, ANameWithALineEndKeepsThePreviousValue) {
    Etat e;
    e.DossierTheme = "/d/";
    e.FichierTheme = "A.num";
    e.DossierTheme2 = "/b/";
    e.DossierDisquette = "/sauve/";
    e.LeconCourante = 7;
    num::ParamPerso(e, -1);
    // Checks the second folder's line is present, so the comparisons below really cover it.
    ASSERT_NE(contenu(e.DossierAppli + "Perso1.Dat").find("\r\n/b/\r\n"), std::string::npos);
    const std::string avant = contenu(e.DossierAppli + "Perso1.Dat");
    // Each line end, alone or paired, must be refused; SCOPED_TRACE names the failing one by its
    // first byte.
    for (const char* fin : {"\n", "\r", "\r\n"}) {
        SCOPED_TRACE(static_cast<int>(fin[0]));
        e.DossierTheme = std::string("/x") + fin + "y/";
        e.DossierTheme2 = std::string("/z") + fin + "/";
        e.DossierDisquette = std::string("/s") + fin + "/";
        num::ParamPerso(e, -1);
        // Identical bytes show the refused names kept their old lines and that no later line
        // moved.
        EXPECT_EQ(contenu(e.DossierAppli + "Perso1.Dat"), avant);
        // The backup file keeps its old folder as well.
        EXPECT_EQ(contenu(e.DossierAppli + "Sauvegarde.Dat"), "/sauve/\r\n");
    }
}

// Every file the settings name may be a pipe: none is opened for reading, so none holds the program.
TEST(ParamPerso, PipesInPlaceOfTheFilesAreNotRead) {
    num::EtatAppli e;
    e.DossierAppli = numtest::makeTempDir("tubes");
    // The settings name A.num and B.num in DossierAppli as the two remembered charts.
    ecritFichier(e.DossierAppli + "Perso1.Dat", e.DossierAppli +
                                                    "\r\nA.num\r\nArial\r\n 1\r\n 2\r\n 3\r\n 4\r\n" +
                                                    e.DossierAppli + "\r\nB.num\r\n");
    // Opening a FIFO for reading would wait for a writer, so any read of these names would hang
    // the test.
    for (const char* nom : {"Sauvegarde.Dat", "A.num", "B.num"})
        ASSERT_EQ(::mkfifo((e.DossierAppli + nom).c_str(), 0600), 0);
    num::ParamPerso(e, 0);
    // The backup path comes from Sauvegarde.Dat; as a pipe it is not read, so the folder stays
    // empty.
    EXPECT_EQ(e.DossierDisquette, "");
    num::FicheTheme f;
    // Both ways into a chart refuse a pipe rather than open it.
    EXPECT_FALSE(num::LitTheme(e.DossierAppli + "A.num", f));
    EXPECT_FALSE(num::LitFichierTheme(e.DossierAppli + "B.num", f));
}
